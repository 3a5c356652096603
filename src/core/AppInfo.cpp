#include "core/AppInfo.h"

namespace tolva {

QString AppInfo::version() {
    return TOLVA_VERSION;
}

} // namespace tolva
