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

/// A `T` that serves many inputs, since making one takes longer than an input. Every so many it is made again, as a
/// stand-in server keeps a record of all that it is asked.
template <class T>
T& reused() {
    constexpr int inputsEach = 1000;
    static int inputs = 0;
    static T* instance = nullptr;
    if (inputs++ % inputsEach == 0) {
        delete instance;
        instance = new T;
    }
    return *instance;
}

/// Calls `fuzz`, in an application without a display and with an empty home folder.
void runInput(const QByteArray& input);

} // namespace tolva::test
