#include "chat/ConversationStore.h"

#include "ChatFixtures.h"
#include "chat/ConversationSearch.h"
#include "chat/ConversationsJson.h"
#include "core/Json.h"
#include "support/ChatHistory.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::ElementsAre;

const QByteArray someID = "6F1C0000-0000-4000-8000-00000000000A";

QByteArray fileWithMessage(const QByteArray& fields, int version = 2) {
    return R"({"conversations":[{"createdAt":1.5,"id":")" + someID + R"(","messages":[{)" + fields +
           R"(}],"title":"","updatedAt":2}],"version":)" + QByteArray::number(version) + '}';
}

QByteArray messageFields(const QByteArray& role = "user") {
    return R"("content":"a\/b","createdAt":800000000.25,"id":")" + someID + R"(","role":")" + role + '"';
}

QByteArray legacyFile(const QByteArray& base64 = "aGVsbG8=") {
    return fileWithMessage(R"("attachments":[{"byteCount":99,"data":")" + base64 + R"(","id":")" + someID +
                               R"(","mediaType":"text/plain"}],)" + messageFields(),
                           1);
}

QStringList titles(const QList<Conversation>& conversations) {
    QStringList result;
    for (const Conversation& conversation : conversations)
        result.append(conversation.title);
    return result;
}

Conversation updatedAt(qint64 seconds, const QString& title) {
    return {.title = title, .updatedAt = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)};
}

class ConversationStoreTest : public testing::Test {
protected:
    QString path() const { return folder.filePath("conversations.json"); }
    QByteArray file() const { return QFile::exists(path()) ? *Files::read(path()) : QByteArray{}; }

    QByteArrayList backups() const {
        QByteArrayList contents;
        for (const QFileInfo& backup : QDir{folder.path()}.entryInfoList({"conversations.json.*.bak"}))
            contents.append(*Files::read(backup.filePath()));
        return contents;
    }

    QTemporaryDir folder;
};

TEST(ConversationsJsonTest, WritesSortedCompactTextWithEscapedSlashes) {
    const auto envelope = ConversationsJson::decode(*parseJson(fileWithMessage(messageFields() + R"(,"new":1)")));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(ConversationsJson::Encoder{}.encode(envelope->conversations),
              fileWithMessage(R"("attachments":[],)" + messageFields()));
}

TEST_F(ConversationStoreTest, KeepsEveryFieldAndCharacterAcrossLaunches) {
    QString awkward = "\\\"/,é😀\u2028<b>";
    for (char16_t control = 0; control <= u' '; ++control)
        awkward += QChar{control};
    // Halves of surrogate pairs that stand alone, as a cut in the middle of an emoji leaves them.
    awkward += QChar{0xdc00} + QString{"x"} + QChar{0xd83d};
    QList<Conversation> history = chatHistory(3, 2);
    history[0].title = awkward;
    history[1].messages.append(
        {.content = awkward + ',',
         .attachments = {{.mediaType = "image/png"},
                         {.mediaType = "a/b", .fileName = "", .byteCount = 5'000'000'000, .assetId = "x"}},
         .apiContentOverride = "override",
         .promptName = "name",
         .promptSystemPrompt = "system"});
    history[2].messages.clear();

    ConversationStore store{folder.path()};
    store.replaceAll(chatHistory(4, 2)); // An earlier save, of which nothing stale may be reused.
    ASSERT_TRUE(store.flush());
    store.replaceAll(history);
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(*parseJson(file()), *parseJson(conversationsFile(history)));
    const ConversationStore reopened{folder.path()};
    await(reopened.loaded({}));
    EXPECT_EQ(reopened.conversations(), history);
    EXPECT_FALSE(reopened.didFallBack());
}

TEST_F(ConversationStoreTest, SetsADamagedFileAsideAndSaysThatItFellBack) {
    const QByteArray valid = fileWithMessage(messageFields());
    for (const QByteArray& damaged :
         QByteArrayList{"", "{}", valid.chopped(9), R"({"conversations":[]})", R"({"conversations":[],"version":"2"})",
                        R"({"conversations":[1],"version":2})", fileWithMessage(messageFields("system")),
                        QByteArray{valid}.replace(R"("title":"",)", ""), QByteArray{valid}.replace("6F1C", "nope"),
                        legacyFile("not base64!")}) {
        SCOPED_TRACE(damaged.toStdString());
        folder = QTemporaryDir{};
        writeFile(path(), damaged);
        ConversationStore store{folder.path()};
        EXPECT_TRUE(store.didFallBack());
        EXPECT_TRUE(store.conversations().isEmpty());
        EXPECT_THAT(backups(), ElementsAre(damaged));

        // Quitting now must not make the loss look like an emptied history at the next launch.
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(ConversationStore{folder.path()}.didFallBack());
    }
}

TEST_F(ConversationStoreTest, MovesInlineBytesIntoFiles) {
    writeFile(path(), legacyFile());
    const ConversationStore store{folder.path()};
    const ChatAttachment attachment = store.conversations().at(0).messages.at(0).attachments.at(0);
    EXPECT_EQ(attachment.byteCount, 5);
    EXPECT_EQ(*Files::read(folder.filePath("Attachments/" + someID)), "hello");
    ASSERT_TRUE(waitUntil([&] { return file().endsWith(R"("version":2})"); }));
    EXPECT_FALSE(file().contains(R"("data")"));
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(ConversationStoreTest, KeepsTheOldFileWhenInlineBytesCannotBeMoved) {
    writeFile(folder.filePath("Attachments"), "in the way");
    writeFile(path(), legacyFile());
    const ConversationStore store{folder.path()};
    ASSERT_TRUE(waitUntil([&] { return file().endsWith(R"("version":2})"); }));
    EXPECT_THAT(backups(), ElementsAre(legacyFile()));
}

TEST_F(ConversationStoreTest, KeepsTheNewestFirstAndSaysWhatChanged) {
    ConversationStore store{folder.path()};
    QList<std::pair<std::optional<QUuid>, bool>> changes;
    QObject::connect(&store, &ConversationStore::changed,
                     [&](const ConversationChange& change) { changes.append({change.id, change.keepsOrder}); });
    store.replaceAll({updatedAt(1, "old"), updatedAt(5, "first"), updatedAt(5, "second")});
    Conversation edited = updatedAt(5, "edited");
    store.upsert(edited);
    const QList<Conversation> snapshot = store.conversations();
    edited.updatedAt = edited.updatedAt.addSecs(1);
    store.upsert(edited);
    edited.updatedAt = edited.updatedAt.addSecs(-4);
    store.upsert(edited);
    store.remove(QUuid::createUuid());

    EXPECT_THAT(titles(snapshot), ElementsAre("edited", "first", "second", "old"));
    EXPECT_THAT(titles(store.conversations()), ElementsAre("first", "second", "edited", "old"));
    using testing::Pair;
    EXPECT_THAT(changes, ElementsAre(Pair(std::nullopt, false), Pair(edited.id, false), Pair(edited.id, true),
                                     Pair(edited.id, false)));
}

TEST_F(ConversationStoreTest, DeletesAnAttachmentWithTheLastConversationThatHasIt) {
    ConversationStore store{folder.path()};
    const ChatAttachment shared, own, other, unsent;
    for (const ChatAttachment& attachment : {shared, own, other, unsent})
        ASSERT_TRUE(store.attachments().write("bytes", attachment.id));
    const auto kept = [&] {
        QList<bool> result;
        for (const ChatAttachment& attachment : {shared, own, other, unsent})
            result.append(store.attachments().data(attachment.id).has_value());
        return result;
    };
    Conversation source{.messages = {{.attachments = {shared, own}}}};
    const Conversation fork{.messages = {{.attachments = {shared}}}};
    store.replaceAll({source, fork, {.messages = {{.attachments = {other}}}}});

    source.messages.clear();
    store.upsert(source);
    EXPECT_THAT(kept(), ElementsAre(true, false, true, true));
    store.remove(fork.id);
    EXPECT_THAT(kept(), ElementsAre(false, false, true, true));
    store.replaceAll({});
    EXPECT_THAT(kept(), ElementsAre(false, false, false, true));
}

TEST_F(ConversationStoreTest, SavesDuringAStreamThatNeverPauses) {
    ConversationStore store{folder.path()};
    const Conversation conversation{.title = "the question"};
    EXPECT_TRUE(waitUntil([&] {
        store.upsert(conversation);
        return file().contains("the question");
    }));
}

TEST_F(ConversationStoreTest, ReportsAFailedSaveUntilOneSucceeds) {
    ConversationStore store{folder.path()};
    ASSERT_TRUE(Files::makeDirectory(path()));
    store.upsert({.title = "kept"});
    ASSERT_TRUE(waitUntil([&] { return store.saveFailure().has_value(); })); // By the save that follows a change.
    EXPECT_TRUE(store.saveFailure()->description().contains("conversations.json"));
    EXPECT_FALSE(await(store.save({})));
    EXPECT_FALSE(store.flush());

    QDir{}.rmdir(path());
    EXPECT_TRUE(await(store.save({})));
    EXPECT_TRUE(file().contains("kept"));
    EXPECT_FALSE(store.saveFailure());
}

TEST(ConversationSearchTest, IgnoresCaseButNotAccents) {
    const QList<Conversation> history{{.title = "CAFÉ"},
                                      {.title = "b", .messages = {{.content = "a cafe"}, {.content = "le café"}}},
                                      {.title = "c", .messages = {{.promptName = "café"}}}};
    EXPECT_THAT(titles(searchConversations(history, " Café\n")), ElementsAre("CAFÉ", "b"));
    EXPECT_THAT(titles(searchConversations(history, "cafe")), ElementsAre("b"));
    EXPECT_EQ(searchConversations(history, "  "), history);
}

TEST(ChatAttachmentTest, FormatsItsSize) {
    for (const auto& [bytes, text] :
         {std::pair{1023, "1023 B"}, {1024, "1 KB"}, {1536, "2 KB"}, {1'048'575, "1024 KB"}, {1'048'576, "1.0 MB"}})
        EXPECT_EQ(ChatAttachment{.byteCount = bytes}.formattedSize(), text);
}

} // namespace
} // namespace tolva::test
