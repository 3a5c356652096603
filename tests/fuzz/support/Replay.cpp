// The main of a fuzzer in a build without libFuzzer: runs the inputs in one folder.

#include "core/Files.h"
#include "fuzz/support/Fuzzing.h"

#include <QDir>

#include <iostream>

int main(int argc, char** argv) {
    const QFileInfoList inputs = argc == 2 ? QDir{argv[1]}.entryInfoList(QDir::Files) : QFileInfoList{};
    if (inputs.isEmpty()) {
        std::cerr << "usage: " << argv[0] << " <folder of inputs>\n";
        return 2;
    }
    for (const QFileInfo& input : inputs) {
        std::cerr << input.fileName().toStdString() << '\n';
        tolva::test::runInput(*tolva::Files::read(input.filePath()));
    }
}
