#pragma once

#include "core/RawValue.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <optional>

// Plain values whose texts and lists are shared between copies, so copying one costs the same whatever it holds.

namespace tolva {

/// What is known of one attached file. Its bytes are in the `AttachmentStorage`, under its id.
struct ChatAttachment {
    QUuid id = QUuid::createUuid();
    QString mediaType{};
    /// Pasted and captured images have none.
    std::optional<QString> fileName{};
    qint64 byteCount = 0;
    /// The copy at the gateway, once sync has uploaded it.
    std::optional<QString> assetId{};

    bool isImage() const { return mediaType.startsWith(u"image/"); }
    /// "512 B", "2 KB" or "1.5 MB".
    QString formattedSize() const;

    bool operator==(const ChatAttachment&) const = default;
};

/// One turn of a conversation.
struct ChatMessage {
    enum class Role { user, assistant };

    QUuid id = QUuid::createUuid();
    Role role = Role::user;
    QString content{};
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    QList<ChatAttachment> attachments{};
    /// What the model is sent in place of `content`: the filled template of an applied prompt.
    std::optional<QString> apiContentOverride{};
    std::optional<QString> promptName{};
    std::optional<QString> promptSystemPrompt{};

    bool operator==(const ChatMessage&) const = default;
};

constexpr auto rawValues(ChatMessage::Role) {
    return std::array{"user", "assistant"};
}

/// A titled list of messages, oldest first.
struct Conversation {
    QUuid id = QUuid::createUuid();
    /// Empty until one has been set.
    QString title{};
    QList<ChatMessage> messages{};
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    QDateTime updatedAt = createdAt;

    QString displayTitle() const { return title.isEmpty() ? "New chat" : title; }

    bool operator==(const Conversation&) const = default;
};

} // namespace tolva

// Lets a list of them grow and shift without touching each one.
Q_DECLARE_TYPEINFO(tolva::Conversation, Q_RELOCATABLE_TYPE);
