#include "settings/panes/Panes.h"

#include "gateway/TolvaGatewayEnvironment.h"
#include "onboarding/demos/FeatureExplainer.h"
#include "platform/GlobalHotkeyManager.h"
#include "screenshots/QuickAccessSettings.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using CloseAction = QuickAccessAutoCloseAction;

QString describeAction(CloseAction action) {
    switch (action) {
    case CloseAction::close: return "Just dismisses the card.";
    case CloseAction::copyAndClose: return "Copies the image to the clipboard first, replacing whatever is on it.";
    case CloseAction::uploadAndClose:
        return "Uploads the capture and copies its " + TolvaGatewayEnvironment::shareHost() +
               " link before the card goes.";
    }
    Q_UNREACHABLE();
}

QString describeDragging(bool closes) {
    return closes ? "The card goes away once you drop it into another app. Hold Shift while you drag to keep it."
                  : "The card stays put after you drop it into another app. Hold Shift while you drag to close it.";
}

Surface* captureCard(const Navigate& navigate) {
    return SettingsCard{
        "Capture",
        "The three ways to grab something off the screen.",
        {
            shortcutReferenceRow(hotkeys::captureScreenshot, "Drag a region, annotate it, and upload it for sharing.",
                                 navigate),
            shortcutReferenceRow(hotkeys::captureFullscreen,
                                 "Grabs the whole display the pointer is on, with no region to drag.", navigate),
            shortcutReferenceRow(hotkeys::captureWindow, "Click a window to capture just that window.", navigate),
        }};
}

Surface* quickAccessCard() {
    using enum QuickAccessAutoCloseInterval;
    const Choices<QuickAccessPosition> edges{{QuickAccessPosition::left, "Left"},
                                             {QuickAccessPosition::right, "Right"}};
    const Choices<CloseAction> actions{{CloseAction::close, "Close"},
                                       {CloseAction::copyAndClose, "Copy and Close"},
                                       {CloseAction::uploadAndClose, "Upload and Close"}};
    const Choices<QuickAccessAutoCloseInterval> intervals{
        {fiveSeconds, "5 seconds"}, {tenSeconds, "10 seconds"}, {thirtySeconds, "30 seconds"},
        {oneMinute, "1 minute"},    {twoMinutes, "2 minutes"},  {fiveMinutes, "5 minutes"},
    };
    const Views rows{
        new FeatureExplainer{quickAccessDemo},
        Row{"Position on Screen", "Cards stack upwards from the bottom of this edge.",
            popUp(quickAccessPosition, edges)},
        Row{"Auto Close",
            "Clears cards you never got back to. The countdown pauses while you hover a card or an upload is running.",
            toggle(quickAccessAutoCloseEnabled)},
        describedRow("Action", quickAccessAutoCloseAction, describeAction, popUp(quickAccessAutoCloseAction, actions))
            ->shownWhen(quickAccessAutoCloseEnabled),
        Row{"Interval", popUp(quickAccessAutoCloseInterval, intervals)} -> shownWhen(quickAccessAutoCloseEnabled),
        describedRow("Close After Dragging", quickAccessCloseAfterDragging, describeDragging,
                     toggle(quickAccessCloseAfterDragging)),
        Row{"Close After Uploading",
            "The link is copied either way. Turn this off to keep the card around after the upload, so you can drag or "
            "save the same shot too.",
            toggle(quickAccessCloseAfterUploading)},
    };
    return SettingsCard{
        "Quick Access",
        "The preview card that slides in after a capture, where you copy, save, pin, annotate or upload it.", rows};
}

} // namespace

QWidget* screenshotsTab(const Navigate& navigate) {
    return new SettingsForm{"Screenshots", {captureCard(navigate), quickAccessCard()}};
}

} // namespace tolva
