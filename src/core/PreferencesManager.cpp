#include "core/PreferencesManager.h"

#include <cmath>

namespace tolva {

std::optional<QPointF> PreferencesManager::point(const QString& text) {
    QList<double> numbers;
    for (const QString& piece : text.split(',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        if (const double number = piece.toDouble(&isNumber); isNumber)
            numbers.append(number);
    }
    if (numbers.size() != 2 || !std::isfinite(numbers[0]) || !std::isfinite(numbers[1]))
        return std::nullopt;
    return QPointF{numbers[0], numbers[1]};
}

} // namespace tolva
