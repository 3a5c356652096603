#pragma once

#include "chat/AttachmentManager.h"
#include "quickchat/slash/SlashPaletteCoordinator.h"

namespace tolva {

class AIClient;
class ConversationStore;
class DictationController;

/// What quick chat is given of the application.
struct QuickChatServices {
    AIClient& anthropic;
    HTTPClient& http;
    ConversationStore& conversationStore;
    const PromptPersisting& actionStore;
    /// The composer's own, not that of the global hotkey.
    DictationController& dictation;
    SlashPaletteCoordinator::SelectionProvider currentSelection;
    AttachmentManager::RegionCapture captureRegion;
};

} // namespace tolva
