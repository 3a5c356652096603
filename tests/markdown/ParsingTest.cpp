#include "markdown/MarkdownDocument.h"
#include "markdown/PlainText.h"

#include <gmock/gmock.h>

namespace tolva {
namespace {

QStringList describeBlocks(const QString& source) {
    BlockParser parser;
    parser.append(source);
    QStringList lines;
    for (const MarkdownBlock& block : parser.blocks()) {
        switch (block.kind) {
        case MarkdownBlock::Kind::heading: lines << QString{"h%1 %2"}.arg(block.level).arg(block.text); break;
        case MarkdownBlock::Kind::bullet: lines << "item " + block.text; break;
        case MarkdownBlock::Kind::codeFence: lines << "code(" + block.language + ") " + block.text; break;
        case MarkdownBlock::Kind::paragraph: lines << "text " + block.text; break;
        case MarkdownBlock::Kind::table:
            lines << "table ";
            for (const auto alignment : block.table.alignments)
                lines.last() += "LCR"[static_cast<int>(alignment)];
            lines.last() += " " + block.table.headers.join(',');
            for (const QStringList& row : block.table.rows)
                lines.last() += " / " + row.join(',');
        }
    }
    return lines;
}

/// The text with each styled stretch in brackets, after a letter for each of its styles.
QString describeInline(const QString& source) {
    auto [text, spans] = inlineText(source);
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        const InlineStyle& style = span->style;
        text.insert(span->end, style.link.isEmpty() ? "}" : "→" + style.link + "}");
        text.insert(span->start, QString{"{%1%2%3%4:"}.arg(style.strong ? "b" : "", style.emphasis ? "i" : "",
                                                           style.strikethrough ? "s" : "", style.code ? "c" : ""));
    }
    return text;
}

TEST(BlockParser, RecognisesBlocks) {
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {" \n\t\n", {}},
        {"##   Two ##\n####### seven\n#hash", {"h2 Two ##", "text ####### seven\n#hash"}},
        {" lead  \nnext\n12. one\n  - two\n---", {"text  lead  \nnext", "item one", "item two", "text ---"}},
        {"intro\n``` json \n  {\n\n# }\n```js\nafter", {"text intro", "code(json)   {\n\n# }", "text after"}},
        {"```\n\nopen\n", {"code() \nopen\n"}},
        {"```", {"code() "}},
        {"text\n|a|b|\n|:---|---:|\n|1|2|3|\n|1|\nplain", {"text text", "table LR a,b / 1,2 / 1", "text plain"}},
        {"- a | b\n:---: | ---\nx \\| y | \\\\| z\n- c | d", {"table CL - a,b / x \\| y,\\\\", "item c | d"}},
        {"|a||\n|---|---|\n|\n|x|y|", {"table LL a,", "text |\n|x|y|"}},
        {"a|b\n--|--", {"text a|b\n--|--"}},
        {"a|b|c\n---|---", {"text a|b|c\n---|---"}},
    };
    for (const auto& [source, blocks] : cases)
        EXPECT_EQ(describeBlocks(source), blocks) << source.toStdString();
}

TEST(InlineText, ReadsOnlyInlineMarks) {
    const std::pair<QString, QString> cases[] = {
        {"*a* **b *c*** ~~d~~ `e*f*`", "{i:a} {b:b }{bi:c} {s:d} {c:e*f*}"},
        {"    > kept  \n  ===\n**two\nlines** ", "    > kept  \n  ===\n{b:two\nlines} "},
        {"[x]: http", "[x]: http"},
        {"snake_case_name, a * b * c, ~5 to ~10", "snake_case_name, a * b * c, ~5 to ~10"},
        {"vector<int> <b>v</b> <img src=x>", "vector<int> <b>v</b> <img src=x>"},
        {"a \\| b &amp; &#x1F600; &nope;\r", "a | b & 😀 &nope;"},
        {"![cat](https://a.example/c.png)", "cat"},
        {"[a](https://a.example/?x&amp;y) [b](MAILTO:b@a.example)",
         "{:a→https://a.example/?x&y} {:b→MAILTO:b@a.example}"},
        {"see\nhttps://a.example/p\nnow", "see\n{:https://a.example/p→https://a.example/p}\nnow"},
        {"[a](file:///etc/passwd) [b](javascript:x) [c](tolva://auth) [d](/bin) [e]()", "a b c d e"},
    };
    for (const auto& [source, described] : cases)
        EXPECT_EQ(describeInline(source), described);
}

TEST(MarkdownDocument, SetsBlocksApartInItsText) {
    MarkdownDocument document;
    document.append(u"# **T**\nintro\n1. one\n- two\n\nafter\n\na|b\n---|---\n1|2\n```\nx\n```");
    EXPECT_EQ(document.text(), "T\n\nintro\n•  one\n•  two\n\nafter\n\na\tb\n1\t2\n\nx");
}

TEST(MarkdownDocument, LosesNothingOfAParagraphTooLongToReadAtOnce) {
    for (const QString unit : {"**ab** ", "**ab**\n", "a😀"}) {
        const QString source = unit.repeated(longestInlineSource) + "end";
        MarkdownDocument document;
        for (qsizetype offset = 0; offset < source.size(); offset += 3001)
            document.append(source.mid(offset, 3001));
        EXPECT_TRUE(document.text() == QString{source}.remove('*')) << unit.toStdString();
    }
}

TEST(PlainText, RemovesMarksAndKeepsCode) {
    const std::pair<QString, QString> cases[] = {
        {"# Title\n\n- one\n  - two\n1. three", "Title\n\none\n  two\nthree"},
        {"####### x\n1.5 kg\r\n2023. was", "####### x\n1.5 kg\r\nwas"},
        {"**a** __b__ *c* (_d_) ~~e~~ ***f*** **g `h`**", "a b c (d) e f g h"},
        {"See [docs](x), ![alt](u) and [1] [`b`](y)", "See docs, !alt and [1] b"},
        {"\n  a\n\n\n\nb \n", "a\n\nb"},
        {"snake_case_name, a__b__c, größe_über_x, _my_name_", "snake_case_name, a__b__c, größe_über_x, my_name"},
        {"a * b * c ** d ** e\n*open\nclose*", "a * b * c ** d ** e\n*open\nclose*"},
        {"`__init__` `*p*` ``a`b`` `[i](j)`", "__init__ *p* a`b [i](j)"},
        {"```sh\n  # note\n- `x` **y**\n\n\n\nz\n  ```\n# After", "  # note\n- `x` **y**\n\n\n\nz\nAfter"},
    };
    for (const auto& [markdown, plain] : cases)
        EXPECT_EQ(plainTextFromMarkdown(markdown), plain);
}

TEST(PlainText, PassesAMegabyteOfMarksThatNeverClose) {
    for (const QString unit : {"**a ", "*a ", " _a", "[", "[a](", "~~a "}) {
        const QString text = "x" + unit.repeated(1'000'000 / unit.size()) + "x";
        EXPECT_TRUE(plainTextFromMarkdown(text) == text) << unit.toStdString();
    }
}

} // namespace
} // namespace tolva
