// The clipboard as other X clients ask for it: several formats at once, large data in chunks, and a clipboard
// manager at exit.

#include "platform/ClipboardOwner.h"
#include "support/Require.h"
#include "support/SelectionRequestor.h"

#include <QSignalSpy>

#include <future>
#include <thread>

namespace tolva::test {
namespace {

using namespace std::chrono_literals;

const QByteArray large = QByteArray("A megabyte of text. ").repeated(52'429);

TEST(ClipboardOwner, AnswersSeveralFormatsAtOnceAndRefusesARequestItCannotRead) {
    ClipboardOwner owner{ClipboardKind::clipboard};
    owner.offer(textContents("several"));
    SelectionRequestor requestor;

    requestor.setAtoms("PAIRS", {"UTF8_STRING", "FIRST", "image/png", "SECOND"});
    const auto answer = requestor.ask("CLIPBOARD", "MULTIPLE", "PAIRS");
    EXPECT_TRUE(answer.isGranted);
    EXPECT_EQ(answer.type, "ATOM_PAIR");
    EXPECT_EQ(requestor.take("FIRST"), "several");
    EXPECT_EQ(requestor.take("SECOND"), "");

    struct Case {
        const char* what;
        QByteArray property;
    };
    for (const auto& [what, property] : {Case{"no property named", ""}, Case{"no pairs in the property", "MISSING"}}) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(requestor.ask("CLIPBOARD", "MULTIPLE", property).isGranted);
    }
}

TEST(ClipboardOwner, ATransferInChunksIsFetchedOnlyOnceItsLastChunkIsTaken) {
    ClipboardOwner owner{ClipboardKind::clipboard};
    owner.offer({{"UTF8_STRING", large}});
    const QSignalSpy fetched{&owner, &ClipboardOwner::fetched};
    SelectionRequestor requestor;

    const auto announcement = requestor.ask("CLIPBOARD", "UTF8_STRING");
    ASSERT_EQ(announcement.type, "INCR");
    QByteArray received;
    while (true) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(fetched.isEmpty()) << "after " << received.size() << " bytes";
        const auto chunk = requestor.takeChunk();
        ASSERT_TRUE(chunk);
        if (chunk->isEmpty())
            break;
        received += *chunk;
    }
    requestor.take("ANSWER");

    EXPECT_TRUE(received == large);
    requireThat("the transfer counts as fetched", [&] { return fetched.size() == 1; });
    EXPECT_EQ(fetched.first().first().toUInt(), requestor.window());
}

// As at exit: the owner goes as soon as the hand-over returns.
TEST(ClipboardOwner, HandsOverATransferInChunksWhole) {
    auto owner = std::make_unique<ClipboardOwner>(ClipboardKind::clipboard);
    owner->offer({{"UTF8_STRING", large}});
    std::promise<quint32> started;
    auto received = std::async(std::launch::async, [&started] {
        SelectionRequestor requestor;
        if (requestor.ask("CLIPBOARD", "UTF8_STRING").type != "INCR")
            return QByteArray{};
        started.set_value(requestor.window());
        QByteArray data;
        // A requestor that takes its time over each chunk.
        while (const auto chunk = requestor.takeChunk()) {
            if (chunk->isEmpty())
                break;
            data += *chunk;
            std::this_thread::sleep_for(100ms);
        }
        return data;
    });
    const quint32 requestor = started.get_future().get();

    owner->handOver({requestor});
    owner.reset();

    EXPECT_TRUE(received.get() == large);
}

// A manager that refuses leaves the contents to the watchers, as when there is none.
TEST(ClipboardOwner, AManagerThatRefusesToSaveIsNoManager) {
    ClipboardOwner owner{ClipboardKind::clipboard};
    owner.offer(textContents("kept"));
    const QSignalSpy fetched{&owner, &ClipboardOwner::fetched};
    std::promise<quint32> refusing;
    auto watched = std::async(std::launch::async, [&refusing] {
        SelectionRequestor manager;
        manager.refuse("CLIPBOARD_MANAGER");
        refusing.set_value(manager.window());
        // A manager that polls looks a moment later.
        manager.refuseFor(300ms);
        return manager.ask("CLIPBOARD", "UTF8_STRING").data;
    });
    const quint32 manager = refusing.get_future().get();

    owner.handOver({manager});
    QCoreApplication::processEvents();

    EXPECT_EQ(fetched.size(), 1);
    EXPECT_EQ(watched.get(), "kept");
}

} // namespace
} // namespace tolva::test
