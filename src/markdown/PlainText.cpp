#include "markdown/PlainText.h"

#include "markdown/LineSyntax.h"

#include <QRegularExpression>

#include <array>

namespace tolva {
namespace {

constexpr QChar hidden = QChar::ObjectReplacementCharacter;

/// Text beside a copy of the same length in which code is blanked out. Patterns see only the copy.
struct MaskedText {
    QString text;
    QString mask;

    void appendProse(QStringView prose) {
        text += prose;
        mask += prose;
    }

    void appendCode(QStringView code) {
        text += code;
        mask.resize(text.size(), hidden);
    }

    void appendSlice(const MaskedText& other, qsizetype start, qsizetype end) {
        text += QStringView{other.text}.sliced(start, end - start);
        mask += QStringView{other.mask}.sliced(start, end - start);
    }
};

/// A pattern whose matches are replaced by their group "kept".
struct Replacement {
    QRegularExpression pattern;
    bool keepsCode = false;
};

QRegularExpression compile(const QString& pattern) {
    return QRegularExpression{pattern, QRegularExpression::UseUnicodePropertiesOption};
}

/// When a mark is not closed on its line, no later one is: skipping the line keeps the search linear.
QRegularExpression enclosed(const QString& opening, const QString& closing) {
    return compile(opening + "(?:(?<kept>.+?)" + closing + "|.*(*SKIP)(*FAIL))");
}

const auto& replacements() {
    static const auto table = std::to_array<Replacement>({
        {compile(R"((?<!`)(`{1,3})(?!`)(?<kept>[\s\S]+?)(?<!`)\1(?!`))"), true},
        {enclosed(R"(\*\*(?=\S))", R"((?<=\S)\*\*)")},
        {enclosed(R"((?<!\w)__(?=\S))", R"((?<=\S)__(?!\w))")},
        {enclosed(R"((?<!\*)\*(?![\s*]))", R"((?<![\s*])\*(?!\*))")},
        {enclosed(R"((?<!\w)_(?![\s_]))", R"((?<![\s_])_(?!\w))")},
        {enclosed(R"(~~(?=\S))", R"((?<=\S)~~)")},
        {compile(R"(\[(?<kept>[^\]]++)(*SKIP)\]\([^)]++(*SKIP)\))")},
        {compile(R"((?<kept>\n\n)\n+)")},
    });
    return table;
}

MaskedText replaced(const MaskedText& input, const Replacement& replacement) {
    MaskedText output;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : replacement.pattern.globalMatch(input.mask)) {
        const qsizetype start = match.capturedStart(u"kept");
        const qsizetype end = match.capturedEnd(u"kept");
        output.appendSlice(input, position, match.capturedStart());
        if (replacement.keepsCode)
            output.appendCode(QStringView{input.text}.sliced(start, end - start));
        else
            output.appendSlice(input, start, end);
        position = match.capturedEnd();
    }
    output.appendSlice(input, position, input.text.size());
    return output;
}

QStringView indentationOf(QStringView line) {
    qsizetype length = 0;
    while (length < line.size() && line[length].isSpace())
        ++length;
    return line.first(length);
}

/// A heading loses its indentation with its marker; a list item keeps it.
QString stripMarkers(QStringView line) {
    if (const auto heading = headingLine(line.sliced(indentationOf(line).size())))
        line = heading->text;
    const QStringView indentation = indentationOf(line);
    if (const auto item = listItemText(line.sliced(indentation.size())))
        return indentation.toString().append(*item);
    return line.toString();
}

MaskedText withoutBlockSyntax(QStringView markdown) {
    MaskedText result;
    bool inFence = false;
    bool followsCode = false;
    for (const QStringView line : markdown.tokenize(u'\n')) {
        if (fenceTag(line)) {
            inFence = !inFence;
            followsCode = false;
            continue;
        }
        if (followsCode)
            result.appendCode(u"\n");
        else
            result.appendProse(u"\n");
        if (inFence)
            result.appendCode(line);
        else
            result.appendProse(stripMarkers(line));
        followsCode = inFence;
    }
    return result;
}

} // namespace

QString plainTextFromMarkdown(const QString& markdown) {
    MaskedText result = withoutBlockSyntax(markdown);
    for (const Replacement& replacement : replacements())
        result = replaced(result, replacement);
    return result.text.mid(indentationOf(result.mask).size(), QStringView{result.mask}.trimmed().size());
}

} // namespace tolva
