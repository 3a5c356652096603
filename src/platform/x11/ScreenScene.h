#pragma once

#include "platform/x11/OwnWindows.h"
#include "platform/x11/WindowLayer.h"

#include <map>
#include <vector>

namespace tolva::x11 {

/// One area of the screen as it would be without this application's windows. It is put together from the wallpaper
/// and the other windows, the way a compositor does it and beside any that runs, in a pixmap that stays on the server.
///
/// What it makes on the server goes with the connection, which must be its own.
class ScreenScene : public QObject {
public:
    /// Whether the server has all that this takes. To be asked first.
    static bool prepare(Connection& connection);

    ScreenScene(Connection& connection, const QRect& area, OwnWindows ownWindows);

    void setIncludedWindows(const QList<xcb_window_t>& windows);

    /// Redraws what changed since the last time. False when nothing did.
    bool update();

    /// Of depth 32, opaque, and as large as the area.
    xcb_pixmap_t pixmap() const { return m_pixmap; }

private:
    /// A child of the root that is on the screen.
    struct Window {
        QRect frame; ///< With the border.
        int borderWidth = 0;
        std::unique_ptr<WindowLayer> layer; ///< None when it is left out.
    };

    void watch();
    void noteMove(const xcb_configure_notify_event_t& event);
    void noteDamage(const xcb_damage_notify_event_t& event);
    void forget(xcb_window_t id);
    void readStack();
    void add(xcb_window_t id, xcb_visualid_t visual);
    void readWallpaper();
    void paint(const QRect& dirty);
    void paintBackground(const QRect& dirty);
    xcb_render_picture_t makePicture(xcb_drawable_t drawable, xcb_render_pictformat_t format, bool repeats) const;
    const xcb_render_pictforminfo_t* formatOf(xcb_visualid_t visual) const;

    Connection& m_connection;
    xcb_connection_t* m_xcb;
    QRect m_area;
    OwnWindows m_ownWindows;
    QList<xcb_window_t> m_includedWindows;
    std::unique_ptr<EventSelection> m_rootEvents;
    Reply<xcb_render_query_pict_formats_reply_t> m_formats;
    xcb_pixmap_t m_pixmap;
    xcb_render_picture_t m_target = XCB_NONE;
    xcb_render_picture_t m_wallpaper = XCB_NONE;

    std::map<xcb_window_t, Window> m_windows;
    std::vector<xcb_window_t> m_stack; ///< Those that are drawn, from back to front.
    bool m_isStackStale = true;
    QRect m_dirty;
};

} // namespace tolva::x11
