#pragma once

#include "sync/providers/ConversationSyncProvider.h"
#include "sync/providers/DictationSyncProvider.h"
#include "sync/providers/PreferenceSyncProvider.h"
#include "sync/providers/PromptSyncProvider.h"

namespace tolva {

/// One provider for each synced store.
struct SyncProviders {
    SyncProviders(PromptStore& promptStore, UserDefaults& defaults, ConversationStore& conversationStore,
                  DictationHistoryStore& dictationStore, TolvaAssetClient* assets)
        : prompts(promptStore), preferences(defaults), conversations(conversationStore, assets),
          dictations(dictationStore) {}

    QList<SyncProviding*> all() { return {&prompts, &preferences, &conversations, &dictations}; }

    PromptSyncProvider prompts;
    PreferenceSyncProvider preferences;
    ConversationSyncProvider conversations;
    DictationSyncProvider dictations;
};

} // namespace tolva
