#include "app/updates/UpdateError.h"

#include "core/AppInfo.h"

namespace tolva {

QString UpdateError::summary() const {
    switch (kind) {
    case Kind::noFeed: return "Updates aren't set up";
    case Kind::feed: return "Couldn't check for updates";
    case Kind::signature: return "Couldn't verify the update";
    case Kind::download: return "Couldn't download the update";
    case Kind::installation: return "Couldn't install the update";
    }
    Q_UNREACHABLE();
}

QString UpdateError::logText() const {
    return QString{"domain=%1.Updater code=%2 description=%3 userInfo={}"}.arg(AppInfo::identifier,
                                                                               QString::number(int(kind)), reason);
}

} // namespace tolva
