#pragma once

#include <QString>

#include <limits>

/// Text as people count it: a "character" is a grapheme, so an emoji or an accented letter is never cut in two.
namespace tolva::Text {

/// The number of characters, counting no further than `limit`: a bounded count is cheap on any length of text.
qsizetype count(QStringView text, qsizetype limit = std::numeric_limits<qsizetype>::max());

/// The first `length` characters.
QString prefix(QStringView text, qsizetype length);

/// The last `length` characters.
QString suffix(QStringView text, qsizetype length);

/// The first `length` characters, and an ellipsis if there are more.
QString shortened(QStringView text, qsizetype length);

/// The text without its accents: "Résumé" gives "Resume".
QString withoutAccents(const QString& text);

/// "0 words", "1 word" or "2 words".
QString counted(qsizetype count, const QString& noun);

} // namespace tolva::Text
