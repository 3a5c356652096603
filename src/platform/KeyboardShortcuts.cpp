#include "platform/KeyboardShortcuts.h"

#include "core/Setting.h"
#include "platform/x11/Connection.h"
#include "platform/x11/KeyGrabber.h"
#include "platform/x11/Keymap.h"

namespace tolva {
namespace {

constexpr QLatin1StringView keyPrefix{"shortcut."};

/// Raw values, the one recorded last at the end.
const Setting<QStringList> recordingOrder{"shortcutRecordingOrder"};

void updateRecordingOrder(const ShortcutName& name, bool isRecorded) {
    QStringList order = recordingOrder.get();
    order.removeAll(name.rawValue);
    if (isRecorded)
        order << name.rawValue;
    if (order.isEmpty())
        recordingOrder.reset();
    else
        recordingOrder.set(order);
}

} // namespace

QString ShortcutName::defaultsKey() const {
    return keyPrefix + rawValue;
}

KeyboardShortcuts& KeyboardShortcuts::shared() {
    static QPointer<KeyboardShortcuts> instance;
    if (!instance)
        instance = new KeyboardShortcuts(&UserDefaults::standard());
    return *instance;
}

KeyboardShortcuts::KeyboardShortcuts(QObject* parent) : QObject(parent) {
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (!key.startsWith(keyPrefix))
            return;
        scheduleGrabs();
        emit shortcutChanged(key.mid(keyPrefix.size()));
    });
}

KeyboardShortcuts::~KeyboardShortcuts() {
    delete m_grabber;
}

std::optional<Shortcut> KeyboardShortcuts::shortcut(const ShortcutName& name) const {
    const QJsonValue stored = UserDefaults::standard().value(name.defaultsKey());
    if (stored.isNull())
        return std::nullopt;
    const auto recorded = Shortcut::fromString(stored.toString());
    return recorded ? recorded : Shortcut::fromString(name.defaultShortcut);
}

void KeyboardShortcuts::setShortcut(const ShortcutName& name, const std::optional<Shortcut>& shortcut) {
    updateRecordingOrder(name, shortcut.has_value());
    UserDefaults::standard().setValue(name.defaultsKey(), shortcut ? QJsonValue(shortcut->toString()) : QJsonValue());
}

void KeyboardShortcuts::reset(const ShortcutName& name) {
    updateRecordingOrder(name, false);
    UserDefaults::standard().remove(name.defaultsKey());
}

void KeyboardShortcuts::onKeyDown(const ShortcutName& name, QObject* context, std::function<void()> handler) {
    m_handlers.push_back({name, context, std::move(handler)});
    connect(context, &QObject::destroyed, this, &KeyboardShortcuts::scheduleGrabs, Qt::UniqueConnection);
    scheduleGrabs();
}

void KeyboardShortcuts::removeHandlers(const ShortcutName& name) {
    std::erase_if(m_handlers, [&](const Handler& handler) { return handler.name == name; });
    scheduleGrabs();
}

void KeyboardShortcuts::disable(const ShortcutName& name) {
    m_disabled.insert(name.rawValue);
    scheduleGrabs();
}

void KeyboardShortcuts::enable(const ShortcutName& name) {
    m_disabled.remove(name.rawValue);
    scheduleGrabs();
}

std::unique_ptr<QObject> KeyboardShortcuts::suspend() {
    auto suspension = std::make_unique<QObject>();
    connect(suspension.get(), &QObject::destroyed, this, [this] {
        --m_suspensions;
        scheduleGrabs();
    });
    ++m_suspensions;
    updateGrabs();
    return suspension;
}

std::optional<bool> KeyboardShortcuts::isHeldByDesktop(const Shortcut& shortcut) {
    return grabber() ? grabber()->isHeldElsewhere(shortcut) : false;
}

void KeyboardShortcuts::learnDesktopGrabsAgain() {
    if (grabber())
        grabber()->learnAgain();
}

x11::KeyGrabber* KeyboardShortcuts::grabber() {
    if (m_grabber)
        return m_grabber;
    if (auto* keymap = x11::Keymap::shared()) {
        m_grabber = new x11::KeyGrabber(*x11::Connection::shared(), *keymap);
        connect(m_grabber, &x11::KeyGrabber::pressed, this, &KeyboardShortcuts::deliver);
        connect(m_grabber, &x11::KeyGrabber::heldElsewhereChanged, this, &KeyboardShortcuts::desktopGrabsChanged);
    }
    return m_grabber;
}

bool KeyboardShortcuts::isListening(const Handler& handler) const {
    return handler.context && m_suspensions == 0 && !m_disabled.contains(handler.name.rawValue);
}

// Start-up and a change of the prompt library attach many handlers at once.
void KeyboardShortcuts::scheduleGrabs() {
    if (!std::exchange(m_grabsAreScheduled, true))
        QMetaObject::invokeMethod(this, &KeyboardShortcuts::updateGrabs, Qt::QueuedConnection);
}

void KeyboardShortcuts::updateGrabs() {
    m_grabsAreScheduled = false;
    std::erase_if(m_handlers, [](const Handler& handler) { return !handler.context; });
    QList<Shortcut> wanted;
    for (const Handler& handler : m_handlers) {
        const auto combination = shortcut(handler.name);
        if (isListening(handler) && combination && !wanted.contains(*combination))
            wanted << *combination;
    }
    if (m_grabber || (!wanted.isEmpty() && grabber()))
        m_grabber->setShortcuts(wanted);
}

void KeyboardShortcuts::deliver(const Shortcut& pressed) {
    // A copy, because a handler may add or remove handlers.
    std::vector<Handler> matching;
    std::ranges::copy_if(m_handlers, std::back_inserter(matching), [&](const Handler& handler) {
        return isListening(handler) && shortcut(handler.name) == pressed;
    });
    if (matching.empty())
        return;

    const QStringList order = recordingOrder.get();
    const ShortcutName winner = std::ranges::max(matching, {}, [&](const Handler& handler) {
                                    return order.indexOf(handler.name.rawValue);
                                }).name;
    for (const Handler& handler : matching) {
        if (handler.name == winner && handler.context)
            handler.call();
    }
}

} // namespace tolva
