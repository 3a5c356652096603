#include "settings/shortcuts/ShortcutsTab.h"

#include "core/PreferencesManager.h"
#include "prompts/PromptHotkeyManager.h"
#include "settings/controls/SettingsControls.h"
#include "settings/prompts/PromptOutputText.h"
#include "settings/shortcuts/ShortcutEntry.h"
#include "settings/shortcuts/ShortcutRecorderField.h"
#include "ui/KeyCap.h"
#include "ui/Kit.h"
#include "ui/Motion.h"

namespace tolva {
namespace {

using namespace DesignTokens;

struct GroupText {
    const char* title;
    const char* subtitle;
};

/// In the order of `ShortcutGroup`.
constexpr GroupText groupTexts[] = {
    {"Assistant", "Ask, dictate, and run a prompt on whatever you have selected."},
    {"Capture", "Grab the screen and get a shareable link back."},
};

Surface* listRow(const QString& symbol, const QString& title, const QString& subtitle, QWidget* warningLine,
                 const Views& controls) {
    Surface* texts = vstack(3, {label(title, settingsBodyFont, textPrimary), helperText(subtitle), warningLine});
    texts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return hstack(12, Views{sidebarIconSquare(symbol), texts} + controls)->padding(0, 12)->minHeight(56)->fillWidth();
}

/// A row whose settings link brightens while the pointer is anywhere on the row, not only on the link.
Surface* listRow(const QString& symbol, const QString& title, const QString& subtitle, QWidget* warningLine,
                 Button* link, QWidget* control) {
    Surface* row = listRow(symbol, title, subtitle, warningLine, {link, control});
    if (!link)
        return row;
    link->foreground(textTertiary);
    auto* hover = new AnimatedValue{
        0, [link](qreal amount) { link->foreground(Color::mix(textTertiary, textSecondary, amount)); }};
    hover->deleteWith(row);
    return row->onHover([hover](bool isHovering) { hover->animateTo(isHovering, hoverAnimation); });
}

Button* settingsLink(const QString& tooltip, Action action) {
    return iconButton("slider.horizontal.3", 12, tooltip, std::move(action))->frame(24, 24);
}

Surface* warningLine(const ShortcutName& name) {
    Surface* line = vstack(0);
    // Told often while what the desktop holds is being learnt, and mostly without a difference.
    const auto refresh = [line, name, shown = std::make_shared<std::optional<std::optional<QString>>>()] {
        const auto text = ShortcutConflicts::rowWarning(name);
        if (std::exchange(*shown, text) == text)
            return;
        line->setViews({text ? note("exclamationmark.triangle.fill", warning, *text) : nullptr})->shown(bool{text});
    };
    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    QObject::connect(&shortcuts, &KeyboardShortcuts::shortcutChanged, line, refresh);
    QObject::connect(&shortcuts, &KeyboardShortcuts::desktopGrabsChanged, line, refresh);
    PreferencesManager::quickActionsTrigger.observe(line, [refresh](QuickActionsTrigger) { refresh(); });
    return line;
}

void resetToDefaults() {
    for (const ShortcutEntry& entry : ShortcutEntry::all())
        KeyboardShortcuts::shared().reset(entry.name);
}

} // namespace

ShortcutsTab::ShortcutsTab(const PromptPersisting& prompts, Navigate navigate)
    : m_prompts(prompts), m_navigate(std::move(navigate)) {
    auto* search = new SearchField{"Search shortcuts…", [this](const QString& query) {
                                       m_query = query;
                                       refresh();
                                   }};
    Views content{search->fixedHeight(34)};

    QList<Surface*> groupRows;
    for (const auto& [title, subtitle] : groupTexts) {
        const SettingsCard card{title, subtitle, {}};
        groupRows.append(card.rows());
        content.append(m_groupCards.emplace_back(card));
    }
    for (const ShortcutEntry& entry : ShortcutEntry::all())
        groupRows[int(entry.group)]->add(m_entryRows.emplace_back(shortcutRow(entry)));

    const SettingsCard promptsCard{"Prompts", "Prompts that run on your selection from their own key combo.", {}};
    m_promptRows = promptsCard.rows();
    content << promptsCard->assign(m_promptsCard) << helperText({})->assign(m_noMatch)
            << hstack(0, {spacer(), pillButton("Reset to defaults", resetToDefaults)->fixedWidth(160)});
    add(new SettingsForm{"Shortcuts", content});

    connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, this, &ShortcutsTab::refresh);
    follow(&prompts, &PromptPersisting::actionsChanged, this, [this] { refresh(); });
}

bool ShortcutsTab::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        KeyboardShortcuts::shared().learnDesktopGrabsAgain();
    return Surface::event(event);
}

Surface* ShortcutsTab::shortcutRow(const ShortcutEntry& entry) {
    const auto openFeature = [this, section = entry.section] { m_navigate(*section); };
    return listRow(entry.icon, entry.title, entry.subtitle, warningLine(entry.name),
                   entry.section ? settingsLink("Open " + entry.title + " settings", openFeature) : nullptr,
                   shortcutRecorderField({entry.name, entry.title, entry.icon}, m_prompts));
}

Surface* ShortcutsTab::promptRow(const AIAction& prompt) {
    return listRow(prompt.icon, prompt.name, outputExplanation(prompt.output), nullptr,
                   settingsLink("Edit “" + prompt.name + "” in the Prompts pane",
                                [this] { m_navigate(SettingsSection::prompts); }),
                   shortcutChip(PromptHotkeyManager::hotkeyName(prompt.id)));
}

void ShortcutsTab::refresh() {
    const QString query = m_query.trimmed();
    const auto matches = [&](const QString& text) { return text.contains(query, Qt::CaseInsensitive); };

    QSet<int> groupsWithRows;
    for (qsizetype i = 0; const ShortcutEntry& entry : ShortcutEntry::all()) {
        const bool isListed = matches(entry.title) || matches(entry.subtitle);
        m_entryRows[i++]->shown(isListed);
        if (isListed)
            groupsWithRows.insert(int(entry.group));
    }
    for (int group = 0; group < m_groupCards.size(); ++group)
        m_groupCards[group]->shown(groupsWithRows.contains(group));

    Views promptRows;
    for (const AIAction& prompt : PromptHotkeyManager::actionsWithHotkeys(m_prompts.actions())) {
        if (matches(prompt.name))
            promptRows.append(promptRow(prompt));
    }
    if (promptRows.isEmpty() && query.isEmpty()) {
        Button* open = pillButton("Open Prompts", [this] { m_navigate(SettingsSection::prompts); })->fixedWidth(130);
        promptRows.append(listRow("wand.and.stars", "No prompt has a hotkey yet",
                                  "Record one next to any prompt in the Prompts pane and it shows up here.", nullptr,
                                  {open}));
    }
    m_promptRows->setViews(promptRows);
    m_promptsCard->shown(!promptRows.isEmpty());
    m_noMatch->shown(groupsWithRows.isEmpty() && promptRows.isEmpty())
        ->setText("No shortcut matches “" + m_query + "”.");
}

} // namespace tolva
