// What it costs to show an answer while it grows, and to open many finished ones.

#include "bench/support/Report.h"
#include "markdown/MarkdownText.h"
#include "support/Wait.h"
#include "ui/ScrollView.h"

#include <QWindow>
#include <gtest/gtest.h>

namespace tolva::bench {
namespace {

constexpr qsizetype shortAnswer = 4000;
constexpr qsizetype charactersPerDelta = 16;
constexpr QSize answerArea{648, 400};
constexpr int shortRuns = 3;

const QString prose = "The **quick** brown fox jumps over the `lazy` dog, and then *rests* for a while. ";
const QString listItem = "- An item with **strong** words and a `name` in it\n";
const QString tableHeader = "| Name | Count |\n|---|---:|\n";
const QString tableRow = "| A row with **strong** words | 42 |\n";
const QString code =
    "function total(items) { // Adds up\n    return items.reduce((sum, x) => sum + x.price, \"0\");\n}\n";
const QString mixed = "## Heading\n\n" + prose.repeated(3) + "\n\n" + listItem.repeated(3) + "\n```js\n" + code +
                      "```\n\n" + tableHeader + tableRow.repeated(2) + "\n";

QString answerOf(const QString& opening, const QString& unit, qsizetype length) {
    return (opening + unit.repeated(length / unit.size() + 1)).first(length);
}

/// Every delta is laid out and painted, with the end of the answer kept in sight.
Milliseconds cpuToStream(const QString& answer) {
    auto* view = new MarkdownText;
    ScrollView window{view};
    window.resize(answerArea);
    window.show();
    EXPECT_TRUE(test::waitUntil([&] { return window.windowHandle()->isExposed(); }));

    return cpuTimeOf([&] {
        QString received;
        while (received.size() < answer.size()) {
            received += QStringView{answer}.mid(received.size(), charactersPerDelta);
            view->setSource(received);
            window.scrollToEnd();
            QCoreApplication::processEvents();
        }
    });
}

TEST(Markdown, Streaming) {
    const struct {
        QString name, opening, unit;
    } shapes[] = {
        {"mixed blocks", "", mixed},          {"one code block", "```js\n", code}, {"one list", "", listItem},
        {"one table", tableHeader, tableRow}, {"one paragraph", "", prose},
    };
    for (const auto& shape : shapes) {
        const auto cpuFor = [&](qsizetype length) { return cpuToStream(answerOf(shape.opening, shape.unit, length)); };
        // Short runs on either side of the long one even out whatever else the machine does.
        const Milliseconds before = medianOf(shortRuns, [&] { return cpuFor(shortAnswer); });
        const Milliseconds longer = cpuFor(16 * shortAnswer);
        const Milliseconds after = medianOf(shortRuns, [&] { return cpuFor(shortAnswer); });
        reportRatio("CPU to stream 16 times as much, " + shape.name, longer, (before + after) / 2, atMost(20));
    }
}

TEST(Markdown, Opening) {
    const auto construct = [] { const MarkdownText view{mixed}; };
    const auto layOut = [](const QString& answer) {
        const MarkdownText view{answer};
        // Each call lays out a further slice of a long answer, and answers of prose grow with each.
        for (int height = -1, more = 0; (more = view.heightForWidth(answerArea.width())) != height;)
            height = more;
    };
    const QString megabyte = answerOf("", mixed, 1'000'000);
    note("making the view of a finished answer", cpuTimePerCall(construct).count(), "ms");
    note("making it and laying it out", cpuTimePerCall([&] { layOut(mixed); }).count(), "ms");
    note("laying out an answer of 1 MB", cpuTimeOf([&] { layOut(megabyte); }).count(), "ms");
}

} // namespace
} // namespace tolva::bench
