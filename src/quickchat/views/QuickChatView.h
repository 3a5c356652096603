#pragma once

#include "quickchat/views/HistorySidebarView.h"

namespace tolva {

class ViewSwitcher;

/// All that the quick chat panel shows: the composer or the conversation, and the history that slides in beside it.
/// The focus that it is given goes to the composer.
class QuickChatView : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 12;
    static constexpr int minimumWidthWithHistory = HistorySidebarView::standardWidth + 1 + 420;

    QuickChatView(QuickChatViewModel& viewModel, Action close);

    /// The height that it needs in the minimal state.
    int minimalComposerHeight() const;

signals:
    void minimalComposerHeightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followState();
    void followHistory();
    int uncoveredWidth() const;
    void arrange();

    QuickChatViewModel& m_viewModel;
    Action m_close;
    ViewSwitcher* m_main;
    QWidget* m_page = nullptr;
    HistorySidebarView* m_history = nullptr;
    AnimatedValue m_historyPresence;
};

} // namespace tolva
