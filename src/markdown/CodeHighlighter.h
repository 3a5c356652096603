#pragma once

#include "markdown/CodeLanguage.h"

#include <QColor>

#include <span>
#include <vector>

namespace tolva {

/// A coloured stretch of code.
struct Token {
    qsizetype start = 0;
    qsizetype end = 0;
    TokenKind kind = TokenKind::keyword;

    bool operator==(const Token&) const = default;
};

/// The colour of a kind of token on the dark background of a code block.
QColor colorOf(TokenKind kind);

/// Finds the tokens of one growing block of code. The first rule to claim a character wins, and a later match that
/// touches a claimed character is dropped whole. Lines that no further text can affect are not searched again.
class CodeHighlighter {
public:
    explicit CodeHighlighter(CodeLanguage language) : m_language(language) {}

    /// `code` is that of the previous call, except that its last line may differ and more may follow.
    /// Returns the offset before which the colours are as they were.
    qsizetype highlight(QStringView code);

    /// In order and without overlap.
    std::span<const Token> tokens() const { return m_tokens; }

private:
    CodeLanguage m_language;
    std::vector<Token> m_tokens;
    qsizetype m_settledLength = 0;
    qsizetype m_highlightedLength = 0;
};

} // namespace tolva
