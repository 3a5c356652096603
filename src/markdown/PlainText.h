#pragma once

#include <QString>

namespace tolva {

/// An answer as it is pasted into another application: without fence lines, heading and list markers
/// and inline marks. Code, in fences or between backticks, passes unchanged.
QString plainTextFromMarkdown(const QString& markdown);

} // namespace tolva
