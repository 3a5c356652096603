#pragma once

#include "ui/Label.h"
#include "ui/Painter.h"
#include "ui/StackLayout.h"
#include "ui/TolvaIcon.h"

#include <QAbstractButton>

namespace tolva {

/// Anything that can be clicked: an icon, a title or any views, on a ground that follows the pointer.
///
/// It has no look until it is given one. Its accessible name is its title, else its tooltip, else what `named` said.
/// Every setter may be called again to show another state. The action may delete the button.
class Button : public QAbstractButton, public Modifiers<Button>, public ForegroundSource {
    Q_OBJECT

public:
    explicit Button(Action action = {});

    Button* title(const QString& text);
    Button* textFont(const QFont& font);
    /// An icon before the title.
    Button* symbol(const QString& name);
    Button* symbol(const QString& name, qreal size);
    /// Appends a view to the row inside. Labels and icons without a colour take the button's foreground.
    Button* add(QWidget* view);
    /// Puts `view` in the place of the views that were added.
    Button* replaceAdded(QWidget* view);

    Button* spacing(int spacing);
    Button* padding(int horizontal, int vertical) { return padding({horizontal, vertical, horizontal, vertical}); }
    Button* padding(const QMargins& margins);
    /// Where the content sits; centred by default.
    Button* alignment(Qt::Alignment alignment);

    Button* fill(const Fill& fill) { return this->fill(fill, fill); }
    Button* fill(const Fill& resting, const Fill& hovered);
    Button* foreground(Color color) { return foreground(color, color); }
    Button* foreground(Color resting, Color hovered);
    /// The look while it is `selected` (or checked), hovered or not.
    Button* selectedLook(const Fill& fill, std::optional<Color> foreground = {});
    Button* cornerRadius(qreal radius);
    Button* border(const Fill& fill, qreal width = 1);
    Button* pressedOpacity(qreal opacity);
    Button* disabledOpacity(qreal opacity);
    /// Fades between the resting and the hovered look, and the focus ring in and out, instead of switching at once.
    Button* animatesHover();

    Button* selected(bool isSelected);
    Button* onClick(Action action);
    Button* onHover(std::function<void(bool)> handler);

    bool isSelected() const { return m_isSelected || isChecked(); }
    bool isHovered() const { return m_hover.target() > 0; }
    /// Null until there is a symbol, or a title.
    TolvaIcon* iconView() const { return m_icon; }
    Label* titleView() const { return m_title; }

    std::optional<Color> foregroundColor() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    /// Whether the user brought the focus here, as opposed to the toolkit looking for somewhere to put it.
    bool hasKeyboardFocus() const { return m_hasKeyboardFocus; }
    qreal stateOpacity() const;

private:
    struct Look {
        Fill fill;
        std::optional<Color> foreground;
    };

    Button* repainted();
    void setHovered(bool isHovered);
    void setKeyboardFocus(bool hasIt);
    void deriveAccessibleName();

    StackLayout* m_stack;
    TolvaIcon* m_icon = nullptr;
    Label* m_title = nullptr;
    QFont m_titleFont = DesignTokens::bodyFont;
    QString m_derivedName;

    Look m_resting;
    Look m_hovered;
    std::optional<Look> m_selected;
    Fill m_border;
    qreal m_borderWidth = 1;
    qreal m_cornerRadius = 6;
    qreal m_pressedOpacity = 0.8;
    qreal m_disabledOpacity = 0.4;

    bool m_animatesHover = false;
    bool m_isSelected = false;
    bool m_hasKeyboardFocus = false;
    AnimatedValue m_hover{this};
    AnimatedValue m_focusRing{this};
    Action m_action;
    std::function<void(bool)> m_onHover;
};

/// A bare title.
Button* button(const QString& title, Action action);
/// Any view, made clickable. Give it a name or a tooltip.
Button* button(QWidget* content, Action action);
/// A bare icon.
Button* iconButton(const QString& symbol, qreal size, const QString& tooltip, Action action);

} // namespace tolva
