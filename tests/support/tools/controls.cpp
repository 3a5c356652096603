// Lists and uses controls by name, on a desktop that was started by hand.

#include "support/Controls.h"
#include "support/Require.h"

#include <QCoreApplication>

#include <iostream>

using namespace tolva::test;

namespace {

constexpr auto usage = R"(Usage: scripts/desktop run build/bin/controls [--program NAME] STEP...

  list               print the controls that are showing
  click NAME         also right-click, hover and wait; NAME* matches a prefix
  fill NAME TEXT     type into a text field
  press KEYS         as for xdotool: super+shift+d
  menu               open the tray menu
  tray TITLE         choose an item of the tray menu; "Microphone>System Default" for a submenu

An open menu is only found by the run that opened it: give the steps together.
)";

void perform(QStringList steps) {
    const auto next = [&] { return steps.isEmpty() ? throw StepFailed{usage} : steps.takeFirst(); };
    QString program = "tolva";
    if (steps.value(0) == "--program") {
        next();
        program = next();
    }

    const TestDesktop desktop{qEnvironmentVariable("TOLVA_DESKTOP")};
    Controls controls{desktop, program};
    const QMap<QString, std::function<void()>> actions{
        {"list", [&] { std::cout << controls.outline().toStdString(); }},
        {"click", [&] { controls.click(next()); }},
        {"right-click", [&] { controls.click(next(), {}, Button::right); }},
        {"hover", [&] { controls.hover(next()); }},
        {"wait", [&] { controls.waitFor(next()); }},
        {"fill",
         [&] {
             const QString name = next();
             controls.fill(name, next());
         }},
        {"press", [&] { desktop.press(next()); }},
        {"menu", [&] { controls.openTrayMenu(); }},
        {"tray", [&] { controls.chooseFromTray(next().split('>')); }},
    };
    do
        actions.value(next(), [] { throw StepFailed{usage}; })();
    while (!steps.isEmpty());
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application{argc, argv};
    try {
        if (argc == 1 || !qEnvironmentVariableIsSet("TOLVA_DESKTOP"))
            throw StepFailed{usage};
        perform(QCoreApplication::arguments().mid(1));
    } catch (const StepFailed& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
