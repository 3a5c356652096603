#include "app/AppCoordinator.h"
#include "app/AppDependencies.h"
#include "app/LaunchArguments.h"
#include "core/AppInfo.h"
#include "core/Paths.h"
#include "core/UserDefaults.h"
#include "platform/Session.h"
#include "platform/SingleInstance.h"
#include "ui/MenuBarLogo.h"

#include <QApplication>

#include <cstdio>

using namespace tolva;

namespace {

constexpr int usageExitCode = 2;

/// How long an older instance gets to save and exit.
constexpr auto takeOverPatience = 10s;

int print(const QString& text) {
    std::puts(qUtf8Printable(text));
    return EXIT_SUCCESS;
}

int fail(const QString& reason, int exitCode) {
    std::fprintf(stderr, "tolva: %s\n", qUtf8Printable(reason));
    return exitCode;
}

int run(char* program, const LaunchArguments& launch, SingleInstance& instance) {
    // Qt sees none of the user's arguments, and uses X11 also where that means XWayland.
    char platformOption[] = "-platform", xcb[] = "xcb";
    char* qtArguments[] = {program, platformOption, xcb, nullptr};
    int qtArgumentCount = 3;
    QApplication::setApplicationName("Tolva");
    QApplication::setApplicationVersion(AppInfo::version());
    QApplication::setDesktopFileName(AppInfo::identifier);
    const QApplication application{qtArgumentCount, qtArguments};
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(MenuBarLogo::applicationIcon()); // For every window that the window manager frames.

    const Session session;
    UserDefaults defaults{Paths::defaultsFile()};
    defaults.setOverrides(launch.overrides);
    AppDependencies dependencies;
    AppCoordinator coordinator{dependencies};

    QObject::connect(&session, &Session::terminationRequested, &coordinator, &AppCoordinator::quit);
    QObject::connect(&session, &Session::ended, &coordinator, &AppCoordinator::stop);
    QObject::connect(&instance, &SingleInstance::quitRequested, &coordinator, &AppCoordinator::quit);
    QObject::connect(&instance, &SingleInstance::urlReceived, &coordinator, &AppCoordinator::open);
    const auto serving = instance.serve();

    coordinator.start();
    for (const QUrl& url : launch.urls)
        coordinator.open(url);
    const int exitCode = QApplication::exec();
    coordinator.stop();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto launch = LaunchArguments::parse(arguments);
    if (!launch)
        return fail(launch.error().message, usageExitCode);
    if (launch->showsHelp)
        return print(LaunchArguments::usage());
    if (launch->showsVersion)
        return print("Tolva " + AppInfo::version());

    SingleInstance instance{Paths::dataDirectory()};
    const bool carriesOnlyURLs = !launch->urls.isEmpty() && launch->overrides.isEmpty();
    if (carriesOnlyURLs && std::ranges::all_of(launch->urls, [&](const QUrl& url) { return instance.handOver(url); }))
        return EXIT_SUCCESS;
    if (!Session::hasDisplay())
        return fail(QString{"cannot open the X11 display '%1'"}.arg(qEnvironmentVariable("DISPLAY")), EXIT_FAILURE);

    instance.takeOver(takeOverPatience);
    return run(argv[0], *launch, instance);
}
