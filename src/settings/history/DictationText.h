#pragma once

// What the History pane says about a dictation.

#include "dictation/DictationHistoryEntry.h"

namespace tolva {

QString outcomeLabel(DictationOutcome outcome);

/// "1 word" or "12 words", a word being anything between white space.
QString wordCountText(const QString& text);

/// What follows the first line, or the whole text when nothing does.
QString bodyExcerpt(const QString& text);

/// The time of something from today, else its day.
QString timeOrDayText(const QDateTime& date);

} // namespace tolva
