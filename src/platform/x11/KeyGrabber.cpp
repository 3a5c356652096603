#include "platform/x11/KeyGrabber.h"

#include "core/Logger.h"
#include "platform/SerialWorker.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Keymap.h"

#include <algorithm>
#include <chrono>
#include <ranges>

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

QList<const KeyGrabber*>& grabbers() {
    static QList<const KeyGrabber*> all;
    return all;
}

uint16_t maskOf(Qt::KeyboardModifiers modifiers) {
    uint16_t mask = 0;
    for (const auto& [modifier, bit] : modifierMasks) {
        if (modifiers.testFlag(modifier))
            mask |= bit;
    }
    return mask;
}

SerialWorker& prober() {
    static SerialWorker& worker = SerialWorker::create();
    return worker;
}

/// On the prober, through a connection of its own: a client may hold a grab that another one asks for only when
/// nobody else has it, and waiting for the server's answer must not hold up the main thread.
QList<bool> heldByOthers(const QList<KeyGrabber::Grab>& grabs, xcb_window_t root) {
    static xcb_connection_t* const xcb = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(xcb))
        return QList<bool>(grabs.size(), false);
    QList<QList<xcb_void_cookie_t>> requests;
    for (const auto& [key, modifiers] : grabs) {
        QList<xcb_void_cookie_t>& tries = requests.emplace_back();
        for (const uint16_t locks : lockStates)
            tries << xcb_grab_key_checked(xcb, false, root, modifiers | locks, key, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC);
        // Let go in the same batch: a key that is pressed while the probe holds it reaches nobody.
        for (const uint16_t locks : lockStates)
            xcb_ungrab_key(xcb, key, root, modifiers | locks);
    }
    // Every answer is taken, refusals after the first too: an error that is not asked for stays queued for good.
    QList<bool> held;
    for (const QList<xcb_void_cookie_t>& tries : std::as_const(requests)) {
        bool isRefused = false;
        for (const xcb_void_cookie_t request : tries)
            isRefused |= bool{Reply<xcb_generic_error_t>(xcb_request_check(xcb, request))};
        held << isRefused;
    }
    // Nor may anything that the server sends unasked pile up on a connection that never reads events.
    while (Reply<xcb_generic_event_t>(xcb_poll_for_event(xcb)))
        ;
    return held;
}

} // namespace

KeyGrabber::KeyGrabber(Connection& connection, Keymap& keymap)
    : QObject(&connection), m_connection(connection), m_keymap(keymap) {
    grabbers().append(this);
    connect(&keymap, &Keymap::changed, this, &KeyGrabber::forgetKeymap);
    connection.subscribe<xcb_key_press_event_t>(XCB_KEY_PRESS, this, [this](const auto& event) { handlePress(event); });
    connection.subscribe<xcb_key_release_event_t>(XCB_KEY_RELEASE, this, [this](const auto& event) {
        if (event.detail == m_keyDown)
            m_keyDown = 0;
    });
}

KeyGrabber::~KeyGrabber() {
    grabbers().removeOne(this);
    for (const auto& [grab, shortcut] : m_held)
        release(grab);
}

void KeyGrabber::setShortcuts(QList<Shortcut> shortcuts) {
    m_wanted = std::move(shortcuts);
    regrab();
}

std::optional<bool> KeyGrabber::isHeldElsewhere(const Shortcut& shortcut) {
    bool isLearning = false;
    for (const Grab grab : grabsFor(shortcut)) {
        if (m_held.contains(grab))
            continue;
        if (const auto known = m_heldElsewhere.find(grab); known != m_heldElsewhere.end()) {
            if (known->second)
                return true;
            continue;
        }
        isLearning = true;
        if (m_learning.insert(grab).second)
            m_toLearn << grab;
    }
    // A view asks for all its rows at once: one probe answers them.
    if (!m_toLearn.isEmpty() && !std::exchange(m_learnIsScheduled, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_learnIsScheduled = false;
                if (!m_toLearn.isEmpty())
                    learn(std::exchange(m_toLearn, {}), m_learnings.token());
            },
            Qt::QueuedConnection);
    }
    return isLearning ? std::nullopt : std::optional{false};
}

bool KeyGrabber::isTakenHere(xcb_keycode_t key, Qt::KeyboardModifiers modifiers) {
    const Grab grab{key, maskOf(modifiers)};
    return std::ranges::any_of(grabbers(),
                               [grab](const KeyGrabber* grabber) { return grabber->m_held.contains(grab); });
}

void KeyGrabber::learnAgain() {
    // A probe under way may have been sent before a program let go: it is sent again, with all that was learnt.
    m_learnings.cancel();
    m_toLearn.clear();
    for (const auto& [grab, isHeld] : m_heldElsewhere) {
        if (!m_held.contains(grab))
            m_learning.insert(grab);
    }
    if (!m_learning.empty())
        learn({m_learning.begin(), m_learning.end()}, m_learnings.token());
}

QList<KeyGrabber::Grab> KeyGrabber::grabsFor(const Shortcut& shortcut) const {
    const uint16_t modifiers = maskOf(shortcut.modifiers);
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
            const bool isHeld = m_held.contains(grab) || acquire(grab);
            if (isHeld) {
                held.emplace(grab, shortcut);
                available = true;
            }
            m_heldElsewhere[grab] = !isHeld;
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
    const bool grabsChanged = !std::ranges::equal(std::views::keys(held), std::views::keys(m_held));
    m_held = std::move(held);
    m_unavailable = std::move(unavailable);
    if (grabsChanged)
        abandonLearning();
}

void KeyGrabber::forgetKeymap() {
    m_heldElsewhere.clear();
    regrab();
    abandonLearning();
}

void KeyGrabber::abandonLearning() {
    m_learnings.cancel();
    m_learning.clear();
    m_toLearn.clear();
    emit heldElsewhereChanged();
}

Task<> KeyGrabber::learn(QList<Grab> grabs, std::stop_token stop) {
    const QList<bool> held =
        co_await prober().run([grabs, root = m_connection.root()] { return heldByOthers(grabs, root); }, stop);
    bool isLetGo = false;
    for (qsizetype i = 0; i < grabs.size(); ++i) {
        isLetGo |= std::exchange(m_heldElsewhere[grabs[i]], held[i]) && !held[i];
        m_learning.erase(grabs[i]);
    }
    if (isLetGo)
        regrab();
    emit heldElsewhereChanged();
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
