#include "platform/Shortcut.h"

#include <QKeyEvent>
#include <gmock/gmock.h>

namespace tolva {
namespace {

TEST(Shortcut, HasAStoredAShownAndAToolkitForm) {
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
        const char* sequence;
    } cases[] = {
        {"shift+super+d", "Super+Shift+D", "Shift+Super+D", "Meta+Shift+D"},
        {"Super+Alt+Shift+Ctrl+x", "Ctrl+Alt+Super+Shift+X", "Ctrl+Alt+Shift+Super+X", "Meta+Ctrl+Alt+Shift+X"},
        {"Ctrl+Alt+Space", "Ctrl+Alt+Space", "Ctrl+Alt+Space", "Ctrl+Alt+Space"},
        {"Ctrl++", "Ctrl++", "Ctrl++", "Ctrl++"},
        {"F13", "F13", "F13", "F13"},
        {"Alt+Left", "Alt+Left", "Alt+←", "Alt+Left"},
        {"Ctrl+ö", "Ctrl+Ö", "Ctrl+Ö", "Ctrl+Ö"},
        {"Ctrl+KP_1", "Ctrl+KP_1", "Ctrl+Num 1", "Ctrl+1"},
        {"Ctrl+XF86Calculator", "Ctrl+XF86Calculator", "Ctrl+Calculator", ""},
    };
    for (const auto& [typed, stored, shown, sequence] : cases) {
        const auto shortcut = Shortcut::fromString(typed);
        ASSERT_TRUE(shortcut) << typed;
        EXPECT_EQ(shortcut->toString(), stored);
        EXPECT_EQ(Shortcut::fromString(stored), shortcut);
        EXPECT_EQ(shortcut->displayText(), shown);
        EXPECT_EQ(shortcut->toKeySequence().toString(), sequence);
    }
}

TEST(Shortcut, RefusesTextWithoutAKey) {
    for (const char* text : {"", "Ctrl+", "Ctrl+Shift", "Ctrl+Shift_L", "Command+D", "Ctrl+Nonsense"})
        EXPECT_FALSE(Shortcut::fromString(text)) << text;
}

TEST(Shortcut, TakesTheUnshiftedKeyFromAKeyPress) {
    constexpr quint32 keyTwo = 11;
    constexpr quint32 leftShift = 50;
    const auto modifiers = Qt::ShiftModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;
    EXPECT_EQ(Shortcut::fromKeyEvent({QEvent::KeyPress, Qt::Key_At, modifiers, keyTwo, '@', 0}),
              Shortcut::fromString("Super+Shift+2"));
    EXPECT_FALSE(Shortcut::fromKeyEvent({QEvent::KeyPress, Qt::Key_Shift, modifiers, leftShift, 0, 0}));
    EXPECT_EQ(Shortcut::fromKeyEvent({QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier}), Shortcut::fromString("F5"));
}

} // namespace
} // namespace tolva
