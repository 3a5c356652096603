#include "platform/media/MediaPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tolva {

Result<MediaPlugin*> MediaPlugin::load() {
    QLibrary library{QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/tolva/libtolva_media.so")};
    const auto instance = reinterpret_cast<MediaPlugin* (*)()>(library.resolve(entryPoint));
    if (!instance)
        return Error{"Tolva's media plug-in is missing or damaged. Reinstall Tolva. " + library.errorString()};
    return instance();
}

} // namespace tolva
