#include "app/install/AppRelauncher.h"

#include "core/Logger.h"
#include "ui/Alert.h"

#include <QDir>
#include <QProcess>

namespace tolva::AppRelauncher {
namespace {

const Logger logger{"Relaunch"};

Task<Result<>> start(Installation copy, std::stop_token stop) {
    // A detached start counts as a success even when the program dies at once, say for want of a library.
    const auto version = co_await inBackground([copy] { return copy.reportedVersion(); }, stop);
    if (!version)
        co_return Error{version.error()};
    if (!QProcess::startDetached(copy.program(), {}, QDir::homePath()))
        co_return Error{QString{"Couldn't start “%1”."}.arg(copy.program())};
    co_return Result<>{};
}

} // namespace

Task<bool> relaunch(Installation copy, std::stop_token stop) {
    const auto started = co_await start(copy, stop);
    if (started) {
        QCoreApplication::exit();
        co_return true;
    }
    logger.error("Relaunch failed: " + started.error().description());
    const Alert alert{"Couldn't relaunch Tolva",
                      started.error().description() + "\n\nThis copy keeps running. The new one is " + copy.program()};
    co_await ask(alert, nullptr, stop);
    co_return false;
}

} // namespace tolva::AppRelauncher
