#include "prompts/PromptStore.h"

#include "core/Files.h"
#include "core/UUID.h"
#include "support/Wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

const QList<AIAction>& builtIns() {
    return AIAction::builtIns();
}

AIAction prompt(const QString& name) {
    return {.id = QUuid::createUuid(), .name = name, .icon = "star"};
}

QByteArray envelope(int version, const QList<AIAction>& actions) {
    return jsonText(QJsonObject{{"version", version}, {"actions", encodeJson(actions)}});
}

QString shortcutKey(const AIAction& action) {
    return "shortcut.prompt." + UUID::text(action.id);
}

struct PromptStoreTest : testing::Test {
    void write(const QByteArray& bytes) const { ASSERT_TRUE(Files::writeAtomically(path, bytes)); }

    QByteArray written() const {
        const auto bytes = Files::read(path);
        return bytes ? *bytes : QByteArray{};
    }

    QByteArrayList backups() const {
        QByteArrayList contents;
        for (const QFileInfo& file : QDir{folder}.entryInfoList({"prompts.json.*.bak"}))
            contents.append(*Files::read(file.filePath()));
        return contents;
    }

    QTemporaryDir root;
    QString folder = root.filePath("data");
    QString path = folder + "/prompts.json";
    UserDefaults defaults{root.filePath("defaults.json")};
};

TEST_F(PromptStoreTest, StartsFromTheBuiltInsAndWritesTheLastOfABurstOfEdits) {
    PromptStore store{folder, defaults};
    EXPECT_EQ(store.actions(), builtIns());
    EXPECT_TRUE(store.didFallBack());

    QList<qsizetype> announced;
    QObject::connect(&store, &PromptStore::actionsChanged, [&] { announced.append(store.actions().size()); });
    store.setActions(store.actions() + QList{prompt("First")});
    store.setActions(store.actions() + QList{prompt("Second")});
    EXPECT_THAT(announced, testing::ElementsAre(9, 10));
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
    const PromptStore relaunched{folder, defaults};
    EXPECT_EQ(relaunched.actions(), store.actions());
    EXPECT_FALSE(relaunched.didFallBack());
}

TEST_F(PromptStoreTest, LeavesAFileThatNeedsNoChangeUntouched) {
    for (const QByteArray& content : {envelope(3, builtIns()) + "\n\n", envelope(3, {})}) {
        write(content);
        EXPECT_EQ(PromptStore(folder, defaults).actions(), builtIns());
        EXPECT_EQ(written(), content);
    }
}

TEST_F(PromptStoreTest, AnOlderFileAdoptsStableIdsWithTheirHotkeys) {
    AIAction improve = prompt("Improve");
    const AIAction namesake = prompt("Improve");
    write(envelope(2, {improve, namesake}));
    const QString oldKey = shortcutKey(improve);
    defaults.setValue(oldKey, "Super+I");

    const PromptStore store{folder, defaults};

    improve.id = builtIns().last().id;
    EXPECT_EQ(store.actions(), (QList{improve, namesake} + builtIns().first(7)));
    EXPECT_EQ(written(), envelope(3, store.actions()));
    EXPECT_EQ(defaults.value(shortcutKey(improve)).toString(), "Super+I");
    EXPECT_FALSE(defaults.contains(oldKey));
}

TEST_F(PromptStoreTest, ARenamedBuiltInKeepsItsIdWhenTheOriginalComesBack) {
    QList<AIAction> actions = builtIns();
    actions[0].name = "Mine";
    const auto load = [&] {
        write(envelope(3, actions));
        return PromptStore(folder, defaults).actions();
    };

    const QList<AIAction> loaded = load();
    ASSERT_EQ(loaded.size(), 9);
    EXPECT_EQ(loaded.first(8), actions);
    EXPECT_EQ(loaded.last().name, "Rewrite");
    EXPECT_NE(loaded.last().id, actions[0].id);
    EXPECT_EQ(load(), loaded) << "another installation must arrive at the same id";
}

TEST_F(PromptStoreTest, ADeletedBuiltInStaysDeletedWhileOneTheLibraryNeverHadIsAdded) {
    const AIAction rewrite = builtIns()[0];
    const AIAction improve = builtIns().last();
    AIAction renamed = builtIns()[1];
    renamed.name = "Mine";
    {
        PromptStore store{folder, defaults};
        QList<AIAction> kept = builtIns().mid(1);
        kept[0] = renamed;
        store.setActions(kept);
        kept.removeFirst();
        store.setActions(kept);
        ASSERT_TRUE(store.save());
    }
    // Beside them stands a built-in of a newer version, and the file comes from a version without "Improve".
    const QUuid newer = QUuid::createUuid();
    QJsonObject file = parseJson(written())->toObject();
    file["deletedBuiltIns"] = file["deletedBuiltIns"].toArray() + UUID::text(newer);
    file["actions"] = encodeJson(builtIns().mid(2, 5));
    write(jsonText(file));

    PromptStore relaunched{folder, defaults};
    EXPECT_EQ(relaunched.actions(), builtIns().mid(2, 5) + QList{improve});
    const auto deleted = [&] { return jsonText(parseJson(written())->toObject().value("deletedBuiltIns")); };
    EXPECT_EQ(deleted(), jsonText(encodeJson(QList{rewrite.id, renamed.id, newer})));

    relaunched.setActions(relaunched.actions() + QList{rewrite, builtIns()[1]});
    ASSERT_TRUE(relaunched.save());
    EXPECT_EQ(deleted(), jsonText(encodeJson(QList{newer})));
}

TEST_F(PromptStoreTest, ABuiltInTakenOutByARenameOrWithEverythingStaysOut) {
    QList<AIAction> renamed = builtIns();
    renamed[0].name = "Mine";
    const auto keep = [&](const QList<AIAction>& actions) {
        PromptStore store{folder, defaults};
        store.setActions(actions);
        EXPECT_TRUE(store.save());
        return actions;
    };
    const std::pair<const char*, std::function<QList<AIAction>()>> cases[] = {
        {"renamed", [&] { return keep(renamed); }},
        {"the original that came back after a rename, deleted",
         [&] {
             // Written before renaming took a built-in out, so the next launch brought the original back.
             write(envelope(3, renamed));
             EXPECT_EQ(PromptStore(folder, defaults).actions().size(), 9);
             return keep(renamed);
         }},
        {"everything deleted", [&] { return keep({}); }},
    };
    for (const auto& [name, takeOut] : cases) {
        QFile::remove(path);
        const QList<AIAction> kept = takeOut();
        for (int launch = 0; launch < 2; ++launch)
            EXPECT_EQ(PromptStore(folder, defaults).actions(), kept) << name;
    }
}

TEST_F(PromptStoreTest, SetsADamagedFileAside) {
    const QByteArrayList damaged{"{\"version\": 3, \"act", R"({"actions": []})",
                                 envelope(3, {prompt("Mine")}).replace("\"icon\"", "\"ikon\"")};
    for (const QByteArray& content : damaged) {
        write(content);
        PromptStore store{folder, defaults};
        EXPECT_EQ(store.actions(), builtIns());
        EXPECT_TRUE(store.didFallBack());
        EXPECT_TRUE(store.save());
    }
    EXPECT_EQ(backups(), damaged);
}

TEST_F(PromptStoreTest, KeepsACopyOfANewerVersionsFile) {
    const QByteArray newer = envelope(4, builtIns()).replace("\"version\"", "\"folders\":[1],\"version\"");
    write(newer);
    const PromptStore store{folder, defaults};
    EXPECT_EQ(written(), envelope(3, builtIns()));
    EXPECT_EQ(backups(), QByteArrayList{newer});
}

TEST_F(PromptStoreTest, LegacyPromptsLeaveTheDefaultsOnlyOnceTheyAreInTheFile) {
    const QList legacy{prompt("Mine")};
    defaults.setValue("tolva.actions.v2", encodeJson(legacy));

    ASSERT_TRUE(Files::writeAtomically(folder, "a file where the folder should be"));
    PromptStore blocked{folder, defaults};
    EXPECT_EQ(blocked.actions(), legacy);
    EXPECT_FALSE(blocked.save());
    EXPECT_TRUE(defaults.contains("tolva.actions.v2"));

    QFile::remove(folder);
    EXPECT_EQ(PromptStore(folder, defaults).actions(), legacy);
    EXPECT_EQ(written(), envelope(3, legacy));
    EXPECT_FALSE(defaults.contains("tolva.actions.v2"));
}

} // namespace
} // namespace tolva::test
