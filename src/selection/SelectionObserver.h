#pragma once

#include "core/Async.h"
#include "platform/FocusedElement.h"
#include "selection/SelectionEvent.h"
#include "selection/SelectionGestures.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tolva {

class AccessibilityManager;
class PasteManager;

/// Watches the selection of the frontmost other application, and reads it on demand.
class SelectionObserver : public QObject {
    Q_OBJECT

public:
    SelectionObserver(AccessibilityManager& accessibilityManager, PasteManager& pasteManager,
                      QObject* parent = nullptr);
    ~SelectionObserver() override;

    void start();
    void stop();
    bool isRunning() const { return m_monitors != nullptr; }

    /// What is selected now, found without sending a key. Works whether the observer runs or not.
    Task<std::optional<SelectionEvent>> currentSelection(std::stop_token stop);
    /// `currentSelection`, else what a synthetic copy yields: the read for hotkeys.
    Task<std::optional<SelectionEvent>> readSelection(std::stop_token stop);

    /// Asked before a selection gesture in a browser may lead to a synthetic copy.
    std::function<bool()> isCopyFallbackAllowed = [] { return true; };

signals:
    /// A selection has settled.
    void selected(const tolva::SelectionEvent& event);

private:
    struct Monitors;

    /// Applications leave their last selection on PRIMARY after it is gone, so it is judged by what the user did since.
    enum class Primary { untracked, fresh, reported, stale };
    enum class Occasion { change, demand };

    void installInputMonitors();
    void attach(const RunningApplication& application);
    void userActed(bool mayDeselect);
    void armCopyFallback();
    void scheduleRead();
    Task<> readWhenSettled(RunningApplication source, std::stop_token stop);
    Task<std::optional<SelectionEvent>> readFocusedSelection(RunningApplication source, Occasion occasion,
                                                             std::stop_token stop);
    Task<std::optional<SelectionEvent>> copyAutomatically(RunningApplication source, std::stop_token stop);
    bool isPrimaryTheSelection(const RunningApplication& source, FocusedSelection::Kind reported,
                               Occasion occasion) const;

    AccessibilityManager& m_accessibilityManager;
    PasteManager& m_pasteManager;
    std::unique_ptr<Monitors> m_monitors;
    std::optional<RunningApplication> m_observed;
    std::optional<RunningApplication> m_lastSelectionApp;
    /// Until the user acts again, applications that repeat it (on getting the keyboard back) are not heard.
    std::optional<SelectionEvent> m_lastRead;
    Primary m_primary = Primary::untracked;
    MouseGesture m_mouseGesture;
    bool m_isCopyFallbackArmed = false;
    bool m_isCopying = false;
    TaskScope m_read;
};

} // namespace tolva
