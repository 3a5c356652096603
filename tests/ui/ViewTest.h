#pragma once

#include "support/Controls.h"
#include "support/Wait.h"
#include "ui/Theme.h"

#include <QWidget>
#include <gmock/gmock.h>

namespace tolva {

using test::waitUntil;

/// Shows views in the kit's look on the test desktop, to be used with real keys and clicks.
class ViewTest : public testing::Test {
protected:
    ViewTest() {
        Theme::shared().apply(false);
        desktop.movePointer({0, 0});
    }

    /// Opens `view` as the focused window, for the rest of the test.
    template <class View>
    View* show(View* view) {
        m_window.reset(view);
        view->setWindowTitle("View under test");
        view->show();
        desktop.activate(desktop.waitForWindow(view->windowTitle()));
        EXPECT_TRUE(waitUntil([view] { return view->isActiveWindow(); }));
        return view;
    }

    test::TestDesktop& desktop = test::TestDesktop::current();
    test::Controls controls{desktop, "ui_tests"};

private:
    std::unique_ptr<QWidget> m_window;
};

} // namespace tolva
