#pragma once

#include "core/Async.h"

#include <QEvent>

#include <memory>
#include <vector>

class QWidget;

namespace tolva {

/// Pastes into an editor without waiting on the clipboard's owner, which may be slow or frozen: the toolkit would
/// read the clipboard on the spot and freeze with it. What the user types meanwhile is held and follows the paste.
class AsyncPaste {
public:
    /// Reads a clipboard and inserts what it holds.
    using Paste = std::function<Task<>(std::stop_token)>;

    explicit AsyncPaste(QWidget* editor) : m_editor(editor) {}

    /// For the editor's `event`: true when the event is held until the paste is done.
    bool holds(QEvent* event);
    /// Does nothing while another paste is on its way.
    void start(Paste paste) { run(std::move(paste), m_tasks.token()); }

private:
    Task<> run(Paste paste, std::stop_token stop);

    QWidget* m_editor;
    bool m_isPasting = false;
    std::vector<std::unique_ptr<QEvent>> m_heldInput;
    TaskScope m_tasks;
};

} // namespace tolva
