#include "core/Paths.h"
#include "core/UserDefaults.h"
#include "support/TestDesktop.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gmock/gmock.h>

#include <csignal>

namespace tolva::test {
namespace {

/// Gives every test an empty home folder and empty user defaults.
class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_home.emplace();
        const QByteArray home = m_home->path().toLocal8Bit();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        m_defaults.emplace(Paths::defaultsFile());
    }

    void OnTestEnd(const testing::TestInfo&) override {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_defaults.reset();
        m_home.reset();
    }

    std::optional<QTemporaryDir> m_home;
    std::optional<UserDefaults> m_defaults;
};

} // namespace
} // namespace tolva::test

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // What the developer's own Tolva uses must not reach a test.
    for (const char* name :
         {"ANTHROPIC_API_KEY", "ANTHROPIC_BASE_URL", "TOLVA_GATEWAY_BASE_URL", "TOLVA_PANEL_BASE_URL"})
        qunsetenv(name);
    std::signal(SIGPIPE, SIG_IGN);

    std::optional<tolva::test::TestDesktop> desktop;
    if (TOLVA_RUNS_ON_DESKTOP && !GTEST_FLAG_GET(list_tests)) {
        desktop.emplace().makeCurrent();
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    const QApplication application{argc, argv};
    QApplication::setQuitOnLastWindowClosed(false);
    testing::UnitTest::GetInstance()->listeners().Append(new tolva::test::FreshHome);
    return RUN_ALL_TESTS();
}
