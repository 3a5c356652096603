#include "core/Json.h"

#include <QJsonDocument>

namespace tolva {

// QJsonDocument knows only objects and arrays, so a bare value travels inside an array of one.

Result<QJsonValue> parseJson(const QByteArray& text) {
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(text, &error);
    if (document.isObject())
        return QJsonValue{document.object()};
    if (document.isArray())
        return QJsonValue{document.array()};
    if (const auto wrapped = QJsonDocument::fromJson('[' + text + ']').array(); wrapped.size() == 1)
        return wrapped.first();
    return Error{QString{"The data isn't valid JSON (%1)."}.arg(error.errorString())};
}

QByteArray jsonText(const QJsonValue& value) {
    if (value.isObject())
        return QJsonDocument{value.toObject()}.toJson(QJsonDocument::Compact);
    QJsonArray wrapped;
    wrapped.append(value);
    return QJsonDocument{wrapped}.toJson(QJsonDocument::Compact).sliced(1).chopped(1);
}

} // namespace tolva
