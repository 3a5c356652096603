// What libFuzzer calls.

#include "core/Json.h"
#include "fuzz/support/Fuzzing.h"
#include "fuzz/support/JsonMutation.h"

using namespace tolva;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

/// One in so many mutations of a JSON text changes its bytes, and most likely breaks its syntax.
constexpr int syntaxOdds = 8;
constexpr qsizetype mostGrowth = 64;

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

QString mutatedText(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const qsizetype size = bytes.size();
    bytes.append(mostGrowth, '\0');
    bytes.truncate(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), size, bytes.size()));
    return QString::fromUtf8(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::runInput(bytesOf(data, size));
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    QRandomGenerator random{seed};
    if (const auto json = parseJson(bytesOf(data, size)); json && json->isObject() && random.bounded(syntaxOdds) > 0) {
        const QByteArray text = jsonText(test::mutatedJson(*json, random, mutatedText));
        if (std::cmp_less_equal(text.size(), maxSize))
            return std::ranges::copy(text, data).out - data;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
