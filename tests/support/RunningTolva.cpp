#include "support/RunningTolva.h"

#include "support/Require.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

#include <iostream>

namespace tolva::test {

namespace {

QProcessEnvironment environmentFor(const TestDesktop& desktop, const Launch& launch) {
    QProcessEnvironment environment = desktop.environment();
    // A developer's own key and servers must never be reached.
    for (const char* name : {"ANTHROPIC_API_KEY", "TOLVA_GATEWAY_BASE_URL", "TOLVA_PANEL_BASE_URL", "QT_LOGGING_RULES"})
        environment.remove(name);
    environment.insert("ANTHROPIC_BASE_URL", "http://127.0.0.1:1");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    for (const auto& [name, value] : launch.environment.asKeyValueRange()) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

} // namespace

RunningTolva::RunningTolva(const TestDesktop& desktop, const Launch& launch)
    : Controls{desktop, QFileInfo{launch.program}.fileName()}, m_desktop{desktop}, m_launch{launch} {
    // A later launch leaves the file alone unless asked, since an earlier one may still be using it.
    const bool isFirst = !QFile::exists(path(defaultsFile));
    if (isFirst || !launch.defaults.isEmpty()) {
        QJsonObject stored = isFirst ? QJsonObject{{"hasCompletedOnboarding", true},
                                                   {"ApplicationsFolderInstall.declined", true},
                                                   {"tolvaBarEnabled", false}}
                                     : defaults();
        for (auto entry = launch.defaults.begin(); entry != launch.defaults.end(); ++entry)
            stored.insert(entry.key(), entry.value());
        write(defaultsFile, QJsonDocument{stored}.toJson());
    }
    for (const auto& [name, content] : launch.files.asKeyValueRange())
        write(name, content);
    QObject::connect(&m_process, &QProcess::finished, [this] { checkEnding(); });
    try {
        start();
    } catch (const StepFailed&) {
        finish(); // No destructor will.
        throw;
    }
}

RunningTolva::~RunningTolva() {
    finish();
    const bool isLogShown = m_hopeless.has_value();
    if (!isLogShown && (testing::Test::HasFailure() || std::uncaught_exceptions() > 0))
        std::cerr << "Tolva's log:\n" << log().toStdString() << '\n';
}

bool RunningTolva::isRunning() {
    return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0);
}

QList<WindowInfo> RunningTolva::windows() const {
    QList<WindowInfo> windows = m_desktop.screen().windows();
    windows.removeIf([this](const WindowInfo& window) { return window.pid != m_pid; });
    return windows;
}

QString RunningTolva::log() const {
    return QString::fromUtf8(file(m_logPath));
}

void RunningTolva::waitForLog(const QString& text, int times) {
    const auto logged = [&] { return log().count(text) >= times; };
    if (!waitUntil([&] { return !isRunning() || logged(); }) || !logged())
        throw StepFailed{"Tolva did not log \"" + text + "\". It logged:\n" + log()};
}

QJsonObject RunningTolva::defaults() const {
    return json(defaultsFile).object();
}

QString RunningTolva::path(const QString& name) const {
    if (name.startsWith("~/"))
        return m_desktop.home() + name.mid(1);
    return QDir{m_desktop.home() + "/.local/share/Tolva"}.filePath(name);
}

QByteArray RunningTolva::file(const QString& name) const {
    QFile file{path(name)};
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray{};
}

int RunningTolva::waitForExit() {
    requireThat("Tolva has ended", [this] { return !isRunning(); });
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int RunningTolva::quit() {
    m_process.terminate();
    return waitForExit();
}

void RunningTolva::kill() {
    m_killed = true;
    m_process.kill();
    waitForExit();
}

void RunningTolva::restart() {
    finish();
    start();
}

void RunningTolva::write(const QString& name, const QByteArray& content) const {
    QFile file{path(name)};
    QDir{}.mkpath(QFileInfo{file}.path());
    if (!file.open(QFile::WriteOnly) || file.write(content) != content.size())
        throw StepFailed{"Could not write " + file.fileName()};
}

void RunningTolva::start() {
    m_killed = false;
    m_hopeless.reset();
    m_logPath = m_desktop.folder() + "/logs/tolva-" + QUuid::createUuid().toString(QUuid::Id128) + ".log";
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_logPath, QProcess::Append);
    m_process.setWorkingDirectory(m_desktop.home());
    m_startTime = std::chrono::steady_clock::now();
    startCommand(m_process, QStringList{m_launch.program} + m_launch.arguments, environmentFor(m_desktop, m_launch));
    m_pid = m_process.processId();
    if (m_launch.waitUntilStarted)
        waitForLog("Tolva started");
}

void RunningTolva::finish() {
    if (isRunning()) {
        m_process.terminate();
        if (waitUntil([this] { return !isRunning(); })) {
            EXPECT_EQ(m_process.exitCode(), 0) << "Tolva did not quit cleanly";
        } else {
            ADD_FAILURE() << "Tolva did not quit on SIGTERM";
            m_killed = true;
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

void RunningTolva::checkEnding() {
    const bool crashed = !m_killed && m_process.exitStatus() == QProcess::CrashExit;
    const bool reported = log().contains(QRegularExpression{"(ERROR|SUMMARY): \\w+Sanitizer|: runtime error: "});
    if (!crashed && !reported)
        return;
    ADD_FAILURE() << (crashed ? "Tolva crashed:\n" : "A sanitizer found a fault:\n") << log().toStdString();
    m_hopeless.emplace();
}

} // namespace tolva::test
