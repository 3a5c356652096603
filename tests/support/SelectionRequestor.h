#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

struct xcb_connection_t;

namespace tolva::test {

/// Another X client that asks for a selection step by step, as pasting applications and clipboard managers do. It has
/// a connection of its own, and may be used from any one thread.
class SelectionRequestor {
public:
    /// On the display of `DISPLAY`.
    SelectionRequestor();
    ~SelectionRequestor();
    Q_DISABLE_COPY_MOVE(SelectionRequestor)

    quint32 window() const { return m_window; }

    struct Answer {
        /// The owner answered with the property, rather than with None.
        bool isGranted = false;
        /// The type of the property, such as "UTF8_STRING", "ATOM_PAIR" or "INCR".
        QByteArray type;
        QByteArray data;
    };

    /// Asks the owner of `selection` for `target`, into `property` (None when empty). Without an answer within a
    /// few seconds, the answer is not granted.
    Answer ask(const QByteArray& selection, const QByteArray& target, const QByteArray& property = "ANSWER");
    /// Sets a property of its window, as a MULTIPLE request expects its pairs of a target and a property.
    void setAtoms(const QByteArray& property, const QByteArrayList& atoms, const QByteArray& type = "ATOM_PAIR");
    /// Reads a property of its window and deletes it.
    QByteArray take(const QByteArray& property);
    /// After an answer of type INCR: takes the next chunk, which is empty at the end. None when it does not come.
    std::optional<QByteArray> takeChunk(const QByteArray& property = "ANSWER");

    /// Owns `selection`, and answers every request for it with None.
    void refuse(const QByteArray& selection);
    /// Answers the requests that have come, with None, until `duration` has passed.
    void refuseFor(std::chrono::milliseconds duration);

private:
    quint32 atom(const QByteArray& name) const;
    /// Handles events until one of type `type` (and for `window`, when given) comes, or the time is up.
    std::optional<QByteArray> waitFor(quint8 type, std::chrono::milliseconds timeout);
    void refuseRequest(const QByteArray& event) const;

    xcb_connection_t* m_connection;
    quint32 m_window = 0;
    quint32 m_refused = 0;
};

} // namespace tolva::test
