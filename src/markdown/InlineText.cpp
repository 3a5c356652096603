#include "markdown/InlineText.h"

#include <QUrl>

#include <md4c.h>

#include <algorithm>
#include <array>

namespace tolva {
namespace {

// md4c has no inline-only mode. It takes a form feed as whitespace but not as the end of a line or as indentation,
// so text that is wrapped in form feeds, with form feeds for its line breaks, is one paragraph and loses no space.
constexpr char16_t lineBreakStandIn = u'\f';

constexpr unsigned parserFlags = MD_FLAG_NOHTML | MD_FLAG_STRIKETHROUGH | MD_FLAG_PERMISSIVEAUTOLINKS;

constexpr auto namedEntities = std::to_array<std::pair<QStringView, char16_t>>({
    {u"amp", u'&'},    {u"lt", u'<'},    {u"gt", u'>'},    {u"quot", u'"'},   {u"apos", u'\''},  {u"nbsp", u'\u00a0'},
    {u"copy", u'©'},   {u"reg", u'®'},   {u"trade", u'™'}, {u"deg", u'°'},    {u"plusmn", u'±'}, {u"times", u'×'},
    {u"divide", u'÷'}, {u"ndash", u'–'}, {u"mdash", u'—'}, {u"hellip", u'…'}, {u"middot", u'·'}, {u"bull", u'•'},
    {u"lsquo", u'‘'},  {u"rsquo", u'’'}, {u"ldquo", u'“'}, {u"rdquo", u'”'},  {u"laquo", u'«'},  {u"raquo", u'»'},
    {u"larr", u'←'},   {u"rarr", u'→'},  {u"le", u'≤'},    {u"ge", u'≥'},     {u"ne", u'≠'},     {u"euro", u'€'},
});

/// The character that "&name;" or "&#number;" stands for, else the entity as it was typed.
QString decodeEntity(const QString& entity) {
    const QStringView name = QStringView{entity}.sliced(1).chopped(1);
    if (name.startsWith(u'#')) {
        const bool isHex = name.startsWith(u"#x", Qt::CaseInsensitive);
        const char32_t code = isHex ? name.sliced(2).toUInt(nullptr, 16) : name.sliced(1).toUInt();
        const bool isValid = code != 0 && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code);
        return isValid ? QString::fromUcs4(&code, 1) : QString{QChar::ReplacementCharacter};
    }
    const auto named = std::ranges::find(namedEntities, name, [](const auto& entry) { return entry.first; });
    return named == namedEntities.end() ? entity : QString{QChar{named->second}};
}

QString decode(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size) {
    if (type == MD_TEXT_NULLCHAR)
        return QString{QChar::ReplacementCharacter};
    const QString decoded = QString::fromUtf8(text, size);
    return type == MD_TEXT_ENTITY ? decodeEntity(decoded) : decoded;
}

QString openableAddress(const MD_ATTRIBUTE& href) {
    QString address;
    for (size_t i = 0; href.size > 0 && href.substr_offsets[i] < href.size; ++i) {
        const MD_OFFSET start = href.substr_offsets[i];
        address += decode(href.substr_types[i], href.text + start, href.substr_offsets[i + 1] - start);
    }
    const QUrl url{address};
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto") ? address : QString{};
}

/// Collects what md4c reports.
class Collector {
public:
    void enter(MD_SPANTYPE type, const void* detail) {
        InlineStyle style = m_styles.back();
        style.emphasis |= type == MD_SPAN_EM;
        style.strong |= type == MD_SPAN_STRONG;
        style.strikethrough |= type == MD_SPAN_DEL;
        style.code |= type == MD_SPAN_CODE;
        if (type == MD_SPAN_A)
            style.link = openableAddress(static_cast<const MD_SPAN_A_DETAIL*>(detail)->href);
        m_styles.push_back(std::move(style));
    }

    void leave() {
        // md4c can close a bare address that it never opened.
        if (m_styles.size() > 1)
            m_styles.pop_back();
    }

    void add(const QString& text) {
        const qsizetype start = m_result.text.size();
        m_result.text += text;
        const InlineStyle& style = m_styles.back();
        if (style == InlineStyle{})
            return;
        auto& spans = m_result.spans;
        if (spans.empty() || spans.back().end != start || spans.back().style != style)
            spans.push_back({start, start, style});
        spans.back().end = m_result.text.size();
    }

    /// The text without the stand-ins that it was wrapped in.
    InlineText finish() && {
        m_result.text = m_result.text.mid(1, m_result.text.size() - 2).replace(lineBreakStandIn, u'\n');
        for (InlineSpan& span : m_result.spans) {
            span.start = std::clamp<qsizetype>(span.start - 1, 0, m_result.text.size());
            span.end = std::clamp<qsizetype>(span.end - 1, 0, m_result.text.size());
        }
        return std::move(m_result);
    }

private:
    InlineText m_result;
    std::vector<InlineStyle> m_styles{1};
};

constexpr MD_PARSER parser{
    .abi_version = 0,
    .flags = parserFlags,
    .enter_block = [](MD_BLOCKTYPE, void*, void*) { return 0; },
    .leave_block = [](MD_BLOCKTYPE, void*, void*) { return 0; },
    .enter_span =
        [](MD_SPANTYPE type, void* detail, void* collector) {
            static_cast<Collector*>(collector)->enter(type, detail);
            return 0;
        },
    .leave_span =
        [](MD_SPANTYPE, void*, void* collector) {
            static_cast<Collector*>(collector)->leave();
            return 0;
        },
    .text =
        [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* collector) {
            static_cast<Collector*>(collector)->add(decode(type, text, size));
            return 0;
        },
    .debug_log = nullptr,
    .syntax = nullptr,
};

} // namespace

InlineText inlineText(QStringView source) {
    if (source.isEmpty() || source.size() > longestInlineSource)
        return {source.toString()};

    QString line = source.toString().remove(u'\r').replace(u'\n', lineBreakStandIn);
    const QByteArray bytes = line.prepend(lineBreakStandIn).append(lineBreakStandIn).toUtf8();
    Collector collector;
    if (md_parse(bytes.constData(), static_cast<MD_SIZE>(bytes.size()), &parser, &collector) != 0)
        return {source.toString()};
    return std::move(collector).finish();
}

} // namespace tolva
