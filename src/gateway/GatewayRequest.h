#pragma once

#include "core/Async.h"

#include <QJsonObject>
#include <QStringList>

namespace tolva {

/// The content of a request, with its type.
struct GatewayBody {
    struct Field {
        QString name;
        /// A field without a value is left out.
        std::optional<QString> value;
    };

    struct File {
        QString name;
        QString contentType;
        QByteArray data;
    };

    QByteArray contentType;
    QByteArray bytes;

    static GatewayBody json(const QJsonObject& object);
    /// A form of the fields, then the file as the part "file".
    static GatewayBody multipart(const QList<Field>& fields, const File& file);
};

/// One request to the gateway's API.
struct GatewayRequest {
    QByteArray method = "GET";
    /// Below "api/v1/tolva": `{"assets", id, "url"}`. Each stays one segment, whatever it holds.
    QStringList path;
    QList<std::pair<QString, QString>> query = {};
    GatewayBody body = {};
    /// The longest the whole exchange may take. Without it, only a minute of silence ends the request.
    std::optional<std::chrono::milliseconds> totalTimeout = {};
};

} // namespace tolva
