#pragma once

#include "dictation/DictationHistoryEntry.h"
#include "ui/Surface.h"

namespace tolva {

class Button;
class HistoryFooter;
class Label;
class SelectableText;

/// One kept dictation in full, with a button that copies it.
class DictationDetailView : public Surface {
    Q_OBJECT

public:
    DictationDetailView(const DictationHistoryEntry& entry, Action remove);

    const DictationHistoryEntry& item() const { return m_entry; }
    void setItem(const DictationHistoryEntry& entry);

private:
    DictationHistoryEntry m_entry;
    Label* m_title = nullptr;
    Surface* m_pills = nullptr;
    Button* m_copy = nullptr;
    SelectableText* m_text;
    HistoryFooter* m_footer;
};

} // namespace tolva
