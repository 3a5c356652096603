#include "prompts/AIAction.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

const QJsonObject minimal{
    {"id", "0a1b2c3d-0000-4000-8000-00000000000f"}, {"name", "Café"}, {"icon", "globe"}, {"systemPrompt", "Be brief."}};

QJsonObject minimalWith(const QString& key, const QJsonValue& value) {
    QJsonObject json = minimal;
    json.insert(key, value);
    return json;
}

TEST(AIAction, FillsInDefaultsAndLeavesOutAbsentValues) {
    QJsonObject expected = minimalWith("id", "0A1B2C3D-0000-4000-8000-00000000000F");
    expected["userMessageTemplate"] = "{selected_text}";
    expected["isHidden"] = false;
    expected["output"] = "review";

    EXPECT_EQ(AIAction::fromJson(minimal)->toJson(), expected);
    EXPECT_EQ(AIAction::fromJson(minimalWith("output", QJsonValue::Null))->toJson(), expected);
    EXPECT_EQ(AIAction::fromJson(minimalWith("alias", "FIX"))->alias, "fix");
}

TEST(AIAction, EveryFieldIsStoredAndCompared) {
    const std::pair<QString, QJsonValue> changes[] = {
        {"id", "0A1B2C3D-0000-4000-8000-000000000010"},
        {"name", "Other"},
        {"icon", "star"},
        {"systemPrompt", ""},
        {"userMessageTemplate", ""},
        {"modelOverride", ""},
        {"isHidden", true},
        {"alias", "fix"},
        {"output", "copy"},
        {"syncExtras", QJsonObject{{"web", QJsonObject{{"rank", 1.5}}}}},
    };
    const AIAction original = *AIAction::fromJson(minimal);
    for (const auto& [key, value] : changes) {
        const AIAction changed = *AIAction::fromJson(minimalWith(key, value));
        EXPECT_EQ(changed.toJson()[key], value) << qPrintable(key);
        EXPECT_NE(changed, original) << qPrintable(key);
    }
    EXPECT_EQ(*AIAction::fromJson(minimalWith("name", "Cafe\u0301")), original);
}

TEST(AIAction, RefusesAMalformedRecord) {
    const std::pair<QString, QJsonValue> faults[] = {
        {"id", "0a1b2c3d"},         {"icon", QJsonValue::Undefined},
        {"name", QJsonValue::Null}, {"output", "paste"},
        {"isHidden", "yes"},        {"modelOverride", 4},
        {"syncExtras", "none"},
    };
    for (const auto& [key, value] : faults)
        EXPECT_FALSE(AIAction::fromJson(minimalWith(key, value))) << qPrintable(key);
}

TEST(AIAction, NormalisesAliases) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"Fix Grammar!", "fix-grammar"}, {"--Tr--Çeviri--", "tr-çeviri"}, {"a__b", "a-b"},
        {"हिंदी 2🙂𐐀", "हिंदी-2-𐐨"},       {" ?! ", std::nullopt},          {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AIAction::normalizedAlias(text), expected);
}

TEST(AIAction, BuiltInIdsAreTheSameEverywhere) {
    ASSERT_EQ(AIAction::builtIns().size(), 8);
    EXPECT_EQ(AIAction::builtIns()[1].name, "Translate → EN");
    EXPECT_EQ(AIAction::builtIns()[1].id, QUuid("d8b7b816-b845-5631-bd23-4af49eb6be42"));
}

} // namespace
} // namespace tolva
