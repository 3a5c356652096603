#pragma once

#include "core/Async.h"
#include "gateway/AccountRecords.h"

#include <QImage>
#include <QWidget>

namespace tolva {

class TolvaAccountModel;

/// The round picture of whoever is signed in; else their initials, else a figure.
class AccountAvatar : public QWidget {
    Q_OBJECT

public:
    AccountAvatar(TolvaAccountModel& account, int size);

    static QString initials(const TolvaAccountProfile& profile);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Task<> loadPicture(std::stop_token stop);

    TolvaAccountModel& m_account;
    TolvaIdentityState m_shownIdentity;
    QImage m_picture;
    TaskScope m_tasks;
};

} // namespace tolva
