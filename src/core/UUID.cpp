#include "core/UUID.h"

namespace tolva {

QString UUID::text(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> UUID::parse(const QString& text) {
    // QUuid also takes braces and trailing junk, and answers anything else with the nil identifier.
    const QUuid id = QUuid::fromString(text);
    if (id.toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return id;
}

QUuid UUID::nameBased(const QUuid& nameSpace, const QString& name) {
    return QUuid::createUuidV5(nameSpace, name.toUtf8());
}

QUuid UUID::promptsNamespace() {
    static const QUuid id = nameBased(urlNamespace, "https://tolva.example/sync/prompts");
    return id;
}

} // namespace tolva
