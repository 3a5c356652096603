#pragma once

#include "toolbar/TolvaBarModel.h"
#include "ui/FloatingPanel.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace tolva {

class TolvaBarView;

/// The window of the bar on one display: it opens under the pointer, can be dragged, and has a menu. It stores nothing.
class TolvaBarPanel : public FloatingPanel {
    Q_OBJECT

public:
    TolvaBarPanel(const QRect& screenFrame, const QRect& visibleFrame, const TolvaBarModel& model);

    void setModel(const TolvaBarModel& model);

signals:
    void actionChosen(tolva::TolvaBarAction action);
    /// By a drop, or by "Reset Position".
    void spotChosen(const tolva::TolvaBarSpot& spot);
    void hideRequested();
    void settingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        QPoint pointerStart;
        std::optional<QPoint> offset;
    };

    TolvaBarPlacement placement() const;
    void followView();
    void pointerEntered();
    void checkPointer();
    void collapse(bool immediately);
    void dragMoved(QPoint pointer);
    void dragEnded();
    void showContextMenu();

    QRect m_screenFrame;
    QRect m_visibleFrame;
    TolvaBarModel m_model;
    TolvaBarView* m_view;
    std::optional<Drag> m_drag;
    QDeadlineTimer m_clicksIgnored;
    /// Runs only while the pointer is on the bar. Leave events would not do: the gaps of the bar let the pointer
    /// through, and its outline moves under it.
    QTimer m_hoverTimer;
};

} // namespace tolva
