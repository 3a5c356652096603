#include "core/Paths.h"

#include <QStandardPaths>

namespace tolva {

QString Paths::dataDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tolva";
}

QString Paths::defaultsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tolva/defaults.json";
}

QString Paths::temporaryDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Tolva";
}

} // namespace tolva
