#pragma once

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <optional>
#include <string_view>

namespace tolva {

/// Writes compact JSON straight into a buffer, with keys in the order given. Unlike `QJsonDocument` it escapes slashes,
/// and builds no tree first.
class JsonWriter {
public:
    /// `writeFields` calls `field` and `objects`.
    void object(auto writeFields) {
        m_text.append('{');
        writeFields();
        close('}');
    }

    void field(std::string_view key, const auto& content) {
        writeKey(key);
        writeValue(content);
        m_text.append(',');
    }

    /// An empty optional leaves the key out.
    template <class T>
    void field(std::string_view key, const std::optional<T>& content) {
        if (content)
            field(key, *content);
    }

    /// An array with an object for each record, whose fields `writeFields(writer, record)` writes.
    template <class Record>
    void objects(std::string_view key, const QList<Record>& records, auto writeFields) {
        writeKey(key);
        m_text.append('[');
        for (const Record& record : records) {
            object([&] { writeFields(*this, record); });
            m_text.append(',');
        }
        close(']');
        m_text.append(',');
    }

    const QByteArray& text() const { return m_text; }

private:
    void writeKey(std::string_view key);
    void writeValue(const QString& text);
    /// The characters of a string, escaped, without its quotes.
    void writeUtf8(const QByteArray& utf8);
    void writeValue(qint64 number);
    void writeValue(const QUuid& id);
    void writeValue(const QDateTime& date);
    void close(char bracket);

    QByteArray m_text;
};

} // namespace tolva
