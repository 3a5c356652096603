#include "chat/JsonWriter.h"

#include "core/Dates.h"

#include <charconv>

namespace tolva {
namespace {

constexpr char needsCodeEscape = 'u';

/// For each byte, the letter that follows the backslash in its escape; 0 for a byte that stands for itself.
constexpr auto escapes = [] {
    std::array<char, 256> table{};
    std::fill_n(table.begin(), ' ', needsCodeEscape);
    table['"'] = '"';
    table['\\'] = '\\';
    table['/'] = '/';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    return table;
}();

char escapeOf(char byte) {
    return escapes[static_cast<unsigned char>(byte)];
}

/// The index of the first half of a surrogate pair that stands alone, else the size of the text.
qsizetype loneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return text.size();
}

} // namespace

void JsonWriter::writeKey(std::string_view key) {
    m_text.append('"').append(QByteArrayView{key}).append("\":");
}

void JsonWriter::writeValue(const QString& text) {
    m_text.append('"');
    // UTF-8 has no form for half a surrogate pair, so such a half is written as an escape, as QJsonDocument writes it
    // in the other stores, and reads back as it was.
    for (QStringView rest = text;;) {
        const qsizetype lone = loneSurrogate(rest);
        writeUtf8(rest.first(lone).toUtf8());
        if (lone == rest.size())
            break;
        m_text.append("\\u").append(QByteArray::number(rest[lone].unicode(), 16));
        rest = rest.sliced(lone + 1);
    }
    m_text.append('"');
}

void JsonWriter::writeUtf8(const QByteArray& utf8) {
    for (const char* plain = utf8.begin();;) {
        const char* special = std::find_if(plain, utf8.end(), [](char byte) { return escapeOf(byte) != 0; });
        m_text.append(plain, special - plain);
        if (special == utf8.end())
            break;
        m_text.append('\\').append(escapeOf(*special));
        if (escapeOf(*special) == needsCodeEscape)
            m_text.append("00").append(QByteArray{special, 1}.toHex());
        plain = special + 1;
    }
}

void JsonWriter::writeValue(qint64 number) {
    m_text.append(QByteArray::number(number));
}

void JsonWriter::writeValue(const QUuid& id) {
    m_text.append('"').append(id.toByteArray(QUuid::WithoutBraces).toUpper()).append('"');
}

void JsonWriter::writeValue(const QDateTime& date) {
    std::array<char, 32> digits{};
    const auto written =
        std::to_chars(digits.begin(), digits.end(), Dates::referenceSeconds(date), std::chars_format::fixed);
    m_text.append(digits.data(), written.ptr - digits.data());
}

void JsonWriter::close(char bracket) {
    if (m_text.endsWith(','))
        m_text.back() = bracket;
    else
        m_text.append(bracket);
}

} // namespace tolva
