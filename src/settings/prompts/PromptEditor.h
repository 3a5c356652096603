#pragma once

#include "core/Debounce.h"
#include "settings/prompts/PromptDraft.h"
#include "settings/prompts/PromptLibrary.h"
#include "ui/Motion.h"
#include "ui/Surface.h"

namespace tolva {

class Button;

/// Edits one prompt in a draft, which lasts only once it is saved.
class PromptEditor : public Surface {
    Q_OBJECT

public:
    PromptEditor(PromptLibrary library, const AIAction& original);

signals:
    void closeRequested();

private:
    QWidget* footer();
    void refresh();
    void save();
    void requestClose();

    PromptLibrary m_library;
    PromptDraft m_draft;
    /// Why the file could not be written, until it has been.
    std::optional<Error> m_saveError;

    Surface* m_errorRow = nullptr;
    Surface* m_unsavedBadge = nullptr;
    Surface* m_savedBadge = nullptr;
    Button* m_revert = nullptr;
    Button* m_save = nullptr;
    AnimatedValue m_savedOpacity;
    Debounce m_hideSaved;
};

} // namespace tolva
