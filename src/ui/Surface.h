#pragma once

#include "ui/Painter.h"
#include "ui/StackLayout.h"

namespace tolva {

/// A stack of views with padding and, if wanted, a rounded ground and a border. Made by `hstack`, `vstack`, `zstack`;
/// a feature's view may also derive from it and `add` its children.
class Surface : public QWidget, public Modifiers<Surface>, public ForegroundSource {
    Q_OBJECT

public:
    using Axis = StackLayout::Axis;

    explicit Surface(Axis axis = Axis::vertical, int spacing = 0, const Views& views = {});

    Surface* padding(int all) { return padding(all, all); }
    Surface* padding(int horizontal, int vertical) { return padding({horizontal, vertical, horizontal, vertical}); }
    /// Left, top, right, bottom.
    Surface* padding(const QMargins& margins);
    /// Where the views sit. By default: a row's at the left and centred, a column's at the top left, layers centred.
    Surface* alignment(Qt::Alignment alignment);
    Surface* fill(const Fill& fill);
    Surface* fill(const Fill& fill, qreal cornerRadius) { return this->fill(fill)->cornerRadius(cornerRadius); }
    Surface* cornerRadius(qreal radius);
    Surface* border(const Fill& fill, qreal width = 1);
    /// The colour of the labels and icons inside that have none of their own.
    Surface* foreground(Color color);
    /// Draws a line in each gap between the visible views of a column, `inset` short of either side.
    Surface* separated(Color color, int inset = 0);
    Surface* onHover(std::function<void(bool)> handler);

    Surface* add(QWidget* view) { return insert(-1, view); }
    Surface* insert(int index, QWidget* view);
    /// The view goes at once and is deleted later, so one of its own buttons may ask for this.
    void remove(QWidget* view);
    /// Replaces the views, as `remove` and `add` do.
    Surface* setViews(const Views& views);
    Views views() const;

    StackLayout* stack() const { return m_stack; }
    std::optional<Color> foregroundColor() const override { return m_foreground; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Surface* repainted();

    StackLayout* m_stack;
    Fill m_fill;
    Fill m_border;
    qreal m_borderWidth = 1;
    qreal m_cornerRadius = 0;
    std::optional<Color> m_foreground;
    std::optional<Color> m_separator;
    int m_separatorInset = 0;
    std::function<void(bool)> m_onHover;
};

} // namespace tolva
