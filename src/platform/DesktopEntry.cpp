#include "platform/DesktopEntry.h"

#include <QRegularExpression>

namespace tolva {

QString desktopEntryCommand(const QString& executable) {
    static const QRegularExpression plainPath(R"(\A[\w/.+-]+\z)");
    static const QRegularExpression specialInQuotes(R"((["`$\\]))");
    if (plainPath.match(executable).hasMatch())
        return executable;

    // Two layers: the quoting of the command line, then the escapes of any value in the file.
    QString quoted = '"' + QString(executable).replace(specialInQuotes, R"(\\1)").replace('%', "%%") + '"';
    return quoted.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('\r', R"(\r)").replace('\t', R"(\t)");
}

} // namespace tolva
