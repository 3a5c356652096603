#pragma once

#include "ui/Binding.h"
#include "ui/Color.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace tolva {

/// The children of a stack. Null entries are left out, so `condition ? view : nullptr` works.
using Views = QList<QWidget*>;
using Action = std::function<void()>;

/// The size that `view` asks for, with wrapped text measured at that width.
QSize fittingSize(const QWidget* view);

/// Makes any widget take the room that its stack has left in these directions.
QWidget* expanding(QWidget* view, Qt::Orientations directions = Qt::Horizontal);

/// Draws `view` and everything in it translucent. Cheap at 1; to fade a single colour, prefer `Color::opacity`.
void setViewOpacity(QWidget* view, qreal opacity);

/// Ends the hover of the views around `view` that the pointer left while a menu or popover had it. Qt does not.
void endStaleHover(const QWidget* view);

/// A view that gives its colour to the labels and icons inside it that have none of their own.
class ForegroundSource {
public:
    virtual std::optional<Color> foregroundColor() const = 0;

protected:
    ~ForegroundSource() = default;
};

/// The colour of the nearest `ForegroundSource` around `view`, else the primary text colour.
Color inheritedForeground(const QWidget* view);

/// The property in which a view keeps the place it wants in its stack.
inline constexpr auto stackAlignmentProperty = "tolvaStackAlignment";

/// What every view of the kit can be told. Each call returns the view, and may be repeated later to change it.
template <class Self>
class Modifiers {
public:
    Self* frame(int width, int height) { return fixedWidth(width)->fixedHeight(height); }
    Self* fixedWidth(int width) { return call(&QWidget::setFixedWidth, width); }
    Self* fixedHeight(int height) { return call(&QWidget::setFixedHeight, height); }
    Self* minWidth(int width) { return call(&QWidget::setMinimumWidth, width); }
    Self* maxWidth(int width) { return call(&QWidget::setMaximumWidth, width); }
    Self* minHeight(int height) { return call(&QWidget::setMinimumHeight, height); }
    Self* maxHeight(int height) { return call(&QWidget::setMaximumHeight, height); }
    Self* fillWidth() { return static_cast<Self*>(expanding(self(), Qt::Horizontal)); }
    Self* fillHeight() { return static_cast<Self*>(expanding(self(), Qt::Vertical)); }

    /// Places this view in its stack, in place of the stack's own alignment.
    Self* aligned(Qt::Alignment alignment) {
        self()->setProperty(stackAlignmentProperty, int(alignment));
        self()->updateGeometry();
        return self();
    }

    /// The tooltip.
    Self* help(const QString& text) { return call(&QWidget::setToolTip, text); }
    /// The accessible name, for a control that has no text of its own.
    Self* named(const QString& name) { return call(&QWidget::setAccessibleName, name); }
    Self* enabled(bool isEnabled) { return call(&QWidget::setEnabled, isEnabled); }

    Self* opacity(qreal value) {
        setViewOpacity(self(), value);
        return self();
    }

    /// Lets the pointer through to whatever lies beneath.
    Self* passive() {
        self()->setAttribute(Qt::WA_TransparentForMouseEvents);
        return self();
    }

    /// A hidden view takes no room. Unlike `setVisible`, this never opens a view without a parent as a window.
    Self* shown(bool isShown) {
        // A view that is not hidden already follows its parent. Showing it as well would lay out all it holds at
        // once, at whatever size it has before its window comes, and again once the window is laid out.
        if (isShown && !self()->isWindow() && !self()->isHidden())
            return self();
        if (isShown && !self()->parentWidget()) {
            self()->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            return self();
        }
        return call(&QWidget::setVisible, isShown);
    }

    Self* shownWhen(const Binding<bool>& condition) {
        condition.observe(self(), [this](bool isShown) { shown(isShown); });
        return self();
    }

    /// Keeps a pointer to this view, for changing it later.
    template <class Pointer>
    Self* assign(Pointer& pointer) {
        pointer = self();
        return self();
    }

private:
    Self* self() { return static_cast<Self*>(this); }

    template <class Setter, class Value>
    Self* call(Setter setter, const Value& value) {
        (self()->*setter)(value);
        return self();
    }
};

} // namespace tolva
