#pragma once

#include "quickchat/views/ComposerView.h"

namespace tolva {

/// The panel once there is a conversation: a header, the transcript, and the composer beneath it.
class QuickChatConversationView : public ComposerView {
public:
    QuickChatConversationView(QuickChatViewModel& viewModel, Action close);

protected:
    int roomForPalette() const override;

private:
    QWidget* header();
    QWidget* errorRow();
    QWidget* composer();
    QWidget* sendControl();

    QWidget* m_transcript = nullptr;
};

} // namespace tolva
