#pragma once

#include "app/updates/Updater.h"
#include "settings/UpdateChecking.h"

namespace tolva {

struct Alert;
class UpdateWindow;

/// Checks for updates on a schedule and when asked. What a scheduled check finds interrupts nobody: it is only
/// published, for the tray menu to show.
class UpdateCoordinator : public UpdateChecking {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds checkInterval = 4h;

    explicit UpdateCoordinator(HTTPClient& http, UpdateSource source = UpdateSource::configured(),
                               Installation installation = Installation::running());
    ~UpdateCoordinator() override;

    /// Checks now and after every `interval`. Without a feed it does nothing, and no timer runs.
    void start(std::chrono::milliseconds interval = checkInterval);
    void stop();

    bool canCheckForUpdates() const override { return !m_runningCheck; }
    void checkForUpdates() override;

    /// What a scheduled check found, until the user has seen it.
    const std::optional<QString>& availableUpdateVersion() const { return m_availableUpdateVersion; }

private:
    enum class Check { scheduled, userInitiated };
    using Outcome = Result<void, UpdateError>;

    Task<> runSchedule(std::chrono::milliseconds interval, std::stop_token stop);
    Task<> runCycle(Check check, std::stop_token stop);
    Task<Outcome> checkQuietly(std::stop_token stop);
    Task<Outcome> checkWithUser(std::stop_token stop);
    Task<Outcome> update(Release release, std::stop_token stop);
    Task<> tell(Alert alert, std::stop_token stop);
    void dismiss();
    UpdateWindow& window();
    void setRunningCheck(std::optional<Check> check);
    void setAvailableUpdateVersion(const std::optional<QString>& version);

    Updater m_updater;
    std::optional<Check> m_runningCheck;
    std::optional<QString> m_availableUpdateVersion;
    QString m_offeredVersion;
    std::unique_ptr<UpdateWindow> m_window;
    TaskScope m_cycle;
    TaskScope m_schedule;
};

} // namespace tolva
