#include "core/Dates.h"
#include "core/Files.h"
#include "support/Wait.h"
#include "sync/Bookkeeping.h"
#include "sync/SyncLedgerStore.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

TEST(SyncFormats, CanonicalTextAndFingerprint) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"b":[1,2.5],"a":null,"Z":{"t":"x\"\\"}})", R"({Z:{t:"x"\"},a:null,b:[1,2.5]})"},
        {"[3.0,-0.5,-0.0,true,[],{}]", "[3,-0.5,0,true,[],{}]"},
        {"[999999999999999,1e15,9007199254740992,1e20]",
         "[999999999999999,1000000000000000.0,9007199254740992.0,1e+20]"},
        {"[0.1,0.0001,0.00001,2.5e-7]", "[0.1,0.0001,1e-05,2.5e-07]"},
        {R"({"😀":1,"ﬁ":2})", "{ﬁ:2,😀:1}"},
    };
    for (const auto& [json, text] : cases)
        EXPECT_EQ(TolvaJSON::canonicalString(*parseJson(json)), text);
    EXPECT_EQ(SyncLedger::fingerprint({{"value", true}}), "40548f641caf4597");
}

TEST(SyncFormats, ItemsOnTheWire) {
    const auto item = TolvaSyncItem::decode(*parseJson(
        R"({"collection":"prompts","itemId":"a","payload":null,"clientUpdatedAt":"2024-01-02T05:04:05+02:00","x":1})"));
    ASSERT_TRUE(item);
    EXPECT_EQ(jsonText(TolvaSyncPushRequest{{*item}}.toJson()),
              R"({"items":[{"clientUpdatedAt":"2024-01-02T03:04:05.000Z","collection":"prompts","itemId":"a",)"
              R"("schemaVersion":1}],"origin":"macos"})");
}

TEST(SyncFormats, TheLedgerFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("sync-ledger.json");
    SyncLedgerStore store{folder.path()};
    const QByteArray text = R"({"accountUserId":"u","entries":{"prompts/a":{"deleted":true,"fingerprint":"",)"
                            R"("updatedAt":"2024-01-02T03:04:05.123Z"}},"rev":7,)"
                            R"("skipped":{"appVersion":"1.0","rev":5},"version":2})";
    ASSERT_TRUE(Files::writeAtomically(path, text));
    const SyncLedger ledger = await(store.load({}));
    EXPECT_EQ(ledger.skipped, (SyncLedger::Skipped{5, "1.0"}));
    store.reset();
    ASSERT_TRUE(await(store.save(ledger, {})));
    EXPECT_EQ(*Files::read(path), text);

    // A file from before there were skipped items, or one that names them otherwise, is read all the same.
    for (const char* skipped : {"", R"("skipped":{"rev":"5"},)"}) {
        ASSERT_TRUE(Files::writeAtomically(
            path, QByteArray{text}.replace(R"("skipped":{"appVersion":"1.0","rev":5},)", skipped)));
        const SyncLedger read = await(store.load({}));
        EXPECT_EQ(read.rev, 7) << skipped;
        EXPECT_FALSE(read.skipped) << skipped;
    }

    for (const auto& [from, to] :
         {std::pair{R"("version":2)", R"("version":1)"}, {"deleted", "x"}, {"T03", " 03"}, {"{", ""}}) {
        ASSERT_TRUE(Files::writeAtomically(path, QByteArray{text}.replace(from, to)));
        EXPECT_EQ(await(store.load({})).rev, 0) << from;
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST(SyncFormats, OutgoingItemsAreSortedAndStampedAfterTheirLastVersion) {
    const QDateTime now = *Dates::parseIso("2025-01-01T00:00:00Z");
    const QDateTime future = now.addDays(1);
    const SyncSnapshot snapshot = [](const ItemVisitor& visit, const auto&) {
        for (const char* id : {"new", "same", "edited", "back"})
            visit(id, {});
    };
    const SyncLedger::Entries entries{{"prompts/same", {SyncLedger::fingerprint({}), now}},
                                      {"prompts/edited", {"old", future}},
                                      {"prompts/back", {"", now}},
                                      {"prompts/buried", {"", now}},
                                      {"dictations/gone", {"old", now.addDays(-1)}},
                                      {"notes/x", {"old", now}}};
    // An edit goes out at the time of its collection's last change, a deletion at the time of the push.
    const QDateTime editedAt = now.addSecs(-60);
    const QMap<TolvaSyncCollection, QDateTime> edits{{TolvaSyncCollection::prompts, editedAt},
                                                     {TolvaSyncCollection::dictations, editedAt}};
    QList<std::tuple<QString, QDateTime, bool>> outgoing;
    for (const auto& version :
         Bookkeeping::pushItems({{TolvaSyncCollection::prompts, snapshot}}, entries, {}, now, edits))
        outgoing.emplaceBack(version.key, version.item.clientUpdatedAt, version.item.deletedAt.has_value());
    using testing::FieldsAre;
    EXPECT_THAT(outgoing, testing::ElementsAre(FieldsAre("dictations/gone", now, true),
                                               FieldsAre("prompts/back", now.addMSecs(1), false),
                                               FieldsAre("prompts/edited", future.addMSecs(1), false),
                                               FieldsAre("prompts/new", editedAt, false)));
}

} // namespace
} // namespace tolva::test
