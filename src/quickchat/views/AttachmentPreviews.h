#pragma once

#include "chat/Conversation.h"

class QWidget;

namespace tolva {

class AttachmentManager;
class ConversationStore;

/// A square thumbnail of an image, or a chip with the name of any other file; `size` high either way.
QWidget* attachmentPreview(const ChatAttachment& attachment, int size, const ConversationStore& store);

/// The composer's pending attachments, each with a button that removes it. Hidden while there are none.
QWidget* attachmentStrip(AttachmentManager& attachments, const ConversationStore& store);

} // namespace tolva
