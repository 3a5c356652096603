#include "platform/InputMonitor.h"

#include "platform/x11/Connection.h"
#include "platform/x11/HeldKeys.h"
#include "platform/x11/KeyGrabber.h"
#include "platform/x11/Keymap.h"
#include "platform/x11/SyntheticPresses.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>

#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace tolva {
namespace {

constexpr std::pair<xcb_keysym_t, Qt::Key> namedKeys[] = {
    {XKB_KEY_Escape, Qt::Key_Escape},  {XKB_KEY_Return, Qt::Key_Return},      {XKB_KEY_KP_Enter, Qt::Key_Enter},
    {XKB_KEY_Left, Qt::Key_Left},      {XKB_KEY_Right, Qt::Key_Right},        {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Down, Qt::Key_Down},      {XKB_KEY_Home, Qt::Key_Home},          {XKB_KEY_End, Qt::Key_End},
    {XKB_KEY_Page_Up, Qt::Key_PageUp}, {XKB_KEY_Page_Down, Qt::Key_PageDown},
};

/// The rows of the server's modifier map: Shift, Lock, Control, and Mod1 to Mod5.
constexpr Qt::KeyboardModifier modifierRows[] = {Qt::ShiftModifier, Qt::NoModifier, Qt::ControlModifier,
                                                 Qt::AltModifier,   Qt::NoModifier, Qt::NoModifier,
                                                 Qt::MetaModifier,  Qt::NoModifier};

constexpr Qt::MouseButton buttonsByNumber[] = {Qt::NoButton, Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};

// The server reports a synthetic press at once, so one that has not come by then went to no one who watches.
constexpr auto syntheticPressLifetime = 1s;
/// Qt's button events that are kept to be matched with the raw ones; they come at most a few apart.
constexpr qsizetype rememberedButtons = 8;

Qt::Key keyOf(xcb_keycode_t code) {
    const auto* keymap = x11::Keymap::shared();
    const xcb_keysym_t symbol = keymap ? keymap->symbol(code) : 0;
    if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z)
        return static_cast<Qt::Key>(Qt::Key_A + (symbol - XKB_KEY_a));
    for (const auto& [known, key] : namedKeys) {
        if (known == symbol)
            return key;
    }
    return Qt::Key_unknown;
}

QHash<xcb_keycode_t, Qt::KeyboardModifier> modifierKeys(const x11::Connection& connection) {
    QHash<xcb_keycode_t, Qt::KeyboardModifier> keys;
    if (const auto mapping = connection.reply(xcb_get_modifier_mapping, xcb_get_modifier_mapping_reply)) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
        for (int index = 0; index < xcb_get_modifier_mapping_keycodes_length(mapping.get()); ++index)
            keys.insert(codes[index], modifierRows[index / mapping->keycodes_per_modifier]);
    }
    return keys;
}

/// Keys that this process has pressed and whose raw events have not come yet, in the order in which they were sent.
struct SyntheticPress {
    xcb_keycode_t key;
    QDeadlineTimer expiry;
};

QList<SyntheticPress>& syntheticPresses() {
    static QList<SyntheticPress> presses;
    return presses;
}

int selectingSources = 0;

bool isSynthetic(xcb_keycode_t code) {
    auto& presses = syntheticPresses();
    presses.removeIf([](const SyntheticPress& press) { return press.expiry.hasExpired(); });
    const auto found = std::ranges::find(presses, code, &SyntheticPress::key);
    if (found == presses.end())
        return false;
    presses.erase(found);
    return true;
}

} // namespace

/// The one selection of raw events that all monitors share; it ends with the last of them.
class InputMonitor::Source : public QObject {
public:
    static std::shared_ptr<Source> shared() {
        static std::weak_ptr<Source> current;
        auto source = current.lock();
        if (!source)
            current = source = std::make_shared<Source>();
        return source;
    }

    Source() : m_connection(x11::Connection::shared()) {
        const auto* extension = m_connection ? m_connection->extension(xcb_input_id) : nullptr;
        if (!extension) {
            m_connection = nullptr;
            return;
        }
        // From version 2.1 on, raw events also arrive while another application holds a grab.
        m_connection->reply(xcb_input_xi_query_version, xcb_input_xi_query_version_reply, uint16_t{2}, uint16_t{2});
        select(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
               XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE);
        m_heldKeys = x11::heldKeys(*m_connection);
        ++selectingSources;
        qApp->installEventFilter(this);
        m_connection->subscribe<xcb_ge_generic_event_t>(
            XCB_GE_GENERIC, this, [this, opcode = extension->major_opcode](const auto& event) {
                if (event.extension == opcode)
                    handle(reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event));
            });
    }

    ~Source() override {
        if (!m_connection)
            return;
        select(0);
        --selectingSources;
        syntheticPresses().clear();
    }

    void add(InputMonitor* monitor) {
        m_monitors.removeAll(nullptr);
        m_monitors.append(monitor);
    }

protected:
    /// This connection and Qt's are read in no set order, and by the time this one's turn comes a click may have
    /// changed the window that it landed in, as the bar folds up when one of its actions is clicked. So where each of
    /// Qt's button events landed is noted before its window sees it, by the server's time, which the raw event shares.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
            watched->isWindowType()) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            m_qtButtons.append({static_cast<xcb_timestamp_t>(mouse->timestamp()),
                                QGuiApplication::topLevelAt(mouse->globalPosition().toPoint()) != nullptr});
            if (m_qtButtons.size() > rememberedButtons)
                m_qtButtons.removeFirst();
        }
        return false;
    }

private:
    /// A button event as Qt had it, and whether it landed in one of Tolva's windows. Under a grab, as of a menu, Qt has
    /// clicks outside them too.
    struct QtButton {
        xcb_timestamp_t time;
        bool isInOwnWindow;
    };

    void select(uint32_t events) const {
        const struct {
            xcb_input_event_mask_t header;
            uint32_t events;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, events};
        xcb_input_xi_select_events(m_connection->xcb(), m_connection->root(), 1, &mask.header);
    }

    void handle(const xcb_input_raw_key_press_event_t& event) {
        const auto code = static_cast<xcb_keycode_t>(event.detail);
        switch (event.event_type) {
        case XCB_INPUT_RAW_KEY_PRESS:
            m_heldKeys.insert(code);
            return reportKey(&InputMonitor::keyPressed, code, isSynthetic(code));
        case XCB_INPUT_RAW_KEY_RELEASE: m_heldKeys.remove(code); return;
        case XCB_INPUT_RAW_BUTTON_PRESS: return reportButton(&InputMonitor::buttonPressed, event.detail, event.time);
        case XCB_INPUT_RAW_BUTTON_RELEASE: return reportButton(&InputMonitor::buttonReleased, event.detail, event.time);
        default: return;
        }
    }

    // Raw events carry no modifiers, and the server would tell those of now rather than those of the event.
    void reportKey(void (InputMonitor::*signal)(const GlobalKeyEvent&), xcb_keycode_t code,
                   bool isSyntheticPress) const {
        const auto modifiers = modifierKeys(*m_connection);
        if (modifiers.contains(code))
            return;
        GlobalKeyEvent event{keyOf(code), {}, QGuiApplication::focusWindow() != nullptr};
        for (const xcb_keycode_t held : m_heldKeys)
            event.modifiers |= modifiers.value(held, Qt::NoModifier);
        event.isOwn = isSyntheticPress || x11::KeyGrabber::isTakenHere(code, event.modifiers);
        report(signal, event);
    }

    void reportButton(void (InputMonitor::*signal)(const GlobalButtonEvent&), uint32_t number,
                      xcb_timestamp_t time) const {
        if (number == 0 || number >= std::size(buttonsByNumber))
            return;
        const QPoint position = QCursor::pos();
        const auto seen = std::ranges::find(m_qtButtons, time, &QtButton::time);
        const bool isInOwnWindow =
            seen != m_qtButtons.end() ? seen->isInOwnWindow : QGuiApplication::topLevelAt(position) != nullptr;
        report(signal, {buttonsByNumber[number], position, isInOwnWindow});
    }

    template <typename Event>
    void report(void (InputMonitor::*signal)(const Event&), const Event& event) const {
        // A listener may destroy any monitor, and with the last one this object.
        const auto monitors = m_monitors;
        for (const auto& monitor : monitors) {
            if (monitor)
                emit(monitor.data()->*signal)(event);
        }
    }

    QPointer<x11::Connection> m_connection;
    QSet<xcb_keycode_t> m_heldKeys;
    QList<QtButton> m_qtButtons;
    QList<QPointer<InputMonitor>> m_monitors;
};

bool GlobalKeyEvent::isNavigation() const {
    return key >= Qt::Key_Home && key <= Qt::Key_PageDown;
}

InputMonitor::InputMonitor(QObject* parent) : QObject(parent), m_source(Source::shared()) {
    m_source->add(this);
}

InputMonitor::~InputMonitor() = default;

namespace x11 {

void noteSyntheticPress(xcb_keycode_t key) {
    // Without a monitor, nobody selects the raw events that would tell.
    if (selectingSources > 0)
        syntheticPresses().append({key, QDeadlineTimer{syntheticPressLifetime}});
}

} // namespace x11

bool isLeftButtonDown() {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return false;
    const auto pointer = connection->reply(xcb_query_pointer, xcb_query_pointer_reply, connection->root());
    return pointer && (pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1);
}

} // namespace tolva
