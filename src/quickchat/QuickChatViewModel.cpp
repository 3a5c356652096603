#include "quickchat/QuickChatViewModel.h"

#include "core/PreferencesManager.h"
#include "dictation/DictationController.h"
#include "prompts/TemplateResolver.h"
#include "quickchat/QuickChatService.h"

#include <QScopeGuard>

namespace tolva {

QuickChatViewModel::QuickChatViewModel(const QuickChatServices& services, ChatResponder& responder, QObject* parent)
    : QObject(parent), m_store(services.conversationStore), m_dictation(services.dictation), m_responder(responder),
      m_palette(services.actionStore, services.currentSelection),
      m_attachments(m_store.attachments(), services.http, services.captureRegion) {
    connect(&m_palette, &SlashPaletteCoordinator::inputRequested, this, &QuickChatViewModel::setInput);
    connect(&m_palette, &SlashPaletteCoordinator::sendRequested, this, &QuickChatViewModel::send);

    // The minimal composer has room for neither an attachment nor the reason why there is none.
    connect(&m_attachments, &AttachmentManager::attachmentAdded, this, [this] { setState(State::conversation); });
    connect(&m_attachments, &AttachmentManager::failed, this, [this](const QString& message) {
        setFailure(Failure{message});
        setState(State::conversation);
    });

    connect(&m_store, &ConversationStore::saveFailureChanged, this, &QuickChatViewModel::failureChanged);
    connect(&m_store, &ConversationStore::changed, this, [this](const ConversationChange& change) {
        if (change.affects(m_activeConversationID))
            emit conversationChanged();
    });
    connect(&responder, &ChatResponder::streamingChanged, this, [this](const QUuid& id) {
        if (id == m_activeConversationID)
            emit streamingChanged();
    });
    connect(&responder, &ChatResponder::finished, this, [this](const QUuid& id, const Result<AnswerEnd>& outcome) {
        if (id == m_activeConversationID)
            showOutcome(outcome);
    });
    connect(&m_dictation, &DictationController::stateChanged, this, [this] {
        if (m_dictation.state() == DictationController::State::failed)
            setFailure(Failure{m_dictation.failureMessage()});
    });
}

Conversation QuickChatViewModel::activeConversation() const {
    return m_store.conversation(m_activeConversationID).value_or(Conversation{.id = m_activeConversationID});
}

std::optional<QuickChatViewModel::Failure> QuickChatViewModel::failure() const {
    if (m_failure || !m_store.saveFailure())
        return m_failure;
    return Failure{"Chats are not being saved. " + m_store.saveFailure()->description() + ". Tolva keeps trying."};
}

void QuickChatViewModel::setInput(const QString& text) {
    m_input = text;
    m_palette.setCurrentInput(m_input);
    emit inputChanged();
}

void QuickChatViewModel::send() {
    // Taken even from a send that is refused, or it would rewrite a later message unseen.
    const auto prompt = m_palette.takeAttachedPrompt();
    const QString text = m_input.trimmed();
    // One question at a time: a second one would take the place of the first while that waits.
    if (isStreaming() || m_isSending ||
        (text.isEmpty() && m_attachments.pending().isEmpty() && m_attachments.preparing() == 0))
        return;
    // What is typed or cleared while the attachments are prepared belongs to the next message.
    setInput({});
    m_isSending = true;
    sendWhenReady(text, prompt, m_palette.takePendingModelOverride(), m_deferredSend.restart());
}

Task<> QuickChatViewModel::sendWhenReady(QString text, std::optional<AIAction> prompt,
                                         std::optional<QString> modelOverride, std::stop_token stop) {
    const auto done = qScopeGuard([this] {
        m_isSending = false;
        if (m_isRetired)
            deleteLater();
    });
    // A saved conversation that is missing once the message may go was deleted meanwhile, here or on another computer.
    const bool wasSaved = m_store.conversation(m_activeConversationID).has_value();
    QString clipboard;
    if (prompt)
        clipboard = co_await clipboardTextFor(*prompt, stop);
    co_await m_attachments.preparation(stop);
    // An answer that another showing asked for in this conversation meanwhile comes first.
    while (isStreaming())
        if (!co_await nextSignal(&m_responder, &ChatResponder::streamingChanged, stop))
            throw Cancelled{};
    if (wasSaved && !m_store.conversation(m_activeConversationID))
        co_return m_attachments.discardAll(); // Sending would bring it back, and sync would undo the deletion.
    if (text.isEmpty() && m_attachments.pending().isEmpty())
        co_return;

    ChatMessage question{.content = text, .attachments = m_attachments.takePending()};
    if (prompt) {
        question.apiContentOverride = TemplateResolver::resolve(prompt->userMessageTemplate, {text, clipboard});
        question.promptName = prompt->name;
        question.promptSystemPrompt = prompt->systemPrompt;
    }
    Conversation conversation = activeConversation();
    const bool isFirstExchange = conversation.messages.isEmpty();
    if (isFirstExchange)
        conversation.title = QuickChatService::provisionalTitle(text);
    conversation.messages.append(std::move(question));

    const QString defaultModel = PreferencesManager::anthropicModel.get();
    startStream(std::move(conversation), modelOverride.value_or(defaultModel));
    if (isFirstExchange && !text.isEmpty())
        m_responder.generateTitle(m_activeConversationID, text, defaultModel);
}

void QuickChatViewModel::retire() {
    if (m_isSending)
        m_isRetired = true;
    else
        deleteLater();
}

void QuickChatViewModel::stop() {
    m_responder.stop(m_activeConversationID);
}

void QuickChatViewModel::retry() {
    Conversation conversation = activeConversation();
    QList<ChatMessage>& messages = conversation.messages;
    while (!messages.isEmpty() && messages.last().role != ChatMessage::Role::user)
        messages.removeLast();
    if (!isStreaming() && !m_isSending && !messages.isEmpty())
        startStream(std::move(conversation), m_lastResponseModel.value_or(PreferencesManager::anthropicModel.get()));
}

void QuickChatViewModel::startStream(Conversation conversation, const QString& model) {
    setFailure(std::nullopt);
    m_lastResponseModel = model;
    m_responder.startStream(std::move(conversation), model);
    setState(State::conversation);
}

void QuickChatViewModel::showOutcome(const Result<AnswerEnd>& outcome) {
    if (!outcome)
        setFailure(Failure{outcome.error().description(), /*canRetry=*/true});
    else if (*outcome == AnswerEnd::cutShort)
        setFailure(Failure{"The answer was cut short."});
}

void QuickChatViewModel::newChat() {
    activate(QUuid::createUuid());
}

void QuickChatViewModel::select(const QUuid& conversationID) {
    activate(conversationID);
}

void QuickChatViewModel::fork(const QUuid& messageID) {
    const Conversation source = activeConversation();
    const auto last = std::ranges::find(source.messages, messageID, &ChatMessage::id);
    if (last == source.messages.end())
        return;

    Conversation copy{.title = source.displayTitle() + " (fork)", .messages = {source.messages.begin(), last + 1}};
    // Sync knows a message by its id alone, and would leave it in only one of the two conversations.
    for (ChatMessage& message : copy.messages)
        message.id = QUuid::createUuid();
    stop();
    m_store.upsert(copy);
    activate(copy.id);
}

void QuickChatViewModel::activate(const QUuid& conversationID) {
    stop();
    m_deferredSend.cancel();
    m_attachments.discardAll();
    m_palette.reset();
    m_lastResponseModel.reset();
    setFailure(std::nullopt);
    setInput({});

    m_activeConversationID = conversationID;
    setState(activeConversation().messages.isEmpty() ? State::minimal : State::conversation);
    setShowsHistory(false);
    emit conversationChanged();
    emit streamingChanged(); // It may still be getting the answer that an earlier showing asked for.
}

void QuickChatViewModel::toggleHistory() {
    if (m_showsHistory) {
        setShowsHistory(false);
        if (activeConversation().messages.isEmpty() && m_attachments.pending().isEmpty())
            setState(State::minimal);
    } else {
        setState(State::conversation);
        setShowsHistory(true);
    }
}

void QuickChatViewModel::toggleDictation() {
    if (finishDictation())
        return;
    setFailure(std::nullopt);
    m_dictation.start();
}

bool QuickChatViewModel::finishDictation() {
    if (!m_dictation.isListening())
        return false;
    transcribe(m_transcription.restart());
    return true;
}

Task<> QuickChatViewModel::transcribe(std::stop_token stop) {
    if (const auto transcript = co_await m_dictation.stopAndTranscribe(std::nullopt, stop))
        insertTranscript(*transcript);
}

void QuickChatViewModel::insertTranscript(const QString& transcript) {
    const QString text = transcript.trimmed();
    if (!text.isEmpty())
        setInput(m_input + (m_input.isEmpty() || m_input.back().isSpace() ? "" : " ") + text);
}

bool QuickChatViewModel::interrupt() {
    if (finishDictation())
        return true;
    const bool wasStreaming = isStreaming();
    stop();
    return wasStreaming;
}

void QuickChatViewModel::setState(State state) {
    if (std::exchange(m_state, state) != state)
        emit stateChanged();
}

void QuickChatViewModel::setFailure(std::optional<Failure> failure) {
    m_failure = std::move(failure);
    emit failureChanged();
}

void QuickChatViewModel::setShowsHistory(bool showsHistory) {
    if (std::exchange(m_showsHistory, showsHistory) != showsHistory)
        emit showsHistoryChanged();
}

} // namespace tolva
