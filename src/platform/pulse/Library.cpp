#include "platform/pulse/Library.h"

#include "core/Logger.h"

#include <QLibrary>

namespace tolva::pulse {
namespace {

const Logger logger{"Audio"};

const Library* open() {
    QLibrary file{"pulse", 0};
    static Library library;
    bool isComplete = file.load();
#define TOLVA_PULSE_RESOLVE(name)                                                                                      \
    library.name = reinterpret_cast<decltype(&pa_##name)>(file.resolve("pa_" #name));                                  \
    isComplete = isComplete && library.name;
    TOLVA_PULSE_FUNCTIONS(TOLVA_PULSE_RESOLVE)
#undef TOLVA_PULSE_RESOLVE
    if (isComplete)
        return &library;
    logger.error("No sound: " + file.errorString());
    return nullptr;
}

} // namespace

const Library* Library::load() {
    static const Library* const library = open();
    return library;
}

const Library& api() {
    return *Library::load();
}

} // namespace tolva::pulse
