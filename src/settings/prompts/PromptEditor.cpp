#include "settings/prompts/PromptEditor.h"

#include "prompts/PromptStore.h"
#include "settings/controls/SettingsControls.h"
#include "settings/prompts/PromptControls.h"
#include "settings/prompts/PromptEditorForm.h"
#include "settings/prompts/PromptText.h"
#include "ui/Alert.h"
#include "ui/Keys.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr auto savedBadgeTime = 1500ms;
constexpr Curve savedFadeIn = Curve::easeOut(150ms);
constexpr Curve savedFadeOut = Curve::easeOut(200ms);

Surface* statusBadge(int spacing, QWidget* mark, const QString& text) {
    return hstack(spacing, {mark, label(text, Font{11.5}, textSecondary)});
}

} // namespace

PromptEditor::PromptEditor(PromptLibrary library, const AIAction& original)
    : m_library(library), m_draft(original), m_savedOpacity(0, [this](qreal) { refresh(); }),
      m_hideSaved(savedBadgeTime, [this] { m_savedOpacity.animateTo(0, savedFadeOut); }) {
    Button* back = button("All Prompts", [this] { requestClose(); })
                       ->symbol("chevron.left", 10)
                       ->textFont(Font{12.5}.medium())
                       ->spacing(5)
                       ->padding(4, 0)
                       ->foreground(textSecondary);
    setViews({
        new SettingsForm{
            "Prompt editor",
            {back, promptHeader(m_draft), promptTextsCard(m_draft), howItRunsCard(m_draft, library.store())}},
        separator(),
        footer(),
    });
    setFocusPolicy(Qt::ClickFocus);
    onKey(this, Qt::Key_Escape, [this] { requestClose(); });
    onKey(m_save, Qt::CTRL | Qt::Key_Return, [this] { save(); });

    follow(&m_draft, &PromptDraft::changed, this, [this] { refresh(); });
    connect(&library.store(), &PromptStore::actionsChanged, this, [this] {
        if (const auto stored = m_library.store().action(m_draft.original().id))
            m_draft.setOriginal(*stored);
    });
}

QWidget* PromptEditor::footer() {
    const Action confirmDeletion = [this] {
        confirmPromptDeletion(this, m_draft.original(), [this] { m_library.deletePrompt(m_draft.original().id); });
    };
    Surface* status = zstack({
        statusBadge(5, box()->frame(6, 6)->fill(warning, capsuleRadius), "Unsaved changes")->assign(m_unsavedBadge),
        statusBadge(4, icon("checkmark.circle.fill", 11.5, success), "Saved")->assign(m_savedBadge),
    });
    Surface* buttons =
        hstack(12, {
                       pillButton("Delete Prompt", confirmDeletion)->fixedWidth(130),
                       status->alignment(Qt::AlignRight),
                       pillButton("Revert", [this] { m_draft.revert(); })->fixedWidth(90)->assign(m_revert),
                       primaryPillButton("Save Changes", [this] { save(); })
                           ->add(label("Ctrl+↵", Font{11}.semibold())->opacity(0.7))
                           ->disabledOpacity(0.5)
                           ->assign(m_save),
                   });
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return vstack(10, {vstack(0)->assign(m_errorRow), buttons})->padding(24, 12)->fill(cardBackground.opacity(0.5));
}

void PromptEditor::refresh() {
    const bool isEdited = m_draft.hasUnsavedChanges();
    const bool isUnsaved = isEdited || m_saveError;
    m_errorRow->shown(m_saveError.has_value());
    m_unsavedBadge->shown(isUnsaved);
    m_savedBadge->shown(!isUnsaved && m_savedOpacity.value() > 0)->opacity(m_savedOpacity.value());
    m_revert->enabled(isEdited);
    m_save->enabled(isUnsaved);
}

void PromptEditor::save() {
    const Result<> saved = m_library.saveEdited(m_draft.tidyForSaving());
    if (saved) {
        m_saveError.reset();
        m_savedOpacity.animateTo(1, savedFadeIn);
        m_hideSaved.trigger();
    } else {
        m_saveError = saved.error();
        m_errorRow->setViews({note("exclamationmark.triangle.fill", danger, m_saveError->message)});
    }
    refresh();
}

void PromptEditor::requestClose() {
    if (!m_draft.hasUnsavedChanges()) {
        emit closeRequested();
        return;
    }
    const Alert question{
        .message = "Discard changes?",
        .informativeText = "“" + shortName(m_draft.original()) + "” has edits that haven't been saved.",
        .buttons = {{"Discard", Alert::Role::destructive}, {"Keep Editing", Alert::Role::cancel}},
    };
    question.show(this, [this](Alert::Response response) {
        if (response.button == 0)
            emit closeRequested();
    });
}

} // namespace tolva
