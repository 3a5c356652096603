// How long the settings window and its panes keep the user waiting.

#include "app/AppDependencies.h"
#include "bench/support/Report.h"
#include "platform/FocusedElement.h"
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

constexpr int showingsEach = 5;

TEST(Settings, OpensAndSwitchesPanes) {
    Theme::shared().apply(false);
    // While Tolva follows selections it listens for focus changes over AT-SPI, and then Qt tells of every control of
    // its own that is shown or hidden, as it does for a screen reader: about a third of the time a pane takes.
    const FocusedElementMonitor selections;
    AppDependencies deps;

    const auto start = Clock::now();
    deps.settingsOpener.open();
    report("opening the window, first time",
           timeUntil([] { return settingsWindow()->windowHandle()->isExposed(); }, start), 150ms);

    const auto show = [](SettingsSection section) {
        return timeOf([&] {
            settingsWindow()->apply(SettingsRoute::section(section));
            QCoreApplication::sendPostedEvents();
            settingsWindow()->repaint();
        });
    };
    // A pane is built anew each time it is shown. After a day's use the fonts, glyphs and icons that it draws have
    // been loaded, and whatever else the program did before has left its mark on the allocator and the caches: the
    // first showing of each is warm-up, and each figure is the median of several, as one alone is at the mercy of
    // whatever else the machine does at that moment.
    for (const SettingsSection section : allCases<SettingsSection>())
        show(section);
    for (const SettingsSection section : allCases<SettingsSection>()) {
        const Milliseconds time = medianOf(showingsEach, [&] {
            show(SettingsSection::general);
            runFor(20ms);
            return show(section);
        });
        report("showing " + sectionTitle(section), time, 50ms);
    }
}

} // namespace
} // namespace tolva::bench
