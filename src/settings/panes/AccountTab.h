#pragma once

#include "core/Async.h"
#include "ui/Surface.h"

namespace tolva {

class TolvaAccountModel;

/// Who is signed in, what syncs, on which devices, and the way to the library.
class AccountTab : public Surface {
    Q_OBJECT

public:
    explicit AccountTab(TolvaAccountModel& account);

private:
    Task<> load(std::stop_token stop);
    Views identityRows();
    Views syncRows();
    Views deviceRows();
    Views libraryRows();

    TolvaAccountModel& m_account;
    TaskScope m_tasks;
};

} // namespace tolva
