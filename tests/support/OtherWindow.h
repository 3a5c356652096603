#pragma once

#include <QColor>
#include <QRect>

struct xcb_connection_t;

namespace tolva::test {

/// A plain window of another X client, on top and exactly where it is put. Each change is on the screen on return.
class OtherWindow {
public:
    enum class Kind {
        plain,
        /// A panel without a strut, which the window manager places and may move.
        dock,
    };

    OtherWindow(const QString& display, QRect geometry, QColor color, Kind kind = Kind::plain);
    ~OtherWindow();
    Q_DISABLE_COPY_MOVE(OtherWindow)

    void setColor(QColor color) const;
    void setGeometry(QRect geometry) const;
    /// Where it is now, which for a dock is where the window manager put it.
    QRect geometry() const;
    /// Takes it off the screen, or puts it back, keeping all that it has.
    void setMapped(bool isMapped) const;
    /// As a panel along the top does, with a strut.
    void reserveTop(int height) const;
    /// Takes every key pressed with exactly these modifiers from the other programs, as a window manager takes its
    /// combinations, for as long as the window lives.
    void holdKeys(Qt::KeyboardModifiers modifiers) const;

private:
    void sync() const;
    quint32 atom(const QByteArray& name) const;

    xcb_connection_t* m_connection;
    quint32 m_id = 0;
};

} // namespace tolva::test
