#include "quickchat/views/QuickChatView.h"

#include "quickchat/QuickChatPlacement.h"
#include "quickchat/views/QuickChatConversationView.h"
#include "quickchat/views/QuickChatInputView.h"
#include "ui/ViewSwitcher.h"

#include <QEvent>

namespace tolva {
namespace {

constexpr Curve changeCurve = Curve::easeInOut(200ms);

/// With the line at its edge.
constexpr int sidebarWidth = HistorySidebarView::standardWidth + 1;

} // namespace

QuickChatView::QuickChatView(QuickChatViewModel& viewModel, Action close)
    : m_viewModel(viewModel), m_close(std::move(close)), m_main((new ViewSwitcher)->filling()),
      m_historyPresence(0, [this](qreal) { arrange(); }) {
    m_main->setParent(this);
    follow(&viewModel, &QuickChatViewModel::stateChanged, this, [this] { followState(); });
    connect(&viewModel, &QuickChatViewModel::showsHistoryChanged, this, &QuickChatView::followHistory);
}

int QuickChatView::minimalComposerHeight() const {
    return m_page->heightForWidth(QuickChatPlacement::minimalSize.width());
}

void QuickChatView::followState() {
    if (m_viewModel.state() == QuickChatViewModel::State::minimal) {
        m_page = new QuickChatInputView{m_viewModel, m_close};
        m_page->installEventFilter(this);
    } else {
        m_page = new QuickChatConversationView{m_viewModel, m_close};
    }
    m_main->setView(m_page, {.scale = 0.98}, changeCurve);
    setFocusProxy(m_page);
    setFocus();
}

void QuickChatView::followHistory() {
    if (!m_viewModel.showsHistory()) {
        setFocus();
        return m_historyPresence.animateTo(0, changeCurve, [this] { delete std::exchange(m_history, nullptr); });
    }
    if (m_history)
        m_history->deleteLater();
    m_history = new HistorySidebarView{m_viewModel};
    m_history->setParent(this);
    arrange();
    m_history->show();
    m_historyPresence.animateTo(1, changeCurve);
}

int QuickChatView::uncoveredWidth() const {
    return qRound(sidebarWidth * m_historyPresence.value());
}

void QuickChatView::arrange() {
    const int left = uncoveredWidth();
    if (m_history)
        m_history->opacity(m_historyPresence.value())->setGeometry(left - sidebarWidth, 0, sidebarWidth - 1, height());
    m_main->setGeometry(left, 0, width() - left, height());
    update();
}

bool QuickChatView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::LayoutRequest)
        emit minimalComposerHeightChanged();
    return false;
}

void QuickChatView::resizeEvent(QResizeEvent*) {
    arrange();
}

/// The sidebar's ground, which has to follow the panel's corners while the sidebar slides.
void QuickChatView::paintEvent(QPaintEvent*) {
    if (!m_history)
        return;
    const int edge = uncoveredWidth() - 1;
    Painter painter{this};
    painter.setOpacity(m_historyPresence.value());
    painter.fillRect(edge, 0, 1, height(), DesignTokens::softFill.resolve(this));
    painter.setClipRect(0, 0, edge, height());
    painter.fillRounded(rect(), cornerRadius, DesignTokens::subtleFill);
}

} // namespace tolva
