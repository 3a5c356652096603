#include "app/updates/UpdateCoordinator.h"

#include "app/install/AppRelauncher.h"
#include "app/updates/UpdateWindow.h"
#include "core/AppInfo.h"
#include "core/Logger.h"
#include "ui/Alert.h"

#include <QScopeGuard>

namespace tolva {
namespace {

const Logger logger{"Updater"};

void logShowing(const Release& release, bool isUserInitiated) {
    logger.info(QString{"Will show update: showsDialog=%1 userInitiated=%1 version=%2"}.arg(
        isUserInitiated ? "true" : "false", release.version));
}

void logChoice(const QString& choice, const QString& version) {
    logger.info(QString{"User made choice=%1 for version=%2 stage=notDownloaded"}.arg(choice, version));
}

} // namespace

UpdateCoordinator::UpdateCoordinator(HTTPClient& http, UpdateSource source, Installation installation)
    : m_updater(http, std::move(source), std::move(installation)) {}

UpdateCoordinator::~UpdateCoordinator() = default;

void UpdateCoordinator::start(std::chrono::milliseconds interval) {
    const bool hasFeed = !m_updater.feedURL().isEmpty();
    logger.info(QString{"UpdateCoordinator initialized. feedURL=%1 automaticChecks=%2 automaticDownloads=false"}.arg(
        hasFeed ? m_updater.feedURL().toString() : "nil", hasFeed ? "true" : "false"));
    if (hasFeed)
        runSchedule(interval, m_schedule.restart());
}

void UpdateCoordinator::stop() {
    m_schedule.cancel();
    m_cycle.cancel();
}

void UpdateCoordinator::checkForUpdates() {
    logger.info("User triggered checkForUpdates");
    if (m_runningCheck == Check::userInitiated && window().isVisible())
        window().present();
    else
        runCycle(Check::userInitiated, m_cycle.restart());
}

Task<> UpdateCoordinator::runSchedule(std::chrono::milliseconds interval, std::stop_token stop) {
    while (true) {
        if (!m_runningCheck)
            runCycle(Check::scheduled, m_cycle.token());
        co_await sleepFor(interval, stop);
    }
}

Task<> UpdateCoordinator::runCycle(Check check, std::stop_token stop) {
    setRunningCheck(check);
    const auto finish = qScopeGuard([this] { setRunningCheck({}); });
    const bool isScheduled = check == Check::scheduled;
    const QString name = isScheduled ? "scheduled" : "userInitiated";

    const Outcome outcome = co_await (isScheduled ? checkQuietly(stop) : checkWithUser(stop));
    if (outcome) {
        logger.info("Update cycle finished cleanly: check=" + name);
        co_return;
    }
    const UpdateError& error = outcome.error();
    logger.error("Updater aborted: " + error.logText());
    logger.error(QString{"Update cycle finished with error: check=%1 %2"}.arg(name, error.logText()));
    if (!isScheduled)
        co_await tell({error.summary(), error.description()}, stop);
}

Task<UpdateCoordinator::Outcome> UpdateCoordinator::checkQuietly(std::stop_token stop) {
    const auto found = co_await m_updater.check(stop);
    if (!found)
        co_return UpdateError{found.error()};
    const std::optional<Release>& release = *found;
    if (release)
        logShowing(*release, false);
    setAvailableUpdateVersion(release ? std::optional{release->version} : std::nullopt);
    co_return Outcome{};
}

Task<UpdateCoordinator::Outcome> UpdateCoordinator::checkWithUser(std::stop_token stop) {
    const auto hideWindow = qScopeGuard([this] { window().hide(); });
    if (!m_updater.feedURL().isEmpty())
        window().showChecking();
    const auto found = co_await m_updater.check(stop);
    setAvailableUpdateVersion({});
    if (!found)
        co_return UpdateError{found.error()};
    if (!*found) {
        window().hide();
        const Alert upToDate{.message = "You're up to date",
                             .informativeText = "Tolva " + AppInfo::version() + " is the newest version available.",
                             .style = Alert::Style::informational};
        co_await tell(upToDate, stop);
        co_return Outcome{};
    }

    const Release& release = **found;
    logShowing(release, true);
    m_offeredVersion = release.version;
    window().showOffer(release, m_updater.canInstall());
    co_await nextSignal(&window(), &UpdateWindow::installRequested, stop);
    logChoice("install", release.version);
    co_return co_await update(release, stop);
}

Task<UpdateCoordinator::Outcome> UpdateCoordinator::update(Release release, std::stop_token stop) {
    const auto showProgress = [this, total = release.length](qint64 bytes) { window().showDownload(bytes, total); };
    showProgress(0);
    const auto archive = co_await m_updater.download(release, showProgress, stop);
    if (!archive)
        co_return UpdateError{archive.error()};

    window().showInstalling();
    const Outcome installed = co_await m_updater.install(release, *archive, stop);
    if (installed) {
        window().hide();
        co_await AppRelauncher::relaunch(m_updater.installation(), stop);
    }
    co_return Outcome{installed};
}

Task<> UpdateCoordinator::tell(Alert alert, std::stop_token stop) {
    logger.info("The updater will show an alert");
    co_await ask(alert, nullptr, stop);
    logger.info("The updater showed an alert");
}

void UpdateCoordinator::dismiss() {
    if (window().stage() == UpdateWindow::Stage::offering)
        logChoice("dismiss", m_offeredVersion);
    else if (window().stage() == UpdateWindow::Stage::downloading)
        logger.info("User cancelled download");
    m_cycle.cancel();
    logger.info("Update cycle finished cleanly: check=userInitiated");
}

UpdateWindow& UpdateCoordinator::window() {
    if (!m_window) {
        m_window = std::make_unique<UpdateWindow>();
        connect(m_window.get(), &UpdateWindow::dismissed, this, &UpdateCoordinator::dismiss);
    }
    return *m_window;
}

void UpdateCoordinator::setRunningCheck(std::optional<Check> check) {
    m_runningCheck = check;
    emit changed();
}

void UpdateCoordinator::setAvailableUpdateVersion(const std::optional<QString>& version) {
    if (std::exchange(m_availableUpdateVersion, version) != version)
        emit changed();
}

} // namespace tolva
