// The input is conversations.json.

#include "chat/ConversationSearch.h"
#include "chat/ConversationStore.h"
#include "core/Dates.h"
#include "fuzz/support/Fuzzing.h"

namespace tolva::test {

void fuzz(const QByteArray& input) {
    plant(Paths::dataDirectory() + "/conversations.json", input);
    ConversationStore store;
    const QList<Conversation> loaded = store.conversations();
    for (const Conversation& conversation : loaded) {
        Dates::agoText(conversation.updatedAt);
        Dates::relativeText(conversation.updatedAt);
        check(searchConversations(loaded, conversation.title).contains(conversation), "a title is found");
    }

    store.replaceAll(loaded);
    check(store.flush() && ConversationStore{}.conversations() == loaded, "the next launch has the same history");
}

} // namespace tolva::test
