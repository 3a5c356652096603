#pragma once

#include <QString>

#include <optional>

namespace tolva {

/// The code ("en", "tr") of the language most of the text is written in; none when that cannot be told.
std::optional<QString> dominantLanguage(const QString& text);

} // namespace tolva
