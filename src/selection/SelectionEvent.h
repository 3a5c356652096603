#pragma once

#include "platform/RunningApplication.h"

#include <QRect>
#include <QString>

#include <optional>

namespace tolva {

/// Text that is selected in another application.
struct SelectionEvent {
    /// Trimmed, and at least two characters long.
    QString text;
    /// On the screen, in logical pixels; absent when the application does not tell.
    std::optional<QRect> bounds;
    /// Where the text is, with its `bundleIdentifier` and `processIdentifier`; what `PasteManager::paste` takes.
    RunningApplication source;
    /// The source itself told over AT-SPI that something was selected, as opposed to a selection that only PRIMARY or a
    /// synthetic copy knew of.
    bool isReportedBySource = false;

    bool operator==(const SelectionEvent&) const = default;
};

} // namespace tolva
