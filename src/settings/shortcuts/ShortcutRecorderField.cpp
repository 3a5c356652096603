#include "settings/shortcuts/ShortcutRecorderField.h"

#include "ui/KeyCap.h"
#include "ui/Kit.h"
#include "ui/Popover.h"

namespace tolva {

using namespace DesignTokens;

Button* shortcutRecorderField(const RecordedShortcut& subject, const PromptPersisting& prompts) {
    constexpr int padding = 8;
    Button* field = (new Button)
                        ->padding(padding, 0)
                        ->minWidth(116 + 2 * padding)
                        ->fixedHeight(26)
                        ->cornerRadius(8)
                        ->fill(fieldFill, hoverFill)
                        ->foreground(textTertiary, textSecondary)
                        ->selectedLook(selectionFill)
                        ->border(border)
                        ->animatesHover();

    follow(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, field, [=] {
        const auto stored = KeyboardShortcuts::shared().shortcut(subject.name);
        field->replaceAdded(stored ? static_cast<QWidget*>(shortcutCaps(*stored, 20))
                                   : label("Record Shortcut", Font{12}));
        field->help((stored ? "Edit the shortcut for " : "Record a shortcut for ") + subject.title);
    });

    return field->onClick([field, subject, &prompts] {
        field->selected(true)->border(accent.opacity(0.7));
        auto* recorder = new ShortcutRecorderPopover{subject, prompts};
        QObject::connect(
            recorder, &ShortcutRecorderPopover::finished, field, [field] { field->selected(false)->border(border); },
            Qt::QueuedConnection);
        new Popover{field, recorder};
        recorder->setFocus();
    });
}

} // namespace tolva
