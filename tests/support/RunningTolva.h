#pragma once

#include "support/Controls.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>

#include <chrono>

namespace tolva::test {

/// How Tolva is started.
struct Launch {
    /// Stored on top of the defaults that are there. Onboarding, the offer to install and the bar are off unless set.
    QJsonObject defaults = {};
    /// Written after the defaults. Paths are relative to Tolva's data folder, or begin with "~/".
    QMap<QString, QByteArray> files = {};
    /// On top of the desktop's. An empty value unsets the variable.
    QMap<QString, QString> environment = {};
    QStringList arguments = {};
    QString program = QCoreApplication::applicationDirPath() + "/tolva";
    /// False for a launch that is expected to end by itself.
    bool waitUntilStarted = true;
};

/// The built application, running in a desktop and its HOME, with its controls at hand.
/// It is quit at the end; a crash or a sanitizer's report fails the test at once, and a failed test shows the log.
class RunningTolva : public Controls {
public:
    static constexpr char defaultsFile[] = "~/.config/Tolva/defaults.json";

    explicit RunningTolva(const TestDesktop& desktop, const Launch& launch = {});
    ~RunningTolva();
    Q_DISABLE_COPY_MOVE(RunningTolva)

    qint64 pid() const { return m_pid; }
    std::chrono::steady_clock::time_point startTime() const { return m_startTime; }
    bool isRunning();
    /// Its windows that are showing, from back to front.
    QList<WindowInfo> windows() const;

    /// What this run has written to standard error and standard output.
    QString log() const;
    void waitForLog(const QString& text, int times = 1);

    /// The stored defaults. They are written shortly after a change, and at the latest on quitting.
    QJsonObject defaults() const;
    /// `name` is relative to Tolva's data folder, or begins with "~/".
    QString path(const QString& name) const;
    /// Empty when there is no such file.
    QByteArray file(const QString& name) const;
    QJsonDocument json(const QString& name) const { return QJsonDocument::fromJson(file(name)); }
    void write(const QString& name, const QByteArray& content) const;

    /// Returns the exit code, or -1 when a signal ended it.
    int waitForExit();
    /// Sends SIGTERM, then as `waitForExit`.
    int quit();
    /// Ends it without warning, as a power cut would.
    void kill();
    /// Quits it if it runs, and starts it again with whatever it has stored.
    void restart();

private:
    void start();
    void finish();
    void checkEnding();

    const TestDesktop& m_desktop;
    Launch m_launch;
    QString m_logPath;
    qint64 m_pid = 0;
    std::chrono::steady_clock::time_point m_startTime;
    bool m_killed = false;
    std::optional<HopelessWaits> m_hopeless;
    QProcess m_process;
};

} // namespace tolva::test
