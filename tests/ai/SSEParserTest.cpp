#include "ai/SSEParser.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tolva {
namespace {

using Events = std::vector<SSEParser::Event>;

Events parse(const QStringList& lines) {
    SSEParser parser;
    Events events;
    for (const QString& line : lines) {
        if (const auto event = parser.feed(line))
            events.push_back(*event);
    }
    if (const auto event = parser.flush())
        events.push_back(*event);
    return events;
}

const QString deltaName = "event: content_block_delta";
const QString hi = R"(data: {"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":" Hi "}})";

TEST(SSEParser, MapsLinesToEvents) {
    const struct {
        const char* what;
        QStringList lines;
        Events events;
    } cases[] = {
        {"the next name ends an event",
         {deltaName, hi, "event:message_stop", "data:{}"},
         {SSEParser::ContentBlockDelta{" Hi "}, SSEParser::MessageStop{}}},
        {"an empty line ends an event", {deltaName, hi, "", "data: stray"}, {SSEParser::ContentBlockDelta{" Hi "}}},
        {"data lines are joined",
         {"event: error", "data: a ", ": comment", "data: b"},
         {SSEParser::ErrorEvent{"a\nb"}}},
        {"a delta without text",
         {deltaName, R"(data: {"type":"x","delta":{"type":"input_json_delta"}})"},
         {SSEParser::ContentBlockDelta{""}}},
        {"a malformed delta spares the next event",
         {deltaName, "data: {oops", deltaName, hi},
         {SSEParser::MalformedDelta{"{oops"}, SSEParser::ContentBlockDelta{" Hi "}}},
        {"no name or no data",
         {"data: early", "event: ping", "Event: error", "event: ping", "data: 1"},
         {SSEParser::Other{"ping", "1"}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(parse(each.lines), each.events) << each.what;
}

} // namespace
} // namespace tolva
