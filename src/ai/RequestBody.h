#pragma once

#include "ai/ChatTurn.h"

namespace tolva {

/// The JSON body of a streaming Messages request. With attachments this is heavy work; it may run on any thread.
QByteArray encodeRequestBody(const QList<ChatTurn>& turns, const QString& system, const QString& model);

} // namespace tolva
