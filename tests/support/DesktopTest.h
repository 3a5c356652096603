#pragma once

#include "support/Editor.h"
#include "support/Require.h"
#include "support/RunningTolva.h"

#include <gtest/gtest.h>

#include <list>

namespace tolva::test {

/// The fixture for tests of the built application. Each test has a fresh desktop and HOME:
///
///     Editor editor{desktop(), EditorKind::mousepad, "helo"};
///     auto& tolva = launch({.defaults = {{"overlayTheme", "dark"}}});
///     tolva.chooseFromTray("Settings…");
///     tolva.click("General");
class DesktopTest : public testing::Test {
protected:
    /// For a desktop other than the usual one; comes before anything else.
    TestDesktop& startDesktop(const DesktopOptions& options) { return m_desktop.emplace(options); }
    TestDesktop& desktop() { return m_desktop ? *m_desktop : startDesktop({}); }

    /// Starts Tolva, which then runs until the end of the test.
    RunningTolva& launch(const Launch& launch = {}) { return m_launched.emplace_back(desktop(), launch); }

    /// Keeps a screenshot of a failed test, and quits Tolva while a derived fixture's servers still answer.
    void TearDown() override;

private:
    std::optional<TestDesktop> m_desktop;
    std::list<RunningTolva> m_launched;
};

} // namespace tolva::test
