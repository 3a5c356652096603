#include "platform/URLScheme.h"

#include "core/AppInfo.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace tolva::URLScheme {
namespace {

const Logger logger{"URLScheme"};

constexpr auto mimeType = "x-scheme-handler/tolva";

QByteArray entry() {
    const QStringList lines{"[Desktop Entry]",
                            "Type=Application",
                            "Name=Tolva",
                            "Exec=" + desktopEntryCommand(QCoreApplication::applicationFilePath()) + " %u",
                            QString{"MimeType=%1;"}.arg(mimeType),
                            "NoDisplay=true"};
    return lines.join('\n').toUtf8() + '\n';
}

} // namespace

void claim() {
    const QString name = QString{AppInfo::identifier} + ".links.desktop";
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (const auto written = Files::writeAtomically(folder + '/' + name, entry()); !written)
        logger.error("Could not register for tolva links: " + written.error().description());
    else if (!QProcess::startDetached("xdg-mime", {"default", name, mimeType}))
        logger.error("Could not register for tolva links: xdg-mime is missing");
}

} // namespace tolva::URLScheme
