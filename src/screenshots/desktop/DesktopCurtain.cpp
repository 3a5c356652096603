#include "screenshots/desktop/DesktopCurtain.h"

#include "platform/DesktopBackground.h"
#include "ui/Binding.h"
#include "ui/Color.h"

#include <QPainter>

namespace tolva {
namespace {

constexpr Fill withoutWallpaper{Color::hex(0x2E3440), Color::hex(0x1B1E26)};

} // namespace

DesktopCurtain::DesktopCurtain(QScreen& screen, const DesktopBackground& background)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      m_screen(&screen), m_frame(screen.geometry()) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle("Desktop curtain");
    setGeometry(m_frame);
    follow(&background, &DesktopBackground::wallpaperChanged, this, [this] { loadWallpaper(); });
    DesktopBackground::join(quint32(winId()));
    show();
}

void DesktopCurtain::loadWallpaper() {
    if (!m_screen)
        return;
    m_wallpaper = DesktopBackground::wallpaper(*m_screen);
    m_wallpaper.setDevicePixelRatio(m_screen->devicePixelRatio());
    update();
}

void DesktopCurtain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_wallpaper.isNull())
        painter.fillRect(rect(), withoutWallpaper.brush(this, rect()));
    else
        painter.drawImage(0, 0, m_wallpaper);
}

} // namespace tolva
