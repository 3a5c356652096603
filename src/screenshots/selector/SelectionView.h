#pragma once

#include "ui/FloatingPanel.h"
#include "ui/Painter.h"

namespace tolva {

/// Covers one screen, dimmed, while the user chooses something on it. Escape gives up.
class SelectionView : public FloatingPanel {
    Q_OBJECT

public:
    /// Shows it in front of everything. The first of a selection's views takes the keyboard for all of them.
    void open(bool takesKeyboard);

signals:
    void cancelled();

protected:
    struct Hint {
        QString icon;
        QString text;
    };

    /// Shows `backdrop`, a picture of the screen; without one the screen itself shows through, given a compositor.
    SelectionView(const QScreen& screen, const QImage& backdrop, const QString& name);

    /// Dims all but `selection`, which gets a border.
    void drawDimming(Painter& painter, const QRect& selection);
    /// Draws the pill in the middle that tells what to do, and that Escape cancels.
    void drawHint(Painter& painter, QList<Hint> hints, const Shadow& shadow = {});

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_backdrop;
    bool m_awaitsKeyboard = false;
};

} // namespace tolva
