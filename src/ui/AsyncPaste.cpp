#include "ui/AsyncPaste.h"

#include <QCoreApplication>

namespace tolva {

bool AsyncPaste::holds(QEvent* event) {
    if (!m_isPasting || (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod))
        return false;
    m_heldInput.emplace_back(event->clone());
    event->accept();
    return true;
}

Task<> AsyncPaste::run(Paste paste, std::stop_token stop) {
    if (std::exchange(m_isPasting, true))
        co_return;
    co_await paste(stop);
    m_isPasting = false;
    for (auto& input : std::exchange(m_heldInput, {}))
        QCoreApplication::postEvent(m_editor, input.release());
}

} // namespace tolva
