#include "quickchat/QuickChatPanel.h"

#include "platform/WindowInput.h"
#include "quickchat/QuickChatPlacement.h"
#include "quickchat/views/QuickChatView.h"
#include "ui/PanelResizer.h"
#include "ui/Screens.h"

#include <QKeyEvent>
#include <QWindow>

namespace tolva {
namespace {

using namespace QuickChatPlacement;
using State = QuickChatViewModel::State;

constexpr Curve frameCurve = Curve::easeInOut(220ms);

/// What the window manager is given to focus the clicked window, before the keyboard would go back to the earlier one.
constexpr auto outsideClickDelay = 100ms;

} // namespace

QuickChatPanel::QuickChatPanel()
    : FloatingPanel({.cornerRadius = QuickChatView::cornerRadius,
                     .isDraggable = true,
                     .takesKeyboardOnClick = true,
                     .fade = Curve::easeOut(160ms)}),
      m_resizer(new PanelResizer{*this}), m_outsideClick(outsideClickDelay, [this] {
          releaseKeyboard();
          emit keyboardLost();
      }) {
    setAccessibleName("Quick Chat");
    connect(this, &FloatingPanel::movedByUser, this, [this] { m_destination.reset(); });
}

void QuickChatPanel::present(QuickChatViewModel& viewModel) {
    dismiss();
    m_viewModel = &viewModel;
    m_view = new QuickChatView{viewModel, [this] { emit closeRequested(); }};
    setContentRect(anchoredFrame(minimalSize.height(), PreferencesManager::quickChatPanelPosition.get(),
                                 visibleFrameAt(QCursor::pos())));
    setContent(m_view);

    connect(&viewModel, &QuickChatViewModel::stateChanged, this, &QuickChatPanel::followState);
    connect(&viewModel, &QuickChatViewModel::showsHistoryChanged, this, &QuickChatPanel::followHistory);
    connect(m_view, &QuickChatView::minimalComposerHeightChanged, this, &QuickChatPanel::followComposerHeight);
    bringBack();
}

void QuickChatPanel::bringBack() {
    m_awaitsKeyboard = true;
    fadeIn();
    m_view->setFocus();
}

void QuickChatPanel::dismiss() {
    if (!m_viewModel)
        return;
    hide();
    std::exchange(m_viewModel, nullptr)->disconnect(this);
    std::exchange(m_view, nullptr)->disconnect(this);
    setContent(nullptr);
    m_resizer->hide();
    m_destination.reset();
}

void QuickChatPanel::cancelOperation() {
    if (m_viewModel && !m_viewModel->interrupt())
        emit closeRequested();
}

void QuickChatPanel::followState() {
    if (m_viewModel->state() == State::minimal) {
        m_resizer->hide();
        animateTo(anchoredFrame(m_view->minimalComposerHeight(), PreferencesManager::quickChatPanelPosition.get(),
                                visibleFrame()));
    } else {
        m_resizer->allow(smallestConversationSize);
        animateTo(conversationFrame(destination(), visibleFrame()));
    }
}

void QuickChatPanel::followHistory() {
    if (m_viewModel->state() == State::minimal)
        return;
    const int width = m_viewModel->showsHistory() ? QuickChatView::minimumWidthWithHistory : 0;
    const QSize smallest = smallestConversationSize.expandedTo({width, 0});
    m_resizer->allow(smallest);
    if (destination().width() < smallest.width())
        animateTo(grownDownwards(destination(), smallest, visibleFrame()));
}

void QuickChatPanel::followComposerHeight() {
    if (m_viewModel->state() != State::minimal || m_view->minimalComposerHeight() == destination().height())
        return;
    const QRect frame = grownUpwards(destination(), m_view->minimalComposerHeight(), visibleFrame());
    if (m_destination)
        animateTo(frame);
    else
        setContentRect(frame);
}

void QuickChatPanel::animateTo(const QRect& frame) {
    m_destination = frame;
    animateContentRect(frame, frameCurve, [this] { m_destination.reset(); });
}

QRect QuickChatPanel::visibleFrame() const {
    return visibleFrameAt(contentRect().center());
}

// No single event tells that the user has moved on: a hotkey or a menu deactivates the panel without taking the
// keyboard, after which Qt is silent about a real loss, and a click on the window that the window manager still thinks
// active may move nothing at all.
void QuickChatPanel::watchForOtherWindows() {
    m_monitors.emplace();
    connect(&m_monitors->frontmost, &FrontmostApplicationMonitor::activated, this, &QuickChatPanel::checkKeyboard,
            Qt::QueuedConnection);
    connect(&m_monitors->input, &InputMonitor::buttonPressed, this, [this](const GlobalButtonEvent& event) {
        if (event.isInOwnWindow)
            m_outsideClick.cancel();
        else
            m_outsideClick.trigger();
    });
}

void QuickChatPanel::checkKeyboard() {
    if (m_monitors && WindowInput::keyboardHolder() != winId())
        emit keyboardLost();
}

bool QuickChatPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        QMetaObject::invokeMethod(this, &QuickChatPanel::checkKeyboard, Qt::QueuedConnection);
    if (event->type() == QEvent::Hide) {
        m_monitors.reset();
        m_outsideClick.cancel();
    }
    return FloatingPanel::event(event);
}

bool QuickChatPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && isVisible() &&
        std::exchange(m_awaitsKeyboard, false)) {
        takeKeyboard();
        watchForOtherWindows();
    }
    return FloatingPanel::eventFilter(watched, event);
}

void QuickChatPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        cancelOperation();
    else if (m_viewModel && event->key() == Qt::Key_Return && !event->modifiers().testFlag(Qt::ShiftModifier))
        m_viewModel->finishDictation();
    else
        FloatingPanel::keyPressEvent(event);
}

} // namespace tolva
