#include "platform/media/MediaPlugin.h"

#include "core/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tolva {
namespace {

const Logger logger{"Media"};

} // namespace

Result<MediaPlugin*> MediaPlugin::load() {
    QLibrary library{QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/tolva/libtolva_media.so")};
    const auto instance = reinterpret_cast<MediaPlugin* (*)()>(library.resolve(entryPoint));
    if (instance)
        return instance();
    logger.error(library.errorString());
    return Error{"Tolva's media plug-in is missing or damaged. Reinstall Tolva."};
}

} // namespace tolva
