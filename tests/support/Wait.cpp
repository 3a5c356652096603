#include "support/Wait.h"

#include <QDeadlineTimer>

namespace tolva::test {

namespace {
int reasonsToGiveUp = 0;
}

HopelessWaits::HopelessWaits() {
    ++reasonsToGiveUp;
}

HopelessWaits::~HopelessWaits() {
    --reasonsToGiveUp;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline{timeout};
    QTimer poll; // For conditions that change without an event.
    poll.start(10ms);
    while (!condition()) {
        if (deadline.hasExpired() || reasonsToGiveUp > 0)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace tolva::test
