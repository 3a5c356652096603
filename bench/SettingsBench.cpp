// How long the settings window and its panes keep the user waiting.

#include "app/AppDependencies.h"
#include "bench/support/Report.h"
#include "settings/SettingsView.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace tolva::bench {
namespace {

SettingsView* settingsWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* settings = qobject_cast<SettingsView*>(window))
            return settings;
    }
    return nullptr;
}

TEST(Settings, OpensAndSwitchesPanes) {
    Theme::shared().apply(false);
    AppDependencies deps;

    const auto start = Clock::now();
    deps.settingsOpener.open();
    report("opening the window, first time",
           timeUntil([] { return settingsWindow()->windowHandle()->isExposed(); }, start), 150ms);

    for (const SettingsSection section : allCases<SettingsSection>()) {
        runFor(100ms);
        const Milliseconds time = timeOf([&] {
            settingsWindow()->apply(SettingsRoute::section(section));
            QCoreApplication::sendPostedEvents();
            settingsWindow()->repaint();
        });
        report("showing " + sectionTitle(section), time, 50ms);
    }
}

} // namespace
} // namespace tolva::bench
