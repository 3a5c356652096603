#include "platform/DesktopEntry.h"

#include "core/Files.h"

#include <QRegularExpression>

namespace tolva {
namespace {

QString escapedValue(QString value) {
    return value.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('\r', R"(\r)").replace('\t', R"(\t)");
}

Result<QByteArray> embeddedFile(const QString& extension) {
    return Files::read(QString{":/desktop/%1.%2"}.arg(AppInfo::identifier, extension));
}

} // namespace

QString desktopEntryCommand(const QString& executable) {
    static const QRegularExpression plainPath(R"(\A[\w/.+-]+\z)");
    static const QRegularExpression specialInQuotes(R"((["`$\\]))");
    if (plainPath.match(executable).hasMatch())
        return executable;

    // Two layers: the quoting of the command line, then the escapes of any value in the file.
    return escapedValue('"' + QString(executable).replace(specialInQuotes, R"(\\1)").replace('%', "%%") + '"');
}

Result<> writeDesktopEntry(const QString& path, const QString& executable, const QString& icon) {
    const auto packaged = embeddedFile("desktop");
    if (!packaged)
        return packaged.error();
    QStringList lines = QString::fromUtf8(*packaged).split('\n');
    for (QString& line : lines) {
        if (line.startsWith("Exec="))
            line = "Exec=" + desktopEntryCommand(executable) + " %u";
        else if (line.startsWith("Icon="))
            line = "Icon=" + escapedValue(icon);
    }
    // File managers start only launchers that are marked as executable.
    return Files::writeAtomically(path, lines.join('\n').toUtf8(), Files::privateFile | QFileDevice::ExeOwner);
}

Result<> writeApplicationIcon(const QString& path) {
    const auto icon = embeddedFile("svg");
    if (!icon)
        return icon.error();
    return Files::writeAtomically(path, *icon);
}

} // namespace tolva
