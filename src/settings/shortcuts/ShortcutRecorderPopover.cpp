#include "settings/shortcuts/ShortcutRecorderPopover.h"

#include "settings/controls/SettingsControls.h"
#include "ui/KeyCap.h"
#include "ui/Kit.h"
#include "ui/Motion.h"
#include "ui/ViewSwitcher.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int capSize = 30;

Label* hint(const QString& text) {
    return label(text, Font{11.5}, textTertiary);
}

} // namespace

ShortcutRecorderPopover::ShortcutRecorderPopover(RecordedShortcut subject, const PromptPersisting& prompts)
    : m_subject(std::move(subject)), m_prompts(prompts), m_suspension(KeyboardShortcuts::shared().suspend()) {
    Surface* body = vstack(
        12,
        {
            label({}, Font{12.5}, textSecondary)->assign(m_prompt),
            hstack(6)->assign(m_caps),
            hstack(4,
                   {
                       hint("or click keys to edit further"),
                       icon("info.circle", 11, textTertiary)
                           ->help("Click a modifier to add or remove it. The combo is saved as soon as it is valid."),
                   }),
            vstack(0)->fillWidth()->assign(m_noteRow),
        });
    Surface* footer = hstack(8, {
                                    icon(m_subject.icon, 13, textSecondary),
                                    label(m_subject.title, Font{12}.medium(), textPrimary),
                                    spacer(8),
                                    hint("Close"),
                                    keyCap("esc", 20),
                                    hint("or"),
                                    keyCap("↩", 20),
                                });
    setViews({body->alignment(Qt::AlignHCenter | Qt::AlignTop)->padding({16, 16, 16, 12})->fillWidth(), separator(),
              footer->padding(12, 8)});
    fixedWidth(320)->setFocusPolicy(Qt::StrongFocus);

    // The modifier caps stay for the popover's life, so that lighting one up or down can fade.
    for (const Qt::KeyboardModifier modifier : Shortcut::allModifiers) {
        Surface* cap = keyCap(Shortcut::modifierLegend(modifier), capSize, true);
        auto* lit = new AnimatedValue{0, [cap](qreal amount) { lightKeyCap(cap, amount); }};
        lit->deleteWith(cap);
        Button* toggling = button(cap, [this, modifier] { toggle(modifier); });
        toggling->setFocusPolicy(Qt::NoFocus);
        m_modifierCaps.append({modifier, toggling, lit});
    }
    m_keyCap = new ViewSwitcher;

    if (const auto stored = KeyboardShortcuts::shared().shortcut(m_subject.name))
        m_draft = *stored;
    m_note = draftNote();
    refresh();
    connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::desktopGrabsChanged, this, [this] {
        m_note = draftNote();
        refresh();
    });
}

bool ShortcutRecorderPopover::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: event->accept(); return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: handle(*static_cast<QKeyEvent*>(event)); return true;
    case QEvent::Hide:
        m_suspension.reset();
        emit finished();
        break;
    default: break;
    }
    return Surface::event(event);
}

void ShortcutRecorderPopover::handle(const QKeyEvent& event) {
    const auto pressed = Shortcut::fromKeyEvent(event);
    if (!pressed) {
        // The event of a modifier key tells the state before it.
        m_held = QGuiApplication::queryKeyboardModifiers();
        return refresh();
    }
    if (event.type() == QEvent::KeyRelease || event.isAutoRepeat())
        return;

    m_held = {};
    switch (pressed->modifiers ? Qt::Key_unknown : event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: window()->close(); return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_draft = {};
        KeyboardShortcuts::shared().setShortcut(m_subject.name, std::nullopt);
        break;
    default: m_draft = *pressed;
    }
    commit();
}

void ShortcutRecorderPopover::toggle(Qt::KeyboardModifier modifier) {
    m_held = {};
    m_draft.modifiers ^= modifier;
    commit();
}

void ShortcutRecorderPopover::commit() {
    m_note = draftNote();
    if (m_draft.key && !(m_note && m_note->isBlocking))
        KeyboardShortcuts::shared().setShortcut(m_subject.name, m_draft);
    refresh();
}

std::optional<ShortcutNote> ShortcutRecorderPopover::draftNote() const {
    return m_draft.key ? ShortcutConflicts::note(m_draft, m_subject.name, m_prompts) : std::nullopt;
}

void ShortcutRecorderPopover::refresh() {
    const bool hasKey = m_draft.key != 0;
    m_prompt->setText(hasKey ? "Press a new combination, or ⌫ to delete" : "Press a key combination");

    Views caps;
    for (const auto& [modifier, cap, lit] : m_modifierCaps) {
        const bool isLit = (m_held ? m_held : m_draft.modifiers).testFlag(modifier);
        cap->help((isLit ? "Remove " : "Add ") + Shortcut::modifierLegend(modifier));
        if (isVisible())
            lit->animateTo(isLit, hoverAnimation);
        else
            lit->set(isLit);
        caps.append(cap);
    }
    const QString legend = hasKey ? m_draft.keyLegend() : QString{};
    if (std::exchange(m_keyLegend, legend) != legend) {
        m_keyCap->setView(keyCap(hasKey ? legend : "?", capSize, !hasKey)
                              ->help(hasKey ? "Press another key to replace it" : "Press the key you want"),
                          {}, hoverAnimation);
    }
    caps.append(m_keyCap);
    m_caps->setViews(caps);

    m_noteRow->shown(m_note.has_value());
    if (m_note)
        m_noteRow->setViews({m_note->isBlocking ? note("exclamationmark.triangle.fill", warning, m_note->text)
                                                : note("info.circle.fill", textTertiary, m_note->text)});
}

} // namespace tolva
