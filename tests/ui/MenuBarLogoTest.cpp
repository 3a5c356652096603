#include "ui/MenuBarLogo.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(MenuBarLogo, ReadsPathDataUpToItsFirstFault) {
    const std::pair<QStringView, QPointF> cases[] = {
        {u"M10,20 L 30 -40", {15, -20}},
        {u"M 2 2 C 0 0 1 1 8 6", {4, 3}},
        {u"M 10 20 30 40", {5, 10}},
        {u"M 2 2 L 1.2.3 4", {1, 1}},
        {u"M 2 2 C 1 1 1 1 9", {1, 1}},
        {u"m 10 20", {}},
        {u"M 1e3 5", {}},
        {u"M - 5", {}},
    };
    for (const auto& [data, end] : cases)
        EXPECT_EQ(MenuBarLogo::parse(data, 500).currentPosition(), end) << qPrintable(data.toString());
}

} // namespace
} // namespace tolva::test
