#pragma once

#include <QImage>
#include <QObject>

#include <memory>

class QScreen;

namespace tolva {

namespace x11 {
class EventSelection;
}

/// What lies behind all windows: the wallpaper, and the desktop's own windows with its icons.
class DesktopBackground : public QObject {
    Q_OBJECT

public:
    /// Watches for as long as it lives.
    DesktopBackground();
    ~DesktopBackground() override;

    /// The wallpaper of one screen, without icons, in device pixels. Null when the desktop does not publish it.
    static QImage wallpaper(const QScreen& screen);

    /// Makes one of Tolva's windows, before it is shown, a part of the background: it then lies under all others, on
    /// every workspace, and stays in place when the desktop is shown.
    static void join(quint32 window);

    /// Puts `windows`, which have joined, back in front of the desktop's own where one has passed them.
    static void keepInFront(const QList<quint32>& windows);

signals:
    void wallpaperChanged();
    void stackingChanged();

private:
    std::unique_ptr<x11::EventSelection> m_rootEvents;
};

} // namespace tolva
