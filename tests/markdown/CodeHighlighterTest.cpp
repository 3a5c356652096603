#include "markdown/CodeHighlighter.h"

#include <gmock/gmock.h>

namespace tolva {
namespace {

std::vector<Token> tokensOf(CodeLanguage language, QStringView code) {
    CodeHighlighter highlighter{language};
    highlighter.highlight(code);
    return {highlighter.tokens().begin(), highlighter.tokens().end()};
}

struct Sample {
    QString tag;
    QString code;
    /// Each token after the first letter of its kind.
    QString tokens;
};

const Sample samples[] = {
    {"swift", "let n: Self = a.b.f(0x1F) // c\n#if X", "k:let k:Self p:b f:f n:0x1F c:// c k:#if t:X"},
    {"swift", "x = \"a//b\"", "c://b\""},
    {"py", "@d\ndef f():\n  '''a\n  b'''\n  return f'x' # c", "k:@d k:def f:f s:'''a\n  b''' k:return s:f'x' c:# c"},
    {"js", "type /* a\nif\n*/ `b\nif` go\n\n(1)\nnew", "c:/* a\nif\n*/ s:`b\nif` f:go n:1 k:new"},
    {"tsx", "type A = null", "k:type t:A k:null"},
    {"json", "{\"k\"\n:\n[\"v\", 1e3, true]}", "p:\"k\" s:\"v\" n:1e3 k:true"},
    {"bash", "if x\n\n  ls ${D} 'a\nb' # it's\nrm y", "k:if f:ls p:${D} s:'a\nb' c:# it's f:rm"},
    {"svg", "<a-b c=\"d\"/><!-- e\n-->", "k:<a-b p:c s:\"d\" k:/> c:<!-- e\n-->"},
    {"css", "@media a { font-size: 12px; color: #fff }", "k:@media p:font-size n:12px p:color t:#fff"},
    {"golang", "func F() { `a` }", "k:func t:F s:`a`"},
    {"rs", "fn a() { b!(\"😀\") }", "k:fn f:a f:b! s:\"😀\""},
    {"kt", "val int", "k:val"},
    {"java", "val int", "k:int"},
    {"rb", "def ok?(@a, :b)", "k:def f:ok? p:@a p::b"},
    {"sql", "select 'a' FROM t -- c", "k:select s:'a' k:FROM c:-- c"},
};

TEST(CodeHighlighter, ColoursEachLanguageByTheOrderOfItsRules) {
    for (const Sample& sample : samples) {
        QStringList described;
        for (const Token& token : tokensOf(languageOfFenceTag(sample.tag).value(), sample.code)) {
            const QChar letter = u"ktsncfp"[static_cast<int>(token.kind)];
            described << letter + (":" + sample.code.sliced(token.start, token.end - token.start));
        }
        EXPECT_EQ(described.join(' '), sample.tokens);
    }
}

TEST(CodeHighlighter, GrowingCodeIsColouredAsIfItCameWhole) {
    for (const Sample& sample : samples) {
        const CodeLanguage language = languageOfFenceTag(sample.tag).value();
        const QString code = (sample.code + '\n').repeated(3);
        CodeHighlighter growing{language};
        for (qsizetype length = 1; length <= code.size(); ++length) {
            growing.highlight(code.first(length));
            ASSERT_TRUE(std::ranges::equal(growing.tokens(), tokensOf(language, code.first(length))))
                << code.first(length).toStdString();
        }
    }
}

TEST(CodeHighlighter, LongCodeKeepsItsCommentsAndRecoloursOnlyItsEnd) {
    const QString code = QString{"/* a\nif\n*/ if\n"}.repeated(2000);
    CodeHighlighter highlighter{CodeLanguage::go};
    highlighter.highlight(code);
    EXPECT_EQ(highlighter.tokens().size(), 4000);
    EXPECT_GT(highlighter.highlight(QString{code + "x"}), code.size() - 30);
}

TEST(CodeLanguage, LabelsABlockByItsWholeTag) {
    EXPECT_EQ(displayLabel(u" JS "), "javascript");
    EXPECT_EQ(displayLabel(u"Haskell"), "haskell");
    EXPECT_EQ(displayLabel(u"js Title"), "js title");
    EXPECT_EQ(languageOfFenceTag(u"js title"), std::nullopt);
    EXPECT_EQ(languageOfFenceTag(u""), std::nullopt);
}

} // namespace
} // namespace tolva
