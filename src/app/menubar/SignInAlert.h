#pragma once

#include "gateway/TolvaAccountModel.h"
#include "ui/Alert.h"

namespace tolva {

/// What to say when a sign-in chosen from the menu has ended. Nothing when the user declined it.
std::optional<Alert> signInAlert(const TolvaAccountModel::SignInOutcome& session, const TolvaAccountModel& account);

} // namespace tolva
