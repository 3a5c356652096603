#include "markdown/CodeLanguage.h"

#include "markdown/LineSyntax.h"

#include <QStringList>

#include <array>
#include <map>

namespace tolva {
namespace {

using enum CodeLanguage;
using enum TokenKind;
using Rules = std::vector<TokenRule>;

/// The tags that name a language, separated by spaces, with its own name first.
constexpr auto fenceTags = std::to_array<std::pair<CodeLanguage, QStringView>>({
    {swift, u"swift"},
    {python, u"python py"},
    {javascript, u"javascript js jsx node"},
    {typescript, u"typescript ts tsx"},
    {json, u"json"},
    {shell, u"shell sh bash zsh fish"},
    {html, u"html htm"},
    {xml, u"xml plist svg"},
    {css, u"css scss sass less"},
    {go, u"go golang"},
    {rust, u"rust rs"},
    {kotlin, u"kotlin kt kts"},
    {java, u"java"},
    {ruby, u"ruby rb"},
    {sql, u"sql"},
});

constexpr auto swiftKeywords =
    "class struct enum protocol extension func var let if else guard return switch case default for while do try "
    "catch throw throws rethrows async await import public private internal fileprivate open static final lazy weak "
    "unowned mutating nonmutating override init deinit self Self super true false nil in as is where break continue "
    "typealias associatedtype some any inout defer repeat fallthrough operator precedencegroup convenience required "
    "indirect dynamic optional actor nonisolated isolated distributed didSet willSet get set subscript Type";
constexpr auto pythonKeywords =
    "False None True and as assert async await break class continue def del elif else except finally for from "
    "global if import in is lambda nonlocal not or pass raise return try while with yield self cls match case";
constexpr auto javascriptKeywords =
    "abstract arguments async await break case catch class const continue debugger default delete do else export "
    "extends false finally for from function get if import in instanceof let new null of return set static super "
    "switch this throw true try typeof undefined var void while with yield as";
constexpr auto typescriptKeywords =
    "interface type readonly declare namespace enum implements public private protected keyof infer abstract is "
    "never unknown any";
constexpr auto shellKeywords =
    "if then else elif fi for while do done case esac in function return exit export local readonly source break "
    "continue declare unset set eval trap";
constexpr auto goKeywords =
    "break case chan const continue default defer else fallthrough for func go goto if import interface map package "
    "range return select struct switch type var nil true false iota";
constexpr auto rustKeywords =
    "as break const continue crate dyn else enum extern false fn for if impl in let loop match mod move mut pub ref "
    "return self Self static struct super trait true type unsafe use where while async await box yield";
constexpr auto kotlinKeywords =
    "as break class continue do else false for fun if in interface is null object package return super this throw "
    "true try typealias val var when while by catch constructor delegate dynamic field file finally get import init "
    "param property receiver set setparam where actual abstract annotation companion const crossinline data enum "
    "expect external final infix inline inner internal lateinit noinline open operator out override private "
    "protected public reified sealed suspend tailrec vararg it";
constexpr auto javaKeywords =
    "abstract assert boolean break byte case catch char class const continue default do double else enum extends "
    "false final finally float for goto if implements import instanceof int interface long native new null package "
    "private protected public return short static strictfp super switch synchronized this throw throws transient "
    "true try void volatile while var record sealed yield";
constexpr auto rubyKeywords =
    "BEGIN END alias and begin break case class def defined do else elsif end ensure false for if in module next "
    "nil not or redo rescue retry return self super then true undef unless until when while yield require "
    "require_relative include extend attr_reader attr_writer attr_accessor";
constexpr auto sqlKeywords =
    "SELECT FROM WHERE INSERT UPDATE DELETE CREATE DROP ALTER TABLE INDEX VIEW JOIN LEFT RIGHT INNER OUTER CROSS ON "
    "GROUP BY ORDER HAVING LIMIT OFFSET UNION ALL DISTINCT AS IN AND OR NOT NULL IS LIKE BETWEEN CASE WHEN THEN "
    "ELSE END INTO VALUES SET PRIMARY KEY FOREIGN REFERENCES DEFAULT UNIQUE CONSTRAINT BEGIN COMMIT ROLLBACK "
    "TRANSACTION WITH RETURNING";

// (*COMMIT) ends the search at an opening that is never closed, as no later one can be.
constexpr auto blockComment = R"(/\*(*COMMIT)[\s\S]*?\*/)";
constexpr auto markupComment = R"(<!--(*COMMIT)[\s\S]*?-->)";
constexpr auto lineComment = R"(//[^\n]*)";
constexpr auto hashComment = R"(#[^\n]*)";
constexpr auto tripleQuotedString = R"("""[\s\S]*?""")";
constexpr auto escapedString = R"("(?:[^"\\\n]|\\.)*+")";
constexpr auto singleQuotedString = R"('(?:[^'\\\n]|\\.)*+')";
constexpr auto multiLineString = R"("(?:[^"\\]|\\.)*+")";
constexpr auto rawSingleQuotedString = R"('[^']*')";
constexpr auto numberLiteral = R"(\b(0x[0-9A-Fa-f_]+|0b[01_]+|0o[0-7_]+|\d[\d_]*(\.\d[\d_]*)?([eE][+-]?\d+)?)\b)";
constexpr auto capitalisedName = R"(\b[A-Z][A-Za-z0-9_]*\b)";
constexpr auto callName = R"(\b[a-z_][A-Za-z0-9_]*(?=\s*\())";
constexpr auto memberName = R"(\.([A-Za-z_][A-Za-z0-9_]*))";

TokenRule rule(TokenKind kind, const QString& pattern, int captureGroup = 0) {
    return {kind, QRegularExpression{pattern, QRegularExpression::UseUnicodePropertiesOption}, captureGroup};
}

QString anyWordOf(QString words) {
    return R"(\b(?:)" + words.replace(u' ', u'|') + R"()\b)";
}

Rules swiftRules() {
    return {
        rule(comment, lineComment),
        rule(comment, blockComment),
        rule(string, tripleQuotedString),
        rule(string, escapedString),
        rule(number, numberLiteral),
        rule(keyword, "@[A-Za-z_][A-Za-z0-9_]*"),
        rule(keyword, "#" + anyWordOf("if elseif else endif selector available file line function column warning "
                                      "error sourceLocation keyPath")),
        rule(keyword, anyWordOf(swiftKeywords)),
        rule(type, capitalisedName),
        rule(function, callName),
        rule(property, memberName, 1),
    };
}

Rules pythonRules() {
    return {
        rule(comment, hashComment),
        rule(string, tripleQuotedString),
        rule(string, R"('''[\s\S]*?''')"),
        rule(string, QString{"[rRbBuUfF]{0,2}"} + escapedString),
        rule(string, QString{"[rRbBuUfF]{0,2}"} + singleQuotedString),
        rule(number, numberLiteral),
        rule(keyword, "@[A-Za-z_][A-Za-z0-9_.]*"),
        rule(keyword, anyWordOf(pythonKeywords)),
        rule(type, capitalisedName),
        rule(function, callName),
        rule(property, memberName, 1),
    };
}

Rules scriptRules(const QString& keywords) {
    return {
        rule(comment, lineComment),
        rule(comment, blockComment),
        rule(string, escapedString),
        rule(string, singleQuotedString),
        rule(string, R"(`(?:[^`\\]|\\.)*+`)"),
        rule(number, numberLiteral),
        rule(keyword, anyWordOf(keywords)),
        rule(type, R"(\b[A-Z][A-Za-z0-9_$]*\b)"),
        rule(function, R"(\b[a-z_$][A-Za-z0-9_$]*(?=\s*\())"),
        rule(property, R"(\.([A-Za-z_$][A-Za-z0-9_$]*))", 1),
    };
}

Rules jsonRules() {
    return {
        rule(property, escapedString + QString{R"((?=\s*:))"}),
        rule(string, escapedString),
        rule(number, numberLiteral),
        rule(keyword, anyWordOf("true false null")),
    };
}

Rules shellRules() {
    return {
        rule(comment, hashComment),
        rule(string, multiLineString),
        rule(string, rawSingleQuotedString),
        rule(number, numberLiteral),
        rule(keyword, anyWordOf(shellKeywords)),
        rule(property, R"(\$\{?[A-Za-z_][A-Za-z0-9_]*\}?)"),
        rule(function, R"((?m)^\h*([A-Za-z_][A-Za-z0-9_-]*)(?=\s))", 1),
    };
}

Rules markupRules() {
    return {
        rule(comment, markupComment),
        rule(string, multiLineString),
        rule(string, rawSingleQuotedString),
        rule(keyword, "</?[A-Za-z][A-Za-z0-9:-]*"),
        rule(keyword, "/?>"),
        rule(property, R"(\b[A-Za-z_:][A-Za-z0-9_:-]*+(*SKIP)(?=\s*=))"),
    };
}

Rules cssRules() {
    return {
        rule(comment, blockComment),
        rule(string, multiLineString),
        rule(string, rawSingleQuotedString),
        rule(number, R"(\b\d+(?:\.\d+)?(?:px|em|rem|%|vh|vw|s|ms|deg|fr|pt|pc|ch|ex)?\b)"),
        rule(type, R"(#[A-Fa-f0-9]{3,8}\b)"),
        rule(keyword, "@" + anyWordOf("media import keyframes font-face supports charset namespace page")),
        rule(property, R"(\b[a-z-]++(*SKIP)(?=\s*:))"),
    };
}

Rules goRules() {
    return {
        rule(comment, lineComment),  rule(comment, blockComment), rule(string, escapedString),
        rule(string, "`[^`]*`"),     rule(number, numberLiteral), rule(keyword, anyWordOf(goKeywords)),
        rule(type, capitalisedName), rule(function, callName),    rule(property, memberName, 1),
    };
}

Rules rustRules() {
    return {
        rule(comment, lineComment),
        rule(comment, blockComment),
        rule(string, escapedString),
        rule(number, numberLiteral),
        rule(keyword, anyWordOf(rustKeywords)),
        rule(type, capitalisedName),
        rule(function, R"(\b[a-z_][A-Za-z0-9_]*!?(?=\s*\())"),
        rule(property, memberName, 1),
    };
}

Rules jvmRules(const QString& keywords) {
    return {
        rule(comment, lineComment),  rule(comment, blockComment), rule(string, tripleQuotedString),
        rule(string, escapedString), rule(number, numberLiteral), rule(keyword, anyWordOf(keywords)),
        rule(type, capitalisedName), rule(function, callName),    rule(property, memberName, 1),
    };
}

Rules rubyRules() {
    return {
        rule(comment, hashComment),
        rule(string, escapedString),
        rule(string, singleQuotedString),
        rule(number, numberLiteral),
        rule(keyword, anyWordOf(rubyKeywords)),
        rule(type, capitalisedName),
        rule(property, "@@?[A-Za-z_][A-Za-z0-9_]*"),
        rule(property, ":[A-Za-z_][A-Za-z0-9_]*"),
        rule(function, R"(\b[a-z_][A-Za-z0-9_]*[?!]?(?=\s*\())"),
    };
}

Rules sqlRules() {
    return {
        rule(comment, R"(--[^\n]*)"),
        rule(comment, blockComment),
        rule(string, R"('(?:[^'\\]++|\\.|'')*')"),
        rule(number, numberLiteral),
        rule(keyword, "(?i)" + anyWordOf(sqlKeywords)),
    };
}

} // namespace

std::optional<CodeLanguage> languageOfFenceTag(QStringView tag) {
    tag = trimmedBlanks(tag);
    for (const auto& [language, aliases] : fenceTags) {
        for (const QStringView alias : aliases.tokenize(u' ')) {
            if (alias.compare(tag, Qt::CaseInsensitive) == 0)
                return language;
        }
    }
    return std::nullopt;
}

QString displayLabel(QStringView tag) {
    const auto named = languageOfFenceTag(tag);
    for (const auto& [language, aliases] : fenceTags) {
        if (language == named)
            return aliases.split(u' ').first().toString();
    }
    return trimmedBlanks(tag).toString().toLower();
}

const std::vector<TokenRule>& rulesFor(CodeLanguage language) {
    // A pattern is compiled when it is first matched, so languages that never show cost next to nothing.
    static const std::map<CodeLanguage, Rules> rules{
        {swift, swiftRules()},
        {python, pythonRules()},
        {javascript, scriptRules(javascriptKeywords)},
        {typescript, scriptRules(QString{javascriptKeywords} + ' ' + typescriptKeywords)},
        {json, jsonRules()},
        {shell, shellRules()},
        {html, markupRules()},
        {xml, markupRules()},
        {css, cssRules()},
        {go, goRules()},
        {rust, rustRules()},
        {kotlin, jvmRules(kotlinKeywords)},
        {java, jvmRules(javaKeywords)},
        {ruby, rubyRules()},
        {sql, sqlRules()},
    };
    return rules.at(language);
}

} // namespace tolva
