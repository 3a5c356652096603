#include "fuzz/support/JsonMutation.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tolva::test {
namespace {

/// One in so many times a value is replaced, removed or repeated whole rather than changed inside.
constexpr int wholeValueOdds = 12;

template <class List>
auto anyOf(const List& list, QRandomGenerator& random) {
    return list.at(random.bounded(list.size()));
}

QJsonValue awkwardNumber(QRandomGenerator& random) {
    using Limits = std::numeric_limits<qint64>;
    static const QJsonArray numbers{0,    1,      2,      3,      0.5,   0x1p31 - 1,    0x1p31,
                                    1e11, 9.9e11, 0x1p53, 0x1p63, 1e308, Limits::max(), Limits::min()};
    const QJsonValue number = anyOf(numbers, random);
    return random.bounded(3) == 0 ? QJsonValue{-number.toDouble()} : number;
}

QJsonValue awkwardValue(QRandomGenerator& random) {
    static const QJsonArray values{QJsonValue::Null,
                                   true,
                                   false,
                                   1,
                                   QJsonArray{},
                                   QJsonObject{},
                                   "",
                                   "../..",
                                   "00000000-0000-0000-0000-000000000000",
                                   "0001-01-01T00:00:00+23:59",
                                   "9999-12-31T23:59:59.9999-23:59"};
    return anyOf(values, random);
}

} // namespace

QJsonValue mutatedJson(const QJsonValue& json, QRandomGenerator& random, TextMutation mutatedText) {
    const auto byChance = [&] { return random.bounded(wholeValueOdds) == 0; };
    const auto mutated = [&](const QJsonValue& value) {
        return byChance() ? awkwardValue(random) : mutatedJson(value, random, mutatedText);
    };

    if (QJsonObject object = json.toObject(); !object.isEmpty()) {
        const QString key = anyOf(object.keys(), random);
        object.insert(key, byChance() ? QJsonValue::Undefined : mutated(object.value(key)));
        return object;
    }
    if (QJsonArray array = json.toArray(); !array.isEmpty()) {
        const qsizetype index = random.bounded(array.size());
        if (byChance())
            array.removeAt(index);
        else if (byChance())
            array.insert(index, anyOf(array, random));
        else
            array.replace(index, mutated(array.at(index)));
        return array;
    }
    if (json.isString())
        return mutatedText(json.toString());
    return json.isDouble() ? awkwardNumber(random) : awkwardValue(random);
}

} // namespace tolva::test
