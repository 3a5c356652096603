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
/// The long answer is streamed in this many parts.
constexpr int parts = 8;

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

/// An answer that arrives a delta at a time. Every delta is laid out and painted, with the end of the answer kept in
/// sight.
class Stream {
public:
    explicit Stream(const QString& answer) : m_answer(answer), m_view(new MarkdownText), m_window(m_view) {
        m_window.resize(answerArea);
        m_window.show();
        EXPECT_TRUE(test::waitUntil([&] { return m_window.windowHandle()->isExposed(); }));
    }

    bool isAtEnd() const { return m_received.size() >= m_answer.size(); }

    /// The processor time that the next `characters` of the answer take.
    Milliseconds cpuToReceive(qsizetype characters) {
        const qsizetype end = std::min(m_received.size() + characters, m_answer.size());
        return cpuTimeOf([&] {
            while (m_received.size() < end) {
                m_received += QStringView{m_answer}.mid(m_received.size(), charactersPerDelta);
                m_view->setSource(m_received);
                m_window.scrollToEnd();
                QCoreApplication::processEvents();
            }
        });
    }

private:
    QString m_answer;
    QString m_received;
    MarkdownText* m_view;
    ScrollView m_window;
};

TEST(Markdown, Streaming) {
    const struct {
        QString name, opening, unit;
    } shapes[] = {
        {"mixed blocks", "", mixed},          {"one code block", "```js\n", code}, {"one list", "", listItem},
        {"one table", tableHeader, tableRow}, {"one paragraph", "", prose},
    };
    note("the base of each: median of short runs before and between its parts", parts + 1, "runs");
    for (const auto& shape : shapes) {
        const auto answerFor = [&](qsizetype length) { return answerOf(shape.opening, shape.unit, length); };
        const auto cpuForShort = [&] { return Stream{answerFor(shortAnswer)}.cpuToReceive(shortAnswer); };
        // The long one is streamed in parts with short runs in between, so that all of them share whatever else the
        // machine does meanwhile, which changes from second to second.
        Stream longer{answerFor(16 * shortAnswer)};
        std::vector<Milliseconds> shortRuns{cpuForShort()};
        Milliseconds longRun{};
        while (!longer.isAtEnd()) {
            longRun += longer.cpuToReceive(16 * shortAnswer / parts);
            shortRuns.push_back(cpuForShort());
        }
        reportRatio("CPU to stream 16 times as much, " + shape.name, longRun, median(shortRuns), atMost(20));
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
