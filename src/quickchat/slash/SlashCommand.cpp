#include "quickchat/slash/SlashCommand.h"

#include "core/StableSort.h"
#include "core/Text.h"
#include "core/UUID.h"

#include <QRegularExpression>

namespace tolva {
namespace {

constexpr qsizetype subtitleLength = 80;

constexpr int exactScore = 2000;
constexpr int prefixScore = 1500;
constexpr int wordPrefixScore = 1000;
constexpr int substringScore = 700;
constexpr int subsequenceScore = 200;
constexpr int latestBonus = 30;
constexpr int bonusStep = 10;

bool hasWordStartingWith(const QString& text, const QString& query) {
    static const QRegularExpression separators{R"([^\p{L}\p{M}\p{N}]+)"};
    return std::ranges::any_of(text.split(separators), [&](const QString& word) { return word.startsWith(query); });
}

bool isSubsequence(const QString& query, const QString& text) {
    const std::u32string wanted = query.toStdU32String();
    size_t found = 0;
    for (const char32_t scalar : text.toStdU32String())
        found += found < wanted.size() && wanted[found] == scalar;
    return found == wanted.size();
}

} // namespace

QString SlashCommand::subtitle() const {
    static const QRegularExpression line{R"(\V+)"};
    return Text::shortened(line.match(prompt.systemPrompt).captured().trimmed(), subtitleLength);
}

QString SlashCommand::trigger() const {
    return "/" + prompt.alias.value_or(slug(prompt.name));
}

std::optional<int> SlashCommand::score(const QString& query) const {
    std::optional<int> best;
    for (const QString& text : QStringList{title(), trigger(), subtitle(), "/" + slug(prompt.name)})
        best = std::max(best, matchScore(query, text.toLower()));
    return best;
}

int SlashCommand::recencyBonus(const QStringList& recentIDs) const {
    const int place = int(recentIDs.indexOf(id));
    return place < 0 ? 0 : std::max(latestBonus - bonusStep * place, 0);
}

QList<SlashCommand> SlashCommand::commands(const QList<AIAction>& prompts) {
    QList<SlashCommand> result;
    for (const AIAction& prompt : prompts)
        if (!prompt.isHidden)
            result.append({"prompt." + UUID::text(prompt.id), prompt});
    return result;
}

QString SlashCommand::slug(const QString& name) {
    return AIAction::normalizedAlias(name).value_or(QString{});
}

QString SlashCommand::shortModelName(const QString& model) {
    for (const QString& piece : model.split('-'))
        if (piece == "sonnet" || piece == "opus" || piece == "haiku")
            return piece;
    return model;
}

std::optional<SlashQuery> SlashCommand::parseQuery(const QString& text) {
    static const QRegularExpression endOfQuery{R"([\v ])"};
    const qsizetype slash = text.lastIndexOf('/');
    if (slash < 0 || (slash > 0 && !text[slash - 1].isSpace()))
        return std::nullopt;
    const QString query = text.sliced(slash + 1);
    if (query.contains(endOfQuery))
        return std::nullopt;
    return SlashQuery{text.first(slash).trimmed(), query};
}

std::optional<int> SlashCommand::matchScore(const QString& query, const QString& text) {
    if (query.isEmpty())
        return 0;
    if (text == query)
        return exactScore;
    const int length = int(Text::count(text));
    if (text.startsWith(query))
        return prefixScore - length;
    if (hasWordStartingWith(text, query))
        return wordPrefixScore - length;
    if (text.contains(query))
        return substringScore - length;
    if (isSubsequence(query, text))
        return subsequenceScore - length;
    return std::nullopt;
}

QList<SlashCommand> SlashCommand::rank(const QList<SlashCommand>& commands, const QString& query,
                                       const QStringList& recentIDs) {
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return commands;

    QList<SlashCommand> matches;
    QHash<QString, int> totals;
    for (const SlashCommand& command : commands) {
        if (const auto score = command.score(wanted)) {
            matches.append(command);
            totals.insert(command.id, *score + command.recencyBonus(recentIDs));
        }
    }
    stableSort(matches, [&](const SlashCommand& first, const SlashCommand& second) {
        return totals.value(first.id) > totals.value(second.id);
    });
    return matches;
}

} // namespace tolva
