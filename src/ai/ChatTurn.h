#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tolva {

/// One message of a conversation as it is sent to the model. Attachments hold their plain bytes: the client encodes
/// them, off the main thread.
struct ChatTurn {
    enum class Role { user, assistant };

    struct Image {
        QString mediaType;
        QByteArray data;
    };

    struct Document {
        QString mediaType;
        QByteArray data;
        std::optional<QString> name{};
    };

    struct TextFile {
        QString name;
        QString content;
    };

    Role role = Role::user;
    QString content{};
    QList<Image> images{};
    QList<Document> documents{};
    QList<TextFile> textFiles{};
};

} // namespace tolva
