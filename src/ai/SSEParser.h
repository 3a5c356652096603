#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace tolva {

/// Turns the lines of one streamed Messages response into its events.
class SSEParser {
public:
    struct ContentBlockDelta {
        /// Empty for a delta that carries something other than answer text.
        QString text;
        bool operator==(const ContentBlockDelta&) const = default;
    };

    /// A "content_block_delta" whose data does not decode. The events after it are unaffected.
    struct MalformedDelta {
        QString payload;
        bool operator==(const MalformedDelta&) const = default;
    };

    struct ErrorEvent {
        QString payload;
        bool operator==(const ErrorEvent&) const = default;
    };

    struct MessageStop {
        bool operator==(const MessageStop&) const = default;
    };

    struct Other {
        QString eventType;
        QString data;
        bool operator==(const Other&) const = default;
    };

    using Event = std::variant<ContentBlockDelta, MalformedDelta, ErrorEvent, MessageStop, Other>;

    /// Takes a line without its terminator and returns the event that it completes: an event ends at an empty line
    /// or where the next one begins.
    std::optional<Event> feed(QStringView line);

    /// Completes the pending event. One without a name or without data is dropped.
    std::optional<Event> flush();

private:
    std::optional<QString> m_currentEvent;
    QString m_currentData;
};

} // namespace tolva
