#include "prompts/AIAction.h"

#include "core/Json.h"
#include "core/UUID.h"

namespace tolva {
namespace {

bool isEquivalent(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool isEquivalent(const std::optional<QString>& a, const std::optional<QString>& b) {
    return a && b ? isEquivalent(*a, *b) : !a && !b;
}

/// An absent key leaves the member at its default.
template <class T>
bool readFieldIfPresent(const QJsonObject& json, const char* key, T& member) {
    std::optional<T> value;
    if (!readField(json, key, value))
        return false;
    member = value.value_or(member);
    return true;
}

} // namespace

bool AIAction::operator==(const AIAction& other) const {
    return id == other.id && isEquivalent(name, other.name) && isEquivalent(icon, other.icon) &&
           isEquivalent(systemPrompt, other.systemPrompt) &&
           isEquivalent(userMessageTemplate, other.userMessageTemplate) &&
           isEquivalent(modelOverride, other.modelOverride) && isHidden == other.isHidden &&
           isEquivalent(alias, other.alias) && output == other.output && syncExtras == other.syncExtras;
}

std::optional<QString> AIAction::normalizedAlias(const std::optional<QString>& alias) {
    QString result;
    for (const char32_t scalar : alias.value_or("").toLower().toStdU32String()) {
        if (QChar::isLetterOrNumber(scalar) || QChar::isMark(scalar))
            result += QStringView{QChar::fromUcs4(scalar)};
        else if (!result.isEmpty() && !result.endsWith('-'))
            result += '-';
    }
    if (result.endsWith('-'))
        result.chop(1);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<AIAction> AIAction::fromJson(const QJsonObject& json) {
    AIAction action;
    const bool isValid = readField(json, "id", action.id) && readField(json, "name", action.name) &&
                         readField(json, "icon", action.icon) && readField(json, "systemPrompt", action.systemPrompt) &&
                         readFieldIfPresent(json, "userMessageTemplate", action.userMessageTemplate) &&
                         readField(json, "modelOverride", action.modelOverride) &&
                         readFieldIfPresent(json, "isHidden", action.isHidden) &&
                         readField(json, "alias", action.alias) && readFieldIfPresent(json, "output", action.output) &&
                         readField(json, "syncExtras", action.syncExtras);
    if (!isValid)
        return std::nullopt;
    action.alias = normalizedAlias(action.alias);
    return action;
}

QJsonObject AIAction::toJson() const {
    QJsonObject json;
    writeField(json, "id", id);
    writeField(json, "name", name);
    writeField(json, "icon", icon);
    writeField(json, "systemPrompt", systemPrompt);
    writeField(json, "userMessageTemplate", userMessageTemplate);
    writeField(json, "modelOverride", modelOverride);
    writeField(json, "isHidden", isHidden);
    writeField(json, "alias", alias);
    writeField(json, "output", output);
    writeField(json, "syncExtras", syncExtras);
    return json;
}

} // namespace tolva
