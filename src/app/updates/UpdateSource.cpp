#include "app/updates/UpdateSource.h"

namespace tolva {

UpdateSource UpdateSource::configured() {
    return {QUrl{TOLVA_UPDATE_FEED_URL}, QByteArray::fromBase64(TOLVA_UPDATE_PUBLIC_KEY)};
}

} // namespace tolva
