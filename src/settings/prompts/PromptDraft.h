#pragma once

#include "prompts/AIAction.h"
#include "ui/Binding.h"

#include <QObject>

namespace tolva {

/// A prompt as it is being edited, beside the stored one. Its alias is the text of the field, exactly as typed.
class PromptDraft : public QObject {
    Q_OBJECT

public:
    explicit PromptDraft(const AIAction& original) : m_original(original), m_draft(original) {}

    const AIAction& original() const { return m_original; }
    const AIAction& value() const { return m_draft; }
    bool hasUnsavedChanges() const { return normalized() != m_original; }
    /// Where the prompt shows, its alias and its hotkey.
    QString summaryLine() const;

    /// The stored prompt has changed. The edits stay.
    void setOriginal(const AIAction& original);
    void revert();
    void insertSelectionToken();
    /// Names a blank draft and normalises its alias, and returns it.
    AIAction tidyForSaving();

    template <class T>
    Binding<T> field(T AIAction::* member) {
        return {[this, member] { return m_draft.*member; }, [this, member](const T& value) { set(member, value); },
                this, &PromptDraft::changed};
    }
    Binding<QString> aliasField();
    Binding<bool> isShown();

signals:
    void changed();

private:
    template <class T>
    void set(T AIAction::* member, const std::type_identity_t<T>& value) {
        m_draft.*member = value;
        emit changed();
    }

    AIAction normalized() const;

    AIAction m_original;
    AIAction m_draft;
};

} // namespace tolva
