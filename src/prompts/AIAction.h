#pragma once

#include "core/RawValue.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace tolva {

/// What the overlay does with a finished answer.
enum class PromptOutput { review, replace, copy };
constexpr auto rawValues(PromptOutput) {
    return std::array{"review", "replace", "copy"};
}

/// Stands for the selected text in a user-message template.
inline constexpr QLatin1String selectedTextPlaceholder{"{selected_text}"};

/// One prompt of the library.
struct AIAction {
    QUuid id;
    QString name;
    QString icon;
    QString systemPrompt;
    QString userMessageTemplate = selectedTextPlaceholder;
    /// Without one the prompt runs on the default model.
    std::optional<QString> modelOverride{};
    bool isHidden = false;
    std::optional<QString> alias{};
    PromptOutput output = PromptOutput::review;
    /// Fields of other clients that arrived through sync; kept and written back unchanged.
    std::optional<QJsonObject> syncExtras{};

    /// Compares all ten fields; texts that are canonically equivalent in Unicode count as equal.
    bool operator==(const AIAction& other) const;

    /// Lower-case letters and digits joined by single hyphens, or nothing when the text has neither.
    static std::optional<QString> normalizedAlias(const std::optional<QString>& alias);

    /// The prompts that every installation starts with, under the same ids everywhere.
    static const QList<AIAction>& builtIns();

    static std::optional<AIAction> fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

} // namespace tolva
