#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

struct xcb_connection_t;

namespace tolva::test {

/// A window that is on the screen, as it was when asked for.
struct WindowInfo {
    quint32 id = 0;
    QString title;
    QString className; ///< The second half of WM_CLASS.
    qint64 pid = 0;
    QRect geometry;       ///< Without the window manager's frame.
    bool managed = false; ///< False for menus and panels that bypass the window manager.
};

/// What an X server shows, seen through a connection of the test's own. Positions are in device pixels.
class Screen {
public:
    explicit Screen(const QString& display);
    ~Screen();
    Q_DISABLE_COPY_MOVE(Screen)

    QRect geometry() const;
    QPoint pointer() const;
    /// The name of the pointer's cursor in the theme, such as "dnd-copy" while a drop would be taken.
    QString cursorName() const;

    /// The applications' windows that are showing, from back to front.
    QList<WindowInfo> windows() const;
    /// The frontmost window with `text` in its title.
    std::optional<WindowInfo> window(const QString& text) const;
    /// The window that receives the keys.
    std::optional<WindowInfo> focusedWindow() const;
    QList<WindowInfo> trayIcons() const;

    /// Without the pointer. An empty `area` is the whole screen.
    QImage screenshot(QRect area = {}) const;
    QColor pixel(QPoint position) const;

    /// Returns once the window manager has handled every event that the server sent it before the call.
    void waitForWindowManager() const;

private:
    quint32 atom(const QByteArray& name) const;
    QByteArray property(quint32 window, const QByteArray& name) const;
    QList<quint32> children(quint32 window) const;
    std::optional<WindowInfo> describe(quint32 window) const;
    void collect(quint32 parent, const QByteArray& marker, QList<WindowInfo>& found) const;

    xcb_connection_t* m_connection;
    quint32 m_root = 0;
};

} // namespace tolva::test
