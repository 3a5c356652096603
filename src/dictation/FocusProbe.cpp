#include "dictation/FocusProbe.h"

#include "core/Logger.h"
#include "platform/FocusedElement.h"
#include "selection/KnownApplications.h"

namespace tolva {
namespace {

const Logger logger{"Paste"};

constexpr auto requestTimeout = 300ms;

} // namespace

Task<FocusProbe::Focus> FocusProbe::focusedElement(RunningApplication application, std::stop_token stop) {
    // A terminal always takes text, and the older ones describe nothing.
    const std::optional<FocusedElement> element =
        isTerminal(application.bundleIdentifier)
            ? FocusedElement{.role = "terminal", .isTerminal = true}
            : co_await tolva::focusedElement(application.processIdentifier, requestTimeout, stop);
    if (!element) {
        logger.info("Focus probe: no focused element");
        co_return Focus::none;
    }
    if (element->isEditable || element->isTerminal) {
        logger.info(QString{"Focus probe: text input (%1)"}.arg(element->role));
        co_return Focus::textInput;
    }
    if (element->role.isEmpty()) {
        logger.info("Focus probe: focused element has no role");
        co_return Focus::none;
    }
    logger.info(QString{"Focus probe: non-text focus (%1)"}.arg(element->role));
    co_return Focus::nonText;
}

} // namespace tolva
