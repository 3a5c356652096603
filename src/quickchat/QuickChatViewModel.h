#pragma once

#include "quickchat/ChatResponder.h"
#include "quickchat/QuickChatServices.h"

namespace tolva {

/// One showing of the quick chat panel: its composer, the conversation it shows, and all that can be done there.
class QuickChatViewModel : public QObject {
    Q_OBJECT

public:
    enum class State {
        /// Only the composer.
        minimal,
        conversation,
    };

    /// What the error line says.
    struct Failure {
        QString message;
        /// Only after a failed answer, as retrying removes the last one.
        bool canRetry = false;
    };

    QuickChatViewModel(const QuickChatServices& services, ChatResponder& responder, QObject* parent = nullptr);

    State state() const { return m_state; }
    const QString& input() const { return m_input; }
    const QUuid& activeConversationID() const { return m_activeConversationID; }
    /// Empty until its first message has been sent, and after it was deleted.
    Conversation activeConversation() const;
    bool isStreaming() const { return m_responder.isStreaming(m_activeConversationID); }
    /// Else, while the store cannot save, that.
    std::optional<Failure> failure() const;
    bool showsHistory() const { return m_showsHistory; }

    SlashPaletteCoordinator& palette() { return m_palette; }
    AttachmentManager& attachments() { return m_attachments; }
    ConversationStore& conversationStore() const { return m_store; }
    const DictationController& dictation() const { return m_dictation; }

    void setInput(const QString& text);

    /// Takes the composer's text now, and sends it once the attachments that are still being prepared are ready and
    /// an answer that another showing asked for in the conversation meanwhile has ended. Drops it, with its
    /// attachments, when the conversation has been deleted by then. Does nothing while an answer streams or another
    /// message waits.
    void send();
    void stop();
    /// Replaces all that follows the last question with a new answer.
    void retry();

    // These three stop the answer and empty the composer.
    void newChat();
    void select(const QUuid& conversationID);
    /// Goes on in a copy of the conversation that ends with this message.
    void fork(const QUuid& messageID);

    void toggleHistory();
    /// Unlike `toggleHistory`, never returns to the minimal state.
    void hideHistory() { setShowsHistory(false); }

    void toggleDictation();
    /// Ends a running dictation, whose transcript then goes into the composer. False when there is none.
    bool finishDictation();
    void insertTranscript(const QString& transcript);

    /// Finishes the dictation, or else stops the answer. False when neither runs.
    bool interrupt();

    /// Deletes it later, after its views, and after the message that waits for its attachments, if any, has gone.
    void retire();

signals:
    void stateChanged();
    void inputChanged();
    /// Another conversation is shown, or this one has changed.
    void conversationChanged();
    void streamingChanged();
    void failureChanged();
    void showsHistoryChanged();

private:
    Task<> sendWhenReady(QString text, std::optional<AIAction> prompt, std::optional<QString> modelOverride,
                         std::stop_token stop);
    Task<> transcribe(std::stop_token stop);
    void startStream(Conversation conversation, const QString& model);
    void showOutcome(const Result<AnswerEnd>& outcome);
    void activate(const QUuid& conversationID);
    void setState(State state);
    void setFailure(std::optional<Failure> failure);
    void setShowsHistory(bool showsHistory);

    ConversationStore& m_store;
    DictationController& m_dictation;
    ChatResponder& m_responder;
    SlashPaletteCoordinator m_palette;
    AttachmentManager m_attachments;
    State m_state = State::minimal;
    QString m_input;
    QUuid m_activeConversationID = QUuid::createUuid();
    std::optional<Failure> m_failure;
    bool m_showsHistory = false;
    /// That of the last answer that was started here in the active conversation.
    std::optional<QString> m_lastResponseModel;
    bool m_isSending = false;
    bool m_isRetired = false;
    TaskScope m_transcription;
    TaskScope m_deferredSend;
};

} // namespace tolva
