#pragma once

#include "core/Async.h"
#include "ui/Surface.h"

namespace tolva {

class TolvaAccountModel;
class TolvaSyncEngine;

/// Who is signed in, what syncs, on which devices, and the way to the library.
class AccountTab : public Surface {
    Q_OBJECT

public:
    AccountTab(TolvaAccountModel& account, TolvaSyncEngine& engine);

private:
    Task<> load(std::stop_token stop);
    Surface* identityCard();
    Surface* statusRow();
    Views syncRows();
    Views deviceRows();
    Surface* libraryRow();

    TolvaAccountModel& m_account;
    TolvaSyncEngine& m_sync;
    TaskScope m_tasks;
};

} // namespace tolva
