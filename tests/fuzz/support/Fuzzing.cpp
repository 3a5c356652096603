#include "fuzz/support/Fuzzing.h"

#include "core/Files.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThreadPool>

#include <csignal>

namespace tolva::test {
namespace {

/// The application is never destroyed, since libFuzzer leaves by `exit` from wherever it is.
void startApplication() {
    static char name[] = "fuzz";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    std::signal(SIGPIPE, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    new QApplication{count, arguments};
    QLoggingCategory::setFilterRules("*=false");
    Theme::shared().apply(false);
}

} // namespace

void check(bool holds, const char* claim) {
    if (!holds)
        qFatal("Not true of this input: %s", claim);
}

void plant(const QString& path, const QByteArray& content) {
    check(static_cast<bool>(Files::writeAtomically(path, content)), "it can be written to a file");
}

void runInput(const QByteArray& input) {
    if (!QCoreApplication::instance())
        startApplication();
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(name).toLocal8Bit());

    fuzz(input);

    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tolva::test
