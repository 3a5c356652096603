#include "platform/ClipboardOwner.h"

#include "platform/x11/Selections.h"

#include <QMap>

#include <array>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace tolva {
namespace {

/// Anything longer is sent in chunks of this size.
constexpr qsizetype chunkSize = 256 * 1024;
/// How long a clipboard manager may take to save the contents at exit. It fetches every format, some of them large.
constexpr auto savePatience = 2s;
/// How long a watcher may take to fetch the contents at exit. Managers that poll do so every half second or so.
constexpr auto watchPatience = 1s;

template <typename Event>
void sendEvent(xcb_connection_t* xcb, xcb_window_t window, const Event& event) {
    std::array<char, 32> padded{};
    std::memcpy(padded.data(), &event, sizeof event);
    xcb_send_event(xcb, false, window, XCB_EVENT_MASK_NO_EVENT, padded.data());
}

x11::Property propertyOf(xcb_atom_t type, const QList<uint32_t>& values) {
    return {type, 32, QByteArray(reinterpret_cast<const char*>(values.data()), values.size() * 4)};
}

} // namespace

/// Answers requests on a thread and a connection of its own. On the main thread it would deadlock with Tolva's own
/// text fields, because Qt blocks that thread while it pastes.
class ClipboardOwner::Server {
public:
    using Offer = QMap<xcb_atom_t, x11::Property>;

    Server(x11::Connection& shared, ClipboardOwner& owner)
        : m_owner(owner), m_xcb(xcb_connect(nullptr, nullptr)), m_window(xcb_generate_id(m_xcb)),
          m_selection(x11::selectionAtom(shared, owner.kind())), m_targets(shared.atom("TARGETS")),
          m_timestamp(shared.atom("TIMESTAMP")), m_incremental(shared.atom("INCR")),
          m_multiple(shared.atom("MULTIPLE")), m_atomPair(shared.atom("ATOM_PAIR")),
          m_manager(shared.atom("CLIPBOARD_MANAGER")), m_saveTargets(shared.atom("SAVE_TARGETS")),
          m_saved(shared.atom("TOLVA_SAVED")) {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(m_xcb, XCB_COPY_FROM_PARENT, m_window, shared.root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_thread = std::thread([this] { serve(); });
    }

    ~Server() {
        xcb_destroy_window(m_xcb, m_window);
        xcb_flush(m_xcb);
        m_thread.join();
        xcb_disconnect(m_xcb);
    }

    xcb_window_t window() const { return m_window; }

    void offer(Offer offer) {
        const std::scoped_lock lock(m_mutex);
        m_offer = std::move(offer);
        m_fetchedBy.clear();
        // The only way to learn the server's time is from an event, such as the one for this change.
        write(m_window, m_timestamp, propertyOf(XCB_ATOM_INTEGER, {}));
        const xcb_window_t owner = m_offer.isEmpty() ? xcb_window_t{XCB_WINDOW_NONE} : m_window;
        std::free(
            xcb_request_check(m_xcb, xcb_set_selection_owner_checked(m_xcb, owner, m_selection, XCB_CURRENT_TIME)));
    }

    /// Whether the clipboard manager took the contents before the deadline. A manager that answers with no property
    /// has refused them.
    bool saveToManager() {
        std::unique_lock lock(m_mutex);
        const x11::Reply<xcb_get_selection_owner_reply_t> manager{
            xcb_get_selection_owner_reply(m_xcb, xcb_get_selection_owner(m_xcb, m_manager), nullptr)};
        if (m_offer.isEmpty() || !manager || manager->owner == XCB_WINDOW_NONE)
            return false;
        write(m_window, m_saved, propertyOf(XCB_ATOM_ATOM, m_offer.keys()));
        xcb_convert_selection(m_xcb, m_window, m_manager, m_saveTargets, m_saved, XCB_CURRENT_TIME);
        xcb_flush(m_xcb);
        m_save = Save::underWay;
        m_changed.wait_for(lock, savePatience, [this] { return m_save != Save::underWay; });
        return std::exchange(m_save, Save::none) == Save::done;
    }

    /// Returns once each of `windows` has fetched the contents, or is gone, and every transfer in chunks has ended;
    /// or once the time is up.
    void waitForFetches(QSet<xcb_window_t> windows) {
        windows.removeIf([this](xcb_window_t window) { return !exists(window); });
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, watchPatience, [&] {
            return (m_offer.isEmpty() || m_fetchedBy.contains(windows)) && m_remainders.empty();
        });
    }

private:
    void serve() {
        while (const x11::Reply<xcb_generic_event_t> event{xcb_wait_for_event(m_xcb)}) {
            const std::scoped_lock lock(m_mutex);
            switch (x11::eventType(*event)) {
            case XCB_SELECTION_REQUEST: answer(reinterpret_cast<const xcb_selection_request_event_t&>(*event)); break;
            case XCB_PROPERTY_NOTIFY:
                propertyChanged(reinterpret_cast<const xcb_property_notify_event_t&>(*event));
                break;
            case XCB_SELECTION_CLEAR: forgetOfferUnlessOwner(); break;
            case XCB_SELECTION_NOTIFY: saved(reinterpret_cast<const xcb_selection_notify_event_t&>(*event)); break;
            case XCB_DESTROY_NOTIFY: {
                const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window;
                if (window == m_window)
                    return;
                std::erase_if(m_remainders, [window](const auto& entry) { return entry.first.first == window; });
                m_changed.notify_all();
                break;
            }
            default: break;
            }
            xcb_flush(m_xcb);
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
        if (request.target == m_targets)
            write(request.requestor, property, propertyOf(XCB_ATOM_ATOM, m_offer.keys() << m_targets << m_timestamp));
        else if (request.target == m_timestamp)
            write(request.requestor, property, propertyOf(XCB_ATOM_INTEGER, {m_ownedSince}));
        else if (request.target == m_multiple)
            property =
                request.property != XCB_ATOM_NONE && answerEach(request.requestor, property) ? property : XCB_ATOM_NONE;
        else if (m_offer.contains(request.target))
            sendData(request.requestor, property, m_offer.value(request.target));
        else
            property = XCB_ATOM_NONE;
        sendEvent(m_xcb, request.requestor,
                  xcb_selection_notify_event_t{XCB_SELECTION_NOTIFY, 0, 0, request.time, request.requestor,
                                               request.selection, request.target, property});
    }

    /// Several formats in one request, as clipboard managers ask: the requestor lists pairs of a format and the
    /// property to put it in, and a format that is not on offer is replaced by None. False when there are no pairs to
    /// read, which refuses the whole request.
    bool answerEach(xcb_window_t requestor, xcb_atom_t property) {
        const x11::Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
            m_xcb, xcb_get_property(m_xcb, false, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr)};
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 8)
            return false;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        QList<uint32_t> pairs(values, values + xcb_get_property_value_length(reply.get()) / 4);
        for (qsizetype index = 0; index + 1 < pairs.size(); index += 2) {
            if (m_offer.contains(pairs[index]))
                sendData(requestor, pairs[index + 1], m_offer.value(pairs[index]));
            else
                pairs[index] = XCB_ATOM_NONE;
        }
        write(requestor, property, propertyOf(m_atomPair, pairs));
        return true;
    }

    void sendData(xcb_window_t requestor, xcb_atom_t property, const x11::Property& value) {
        if (value.data.size() <= chunkSize) {
            write(requestor, property, value);
        } else {
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_xcb, requestor, XCB_CW_EVENT_MASK, &events);
            write(requestor, property, propertyOf(m_incremental, {static_cast<uint32_t>(value.data.size())}));
            m_remainders[{requestor, property}] = {value, 0};
            return;
        }
        fetched(requestor);
    }

    /// A transfer in chunks is done only when the requestor has taken the last one.
    void fetched(xcb_window_t requestor) {
        m_fetchedBy.insert(requestor);
        m_changed.notify_all();
        QMetaObject::invokeMethod(&m_owner, [owner = &m_owner, requestor] { emit owner->fetched(requestor); });
    }

    void propertyChanged(const xcb_property_notify_event_t& event) {
        if (event.window == m_window)
            m_ownedSince = event.time;
        const auto remainder = m_remainders.find({event.window, event.atom});
        if (event.state != XCB_PROPERTY_DELETE || remainder == m_remainders.end())
            return;
        auto& [value, sent] = remainder->second;
        const QByteArray chunk = value.data.mid(sent, chunkSize);
        write(event.window, event.atom, {value.type, value.format, chunk});
        sent += chunk.size();
        if (chunk.isEmpty()) {
            m_remainders.erase(remainder);
            fetched(event.window);
        }
    }

    void saved(const xcb_selection_notify_event_t& event) {
        if (event.selection != m_manager || event.target != m_saveTargets || m_save != Save::underWay)
            return;
        m_save = event.property == XCB_ATOM_NONE ? Save::refused : Save::done;
        m_changed.notify_all();
    }

    bool exists(xcb_window_t window) const {
        return x11::Reply<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes_reply(
                   m_xcb, xcb_get_window_attributes(m_xcb, window), nullptr)) != nullptr;
    }

    /// The news of a loss may be older than the latest offer.
    void forgetOfferUnlessOwner() {
        const x11::Reply<xcb_get_selection_owner_reply_t> current{
            xcb_get_selection_owner_reply(m_xcb, xcb_get_selection_owner(m_xcb, m_selection), nullptr)};
        if (current && current->owner != m_window)
            m_offer.clear();
    }

    void write(xcb_window_t window, xcb_atom_t property, const x11::Property& value) const {
        xcb_change_property(m_xcb, XCB_PROP_MODE_REPLACE, window, property, value.type, value.format,
                            static_cast<uint32_t>(value.data.size() / (value.format / 8)), value.data.constData());
    }

    /// What is left of a transfer in chunks. It is finished even when the offer changes meanwhile.
    struct Remainder {
        x11::Property value;
        qsizetype sent = 0;
    };

    ClipboardOwner& m_owner;
    xcb_connection_t* const m_xcb;
    const xcb_window_t m_window;
    const xcb_atom_t m_selection;
    const xcb_atom_t m_targets;
    const xcb_atom_t m_timestamp;
    const xcb_atom_t m_incremental;
    const xcb_atom_t m_multiple;
    const xcb_atom_t m_atomPair;
    const xcb_atom_t m_manager;
    const xcb_atom_t m_saveTargets;
    const xcb_atom_t m_saved;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Offer m_offer;
    /// The windows that have fetched some of the contents on offer.
    QSet<xcb_window_t> m_fetchedBy;
    enum class Save { none, underWay, done, refused };
    Save m_save = Save::none;
    xcb_timestamp_t m_ownedSince = XCB_CURRENT_TIME;
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Remainder> m_remainders;
    std::thread m_thread;
};

ClipboardOwner::ClipboardOwner(ClipboardKind kind, QObject* parent) : QObject(parent), m_kind(kind) {}

ClipboardOwner::~ClipboardOwner() = default;

void ClipboardOwner::offer(const ClipboardContents& contents) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;
    if (!m_server)
        m_server = std::make_unique<Server>(*connection, *this);
    Server::Offer offer;
    for (const ClipboardItem& item : contents)
        offer.insert(connection->atom(item.format), {connection->atom(item.type), item.bitsPerUnit, item.data});
    m_server->offer(std::move(offer));
}

bool ClipboardOwner::isOwner() const {
    return m_server && clipboardOwnerWindow(m_kind) == m_server->window();
}

void ClipboardOwner::handOver(const QSet<quint32>& watchers) {
    if (!m_server)
        return;
    const bool isSaved = m_kind == ClipboardKind::clipboard && isOwner() && m_server->saveToManager();
    // A transfer in chunks that has begun is finished in any case: the window that sends it goes with the process.
    m_server->waitForFetches(isOwner() && !isSaved ? watchers : QSet<quint32>{});
}

ClipboardContents textContents(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return {{"UTF8_STRING", utf8},
            {"text/plain;charset=utf-8", utf8},
            {"text/plain", utf8},
            {"TEXT", utf8, "UTF8_STRING"},
            {"STRING", text.toLatin1()}};
}

} // namespace tolva
