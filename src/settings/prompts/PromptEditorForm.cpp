#include "settings/prompts/PromptEditorForm.h"

#include "ai/AnthropicConfig.h"
#include "prompts/PromptHotkeyManager.h"
#include "settings/controls/SettingsControls.h"
#include "settings/prompts/IconPicker.h"
#include "settings/prompts/PromptControls.h"
#include "settings/prompts/PromptDraft.h"
#include "settings/prompts/PromptOutputText.h"
#include "settings/prompts/SettingsDropdown.h"
#include "ui/IconTile.h"
#include "ui/Kit.h"
#include "ui/Popover.h"
#include "ui/TextArea.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int controlWidth = 232;
constexpr int textPadding = 8;
/// A longer text scrolls inside its field, which thus always fits the page.
constexpr int tallestText = 400;

QList<DropdownOption<std::optional<QString>>> modelOptions() {
    QList<DropdownOption<std::optional<QString>>> options{
        {std::nullopt, {.label = "Default (global)", .helper = "Follows the model set in Models."}}};
    for (const QString id : knownModelIDs)
        options.append({id, {id}});
    return options;
}

QList<DropdownOption<PromptOutput>> outputOptions() {
    QList<DropdownOption<PromptOutput>> options;
    for (const PromptOutput output : {PromptOutput::review, PromptOutput::replace, PromptOutput::copy}) {
        const auto [title, symbol, explanation] = outputText(output);
        options.append({output, {title, symbol, explanation}});
    }
    return options;
}

Button* iconChooser(const Binding<QString>& symbol) {
    constexpr int tileSize = 46;
    constexpr int badgeOverhang = 3;
    auto* tile = new IconTile{{}, tileSize};
    symbol.observe(tile, [tile](const QString& name) { tile->symbol(name); });
    Surface* badge =
        box(icon("pencil", 8, textPrimary))->frame(15, 15)->fill(cardBackground, capsuleRadius)->border(border);
    Surface* face = zstack({tile->aligned(Qt::AlignLeft), badge->aligned(Qt::AlignRight | Qt::AlignBottom)})
                        ->frame(tileSize + badgeOverhang, tileSize + 2 * badgeOverhang);

    Button* chooser = button(face, {})->cornerRadius(12)->help("Change the icon");
    return chooser->onClick([chooser, symbol] {
        auto* picker = new IconPicker{symbol};
        new Popover{chooser, picker};
        picker->setFocus();
    });
}

Surface* fieldBlock(const QString& title, const QString& hint, QWidget* content) {
    return vstack(6, {smallHeading(title), content, helperText(hint)})->fillWidth();
}

TextArea* promptTextEditor(const Binding<QString>& text, const QString& placeholder, int minHeight) {
    return textArea(placeholder)
        ->textFont(Font{12.5}.monospaced())
        ->padding(13, textPadding)
        ->minHeight(minHeight + 2 * textPadding)
        ->maxHeight(tallestText)
        ->bound(text);
}

Button* tokenChip(const QString& text, Action onInsert) {
    return button(text, std::move(onInsert))
        ->symbol("plus", 9)
        ->textFont(Font{11}.monospaced())
        ->spacing(4)
        ->padding(8, 3)
        ->cornerRadius(capsuleRadius)
        ->fill(selectionFill)
        ->border(border)
        ->foreground(textPrimary)
        ->help("Insert the selection token");
}

Surface* aliasField(PromptDraft& draft) {
    TextField* field = textField("alias")->plain()->textFont(Font{13}.monospaced())->bound(draft.aliasField());
    return hstack(4, {label("/", Font{13}.semibold().monospaced(), textTertiary), field})
        ->padding(12, 0)
        ->frame(controlWidth, 30)
        ->fill(fieldFill, 8)
        ->border(border);
}

Surface* hotkeyArea(PromptDraft& draft, const PromptPersisting& prompts) {
    KeyboardShortcuts& shortcuts = KeyboardShortcuts::shared();
    const ShortcutName name = PromptHotkeyManager::hotkeyName(draft.original().id);
    const Binding<bool> hasHotkey{[&shortcuts, name] { return shortcuts.shortcut(name).has_value(); }, &shortcuts,
                                  &KeyboardShortcuts::shortcutChanged};
    Button* clear =
        iconButton("arrow.counterclockwise", 11, "Clear the hotkey", [&shortcuts, name] { shortcuts.reset(name); })
            ->frame(28, 26)
            ->cornerRadius(8)
            ->fill(fieldFill)
            ->border(border)
            ->foreground(textSecondary)
            ->shownWhen(hasHotkey);

    // The recorder names the prompt as it is stored.
    Surface* recorder = box(promptHotkeyField(draft.original(), prompts));
    QObject::connect(&draft, &PromptDraft::changed, recorder, [&, recorder, named = draft.original()]() mutable {
        if (named.name == draft.original().name && named.icon == draft.original().icon)
            return;
        named = draft.original();
        recorder->setViews({promptHotkeyField(named, prompts)});
    });
    return hstack(8, {recorder, clear})->alignment(Qt::AlignRight)->fixedWidth(controlWidth);
}

} // namespace

QWidget* promptHeader(PromptDraft& draft) {
    TextField* name = textField("Prompt name")->plain()->textFont(Font{22}.semibold());
    name->bound(draft.field(&AIAction::name))->setCursorPosition(0);
    Label* summary = label({}, settingsCaptionFont, textTertiary);
    const Action summarize = [&draft, summary] { summary->setText(draft.summaryLine()); };
    follow(&draft, &PromptDraft::changed, summary, summarize);
    QObject::connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, summary, summarize);
    return hstack(13, {iconChooser(draft.field(&AIAction::icon)), vstack(2, {name, box(summary)->padding(2, 0)})})
        ->padding({4, 0, 0, 0});
}

QWidget* promptTextsCard(PromptDraft& draft) {
    TextArea* instruction =
        promptTextEditor(draft.field(&AIAction::systemPrompt),
                         "You rewrite the user's text so it reads clearly. Output only the result.", 200);
    TextArea* message = promptTextEditor(draft.field(&AIAction::userMessageTemplate), selectedTextPlaceholder, 96);
    const Binding<bool> lacksToken{
        [&draft] { return !draft.value().userMessageTemplate.contains(selectedTextPlaceholder); }, &draft,
        &PromptDraft::changed};
    Surface* tokenRow =
        hstack(12, {
                       tokenChip(selectedTextPlaceholder, [&draft] { draft.insertSelectionToken(); }),
                       hstack(5, {icon("exclamationmark.triangle.fill", 9, warning),
                                  label("Without the token your selection is never sent.", Font{11.5}, textSecondary)})
                           ->shownWhen(lacksToken),
                   });
    Surface* blocks = vstack(
        16, {
                fieldBlock("System Instruction", "How the model should behave. This is the prompt's real content.",
                           instruction->named("System Instruction")),
                separator(),
                fieldBlock("User Message", "Sent alongside it. {selected_text} becomes your selection at call time.",
                           vstack(8, {message->named("User Message"), tokenRow})),
            });
    return SettingsCard{"Prompt", "What Tolva sends to the model when this runs.", {blocks->padding(0, 12)}};
}

QWidget* howItRunsCard(PromptDraft& draft, const PromptPersisting& prompts) {
    const Binding<PromptOutput> output = draft.field(&AIAction::output);
    SettingsFormRow* outputRow =
        Row{"Output", settingsDropdown(output, outputOptions(), controlWidth)->named("Output")};
    output.observe(outputRow, [outputRow](PromptOutput value) { outputRow->setHelper(outputExplanation(value)); });

    return SettingsCard{
        "How it runs",
        "Where this prompt shows up, and what happens to the result.",
        {
            Row{"Model", "Overrides the model set in Models, for this prompt only.",
                settingsDropdown(draft.field(&AIAction::modelOverride), modelOptions(), controlWidth)->named("Model")},
            outputRow,
            Row{"Alias", "A short handle you can type after / in Quick Chat.", aliasField(draft)},
            Row{"Hotkey", "Runs this prompt on the current selection from any app.", hotkeyArea(draft, prompts)},
            Row{"Show in Tolva Actions", "The toolbar that pops up over a selection.", toggle(draft.isShown())},
        }};
}

} // namespace tolva
