#pragma once

#include <QString>

/// What the application calls itself.
namespace tolva::AppInfo {

/// The reverse-domain name used for log categories, the keyring service and the .desktop file.
inline constexpr char identifier[] = "com.ravel.tolva";

QString version();

} // namespace tolva::AppInfo
