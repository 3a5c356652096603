#include "platform/URLScheme.h"

#include "core/AppInfo.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "platform/DesktopEntry.h"

#include <QProcess>
#include <QStandardPaths>

namespace tolva::URLScheme {
namespace {

const Logger logger{"URLScheme"};

constexpr auto mimeType = "x-scheme-handler/tolva";

QByteArray entry(const QString& executable) {
    const QStringList lines{"[Desktop Entry]",
                            "Type=Application",
                            "Name=Tolva",
                            "Exec=" + desktopEntryCommand(executable) + " %u",
                            QString{"MimeType=%1;"}.arg(mimeType),
                            "NoDisplay=true"};
    return lines.join('\n').toUtf8() + '\n';
}

} // namespace

void claim(const QString& executable) {
    const QString name = QString{AppInfo::identifier} + ".links.desktop";
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (const auto written = Files::writeAtomically(folder + '/' + name, entry(executable)); !written)
        logger.error("Could not register for tolva links: " + written.error().description());
    else if (!QProcess::startDetached("xdg-mime", {"default", name, mimeType}))
        logger.error("Could not register for tolva links: xdg-mime is missing");
}

} // namespace tolva::URLScheme
