// Linked ahead of the libraries, these take the place of the build's own version and update source. That makes
// `tolva-old` an earlier release, which a test can point at its own feed. The real program has no such switch.

#include "app/updates/UpdateSource.h"
#include "core/AppInfo.h"

namespace tolva {

QString AppInfo::version() {
    return "0.9";
}

UpdateSource UpdateSource::configured() {
    return {QUrl{qEnvironmentVariable("TEST_FEED_URL")}, QByteArray::fromBase64(qgetenv("TEST_PUBLIC_KEY"))};
}

} // namespace tolva
