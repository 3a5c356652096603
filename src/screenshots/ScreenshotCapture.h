#pragma once

#include "core/Async.h"

#include <QImage>

namespace tolva {

class CaptureCardStack;
class RegionSelector;

/// Takes screenshots, pixel for pixel, without the selector or the preview cards in them.
class ScreenshotCapture {
public:
    enum class Mode {
        /// The user drags out a region.
        area,
        /// The display under the pointer.
        fullscreen,
        /// The user clicks a window, which is pictured with a shadow around it.
        window,
    };

    enum class Start {
        /// Gives a menu or a panel that has just been hidden the time to leave the screen.
        afterRepaint,
        atOnce,
    };

    ScreenshotCapture(RegionSelector& selector, CaptureCardStack& cards) : m_selector(selector), m_cards(cards) {}

    /// The picture, with its display's scale as its device pixel ratio. Nothing when the user gives up, when something
    /// else is being captured, or after a failure, which the user has then been told of.
    Task<std::optional<QImage>> captureImage(Mode mode, Start start, std::stop_token stop);

    /// The same as the bytes of a PNG file.
    Task<std::optional<QByteArray>> capture(Mode mode, std::stop_token stop);

private:
    Task<std::optional<QImage>> take(Mode mode, std::stop_token stop);
    Task<std::optional<QImage>> takeArea(std::stop_token stop);
    Task<std::optional<QImage>> takeWindow(std::stop_token stop);
    Task<QImage> takeDisplay(QString displayID, std::stop_token stop);

    RegionSelector& m_selector;
    CaptureCardStack& m_cards;
    bool m_isCapturing = false;
};

} // namespace tolva
