#pragma once

#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace tolva {

class DesktopBackground;

/// A window over one display's desktop icons and under every other, which shows the wallpaper and takes no clicks.
class DesktopCurtain : public QWidget {
public:
    /// Shows at once.
    DesktopCurtain(QScreen& screen, const DesktopBackground& background);

    bool covers(const QScreen& screen) const { return m_screen == &screen && m_frame == screen.geometry(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadWallpaper();

    QPointer<QScreen> m_screen;
    QRect m_frame;
    QImage m_wallpaper;
};

} // namespace tolva
