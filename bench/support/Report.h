#pragma once

#include "bench/support/Measure.h"

#include <QString>

namespace tolva::bench {

/// The bound that a figure has to keep.
struct Target {
    double bound;
    bool isUpper;
};

constexpr Target atMost(double bound) {
    return {bound, true};
}

constexpr Target atLeast(double bound) {
    return {bound, false};
}

/// Prints a figure beside its target. A miss makes the run end with a non-zero status.
void report(const QString& what, double value, const QString& unit, Target target);
void report(const QString& what, Milliseconds value, Milliseconds limit);
/// The target is for `value` divided by `baseline`, which were measured in the same run.
void reportRatio(const QString& what, double value, double baseline, const QString& unit, Target target);
void reportRatio(const QString& what, Milliseconds value, Milliseconds baseline, Target target);
/// Prints a figure that has no target.
void note(const QString& what, double value, const QString& unit);

} // namespace tolva::bench
