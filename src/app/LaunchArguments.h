#pragma once

#include "core/Result.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrl>

namespace tolva {

/// What the command line asks for.
struct LaunchArguments {
    /// `arguments` does not include the program's name.
    static Result<LaunchArguments> parse(const QStringList& arguments);
    static QString usage();

    bool showsHelp = false;
    bool showsVersion = false;
    /// User defaults for this run only.
    QJsonObject overrides;
    QList<QUrl> urls;
};

} // namespace tolva
