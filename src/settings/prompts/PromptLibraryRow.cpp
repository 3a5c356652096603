#include "settings/prompts/PromptLibraryRow.h"

#include "core/Text.h"
#include "prompts/PromptHotkeyManager.h"
#include "prompts/PromptStore.h"
#include "settings/controls/SettingsControls.h"
#include "settings/prompts/PromptControls.h"
#include "settings/prompts/PromptOutputText.h"
#include "settings/prompts/PromptText.h"
#include "ui/Kit.h"
#include "ui/Menu.h"

#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int columnSpacing = 12;
constexpr int aliasWidth = 116;
constexpr int hotkeyWidth = 132;
constexpr int menuWidth = 28;
constexpr qsizetype aliasLengthInTooltip = 60;

/// Ends once: with its text on Return or when the focus moves on, and without it on Escape.
class InlineAliasField : public TextField {
public:
    using Finish = std::function<void(const std::optional<QString>& text)>;

    InlineAliasField(const QString& alias, Finish onFinish) : TextField("alias"), m_onFinish(std::move(onFinish)) {
        plain()->textFont(Font{12}.monospaced())->onSubmit([this] { finish(text()); });
        setText(alias);
        selectAll();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            finish(std::nullopt);
        else
            TextField::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        TextField::focusOutEvent(event);
        // Its own context menu, or another window, only borrows the keyboard.
        if (window()->focusWidget() != this)
            finish(text());
    }

private:
    void finish(const std::optional<QString>& text) {
        if (const Finish onFinish = std::exchange(m_onFinish, {}))
            onFinish(text);
    }

    Finish m_onFinish;
};

Surface* promptMiniChip(const QString& text, const QString& symbol) {
    return hstack(3, {icon(symbol, 8), label(text, Font{9.5}.semibold())})
        ->padding(5, 2)
        ->fill(selectionFill, capsuleRadius)
        ->foreground(textSecondary);
}

} // namespace

PromptLibraryRow::PromptLibraryRow(PromptLibrary library, const AIAction& action, Action onOpen)
    : Surface(Axis::horizontal, columnSpacing), m_library(library), m_action(action), m_onOpen(std::move(onOpen)),
      m_hover(0, [this](qreal amount) { showHover(amount); }) {
    const auto openMenu = [this] {
        auto* menu = new Menu{this};
        fillMenu(*menu);
        menu->openAt(m_menuButton->mapToGlobal(m_menuButton->rect().bottomLeft()));
    };
    setViews({
        button(hstack(12)->fillWidth()->assign(m_nameCell), m_onOpen)
            ->add(icon("chevron.right", 10)->assign(m_chevron))
            ->spacing(8)
            ->assign(m_open),
        hstack(0)->fixedWidth(aliasWidth)->assign(m_aliasCell),
        promptHotkeyField(action, library.store())->minWidth(hotkeyWidth)->assign(m_hotkeyField),
        hstack(0, {iconButton("ellipsis", 13, {}, openMenu)->frame(24, 24)->assign(m_menuButton)})
            ->alignment(Qt::AlignRight)
            ->fixedWidth(menuWidth),
    });
    m_open->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    padding(overhang, 8)->minHeight(52)->fillWidth()->cornerRadius(8);
    onHover([this](bool isHovering) { m_hover.animateTo(isHovering, hoverAnimation); });
    showName();
    showAlias();
    showHover(0);
}

void PromptLibraryRow::setAction(const AIAction& action) {
    if (action == m_action)
        return;
    const AIAction old = std::exchange(m_action, action);
    showName();
    if (old.alias != action.alias && !m_isEditingAlias)
        showAlias();
    if (old.name != action.name || old.icon != action.icon) {
        // The recorder names the prompt, and takes the place of the one that named it before.
        Button* field = promptHotkeyField(action, m_library.store())->minWidth(hotkeyWidth);
        insert(int(views().indexOf(m_hotkeyField)), field);
        remove(std::exchange(m_hotkeyField, field));
    }
}

void PromptLibraryRow::setMovable(bool canMoveUp, bool canMoveDown) {
    m_canMoveUp = canMoveUp;
    m_canMoveDown = canMoveDown;
}

void PromptLibraryRow::showName() {
    const bool isHidden = m_action.isHidden;
    const PromptOutputText output = outputText(m_action.output);
    const QString detail =
        (m_action.modelOverride ? "Custom model · " : "") + instructionPreview(m_action.systemPrompt);
    QWidget* title = label(m_action.name, settingsBodyFont, isHidden ? textSecondary : textPrimary);
    const Views chips{
        isHidden ? promptMiniChip("Hidden", "eye.slash") : nullptr,
        m_action.output != PromptOutput::review ? promptMiniChip(output.title, output.icon) : nullptr,
    };
    if (chips.count(nullptr) < chips.size())
        title = hstack(6, Views{title} + chips);
    m_nameCell->setViews({
        sidebarIconSquare(m_action.icon)->opacity(isHidden ? 0.55 : 1),
        vstack(3, {title, label(detail, settingsCaptionFont, textTertiary)->shown(!detail.isEmpty())}),
    });
    m_nameCell->passive();
    m_open->help("Edit “" + shortName(m_action) + "”");
    m_menuButton->named("More for “" + shortName(m_action) + "”");
}

void PromptLibraryRow::showAlias() {
    const Action edit = [this] { beginAliasEdit(); };
    if (!m_action.alias) {
        m_aliasCell->setViews(
            {button("Add Alias", edit)->textFont(Font{12})->help("A short handle you can type after / in Quick Chat")});
        return;
    }
    const QString command = '/' + Text::shortened(*m_action.alias, aliasLengthInTooltip);
    m_aliasCell->setViews(
        {button(new DSValueChip{command, true}, edit)->help("Type " + command + " in Quick Chat to run this prompt")});
}

void PromptLibraryRow::showHover(qreal amount) {
    const Color muted = Color::mix(textTertiary, textSecondary, amount);
    fill(hoverFill.opacity(amount));
    m_chevron->color(textTertiary.opacity(amount));
    m_aliasCell->foreground(muted);
    m_menuButton->foreground(muted);
}

void PromptLibraryRow::beginAliasEdit() {
    auto* field = new InlineAliasField{m_action.alias.value_or(""), [this](const std::optional<QString>& text) {
                                           if (text)
                                               m_library.commitAlias(*text, m_action.id);
                                           // Or the focus would jump to the next control, and the list scroll there.
                                           if (m_aliasCell->isAncestorOf(window()->focusWidget()))
                                               setFocus(Qt::MouseFocusReason);
                                           m_isEditingAlias = false;
                                           showAlias();
                                       }};
    m_isEditingAlias = true;
    m_aliasCell->setViews({box(field)->padding(8, 0)->fixedHeight(26)->fill(fieldFill, 6)->border(textTertiary)});
    field->setFocus();
}

void PromptLibraryRow::fillMenu(Menu& menu) {
    const PromptLibrary library = m_library;
    const QUuid id = m_action.id;
    const ShortcutName hotkey = PromptHotkeyManager::hotkeyName(id);

    menu.addItem("Edit…", m_onOpen);
    menu.addItem("Duplicate", [=] { library.duplicatePrompt(id); });
    menu.addSeparator();
    menu.addItem(m_action.isHidden ? "Show in Tolva Actions" : "Hide from Tolva Actions",
                 [=] { library.toggleHidden(id); });
    if (KeyboardShortcuts::shared().shortcut(hotkey))
        menu.addItem("Remove Hotkey", [=] { KeyboardShortcuts::shared().reset(hotkey); });
    if (m_action.alias)
        menu.addItem("Remove Alias", [=] { library.commitAlias({}, id); });
    menu.addSeparator();
    menu.addItem("Move Up", [=] { library.movePrompt(id, -1); })->setEnabled(m_canMoveUp);
    menu.addItem("Move Down", [=] { library.movePrompt(id, 1); })->setEnabled(m_canMoveDown);
    menu.addSeparator();
    menu.addItem("Delete…", [=, this] { confirmPromptDeletion(this, m_action, [=] { library.deletePrompt(id); }); });
}

Surface* promptColumnHeader() {
    return hstack(columnSpacing, {smallHeading("Prompt")->fillWidth(), smallHeading("Alias")->fixedWidth(aliasWidth),
                                  smallHeading("Hotkey")->fixedWidth(hotkeyWidth), gap(menuWidth)})
        ->padding({PromptLibraryRow::overhang, 12, PromptLibraryRow::overhang, 8});
}

} // namespace tolva
