#include "bench/support/Report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace tolva::bench {

namespace {

constexpr int descriptionWidth = 60;
constexpr int figureWidth = 30;
constexpr int targetWidth = 19;

/// Sums up the run.
class Verdict : public testing::Environment {
public:
    int met = 0;
    QStringList missed;

private:
    void TearDown() override {
        std::cout << '\n' << met << " of " << met + missed.size() << " targets met\n";
        if (!missed.isEmpty())
            ADD_FAILURE() << "Missed:\n  " << missed.join("\n  ").toStdString();
    }
};

Verdict* const verdict = static_cast<Verdict*>(testing::AddGlobalTestEnvironment(new Verdict));

QString amount(double value, const QString& unit) {
    const int decimals = std::abs(value) >= 100 || value == std::round(value) ? 0 : std::abs(value) >= 10 ? 1 : 2;
    return (QString::number(value, 'f', decimals) + ' ' + unit).trimmed();
}

void print(const QString& what, const QString& figure, const QString& rest) {
    const QString area = testing::UnitTest::GetInstance()->current_test_suite()->name();
    const QString line = (area + ": " + what).leftJustified(descriptionWidth) + ' ' + figure.leftJustified(figureWidth);
    std::cout << (line + ' ' + rest).trimmed().toStdString() << std::endl;
}

void judge(const QString& what, double value, const QString& unit, Target target, const QString& detail = {}) {
    const bool met = target.isUpper ? value <= target.bound : value >= target.bound;
    const QString bound = (target.isUpper ? "at most " : "at least ") + amount(target.bound, unit);
    print(what, amount(value, unit) + detail, bound.leftJustified(targetWidth) + (met ? " met" : " MISSED"));
    if (met)
        ++verdict->met;
    else
        verdict->missed << what;
}

} // namespace

void report(const QString& what, double value, const QString& unit, Target target) {
    judge(what, value, unit, target);
}

void report(const QString& what, Milliseconds value, Milliseconds limit) {
    judge(what, value.count(), "ms", atMost(limit.count()));
}

void reportRatio(const QString& what, double value, double baseline, const QString& unit, Target target) {
    judge(what, value / baseline, "times", target, " (" + amount(value, {}) + " / " + amount(baseline, unit) + ")");
}

void reportRatio(const QString& what, Milliseconds value, Milliseconds baseline, Target target) {
    reportRatio(what, value.count(), baseline.count(), "ms", target);
}

void note(const QString& what, double value, const QString& unit) {
    print(what, amount(value, unit), {});
}

} // namespace tolva::bench
