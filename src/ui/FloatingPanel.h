#pragma once

#include "ui/DesignTokens.h"
#include "ui/Shadow.h"
#include "ui/View.h"

#include <QPainterPath>
#include <QPointer>

namespace tolva {

/// The look and the manners of a `FloatingPanel`.
struct PanelStyle {
    qreal cornerRadius = 14;
    Fill fill = DesignTokens::panelBackground;
    Fill border = DesignTokens::panelBorder;
    Shadow shadow{.opacity = 0.26, .radius = 12, .offsetY = 6};
    /// The user can move it by any part that does not take the click itself.
    bool isDraggable = false;
    /// A click in it takes the keyboard. Otherwise only `takeKeyboard` does.
    bool takesKeyboardOnClick = false;
    /// Clicks go through it to the windows beneath.
    bool ignoresPointer = false;
    Curve fade = Curve::easeInOut(std::chrono::milliseconds{120});
};

/// A borderless window above all others that shows and is clicked without taking the focus.
///
/// It is placed by its content rectangle, in global coordinates; the shadow lies outside that and takes no clicks.
/// Without a compositor it has no shadow, is opaque and is cut to its shape.
class FloatingPanel : public QWidget {
    Q_OBJECT

public:
    explicit FloatingPanel(const PanelStyle& style = {});
    ~FloatingPanel() override;

    /// The view that fills the content rectangle. An earlier one is deleted later.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    /// The size that the content asks for.
    QSize fittingSize() const;

    const PanelStyle& panelStyle() const { return m_style; }
    /// A shown panel's corners round off to the new radius along `radiusCurve`; all else changes at once.
    void setPanelStyle(const PanelStyle& style, Curve radiusCurve = Curve::linear({}));
    /// An outline in the content's coordinates that replaces the rounded rectangle: it is filled, takes the clicks,
    /// and is all that shows without a compositor. An empty path brings the rounded rectangle back.
    void setShape(const QPainterPath& shape);

    QRect contentRect() const { return m_contentRect; }
    void setContentRect(const QRect& rect);
    void animateContentRect(const QRect& rect, Curve curve, Action done = {});
    /// Moves the panel by so much at once, as when the display under it has moved on the desktop.
    void moveBy(const QPoint& offset);

    /// Shows the panel in front of the others, also when it is fading out.
    void fadeIn();
    /// Hides it afterwards and calls `done`, which may delete the panel. `fadeIn` or `hide` before then drops `done`.
    void fadeOut(Action done = {});
    bool isFadingOut() const { return isVisible() && m_opacity.target() == 0; }

    /// Takes the keyboard from the focused application, which gets it back when the panel hides.
    void takeKeyboard();
    /// Gives it back earlier. Does nothing when another window has it by now.
    void releaseKeyboard();

    void setVisible(bool visible) override;

signals:
    /// The content asks for another size. The panel does not follow by itself.
    void fittingSizeChanged();
    /// At each step of a drag by the user.
    void movedByUser();
    void dragFinished();

protected:
    FloatingPanel(const PanelStyle& style, QWidget* parent, Qt::WindowFlags flags);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    static constexpr Qt::WindowFlags floatingFlags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;

private:
    struct Drag {
        QPoint pointerStart;
        QPoint panelStart;
        bool hasBegun = false;
    };

    QMargins shadowMargins() const;
    QRect localContentRect() const;
    QPainterPath outline() const;
    void place(const QRect& contentRect);
    void applyOutline();
    void applyPointerRegion();

    PanelStyle m_style;
    QPointer<QWidget> m_content;
    QRect m_contentRect{0, 0, 1, 1};
    QSize m_reportedFittingSize;
    QPainterPath m_shape;
    std::optional<Drag> m_drag;
    std::optional<WId> m_previousKeyboardHolder;

    QRect m_motionStart;
    QRect m_motionEnd;
    AnimatedValue m_motion;
    AnimatedValue m_opacity;
    /// The radius drawn, which trails the style's while it changes.
    AnimatedValue m_cornerRadius;
};

} // namespace tolva
