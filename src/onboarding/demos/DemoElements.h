#pragma once

// The elements that several scenes are drawn from. `DemoScene::draw` places them.

#include "onboarding/demos/DemoScene.h"
#include "platform/KeyboardShortcuts.h"

namespace tolva {

inline constexpr Qt::Alignment leadingAlignment = Qt::AlignLeft | Qt::AlignVCenter;

/// The window of some application, with lines of text in it.
struct DemoWindow {
    qreal width;
    qreal height;
    int lines;
    qreal lineSpacing = 12;
    /// Draws over the window, measuring from its top left corner.
    std::function<void()> decoration = {};

    QSizeF size() const { return {width, height}; }
    void paint(DemoScene& scene, const QRectF& bounds) const;
};

/// The pointer, whose tip is its top left corner.
struct DemoCursor {
    QSizeF size() const { return {11, 16}; }
    void paint(DemoScene& scene, const QRectF& bounds) const;
};

/// The keys that the user has for a hotkey.
class DemoShortcut {
public:
    explicit DemoShortcut(const ShortcutName& name);

    /// It shows only while it is pressed; `pressed` runs from 0 to 1.
    static DemoPlacement pressedAt(QPointF center, qreal pressed);

    QSizeF size() const;
    void paint(DemoScene& scene, const QRectF& bounds) const;

private:
    /// Empty when the hotkey has no combination.
    QStringList m_legends;
};

/// A short notice with an icon.
struct DemoToast {
    QString icon;
    QString text;
    Color tint;

    QSizeF size() const;
    void paint(DemoScene& scene, const QRectF& bounds) const;
};

/// Bars that move and are red while active, and otherwise lie flat and grey.
struct DemoWaveform {
    bool active;
    int bars;

    QSizeF size() const;
    void paint(DemoScene& scene, const QRectF& bounds) const;
};

/// The outline of a part of the screen that is being captured.
struct DemoRegion {
    QSizeF extent;
    Color border;
    bool isDashed;
    Color fill = Color::clear;

    QSizeF size() const { return extent; }
    void paint(DemoScene& scene, const QRectF& bounds) const;
};

} // namespace tolva
