#pragma once

#include "ui/FloatingPanel.h"
#include "ui/Painter.h"

namespace tolva {

/// Covers one screen, dimmed, while the user chooses something on it. Escape gives up.
class SelectionView : public FloatingPanel {
    Q_OBJECT

public:
    /// Shows it in front of everything, with `backdrop`, a picture of the screen. Without one the screen itself shows
    /// through, given a compositor and a view made for that. The first of a selection's views takes the keyboard for
    /// all of them.
    void open(const QImage& backdrop, bool takesKeyboard);

    const QString& displayID() const { return m_displayID; }

signals:
    void cancelled();

protected:
    struct Hint {
        QString icon;
        QString text;
    };

    /// `isOverStill` when it is to be opened with a backdrop.
    SelectionView(const QScreen& screen, const QString& name, bool isOverStill);

    /// Whether a view lets the screen show through.
    static bool isSeeThrough(bool isOverStill);

    /// Dims all but `selection`, which gets a border.
    void drawDimming(Painter& painter, const QRect& selection);
    /// Draws the pill in the middle that tells what to do, and that Escape cancels, from the second frame on.
    void drawHint(Painter& painter, QList<Hint> hints, const Shadow& shadow = {});

    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF hintLine(const QList<Hint>& hints) const;

    QString m_displayID;
    QImage m_backdrop;
    bool m_awaitsKeyboard = false;
    bool m_showsHint = false;
};

} // namespace tolva
