#include "app/install/RunToEnd.h"

#include <QFileInfo>
#include <QProcess>

#include <chrono>

namespace tolva {
namespace {

constexpr std::chrono::milliseconds patience = std::chrono::minutes{2};

} // namespace

Result<QString> runToEnd(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    if (process.waitForStarted()) {
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(int(patience.count()));
    }
    const bool ran = process.error() == QProcess::UnknownError;
    if (ran && process.exitCode() == 0)
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();

    QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (reason.isEmpty())
        reason = ran ? QString{"exit code %1"}.arg(process.exitCode()) : process.errorString();
    return Error{QString{"“%1” failed: %2"}.arg(QFileInfo{program}.fileName(), reason)};
}

} // namespace tolva
