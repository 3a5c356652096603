#include "gateway/GatewayRequest.h"

#include "core/Json.h"

#include <QUuid>

namespace tolva {
namespace {

/// Percent-encodes what would end a header line or a quoted name in it.
QByteArray headerSafe(const QString& text) {
    QByteArray safe;
    for (const char byte : text.toUtf8()) {
        const bool isControl = static_cast<uchar>(byte) < ' ' || byte == '\x7f';
        if (isControl || byte == '"' || byte == '\\')
            safe += '%' + QByteArray{1, byte}.toHex().toUpper();
        else
            safe += byte;
    }
    return safe;
}

} // namespace

GatewayBody GatewayBody::json(const QJsonObject& object) {
    return {"application/json", jsonText(object)};
}

GatewayBody GatewayBody::multipart(const QList<Field>& fields, const File& file) {
    const QByteArray boundary = "tolva-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const auto partNamed = [&boundary](const QString& name) -> QByteArray {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + headerSafe(name) + '"';
    };

    QByteArray bytes;
    for (const auto& [name, value] : fields) {
        if (value)
            bytes += partNamed(name) + "\r\n\r\n" + value->toUtf8() + "\r\n";
    }
    bytes += partNamed("file") + "; filename=\"" + headerSafe(file.name) + "\"\r\n";
    bytes += "Content-Type: " + headerSafe(file.contentType) + "\r\n\r\n";

    const QByteArray end = "\r\n--" + boundary + "--\r\n";
    bytes.reserve(bytes.size() + file.data.size() + end.size());
    bytes.append(file.data).append(end);
    return {"multipart/form-data; boundary=" + boundary, bytes};
}

} // namespace tolva
