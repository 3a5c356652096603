#pragma once

#include "prompts/AIAction.h"

namespace tolva {

/// What the composer's text asks of the palette.
struct SlashQuery {
    /// What was written before the slash, trimmed.
    QString content;
    QString query;

    bool operator==(const SlashQuery&) const = default;
};

/// One prompt of the library, as the "/" palette offers it.
struct SlashCommand {
    QString id;
    AIAction prompt;

    const QString& title() const { return prompt.name; }
    /// The beginning of the system prompt. May be empty.
    QString subtitle() const;
    /// A slash and the alias, else the `slug` of the name.
    QString trigger() const;

    /// The best `matchScore` of its texts for a lower-case query.
    std::optional<int> score(const QString& query) const;
    int recencyBonus(const QStringList& recentIDs) const;

    bool operator==(const SlashCommand&) const = default;

    /// One for each prompt that is not hidden.
    static QList<SlashCommand> commands(const QList<AIAction>& prompts);
    /// "Fix Grammar" gives "fix-grammar".
    static QString slug(const QString& name);
    /// "claude-haiku-4-5" gives "haiku".
    static QString shortModelName(const QString& model);

    /// Nothing unless the text ends in a word that begins with a slash.
    static std::optional<SlashQuery> parseQuery(const QString& text);
    /// Higher for a closer match and for a shorter text. Both are in lower case.
    static std::optional<int> matchScore(const QString& query, const QString& text);
    /// The commands that match, best first. A blank query leaves the list as it is.
    static QList<SlashCommand> rank(const QList<SlashCommand>& commands, const QString& query,
                                    const QStringList& recentIDs);
};

} // namespace tolva
