#include "markdown/LineSyntax.h"

#include <algorithm>

namespace tolva {
namespace {

constexpr QStringView fenceMark = u"```";
constexpr QStringView bulletMarks = u"-*+";
constexpr qsizetype deepestHeading = 6;

bool isBlank(QChar character) {
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

qsizetype countLeading(QStringView text, auto matches) {
    return std::find_if_not(text.begin(), text.end(), matches) - text.begin();
}

/// The text after a marker of `length` characters, if whitespace follows the marker.
std::optional<QStringView> textAfterMarker(QStringView line, qsizetype length) {
    const QStringView rest = line.sliced(length);
    const qsizetype gap = countLeading(rest, [](QChar character) { return character.isSpace(); });
    if (gap == 0)
        return std::nullopt;
    return rest.sliced(gap);
}

} // namespace

QStringView trimmedBlanks(QStringView text) {
    text = text.sliced(countLeading(text, isBlank));
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

std::optional<QStringView> fenceTag(QStringView line) {
    line = trimmedBlanks(line);
    if (!line.startsWith(fenceMark))
        return std::nullopt;
    return trimmedBlanks(line.sliced(fenceMark.size()));
}

std::optional<HeadingLine> headingLine(QStringView line) {
    const qsizetype level = countLeading(line, [](QChar character) { return character == u'#'; });
    if (level == 0 || level > deepestHeading)
        return std::nullopt;
    const auto text = textAfterMarker(line, level);
    if (!text)
        return std::nullopt;
    return HeadingLine{static_cast<int>(level), *text};
}

std::optional<QStringView> listItemText(QStringView line) {
    if (!line.isEmpty() && bulletMarks.contains(line.front()))
        return textAfterMarker(line, 1);
    const qsizetype digits = countLeading(line, [](QChar character) { return character.isDigit(); });
    if (digits == 0 || !line.sliced(digits).startsWith(u'.'))
        return std::nullopt;
    return textAfterMarker(line, digits + 1);
}

} // namespace tolva
