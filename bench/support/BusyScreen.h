#pragma once

#include "bench/support/Measure.h"
#include "support/TestDesktop.h"

#include <QProcess>

namespace tolva::bench {

/// Fills the screen, for as long as it lives, with text that never stops scrolling.
class BusyScreen {
public:
    explicit BusyScreen(const test::TestDesktop& desktop) {
        test::startCommand(m_terminal,
                           {"xterm", "-T", "busy", "-fullscreen", "-fa", "Monospace", "-fs", "11", "-e", "sh", "-c",
                            "while :; do head -c 150 /dev/urandom | base64 -w0; echo; sleep 0.008; done"},
                           desktop.environment());
        desktop.waitForWindow("busy");
        runFor(std::chrono::seconds{1});
    }

    ~BusyScreen() {
        m_terminal.kill();
        m_terminal.waitForFinished();
    }

    Q_DISABLE_COPY_MOVE(BusyScreen)

private:
    QProcess m_terminal;
};

} // namespace tolva::bench
