#pragma once

#include <QString>

#include <vector>

namespace tolva {

/// How a stretch of running text differs from the text around it.
struct InlineStyle {
    bool emphasis = false;
    bool strong = false;
    bool strikethrough = false;
    bool code = false;
    /// An http, https or mailto address. Links to anything else are ordinary text.
    QString link = {};

    bool operator==(const InlineStyle&) const = default;
};

/// A styled stretch of an `InlineText`.
struct InlineSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    InlineStyle style = {};

    bool operator==(const InlineSpan&) const = default;
};

/// Text without its inline marks, and the styles that they stood for, in order and without overlap.
struct InlineText {
    QString text;
    std::vector<InlineSpan> spans = {};
};

/// The most that `inlineText` interprets at once, since crafted input costs the parser quadratic time.
constexpr qsizetype longestInlineSource = 8192;

/// Reads emphasis, strikethrough, code spans and links. Block syntax and HTML stay as typed, as do line breaks and
/// runs of spaces, and an image gives its description. A source that is too long comes back verbatim.
InlineText inlineText(QStringView source);

} // namespace tolva
