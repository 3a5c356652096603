#include "platform/Clipboard.h"

#include "platform/x11/Selections.h"

#include <QClipboard>
#include <QGuiApplication>

#include <xcb/xfixes.h>

namespace tolva {
namespace {

/// How long an owner may stay silent. One that is asked for an image may have to encode it first.
constexpr auto ownerTimeout = 1500ms;

/// Targets that describe a selection or act on it, rather than hold its data.
bool isProtocolTarget(const QByteArray& name) {
    static constexpr const char* names[] = {"TARGETS", "MULTIPLE",         "TIMESTAMP",      "SAVE_TARGETS",
                                            "DELETE",  "INSERT_SELECTION", "INSERT_PROPERTY"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

struct Answer {
    std::optional<x11::Property> property;
    bool isOwnerSilent = false;
};

/// One request to a selection's owner. It has its own window, so that a late answer is never taken for another's.
class Transfer {
public:
    Transfer(x11::Connection& connection, ClipboardKind kind, const QByteArray& format)
        : m_connection(&connection), m_window(connection.createHiddenWindow(XCB_EVENT_MASK_PROPERTY_CHANGE)),
          m_property(connection.atom("TOLVA_TRANSFER")) {
        connection.subscribe<xcb_selection_notify_event_t>(XCB_SELECTION_NOTIFY, &m_silence, [this](const auto& event) {
            if (event.requestor == m_window)
                begin(event.property != XCB_ATOM_NONE);
        });
        connection.subscribe<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, &m_silence, [this](const auto& event) {
            if (m_received && event.window == m_window && event.state == XCB_PROPERTY_NEW_VALUE)
                takeChunk();
        });
        m_silence.callOnTimeout([this] { m_answer.resolve({std::nullopt, true}); });
        m_silence.start(ownerTimeout);
        xcb_convert_selection(connection.xcb(), m_window, x11::selectionAtom(connection, kind), connection.atom(format),
                              m_property, XCB_CURRENT_TIME);
    }

    ~Transfer() {
        if (m_connection)
            xcb_destroy_window(m_connection->xcb(), m_window);
    }

    const Completion<Answer>& answer() const { return m_answer; }

private:
    std::optional<x11::Property> take() const {
        return m_connection->property(m_window, m_property, x11::Connection::AfterReading::remove);
    }

    void begin(bool isGranted) {
        const auto property = isGranted ? take() : std::nullopt;
        if (!property || property->type != m_connection->atom("INCR"))
            return m_answer.resolve({property});
        m_received.emplace();
        m_silence.start();
    }

    void takeChunk() {
        const auto chunk = take();
        if (!chunk)
            return;
        if (chunk->data.isEmpty())
            return m_answer.resolve({m_received});
        m_received->type = chunk->type;
        m_received->format = chunk->format;
        m_received->data += chunk->data;
        m_silence.start();
    }

    QPointer<x11::Connection> m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_property;
    /// Present once the owner has announced that it sends in chunks.
    std::optional<x11::Property> m_received;
    Completion<Answer> m_answer;
    QTimer m_silence;
};

Task<Answer> ask(ClipboardKind kind, QByteArray format, std::stop_token stop) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        co_return Answer{};
    Transfer transfer(*connection, kind, format);
    co_return co_await transfer.answer().wait(stop);
}

} // namespace

void copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

Task<> clearClipboardIfHolding(QString text, std::stop_token stop) {
    if (co_await readClipboardText(ClipboardKind::clipboard, stop) == text)
        QGuiApplication::clipboard()->clear();
}

Task<std::optional<QString>> readClipboardText(ClipboardKind kind, std::stop_token stop) {
    Answer answer = co_await ask(kind, "UTF8_STRING", stop);
    if (!answer.property && !answer.isOwnerSilent)
        answer = co_await ask(kind, "STRING", stop);
    if (!answer.property)
        co_return std::nullopt;
    const QByteArray& data = answer.property->data;
    co_return answer.property->type == XCB_ATOM_STRING ? QString::fromLatin1(data) : QString::fromUtf8(data);
}

Task<std::optional<QByteArray>> readClipboardData(ClipboardKind kind, QByteArray format, std::stop_token stop) {
    const Answer answer = co_await ask(kind, format, stop);
    co_return answer.property ? std::optional(answer.property->data) : std::nullopt;
}

Task<std::optional<QByteArrayList>> readClipboardFormats(ClipboardKind kind, std::stop_token stop) {
    QByteArrayList formats;
    if (clipboardOwnerWindow(kind) == XCB_WINDOW_NONE)
        co_return formats;
    const Answer answer = co_await ask(kind, "TARGETS", stop);
    if (!answer.property)
        co_return std::nullopt;
    for (const xcb_atom_t target : answer.property->values()) {
        const QByteArray name = x11::Connection::shared()->atomName(target);
        if (!name.isEmpty() && !isProtocolTarget(name) && !formats.contains(name))
            formats.append(name);
    }
    co_return formats;
}

Task<std::optional<ClipboardContents>> snapshotClipboard(ClipboardKind kind, std::stop_token stop) {
    const auto formats = co_await readClipboardFormats(kind, stop);
    if (!formats)
        co_return std::nullopt;
    ClipboardContents contents;
    for (const QByteArray& format : *formats) {
        const auto [property, isOwnerSilent] = co_await ask(kind, format, stop);
        if (isOwnerSilent)
            co_return contents.isEmpty() ? std::nullopt : std::optional(contents);
        if (property)
            contents.append(
                {format, property->data, x11::Connection::shared()->atomName(property->type), property->format});
    }
    co_return contents;
}

quint32 clipboardOwnerWindow(ClipboardKind kind) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return XCB_WINDOW_NONE;
    const auto owner = connection->reply(xcb_get_selection_owner, xcb_get_selection_owner_reply,
                                         x11::selectionAtom(*connection, kind));
    return owner ? owner->owner : 0;
}

ClipboardMonitor::ClipboardMonitor(ClipboardKind kind, QObject* parent) : QObject(parent) {
    auto* connection = x11::Connection::shared();
    const auto* extension = connection ? connection->extension(xcb_xfixes_id) : nullptr;
    if (!extension)
        return;
    connection->reply(xcb_xfixes_query_version, xcb_xfixes_query_version_reply, uint32_t{XCB_XFIXES_MAJOR_VERSION},
                      uint32_t{XCB_XFIXES_MINOR_VERSION});
    m_window = connection->createHiddenWindow();
    connection->succeeded(
        xcb_xfixes_select_selection_input_checked(connection->xcb(), m_window, x11::selectionAtom(*connection, kind),
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER));
    connection->subscribe<xcb_xfixes_selection_notify_event_t>(
        extension->first_event + XCB_XFIXES_SELECTION_NOTIFY, this, [this](const auto& event) {
            if (event.window != m_window || event.owner == XCB_WINDOW_NONE)
                return;
            ++m_changeCount;
            emit changed(event.owner);
        });
}

ClipboardMonitor::~ClipboardMonitor() {
    if (auto* connection = m_window ? x11::Connection::shared() : nullptr)
        xcb_destroy_window(connection->xcb(), m_window);
}

} // namespace tolva
