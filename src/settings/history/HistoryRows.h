#pragma once

#include "chat/Conversation.h"
#include "dictation/DictationHistoryEntry.h"
#include "ui/Button.h"
#include "ui/Surface.h"

/// The rows of the History pane's two lists.
namespace tolva::history {

/// What the two have in common: the ground that shows hover and selection, and the colours of the texts on it.
class HistoryRowBackground : public Button {
    Q_OBJECT

public:
    void setSelected(bool isSelected);

protected:
    HistoryRowBackground();

    /// Names the row after its title.
    void setContent(const QString& title, const Views& lines);
    virtual void showContent() = 0;

    Label* titleLabel(const QString& title) const;
    Color detailColor(qreal opacityWhenSelected = 0.75) const;

private:
    Surface* m_lines;
};

/// A conversation: its title, its age and its length.
class HistoryRow : public HistoryRowBackground {
    Q_OBJECT

public:
    static constexpr int estimatedHeight = 50;

    HistoryRow(const Conversation& conversation, bool isSelected);

    void setItem(const Conversation& conversation);

private:
    void showContent() override;

    Conversation m_conversation;
};

/// A dictation: its first lines, its date, how it was delivered and its length.
class DictationRow : public HistoryRowBackground {
    Q_OBJECT

public:
    static constexpr int estimatedHeight = 84;

    DictationRow(const DictationHistoryEntry& entry, bool isSelected);

    void setItem(const DictationHistoryEntry& entry);

private:
    void showContent() override;

    DictationHistoryEntry m_entry;
};

} // namespace tolva::history
