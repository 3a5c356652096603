#pragma once

#include <QProcessEnvironment>
#include <QStringList>

class QProcess;

namespace tolva::test {

/// What a finished command left behind. The exit code is -1 when a signal ended it.
struct CommandResult {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

/// Runs a program to its end. Events are processed meanwhile, so it may talk to the test's own windows and servers.
CommandResult runCommand(const QStringList& command,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                         const QByteArray& input = {});

/// Starts `process` and waits until it runs.
void startCommand(QProcess& process, const QStringList& command, const QProcessEnvironment& environment);

} // namespace tolva::test
