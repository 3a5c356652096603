#pragma once

#include "core/Result.h"

#include <QStringList>

namespace tolva {

/// Runs a short-lived program and gives what it printed, or else its complaint. Blocks.
Result<QString> runToEnd(const QString& program, const QStringList& arguments, const QByteArray& input = {});

} // namespace tolva
