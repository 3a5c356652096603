#include "settings/prompts/PromptText.h"

#include "core/Text.h"
#include "prompts/PromptHotkeyManager.h"

#include <QRegularExpression>

namespace tolva {
namespace {

constexpr qsizetype previewLength = 72;
constexpr qsizetype shortNameLength = 120;

} // namespace

bool matchesSearch(const AIAction& prompt, const QString& searchText) {
    const QString query = searchText.trimmed().toLower();
    return query.isEmpty() || prompt.name.toLower().contains(query) || prompt.alias.value_or("").contains(query);
}

QString instructionPreview(const QString& systemPrompt) {
    static const QRegularExpression line{R"(\V+)"};
    return Text::shortened(line.match(systemPrompt).captured().trimmed(), previewLength);
}

QString uniqueCopyName(const QString& name, const QList<AIAction>& existing) {
    QString candidate = name + " Copy";
    for (int number = 2; std::ranges::count(existing, candidate, &AIAction::name) > 0; ++number)
        candidate = name + " Copy " + QString::number(number);
    return candidate;
}

QString librarySummary(const QList<AIAction>& prompts) {
    return QString{"%1 · %2 in the Tolva Actions toolbar · %3 with a hotkey"}
        .arg(Text::counted(prompts.size(), "prompt"))
        .arg(std::ranges::count(prompts, false, &AIAction::isHidden))
        .arg(PromptHotkeyManager::actionsWithHotkeys(prompts).size());
}

QString shortName(const AIAction& prompt) {
    return Text::shortened(prompt.name, shortNameLength);
}

} // namespace tolva
