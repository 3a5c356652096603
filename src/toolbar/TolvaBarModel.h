#pragma once

#include "toolbar/TolvaBarPlacement.h"
#include "toolbar/TolvaBarStyle.h"

namespace tolva {

/// What the bars of all displays show.
struct TolvaBarModel {
    QList<TolvaBarAction> actions;
    TolvaBarSpot spot;
    bool isRecording = false;
    bool desktopIconsHidden = false;

    /// Says what a click would do now.
    TolvaBarStyle::Tooltip tooltip(TolvaBarAction action) const;
};

} // namespace tolva
