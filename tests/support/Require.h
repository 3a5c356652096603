#pragma once

#include "support/Wait.h"

#include <QString>

#include <stdexcept>

namespace tolva::test {

/// A step that the harness could not take. It ends the test as a failure, so a test need not check each step.
struct StepFailed : std::runtime_error {
    explicit StepFailed(const QString& message) : std::runtime_error{message.toStdString()} {}
};

/// Waits until `find` returns an optional that holds a value, and returns the value.
template <typename Find>
auto require(const QString& what, Find find) {
    decltype(find()) found;
    if (!waitUntil([&] { return (found = find()).has_value(); }))
        throw StepFailed{"Gave up waiting for " + what};
    return *found;
}

/// Waits until `condition` holds.
template <typename Condition>
void requireThat(const QString& what, Condition condition) {
    if (!waitUntil(condition))
        throw StepFailed{"Gave up waiting until " + what};
}

} // namespace tolva::test
