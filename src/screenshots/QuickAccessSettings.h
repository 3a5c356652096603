#pragma once

#include "core/Setting.h"

#include <chrono>

namespace tolva {

/// The edge of the screen at which preview cards stack.
enum class QuickAccessPosition { left, right };
constexpr auto rawValues(QuickAccessPosition) {
    return std::array{"left", "right"};
}

/// What happens to a card that was left alone.
enum class QuickAccessAutoCloseAction { close, copyAndClose, uploadAndClose };
constexpr auto rawValues(QuickAccessAutoCloseAction) {
    return std::array{"close", "copyAndClose", "uploadAndClose"};
}

/// How long it is left alone first, in seconds.
enum class QuickAccessAutoCloseInterval {
    fiveSeconds = 5,
    tenSeconds = 10,
    thirtySeconds = 30,
    oneMinute = 60,
    twoMinutes = 120,
    fiveMinutes = 300,
};

template <>
struct JsonCoding<QuickAccessAutoCloseInterval> {
    using enum QuickAccessAutoCloseInterval;

    static QJsonValue encode(QuickAccessAutoCloseInterval interval) { return int(interval); }
    static std::optional<QuickAccessAutoCloseInterval> decode(const QJsonValue& json) {
        for (const auto interval : {fiveSeconds, tenSeconds, thirtySeconds, oneMinute, twoMinutes, fiveMinutes}) {
            if (json == encode(interval))
                return interval;
        }
        return std::nullopt;
    }
};

inline const Setting<QuickAccessPosition> quickAccessPosition{"quickAccessPosition", QuickAccessPosition::right};
inline const Setting<bool> quickAccessAutoCloseEnabled{"quickAccessAutoCloseEnabled", false};
inline const Setting<QuickAccessAutoCloseAction> quickAccessAutoCloseAction{"quickAccessAutoCloseAction",
                                                                            QuickAccessAutoCloseAction::close};
inline const Setting<QuickAccessAutoCloseInterval> quickAccessAutoCloseInterval{
    "quickAccessAutoCloseInterval", QuickAccessAutoCloseInterval::thirtySeconds};
/// Holding Shift during the drag does the opposite.
inline const Setting<bool> quickAccessCloseAfterDragging{"quickAccessCloseAfterDragging", true};
inline const Setting<bool> quickAccessCloseAfterUploading{"quickAccessCloseAfterUploading", true};

} // namespace tolva
