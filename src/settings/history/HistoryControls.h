#pragma once

// The small views that give the History pane its look.

#include "dictation/DictationOutcome.h"
#include "ui/Button.h"
#include "ui/Surface.h"

namespace tolva {

/// The margins of the header and of the content of a detail view.
inline constexpr QMargins detailHeaderPadding{20, 14, 20, 14};
inline constexpr QMargins detailContentPadding{20, 16, 20, 16};

Surface* outcomeDot(DictationOutcome outcome);

/// A capsule with a text, after a dot if there is one.
Surface* metaPill(const QString& text, QWidget* dot = nullptr);

/// A small button in the accent colour.
Button* historyActionButton(const QString& title, const QString& symbol, Action action);

/// The strip under a detail view: a few facts, and a button that runs `remove` once the user has confirmed it.
class HistoryFooter : public Surface {
    Q_OBJECT

public:
    HistoryFooter(const QString& deleteTitle, Action remove);

    void setFacts(const QStringList& facts);

private:
    Surface* m_facts = nullptr;
};

} // namespace tolva
