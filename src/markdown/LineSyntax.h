#pragma once

#include <QStringView>

#include <optional>

namespace tolva {

/// `text` without spaces and tabs at either end. Unlike `trimmed`, it keeps a carriage return.
QStringView trimmedBlanks(QStringView text);

/// The tag of a line that opens or closes a code fence, empty when it has none.
std::optional<QStringView> fenceTag(QStringView line);

/// A heading line taken apart.
struct HeadingLine {
    int level = 0;
    QStringView text;
};

/// The heading of a line that begins with one to six hashes and whitespace.
std::optional<HeadingLine> headingLine(QStringView line);

/// What follows the marker of a line that begins with "-", "*", "+" or a number and a full stop, and whitespace.
std::optional<QStringView> listItemText(QStringView line);

} // namespace tolva
