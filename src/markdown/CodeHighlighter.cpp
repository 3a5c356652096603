#include "markdown/CodeHighlighter.h"

#include <algorithm>

namespace tolva {
namespace {

/// The most that is searched at once, and so the longest comment or string that is recognised. It bounds what a
/// quote that is never closed costs on every update.
constexpr qsizetype longestStretch = 8 * 1024;
/// Code beyond this stays plain rather than hold up the main thread.
constexpr qsizetype longestColoredCode = 256 * 1024;

/// Applies a language's rules to one stretch of code.
class StretchSearch {
public:
    StretchSearch(QStringView stretch, CodeLanguage language)
        : m_text(stretch.toString()), m_claimed(size()), m_insideMatch(size()), m_undecidedFrom(m_text.size()) {
        for (const TokenRule& rule : rulesFor(language))
            apply(rule);
        std::ranges::sort(m_tokens, {}, &Token::start);
    }

    const std::vector<Token>& tokens() const { return m_tokens; }

    /// The start of the last line from which a search finds the same as one from the beginning, whatever follows.
    qsizetype settledLength() const {
        // The last line and its line break may yet turn out to be the closing fence.
        qsizetype offset = std::min(m_undecidedFrom, m_text.lastIndexOf(u'\n'));
        while (offset > 0 && (m_text[offset - 1] != u'\n' || m_insideMatch[static_cast<size_t>(offset)]))
            --offset;
        return std::max<qsizetype>(offset, 0);
    }

private:
    size_t size() const { return static_cast<size_t>(m_text.size()); }

    void apply(const TokenRule& rule) {
        // A partial match is the first attempt that reached the end of the text: more text could change it.
        qsizetype decided = 0;
        for (const auto& match : rule.pattern.globalMatch(m_text, 0, QRegularExpression::PartialPreferFirstMatch)) {
            if (match.hasPartialMatch()) {
                m_undecidedFrom = std::min(m_undecidedFrom, match.capturedStart());
                break;
            }
            claim(rule, match);
            decided = match.capturedEnd();
        }
        for (const auto& match : rule.pattern.globalMatch(m_text, decided))
            claim(rule, match);
    }

    void claim(const TokenRule& rule, const QRegularExpressionMatch& match) {
        std::fill(m_insideMatch.begin() + match.capturedStart() + 1, m_insideMatch.begin() + match.capturedEnd(), true);
        const Token token{match.capturedStart(rule.captureGroup), match.capturedEnd(rule.captureGroup), rule.kind};
        const auto first = m_claimed.begin() + token.start;
        const auto last = m_claimed.begin() + token.end;
        if (std::find(first, last, true) != last)
            return;
        std::fill(first, last, true);
        m_tokens.push_back(token);
    }

    QString m_text;
    std::vector<bool> m_claimed;
    /// Whether a match, kept or dropped, runs across the boundary before each character.
    std::vector<bool> m_insideMatch;
    qsizetype m_undecidedFrom;
    std::vector<Token> m_tokens;
};

} // namespace

QColor colorOf(TokenKind kind) {
    switch (kind) {
    case TokenKind::keyword: return QColor::fromRgbF(0.98F, 0.48F, 0.69F);
    case TokenKind::type: return QColor::fromRgbF(0.31F, 0.81F, 0.69F);
    case TokenKind::string: return QColor::fromRgbF(0.98F, 0.72F, 0.56F);
    case TokenKind::number: return QColor::fromRgbF(0.71F, 0.85F, 0.66F);
    case TokenKind::comment: return QColor::fromRgbF(1, 1, 1, 0.4F);
    case TokenKind::function: return QColor::fromRgbF(0.88F, 0.86F, 0.60F);
    case TokenKind::property: return QColor::fromRgbF(0.60F, 0.78F, 1);
    }
    Q_UNREACHABLE();
}

qsizetype CodeHighlighter::highlight(QStringView wholeCode) {
    const QStringView code = wholeCode.left(longestColoredCode);
    if (std::exchange(m_highlightedLength, code.size()) == code.size())
        return wholeCode.size();

    const qsizetype unchanged = m_settledLength;
    for (bool reachedEnd = false; !reachedEnd;) {
        while (!m_tokens.empty() && m_tokens.back().start >= m_settledLength)
            m_tokens.pop_back();

        QStringView stretch = code.mid(m_settledLength, longestStretch);
        reachedEnd = m_settledLength + stretch.size() >= code.size();
        // Half a surrogate pair would make the whole stretch invalid to the pattern matcher.
        if (!stretch.isEmpty() && stretch.back().isHighSurrogate())
            stretch.chop(1);

        const StretchSearch search{stretch, m_language};
        for (const Token& token : search.tokens())
            m_tokens.push_back({m_settledLength + token.start, m_settledLength + token.end, token.kind});
        const qsizetype settled = search.settledLength();
        m_settledLength += settled == 0 && !reachedEnd ? stretch.size() : settled;
    }
    return unchanged;
}

} // namespace tolva
