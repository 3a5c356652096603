#pragma once

#include "core/Debounce.h"
#include "platform/InputMonitor.h"
#include "platform/RunningApplication.h"
#include "ui/FloatingPanel.h"

namespace tolva {

class PanelResizer;
class QuickChatView;
class QuickChatViewModel;

/// The window of quick chat. It takes the keyboard when it appears, and follows its view model with its size.
class QuickChatPanel : public FloatingPanel {
    Q_OBJECT

public:
    QuickChatPanel();

    /// Fades in on the display under the pointer. The view model has to outlive the view, which `dismiss` and the next
    /// `present` delete later.
    void present(QuickChatViewModel& viewModel);
    /// Shows it as it was before `hide`.
    void bringBack();
    void dismiss();

    /// What Escape does outside the composer: ends the dictation or the answer, and else asks to be closed.
    void cancelOperation();

signals:
    void closeRequested();
    /// The user has turned to another window.
    void keyboardLost();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Only while the panel is on screen.
    struct Monitors {
        InputMonitor input;
        FrontmostApplicationMonitor frontmost;
    };

    void followState();
    void followHistory();
    void followComposerHeight();
    void animateTo(const QRect& frame);
    QRect destination() const { return m_destination.value_or(contentRect()); }
    QRect visibleFrame() const;
    void watchForOtherWindows();
    void checkKeyboard();

    QuickChatViewModel* m_viewModel = nullptr;
    QuickChatView* m_view = nullptr;
    PanelResizer* m_resizer;
    /// The frame that it is on its way to.
    std::optional<QRect> m_destination;
    bool m_awaitsKeyboard = false;
    std::optional<Monitors> m_monitors;
    Debounce m_outsideClick;
};

} // namespace tolva
