#pragma once

#include "ui/Motion.h"
#include "ui/View.h"

namespace tolva {

/// A place in a column for a view that comes, goes or is replaced. Its height follows smoothly while the views fade.
class Disclosure : public QWidget, public Modifiers<Disclosure> {
    Q_OBJECT

public:
    enum class Entrance { fade, fromTop };

    explicit Disclosure(Curve curve, Entrance entrance = Entrance::fade);

    /// Null for none. The earlier view is deleted once it has faded, so one of its own buttons may ask for this.
    /// Nothing is animated while the disclosure is not on screen.
    void setView(QWidget* view);

    QSize sizeHint() const override { return {0, heightForWidth(width())}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;

private:
    void arrange();
    void place(QWidget* view, qreal opacity);
    void dropLeavingView();

    Curve m_curve;
    Entrance m_entrance;
    QWidget* m_view = nullptr;
    QWidget* m_leavingView = nullptr;
    int m_startHeight = 0;
    AnimatedValue m_progress;
};

} // namespace tolva
