#include "support/Command.h"

#include "support/Require.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

namespace tolva::test {

namespace {
constexpr auto commandCeiling = 120s;
}

void startCommand(QProcess& process, const QStringList& command, const QProcessEnvironment& environment) {
    process.setProcessEnvironment(environment);
    // QProcess would search the test's PATH and not the one that the command is given.
    const QString found = QStandardPaths::findExecutable(command.first(), environment.value("PATH").split(':'));
    process.start(found.isEmpty() ? command.first() : found, command.mid(1));
    if (!process.waitForStarted())
        throw StepFailed{"Could not start " + command.first() + ": " + process.errorString()};
}

CommandResult runCommand(const QStringList& command, const QProcessEnvironment& environment, const QByteArray& input) {
    QProcess process;
    startCommand(process, command, environment);
    process.write(input);
    process.closeWriteChannel();

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(commandCeiling, &loop, &QEventLoop::quit);
    loop.exec();
    // An event loop returns at once after the application has been asked to quit.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished())
        throw StepFailed{"Gave up waiting for " + command.join(' ')};

    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

} // namespace tolva::test
