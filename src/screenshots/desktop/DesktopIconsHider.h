#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace tolva {

class DesktopBackground;
class DesktopCurtain;

/// Hides the desktop's icons behind a curtain on each display that shows the wallpaper.
class DesktopIconsHider : public QObject {
    Q_OBJECT

public:
    DesktopIconsHider();
    ~DesktopIconsHider() override;

    bool isHidden() const { return m_background != nullptr; }
    void hide();
    void restore();

    /// The curtains' windows, which belong in a recording although they are Tolva's. The window manager may have put
    /// each in a frame.
    QList<quint32> curtainWindowNumbers() const;

signals:
    /// The icons were hidden or restored, or the curtains were replaced because the displays changed.
    void changed();

private:
    void hangCurtains();

    std::unique_ptr<DesktopBackground> m_background;
    std::vector<std::unique_ptr<DesktopCurtain>> m_curtains;
};

} // namespace tolva
