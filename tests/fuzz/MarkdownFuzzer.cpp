// The input is an answer. It is shown whole and streamed, coloured, drawn, and turned into plain text.

#include "fuzz/support/Fuzzing.h"
#include "markdown/MarkdownText.h"
#include "markdown/PlainText.h"

namespace tolva::test {
namespace {

constexpr QSize viewSize{240, 300};
constexpr int pieceCount = 8;

/// Calls `show` with ever longer beginnings of `source`, and last with all of it. No character is cut in half.
void stream(const QString& source, const std::function<void(const QString&)>& show) {
    for (int piece = 1; piece <= pieceCount; ++piece) {
        const qsizetype length = source.size() * piece / pieceCount;
        if (length == 0 || !source[length - 1].isHighSurrogate())
            show(source.first(length));
    }
}

void checkDocument(const QString& source) {
    MarkdownDocument whole;
    whole.append(source);
    MarkdownDocument streamed;
    stream(source, [&](const QString& beginning) {
        streamed.append(QStringView{beginning}.sliced(streamed.source().size()));
        for (const Passage& passage : streamed.passages())
            streamed.tokensOf(passage);
    });

    check(streamed.text() == whole.text(), "streaming gives the same text");
    check(streamed.passages().size() == whole.passages().size(), "streaming gives the same passages");
    for (size_t index = 0; index < whole.passages().size(); ++index) {
        const Passage& passage = whole.passages()[index];
        const Passage& twin = streamed.passages()[index];
        check(twin.spans == passage.spans, "streaming gives the same styles");
        check(std::ranges::equal(streamed.tokensOf(twin), whole.tokensOf(passage)), "streaming gives the same colours");
        for (const InlineSpan& span : passage.spans) {
            check(span.start <= span.end && span.end <= passage.end - passage.start, "a style lies within its passage");
            static const QStringList schemes{"http", "https", "mailto"};
            check(span.style.link.isEmpty() || schemes.contains(QUrl{span.style.link}.scheme()), "a link is harmless");
        }
    }
}

void checkView(const QString& source) {
    MarkdownText view;
    view.resize(viewSize);
    stream(source, [&](const QString& beginning) {
        view.setSource(beginning);
        view.heightForWidth(view.width());
    });
    const qsizetype length = view.text().size();
    for (int step = 0; step <= pieceCount; ++step) {
        const qsizetype offset = view.offsetAt(view.characterRect(length * step / pieceCount).center());
        check(offset >= 0 && offset <= length, "a point is at an offset of the text");
    }
    view.setSelection({length / 3, length});
    view.selectedText();
    view.grab();
}

} // namespace

void fuzz(const QByteArray& input) {
    const QString source = QString::fromUtf8(input);
    checkDocument(source);
    checkView(source);
    check(plainTextFromMarkdown(source).isValidUtf16(), "plain text has no half characters");
}

} // namespace tolva::test
