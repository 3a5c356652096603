#pragma once

#include <QByteArray>
#include <QString>

namespace tolva::test {

/// What a fuzzer does with one input; each defines it. It starts with no files and no user defaults.
void fuzz(const QByteArray& input);

/// Ends the program, and so makes the input a finding, unless `holds`.
void check(bool holds, const char* claim);

/// Puts `content` where the code under test will read it.
void plant(const QString& path, const QByteArray& content);

/// Calls `fuzz`, in an application without a display and with an empty home folder.
void runInput(const QByteArray& input);

} // namespace tolva::test
