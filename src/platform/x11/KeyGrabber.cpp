#include "platform/x11/KeyGrabber.h"

#include "core/Logger.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Keymap.h"

#include <algorithm>
#include <chrono>

namespace tolva::x11 {
namespace {

const Logger logger{"GlobalHotkey"};

constexpr std::pair<Qt::KeyboardModifier, uint16_t> modifierMasks[] = {
    {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
    {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
    {Qt::AltModifier, XCB_MOD_MASK_1},
    {Qt::MetaModifier, XCB_MOD_MASK_4},
};
constexpr uint16_t shortcutMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// A grab matches the modifiers exactly, so it is needed once for each state of Caps Lock and Num Lock.
constexpr uint16_t lockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// After this long without a repeat the key is taken to be up, so that a lost release cannot block every hotkey.
constexpr std::chrono::milliseconds longestRepeatDelay{2000};

} // namespace

KeyGrabber::KeyGrabber(Connection& connection, Keymap& keymap)
    : QObject(&connection), m_connection(connection), m_keymap(keymap) {
    connect(&keymap, &Keymap::changed, this, &KeyGrabber::regrab);
    connection.subscribe<xcb_key_press_event_t>(XCB_KEY_PRESS, this, [this](const auto& event) { handlePress(event); });
    connection.subscribe<xcb_key_release_event_t>(XCB_KEY_RELEASE, this, [this](const auto& event) {
        if (event.detail == m_keyDown)
            m_keyDown = 0;
    });
}

KeyGrabber::~KeyGrabber() {
    for (const auto& [grab, shortcut] : m_held)
        release(grab);
}

void KeyGrabber::setShortcuts(QList<Shortcut> shortcuts) {
    m_wanted = std::move(shortcuts);
    regrab();
}

bool KeyGrabber::isHeldElsewhere(const Shortcut& shortcut) {
    return std::ranges::any_of(grabsFor(shortcut), [this](Grab grab) {
        if (m_held.contains(grab))
            return false;
        if (!acquire(grab))
            return true;
        release(grab);
        return false;
    });
}

QList<KeyGrabber::Grab> KeyGrabber::grabsFor(const Shortcut& shortcut) const {
    uint16_t modifiers = 0;
    for (const auto& [modifier, mask] : modifierMasks) {
        if (shortcut.modifiers.testFlag(modifier))
            modifiers |= mask;
    }
    QList<Grab> grabs;
    for (const uint32_t key : m_keymap.keycodes(shortcut.key))
        grabs << Grab{static_cast<xcb_keycode_t>(key), modifiers};
    return grabs;
}

bool KeyGrabber::acquire(Grab grab) {
    QList<xcb_void_cookie_t> requests;
    for (const uint16_t locks : lockStates) {
        requests << xcb_grab_key_checked(m_connection.xcb(), false, m_connection.root(), grab.modifiers | locks,
                                         grab.key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    const auto granted =
        std::ranges::count_if(requests, [this](auto request) { return m_connection.succeeded(request); });
    if (granted == requests.size())
        return true;
    release(grab);
    return false;
}

void KeyGrabber::release(Grab grab) {
    for (const uint16_t locks : lockStates)
        xcb_ungrab_key(m_connection.xcb(), grab.key, m_connection.root(), grab.modifiers | locks);
    m_connection.flush();
}

// Grabs that stay are left in place: a press during a gap would be typed into the focused window.
void KeyGrabber::regrab() {
    std::map<Grab, Shortcut> held;
    QList<Shortcut> unavailable;
    for (const Shortcut& shortcut : std::as_const(m_wanted)) {
        const auto grabs = grabsFor(shortcut);
        bool available = false;
        for (const Grab grab : grabs) {
            if (m_held.contains(grab) || acquire(grab)) {
                held.emplace(grab, shortcut);
                available = true;
            }
        }
        if (available)
            continue;
        unavailable << shortcut;
        if (!m_unavailable.contains(shortcut)) {
            const char* reason = grabs.isEmpty() ? "is not on this keyboard" : "is held by another program";
            logger.error(QString("Shortcut %1 %2").arg(shortcut.toString(), reason));
        }
    }
    for (const auto& [grab, shortcut] : m_held) {
        if (!held.contains(grab))
            release(grab);
    }
    m_held = std::move(held);
    m_unavailable = std::move(unavailable);
}

// From a grabbed key's press to its release the server sends every key here, repeats included.
void KeyGrabber::handlePress(const xcb_key_press_event_t& event) {
    const std::chrono::milliseconds sinceLastPress{event.time - std::exchange(m_lastPress, event.time)};
    if (m_keyDown && sinceLastPress < longestRepeatDelay)
        return;
    const auto found = m_held.find({event.detail, static_cast<uint16_t>(event.state & shortcutMask)});
    if (found == m_held.end())
        return;
    m_keyDown = event.detail;
    emit pressed(found->second);
}

} // namespace tolva::x11
