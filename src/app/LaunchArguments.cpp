#include "app/LaunchArguments.h"

#include "core/Json.h"

namespace tolva {
namespace {

QJsonValue overrideValue(const QString& text) {
    if (text == "YES" || text == "NO")
        return text == "YES";
    const auto json = parseJson(text.toUtf8());
    return json ? *json : text;
}

} // namespace

Result<LaunchArguments> LaunchArguments::parse(const QStringList& arguments) {
    LaunchArguments launch;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help") {
            launch.showsHelp = true;
        } else if (argument == "--version") {
            launch.showsVersion = true;
        } else if (argument.startsWith("tolva:", Qt::CaseInsensitive)) {
            launch.urls.append(QUrl{argument});
        } else if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
            if (++i == arguments.size())
                return Error{QString{"option '%1' needs a value (see --help)"}.arg(argument)};
            launch.overrides.insert(argument.sliced(1), overrideValue(arguments[i]));
        } else {
            return Error{QString{"unknown option '%1' (see --help)"}.arg(argument)};
        }
    }
    return launch;
}

QString LaunchArguments::usage() {
    return "Usage: tolva [-key value]... [tolva://address]\n"
           "Runs AI prompts on the text you select. Tolva lives in the tray.\n"
           "\n"
           "  -key value       use this value of a setting for this run, without storing it:\n"
           "                   JSON such as true or 30, or else plain text\n"
           "  tolva://address  hand a sign-in callback to the running Tolva\n"
           "  --help           show this text\n"
           "  --version        show the version";
}

} // namespace tolva
