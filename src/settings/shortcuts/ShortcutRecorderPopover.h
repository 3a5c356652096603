#pragma once

#include "platform/KeyboardShortcuts.h"
#include "settings/shortcuts/ShortcutConflicts.h"
#include "ui/Surface.h"

#include <memory>
#include <optional>

namespace tolva {

class AnimatedValue;
class Button;
class Label;
class ViewSwitcher;

/// The shortcut that a recorder records, and how to name it.
struct RecordedShortcut {
    ShortcutName name;
    QString title;
    QString icon;
};

/// The inside of the recorder's popover. It takes every key, and saves each valid combination at once. While it shows,
/// no global shortcut is grabbed, so that pressing one records it.
class ShortcutRecorderPopover : public Surface {
    Q_OBJECT

public:
    ShortcutRecorderPopover(RecordedShortcut subject, const PromptPersisting& prompts);

signals:
    void finished();

protected:
    bool event(QEvent* event) override;

private:
    void handle(const QKeyEvent& event);
    void toggle(Qt::KeyboardModifier modifier);
    void commit();
    std::optional<ShortcutNote> draftNote() const;
    void refresh();

    struct ModifierCap {
        Qt::KeyboardModifier modifier;
        Button* button;
        /// From muted (0) to lit (1).
        AnimatedValue* lit;
    };

    RecordedShortcut m_subject;
    const PromptPersisting& m_prompts;
    /// Its key is 0 until one is pressed.
    Shortcut m_draft;
    Qt::KeyboardModifiers m_held;
    std::optional<ShortcutNote> m_note;
    std::unique_ptr<QObject> m_suspension;
    Label* m_prompt = nullptr;
    Surface* m_caps = nullptr;
    QList<ModifierCap> m_modifierCaps;
    /// Cross-fades from one key to the next.
    ViewSwitcher* m_keyCap = nullptr;
    /// What the key cap shows; empty for no key, and nothing before the first refresh.
    std::optional<QString> m_keyLegend;
    Surface* m_noteRow = nullptr;
};

} // namespace tolva
