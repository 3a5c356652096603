#include "platform/Shortcut.h"

#include "platform/x11/Keymap.h"

#include <QKeyEvent>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace tolva {
namespace {

struct ModifierName {
    Qt::KeyboardModifier modifier;
    const char* name;
};

// In the order they are stored.
constexpr ModifierName modifierNames[] = {
    {Qt::ControlModifier, "Ctrl"},
    {Qt::AltModifier, "Alt"},
    {Qt::MetaModifier, "Super"},
    {Qt::ShiftModifier, "Shift"},
};

struct NamedKey {
    xkb_keysym_t symbol;
    Qt::Key qtKey;
    const char* name;
    const char* legend;
};

constexpr NamedKey namedKeys[] = {
    {XKB_KEY_space, Qt::Key_Space, "Space", "Space"},
    {XKB_KEY_Return, Qt::Key_Return, "Return", "Enter"},
    {XKB_KEY_KP_Enter, Qt::Key_Enter, "KP_Enter", "Num Enter"},
    {XKB_KEY_Escape, Qt::Key_Escape, "Escape", "Esc"},
    {XKB_KEY_Tab, Qt::Key_Tab, "Tab", "Tab"},
    {XKB_KEY_BackSpace, Qt::Key_Backspace, "Backspace", "Backspace"},
    {XKB_KEY_Delete, Qt::Key_Delete, "Delete", "Del"},
    {XKB_KEY_Insert, Qt::Key_Insert, "Insert", "Ins"},
    {XKB_KEY_Home, Qt::Key_Home, "Home", "Home"},
    {XKB_KEY_End, Qt::Key_End, "End", "End"},
    {XKB_KEY_Page_Up, Qt::Key_PageUp, "PageUp", "PgUp"},
    {XKB_KEY_Page_Down, Qt::Key_PageDown, "PageDown", "PgDn"},
    {XKB_KEY_Left, Qt::Key_Left, "Left", "←"},
    {XKB_KEY_Up, Qt::Key_Up, "Up", "↑"},
    {XKB_KEY_Right, Qt::Key_Right, "Right", "→"},
    {XKB_KEY_Down, Qt::Key_Down, "Down", "↓"},
    {XKB_KEY_Print, Qt::Key_Print, "Print", "Print"},
    {XKB_KEY_Pause, Qt::Key_Pause, "Pause", "Pause"},
    {XKB_KEY_Menu, Qt::Key_Menu, "Menu", "Menu"},
};

template <typename Predicate>
const NamedKey* findNamedKey(Predicate matches) {
    const auto* found = std::ranges::find_if(namedKeys, matches);
    return found == std::end(namedKeys) ? nullptr : found;
}

const NamedKey* namedKey(xkb_keysym_t symbol) {
    return findNamedKey([&](const NamedKey& key) { return key.symbol == symbol; });
}

bool isKeypadKey(xkb_keysym_t symbol) {
    return symbol >= XKB_KEY_KP_Space && symbol <= XKB_KEY_KP_Equal;
}

bool isModifierKey(xkb_keysym_t symbol) {
    return (symbol >= XKB_KEY_Shift_L && symbol <= XKB_KEY_Hyper_R) ||
           (symbol >= XKB_KEY_ISO_Lock && symbol <= XKB_KEY_ISO_Level5_Lock) || symbol == XKB_KEY_Mode_switch ||
           symbol == XKB_KEY_Num_Lock;
}

/// The character printed on a key, or 0.
char32_t printedCharacter(xkb_keysym_t symbol) {
    const char32_t typed = xkb_keysym_to_utf32(symbol);
    if (!QChar::isPrint(typed))
        return 0;
    // The dotless i would come back from its capital as another key.
    const char32_t capital = QChar::toUpper(typed);
    return QChar::toLower(capital) == typed ? capital : typed;
}

QString keyName(xkb_keysym_t symbol) {
    if (const auto* named = namedKey(symbol))
        return named->name;
    if (const char32_t character = printedCharacter(symbol); character && !isKeypadKey(symbol))
        return QString::fromUcs4(&character, 1);
    std::array<char, 64> name{};
    xkb_keysym_get_name(symbol, name.data(), name.size());
    return name.data();
}

xkb_keysym_t symbolNamed(const QString& name) {
    if (const auto* named =
            findNamedKey([&](const NamedKey& key) { return name.compare(key.name, Qt::CaseInsensitive) == 0; }))
        return named->symbol;
    if (const auto characters = name.toUcs4(); characters.size() == 1)
        return xkb_utf32_to_keysym(QChar::toLower(char32_t{characters.first()}));
    return xkb_keysym_from_name(name.toUtf8().constData(), XKB_KEYSYM_CASE_INSENSITIVE);
}

/// For events that come from no physical key, such as an input method's.
xkb_keysym_t symbolOfQtKey(int qtKey) {
    if (const auto* named = findNamedKey([&](const NamedKey& key) { return key.qtKey == qtKey; }))
        return named->symbol;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return XKB_KEY_F1 + static_cast<xkb_keysym_t>(qtKey - Qt::Key_F1);
    if (qtKey > 0 && qtKey < Qt::Key_Escape)
        return xkb_utf32_to_keysym(QChar::toLower(static_cast<char32_t>(qtKey)));
    return XKB_KEY_NoSymbol;
}

QString stored(Qt::KeyboardModifiers modifiers, const QString& key) {
    QString text;
    for (const auto& [modifier, name] : modifierNames) {
        if (modifiers.testFlag(modifier))
            text += QString(name) + '+';
    }
    return text + key;
}

} // namespace

std::optional<Shortcut> Shortcut::fromString(const QString& text) {
    Shortcut shortcut;
    QString rest = text;
    // Searching from the second character lets "+" itself be the key.
    for (qsizetype plus = rest.indexOf('+', 1); plus > 0; plus = rest.indexOf('+', 1)) {
        const auto* found = std::ranges::find_if(modifierNames, [&](const ModifierName& entry) {
            return rest.left(plus).compare(entry.name, Qt::CaseInsensitive) == 0;
        });
        if (found == std::end(modifierNames))
            return std::nullopt;
        shortcut.modifiers |= found->modifier;
        rest.remove(0, plus + 1);
    }
    shortcut.key = symbolNamed(rest);
    if (shortcut.key == XKB_KEY_NoSymbol || isModifierKey(shortcut.key))
        return std::nullopt;
    return shortcut;
}

std::optional<Shortcut> Shortcut::fromKeyEvent(const QKeyEvent& event) {
    Shortcut shortcut;
    const auto* keymap = event.nativeScanCode() ? x11::Keymap::shared() : nullptr;
    shortcut.key = keymap ? keymap->symbol(event.nativeScanCode()) : symbolOfQtKey(event.key());
    if (shortcut.key == XKB_KEY_NoSymbol || isModifierKey(shortcut.key))
        return std::nullopt;
    for (const auto modifier : allModifiers)
        shortcut.modifiers.setFlag(modifier, event.modifiers().testFlag(modifier));
    return shortcut;
}

QString Shortcut::modifierLegend(Qt::KeyboardModifier modifier) {
    const auto* found = std::ranges::find(modifierNames, modifier, &ModifierName::modifier);
    return found == std::end(modifierNames) ? QString() : found->name;
}

QString Shortcut::toString() const {
    return stored(modifiers, keyName(key));
}

QKeySequence Shortcut::toKeySequence() const {
    auto qtKey = static_cast<Qt::Key>(printedCharacter(key));
    if (const auto* named = namedKey(key))
        qtKey = named->qtKey;
    else if (isFunctionKey())
        qtKey = static_cast<Qt::Key>(Qt::Key_F1 + (key - XKB_KEY_F1));
    return qtKey ? QKeySequence(QKeyCombination(modifiers, qtKey)) : QKeySequence();
}

QString Shortcut::keyLegend() const {
    if (const auto* named = namedKey(key))
        return named->legend;
    return keyName(key).replace("KP_", "Num ").remove("XF86");
}

QStringList Shortcut::legends() const {
    QStringList caps;
    for (const auto modifier : allModifiers) {
        if (modifiers.testFlag(modifier))
            caps << modifierLegend(modifier);
    }
    return caps << keyLegend();
}

QString Shortcut::displayText() const {
    return legends().join(u'+');
}

bool Shortcut::isFunctionKey() const {
    return key >= XKB_KEY_F1 && key <= XKB_KEY_F35;
}

} // namespace tolva
