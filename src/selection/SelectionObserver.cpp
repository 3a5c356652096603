#include "selection/SelectionObserver.h"

#include "core/Logger.h"
#include "core/Text.h"
#include "platform/AccessibilityManager.h"
#include "platform/Clipboard.h"
#include "platform/SyntheticKeys.h"
#include "selection/KnownApplications.h"
#include "selection/PasteManager.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>

namespace tolva {
namespace {

const Logger logger{"Selection"};

constexpr auto debounceInterval = 200ms;
constexpr auto messagingTimeout = 500ms;
/// Nobody waits for an automatic read, so a busy application gets longer to answer it.
constexpr auto automaticMessagingTimeout = 2000ms;
constexpr auto longestHold = 15s;
constexpr auto holdPollInterval = 40ms;
constexpr auto releaseSettleTime = 80ms;
constexpr auto longestHotkeyPress = 400ms;
constexpr auto refocusPollInterval = 15ms;
constexpr qsizetype minimumSelectionLength = 2;

std::optional<SelectionEvent> selectionEvent(const std::optional<QString>& text, std::optional<QRect> bounds,
                                             const RunningApplication& source, bool isReportedBySource = false) {
    const QString trimmed = text.value_or("").trimmed();
    if (Text::count(trimmed, minimumSelectionLength) < minimumSelectionLength)
        return std::nullopt;
    return SelectionEvent{trimmed, bounds, source, isReportedBySource};
}

Task<> waitWhile(bool (*isHeld)(), std::stop_token stop) {
    if (!isHeld())
        co_return;
    for (const QDeadlineTimer deadline(longestHold); isHeld() && !deadline.hasExpired();)
        co_await sleepFor(holdPollInterval, stop);
    co_await sleepFor(releaseSettleTime, stop);
}

} // namespace

struct SelectionObserver::Monitors {
    FrontmostApplicationMonitor applications;
    FocusedElementMonitor elements;
    ClipboardMonitor primary{ClipboardKind::primary};
    InputMonitor input;
};

SelectionObserver::SelectionObserver(AccessibilityManager& accessibilityManager, PasteManager& pasteManager,
                                     QObject* parent)
    : QObject(parent), m_accessibilityManager(accessibilityManager), m_pasteManager(pasteManager) {}

SelectionObserver::~SelectionObserver() = default;

void SelectionObserver::start() {
    if (isRunning())
        return;
    if (!m_accessibilityManager.isTrusted())
        return logger.info("start() refused — Accessibility not trusted");
    logger.info("SelectionObserver started");
    m_monitors = std::make_unique<Monitors>();

    connect(&m_monitors->applications, &FrontmostApplicationMonitor::activated, this, &SelectionObserver::attach);
    connect(&m_monitors->elements, &FocusedElementMonitor::changed, this, [this](qint64 processIdentifier) {
        if (m_observed && m_observed->processIdentifier == processIdentifier)
            scheduleRead();
    });
    connect(&m_monitors->primary, &ClipboardMonitor::changed, this, [this](quint32 owner) {
        m_primary = Primary::fresh;
        // Chromium puts what it copies on PRIMARY as well.
        if (m_observed && !m_isCopying && ownsWindow(*m_observed, owner))
            scheduleRead();
    });
    installInputMonitors();
    if (const auto frontmost = frontmostApplication())
        attach(*frontmost);
}

void SelectionObserver::stop() {
    if (!isRunning())
        return;
    logger.info("SelectionObserver stopped");
    m_read.cancel();
    m_monitors.reset();
    m_observed.reset();
    m_lastRead.reset();
    m_primary = Primary::untracked;
    m_isCopyFallbackArmed = false;
}

void SelectionObserver::installInputMonitors() {
    const InputMonitor* input = &m_monitors->input;
    connect(input, &InputMonitor::buttonPressed, this, [this](const GlobalButtonEvent& event) {
        if (event.button != Qt::LeftButton || event.isInOwnWindow)
            return;
        userActed(true);
        m_mouseGesture.press(event.position);
    });
    connect(input, &InputMonitor::buttonReleased, this, [this](const GlobalButtonEvent& event) {
        if (event.button == Qt::LeftButton && m_mouseGesture.release(event.position))
            armCopyFallback();
    });
    connect(input, &InputMonitor::keyPressed, this, [this](const GlobalKeyEvent& event) {
        if (event.isInOwnWindow)
            return;
        // Judged on the way down: by the time the key comes up, its modifier has often been let go.
        if (isSelectingKey(event)) {
            userActed(false);
            armCopyFallback();
        } else if (isDeselectingKey(event)) {
            userActed(true);
        }
    });
}

void SelectionObserver::attach(const RunningApplication& application) {
    if (m_observed == application)
        return;
    m_read.cancel();
    m_isCopyFallbackArmed = false;
    m_observed.reset();
    if (application.isThisProcess())
        return;
    logger.info(QString("◎ attach AX observer → %1 (pid %2)")
                    .arg(application.name(), QString::number(application.processIdentifier)));
    m_observed = m_lastSelectionApp = application;
    m_monitors->elements.enableAccessibility(application.processIdentifier);
}

void SelectionObserver::userActed(bool mayDeselect) {
    m_lastRead.reset();
    m_isCopyFallbackArmed = false;
    if (mayDeselect)
        m_primary = Primary::stale;
}

// The read waits like any other: right after a gesture, a browser still reports the focus and selection from before it.
void SelectionObserver::armCopyFallback() {
    if (!m_observed || applicationKind(m_observed->bundleIdentifier) != ApplicationKind::browser ||
        !isCopyFallbackAllowed())
        return;
    m_isCopyFallbackArmed = true;
    scheduleRead();
}

void SelectionObserver::scheduleRead() {
    readWhenSettled(*m_observed, m_read.restart());
}

Task<> SelectionObserver::readWhenSettled(RunningApplication source, std::stop_token stop) {
    co_await sleepFor(debounceInterval, stop);
    co_await waitWhile(isLeftButtonDown, stop);

    auto event = co_await readFocusedSelection(source, Occasion::change, stop);
    if (!event && m_isCopyFallbackArmed)
        event = co_await copyAutomatically(source, stop);
    m_isCopyFallbackArmed = false;
    const auto previous = std::exchange(m_lastRead, event);
    if (event && !(previous && previous->text == event->text && previous->source == event->source))
        emit selected(*event);
}

Task<std::optional<SelectionEvent>> SelectionObserver::copyAutomatically(RunningApplication source,
                                                                         std::stop_token stop) {
    // A copy would let go of the Shift key with which the user is still selecting.
    co_await waitWhile(isAnyKeyHeld, stop);
    if (!std::exchange(m_isCopyFallbackArmed, false))
        co_return std::nullopt;
    const QScopedValueRollback copying(m_isCopying, true);
    auto event = selectionEvent(co_await m_pasteManager.copySelection(source, stop), std::nullopt, source);
    if (event)
        logger.info("Selection recovered via a synthetic copy (auto) from " + source.name());
    co_return event;
}

Task<std::optional<SelectionEvent>> SelectionObserver::readFocusedSelection(RunningApplication source,
                                                                            Occasion occasion, std::stop_token stop) {
    const auto timeout = occasion == Occasion::demand ? messagingTimeout : automaticMessagingTimeout;
    FocusedSelection reported = co_await focusedSelection(source.processIdentifier, timeout, stop);
    // While a hotkey is down, the application believes that it has lost the focus. The control that was last seen with
    // it is only sure to be the right one if the observer has been watching.
    const auto awaitsFocus = [&] {
        const bool isDoubtful = reported.isOfLastFocus && reported.text.isEmpty() && !isRunning();
        return (reported.kind == FocusedSelection::Kind::unfocused || isDoubtful) && hasInputFocus(source);
    };
    const QDeadlineTimer deadline{occasion == Occasion::demand ? longestHotkeyPress : 0ms};
    while (!deadline.hasExpired() && awaitsFocus()) {
        co_await sleepFor(refocusPollInterval, stop);
        reported = co_await focusedSelection(source.processIdentifier, timeout, stop);
    }
    // Chromium puts a selected password on PRIMARY in the clear.
    if (reported.kind == FocusedSelection::Kind::password && isRunning())
        m_primary = Primary::stale;

    std::optional<QString> text = reported.text;
    if (isPrimaryTheSelection(source, reported.kind, occasion))
        text = co_await readClipboardText(ClipboardKind::primary, stop);
    if (m_primary == Primary::fresh)
        m_primary = Primary::reported;
    const bool isReported =
        reported.kind == FocusedSelection::Kind::text || reported.kind == FocusedSelection::Kind::illegible;
    co_return selectionEvent(text, reported.bounds, source, isReported);
}

bool SelectionObserver::isPrimaryTheSelection(const RunningApplication& source, FocusedSelection::Kind reported,
                                              Occasion occasion) const {
    using enum FocusedSelection::Kind;
    if (reported == text || reported == password || reported == unresponsive ||
        !ownsWindow(source, clipboardOwnerWindow(ClipboardKind::primary)))
        return false;
    if (reported == illegible)
        return m_primary != Primary::stale;
    if (isTerminal(source.bundleIdentifier))
        return occasion == Occasion::demand || m_primary == Primary::fresh;
    if (reported == nothing)
        return false;
    if (occasion == Occasion::change)
        return m_primary == Primary::fresh;
    return m_primary == Primary::untracked ? reported == unreported : m_primary != Primary::stale;
}

Task<std::optional<SelectionEvent>> SelectionObserver::currentSelection(std::stop_token stop) {
    if (!m_accessibilityManager.isTrusted()) {
        logger.info("Selection read skipped — Accessibility not trusted");
        co_return std::nullopt;
    }
    if (const auto frontmost = frontmostApplication(); frontmost && !frontmost->isThisProcess())
        m_lastSelectionApp = frontmost;
    if (!m_lastSelectionApp || !tolva::isRunning(*m_lastSelectionApp))
        co_return std::nullopt;

    const RunningApplication source = *m_lastSelectionApp;
    auto event = co_await readFocusedSelection(source, Occasion::demand, stop);
    if (event)
        m_lastRead = event;
    else
        logger.info("AX reports no selection in " + source.name());
    co_return event;
}

Task<std::optional<SelectionEvent>> SelectionObserver::readSelection(std::stop_token stop) {
    auto event = co_await currentSelection(stop);
    if (event || !m_accessibilityManager.isTrusted() || !m_lastSelectionApp)
        co_return event;
    const RunningApplication source = *m_lastSelectionApp;
    event = selectionEvent(co_await m_pasteManager.copySelection(source, stop), std::nullopt, source);
    if (event)
        logger.info("Selection recovered via a synthetic copy from " + source.name());
    co_return event;
}

} // namespace tolva
