#include "settings/history/DictationText.h"

#include "core/Dates.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace tolva {

QString outcomeLabel(DictationOutcome outcome) {
    switch (outcome) {
    case DictationOutcome::inserted: return "Inserted";
    case DictationOutcome::copied: return "Copied";
    case DictationOutcome::copiedInstead: return "Copied instead";
    }
    Q_UNREACHABLE();
}

QString wordCountText(const QString& text) {
    qsizetype count = 0;
    bool isInWord = false;
    for (const QChar character : text) {
        if (!std::exchange(isInWord, !character.isSpace()) && isInWord)
            ++count;
    }
    return Text::counted(count, "word");
}

QString bodyExcerpt(const QString& text) {
    static const QRegularExpression lineBreak{R"(\v)"};
    const qsizetype start = text.indexOf(lineBreak);
    const QString rest = start < 0 ? QString{} : text.mid(start).trimmed();
    return rest.isEmpty() ? text : rest;
}

QString timeOrDayText(const QDateTime& date) {
    return date.toLocalTime().date() == QDate::currentDate() ? Dates::timeText(date) : Dates::dayText(date);
}

} // namespace tolva
