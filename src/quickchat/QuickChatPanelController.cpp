#include "quickchat/QuickChatPanelController.h"

#include "dictation/DictationController.h"
#include "quickchat/QuickChatSettings.h"

#include <QScopedValueRollback>

namespace tolva {
namespace {

/// Selecting in the panel takes PRIMARY, at which many applications drop the selection that it was opened with.
Task<std::optional<QString>> selectionOr(std::optional<QString> atOpening,
                                         SlashPaletteCoordinator::SelectionProvider currentSelection,
                                         std::stop_token stop) {
    const auto current = co_await currentSelection(stop);
    co_return current ? current : atOpening;
}

} // namespace

QuickChatPanelController::QuickChatPanelController(QuickChatServices services)
    : m_services(std::move(services)), m_responder(m_services.anthropic, m_services.conversationStore) {}

void QuickChatPanelController::toggle(const std::optional<QString>& prefill) {
    if (isVisible())
        m_panel->cancelOperation();
    else
        open(prefill);
}

void QuickChatPanelController::open(const std::optional<QString>& prefill) {
    if (isVisible())
        m_panel->bringBack();
    else if (!m_viewModel || !m_viewModel->attachments().isCapturingScreenshot())
        show(prefill);
}

void QuickChatPanelController::show(const std::optional<QString>& prefill) {
    if (!m_panel) {
        m_panel = std::make_unique<QuickChatPanel>();
        connect(m_panel.get(), &QuickChatPanel::closeRequested, this, &QuickChatPanelController::close);
        connect(m_panel.get(), &QuickChatPanel::keyboardLost, this, [this] {
            if (!QuickChatSettings::isPinned.get())
                close();
        });
    }
    close();
    if (m_viewModel)
        m_viewModel->retire();

    QuickChatServices services = m_services;
    services.currentSelection = std::bind_front(selectionOr, prefill, m_services.currentSelection);
    m_viewModel = new QuickChatViewModel{services, m_responder, this};
    if (prefill)
        m_viewModel->setInput(*prefill + "\n\n");
    m_panel->present(*m_viewModel);
    connect(&m_viewModel->attachments(), &AttachmentManager::capturingScreenshotChanged, m_panel->content(),
            [this](bool isCapturing) { isCapturing ? m_panel->hide() : m_panel->bringBack(); });
}

void QuickChatPanelController::close() {
    if (m_panel)
        m_panel->dismiss();
    m_services.dictation.discard();
}

void QuickChatPanelController::openWithScreenshot() {
    if (isVisible())
        m_viewModel->attachments().captureScreenshot();
    else if (!m_isCapturingForNewPanel && !(m_viewModel && m_viewModel->attachments().isCapturingScreenshot()))
        captureForNewPanel(m_tasks.token());
}

Task<> QuickChatPanelController::captureForNewPanel(std::stop_token stop) {
    const QScopedValueRollback capturing{m_isCapturingForNewPanel, true};
    if (const auto png = co_await m_services.captureRegion(stop)) {
        show(std::nullopt);
        m_viewModel->attachments().add({*png, "image/png"});
    }
}

void QuickChatPanelController::stop() {
    m_tasks.cancel();
    close();
    m_panel.reset();
    m_viewModel = nullptr;
    qDeleteAll(findChildren<QuickChatViewModel*>(Qt::FindDirectChildrenOnly)); // Retired ones too.
    m_responder.stopAll();
}

} // namespace tolva
