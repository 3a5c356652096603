#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

namespace tolva {

/// A language that code can be coloured in.
enum class CodeLanguage {
    swift,
    python,
    javascript,
    typescript,
    json,
    shell,
    html,
    xml,
    css,
    go,
    rust,
    kotlin,
    java,
    ruby,
    sql
};

/// The colour classes of highlighted code.
enum class TokenKind { keyword, type, string, number, comment, function, property };

/// What one pattern colours.
struct TokenRule {
    TokenKind kind;
    QRegularExpression pattern;
    /// The part of a match that is coloured; 0 is all of it.
    int captureGroup = 0;
};

/// The language that a fence's whole tag names, in any case.
std::optional<CodeLanguage> languageOfFenceTag(QStringView tag);

/// The label of a code block: the language's own name, else the tag in lower case.
QString displayLabel(QStringView tag);

/// The rules of a language; an earlier one takes precedence over a later one.
const std::vector<TokenRule>& rulesFor(CodeLanguage language);

} // namespace tolva
