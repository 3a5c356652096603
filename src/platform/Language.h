#pragma once

#include <QString>

#include <optional>

namespace tolva {

/// The code ("en", "tr") of the language most of the text is written in; none when that cannot be told.
std::optional<QString> dominantLanguage(const QString& text);

/// The text in lower case by the rules of its dominant language: in Turkish a capital I loses its dot.
QString lowercasedForDominantLanguage(const QString& text);

} // namespace tolva
