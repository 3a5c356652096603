#include "core/Files.h"
#include "core/JsonFile.h"
#include "core/Paths.h"
#include "core/PreferencesManager.h"
#include "support/Wait.h"

#include <QDir>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::ElementsAre;

QString storePath() {
    return Paths::dataDirectory() + "/store.json";
}

QByteArrayList backups() {
    QByteArrayList contents;
    for (const QFileInfo& file : QDir{Paths::dataDirectory()}.entryInfoList({"store.json.*.bak"}, QDir::Files))
        contents.append(*Files::read(file.filePath()));
    return contents;
}

JsonFile::Encoder bytes(QByteArray text) {
    return [text] { return text; };
}

TEST(JsonFile, SetsAsideWhatCannotBeParsedOrDecodedWithItsBytesIntact) {
    JsonFile file{storePath()};
    const auto isObject = [](const QJsonValue& json) { return json.isObject(); };
    EXPECT_EQ(file.load(isObject), JsonFile::Load::missing);
    for (const char* damaged : {"{\"cut\": ", "[1]", ""}) {
        ASSERT_TRUE(Files::writeAtomically(storePath(), damaged));
        EXPECT_EQ(file.load(isObject), JsonFile::Load::damaged);
    }
    EXPECT_THAT(backups(), ElementsAre("{\"cut\": ", "[1]", ""));
}

TEST(JsonFile, OverwritesNothingBeforeTheCopyItOwesExists) {
    // The name of the backup is too long for the file system, which stops root too.
    const QString path = Paths::dataDirectory() + '/' + QString{240, 'n'};
    ASSERT_TRUE(Files::writeAtomically(path, "precious"));
    JsonFile stuck{path};
    EXPECT_EQ(stuck.load([](const QJsonValue&) { return true; }), JsonFile::Load::damaged);
    EXPECT_FALSE(stuck.saveNow(bytes("{}")));
    EXPECT_EQ(*Files::read(path), "precious");

    JsonFile newer{storePath()};
    ASSERT_TRUE(newer.saveNow(bytes("9")));
    newer.keepCopy("newer");
    ASSERT_TRUE(newer.saveNow(bytes("1")));
    ASSERT_TRUE(newer.saveNow(bytes("2")));
    EXPECT_THAT(backups(), ElementsAre("9"));
}

TEST(JsonFile, TheLastOfManyWritesWinsAndIsPrivate) {
    JsonFile file{storePath()};
    for (int i = 0; i < 200; ++i)
        file.saveLater(bytes(QByteArray::number(i)));
    ASSERT_TRUE(await(file.save(bytes("200"), {})));
    EXPECT_EQ(*Files::read(storePath()), "200");

    constexpr auto others = QFile::ReadGroup | QFile::ReadOther;
    EXPECT_FALSE(QFile::permissions(storePath()) & others);
    EXPECT_FALSE(QFile::permissions(Paths::dataDirectory()) & others);
}

TEST(UserDefaults, KeepsTypesAcrossLaunchesAndNeverStoresAnOverride) {
    const Setting<QStringList> words{"words", {"fallback"}};
    const Setting<int> count{"count", 5};
    {
        UserDefaults defaults{storePath()};
        defaults.setOverrides({{"count", 9}});
        words.set({}, defaults);
        EXPECT_EQ(count.get(defaults), 9);
    }
    const UserDefaults relaunched{storePath()};
    EXPECT_EQ(words.get(relaunched), QStringList{});
    EXPECT_FALSE(count.isSet(relaunched));
}

TEST(Setting, ReadsAValueOfTheWrongKindAsItsDefault) {
    const Setting<int> count{"count", 5};
    for (const QJsonValue& wrong : QList<QJsonValue>{"7", 1.5, true, 1e12, QJsonValue::Null}) {
        UserDefaults::standard().setValue(count.key, wrong);
        EXPECT_EQ(count.get(), 5);
    }
    UserDefaults::standard().setValue("quickActionsStyle", "Toolbar");
    EXPECT_EQ(PreferencesManager::quickActionsStyle.get(), QuickActionsStyle::dot);
}

TEST(Setting, ReadsAStoredNumberOrTextAsABooleanAndAnythingElseAsItsDefault) {
    const Setting<bool> onByDefault{"flag", true};
    const Setting<bool> offByDefault{"flag", false};
    const struct {
        QJsonValue stored;
        std::optional<bool> reads;
    } cases[] = {
        {false, false},
        {0, false},
        {0.0, false},
        {"NO", false},
        {"no", false},
        {"0", false},
        {"false", false},
        {" -00", false},
        {"", false},
        {"0.5", false},
        {"never", false},
        {true, true},
        {1, true},
        {-2, true},
        {0.5, true},
        {"YES", true},
        {"yes", true},
        {"true", true},
        {"T", true},
        {" +01", true},
        {"7", true},
        {QJsonArray{}, std::nullopt},
        {QJsonObject{}, std::nullopt},
        {QJsonValue::Null, std::nullopt},
    };
    for (const auto& [stored, reads] : cases) {
        UserDefaults::standard().setValue("flag", stored);
        EXPECT_EQ(onByDefault.get(), reads.value_or(true)) << jsonText(stored).toStdString();
        EXPECT_EQ(offByDefault.get(), reads.value_or(false)) << jsonText(stored).toStdString();
    }
    // A launch argument such as `-flag 0` arrives as a number.
    UserDefaults::standard().setOverrides({{"flag", 0}});
    EXPECT_FALSE(onByDefault.get());
    UserDefaults::standard().setOverrides({});
}

TEST(Setting, TellsAnObserverThePresentValueAndEachDifferentOne) {
    const auto& theme = PreferencesManager::overlayTheme;
    const QObject context;
    std::vector<AppAppearance> seen;
    theme.observe(&context, [&](AppAppearance value) { seen.push_back(value); });
    theme.set(AppAppearance::automatic);
    theme.set(AppAppearance::dark);
    PreferencesManager::launchAtLogin.set(false);
    theme.reset();
    EXPECT_THAT(seen, ElementsAre(AppAppearance::automatic, AppAppearance::dark, AppAppearance::automatic));
}

} // namespace
} // namespace tolva::test
