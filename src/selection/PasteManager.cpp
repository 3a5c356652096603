#include "selection/PasteManager.h"

#include "core/Logger.h"
#include "platform/FocusedElement.h"
#include "platform/InputMonitor.h"
#include "platform/SyntheticKeys.h"
#include "selection/KnownApplications.h"

#include <QDeadlineTimer>
#include <QKeySequence>

namespace tolva {
namespace {

const Logger logger{"Paste"};

constexpr auto modifierTimeout = 500ms;
constexpr auto modifierPollInterval = 15ms;
constexpr auto copyTimeout = 400ms;
constexpr auto focusProbeTimeout = 300ms;
// How long the target may be quiet after a fetch before the paste is taken as done. Restored before a target's last
// fetch, a paste inserts the old clipboard, or nothing.
constexpr auto restoreDelay = 500ms;
constexpr auto restoreCeiling = 2s;
// The longest a give-back takes: it reads the clipboard when another owner has taken the text over.
constexpr auto giveBackCeiling = 1500ms;
// How long an announced paste may take to send its keys when Tolva quits: activating the target takes up to 1.5 s,
// and its caller may look at it first.
constexpr auto keysCeiling = 2500ms;
// How long a copy that came too late is still watched for. A busy page can take a second to answer Ctrl+C; what it
// then copies must not stay in the place of what the user had there.
constexpr auto lateCopyPatience = 1500ms;

using Loan = ClipboardLoan;

QKeyCombination pasteKeystroke(ApplicationKind kind) {
    switch (kind) {
    case ApplicationKind::terminal: return Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V;
    case ApplicationKind::classicTerminal: return Qt::ShiftModifier | Qt::Key_Insert;
    default: return hasLatinLayout() ? Qt::ControlModifier | Qt::Key_V : Qt::ShiftModifier | Qt::Key_Insert;
    }
}

QKeyCombination copyKeystroke() {
    return Qt::ControlModifier | (hasLatinLayout() ? Qt::Key_C : Qt::Key_Insert);
}

/// As the keys are written in the log.
QString nameOf(QKeyCombination keystroke) {
    return QKeySequence{keystroke}.toString(QKeySequence::PortableText);
}

Task<> waitForModifierRelease(std::stop_token stop) {
    for (const QDeadlineTimer deadline(modifierTimeout); isAnyKeyHeld();) {
        if (deadline.hasExpired()) {
            logger.info("Modifiers still held; synthesising anyway");
            co_return;
        }
        co_await sleepFor(modifierPollInterval, stop);
    }
}

/// A terminal, also one inside an editor, hands Ctrl+A and Ctrl+C to its program. A password must not be selected or
/// copied, as either may put it on a clipboard.
Task<bool> mustNotGetControlKeys(RunningApplication application, std::stop_token stop) {
    if (isTerminal(application.bundleIdentifier))
        co_return true;
    const auto focus = co_await focusedElement(application.processIdentifier, focusProbeTimeout, stop);
    co_return focus.has_value() && (focus->isTerminal || focus->isPassword);
}

/// X11 hands the clipboard over only when the target asks, so the wait starts at its last request. A target that
/// fetches a paste more than once is waited for until it has, however long its page takes to come to it.
Task<> waitUntilFetched(QList<Loan> loans, RunningApplication target,
                        QHash<const ClipboardOwner*, QSet<quint32>>& watchers, std::stop_token stop) {
    QTimer restoreTimer;
    const QDeadlineTimer ceiling(restoreCeiling);
    const int fetchesWaitedFor = fetchesPerPaste(target.bundleIdentifier);
    int fetches = 0;
    bool asked = false;
    for (const Loan& loan : loans) {
        QObject::connect(loan.owner, &ClipboardOwner::fetched, &restoreTimer,
                         [&, owner = loan.owner](quint32 requestor) {
                             if (!ownsWindow(target, requestor)) {
                                 watchers[owner].insert(requestor);
                             } else if (!ceiling.hasExpired()) {
                                 asked = true;
                                 if (++fetches >= fetchesWaitedFor)
                                     restoreTimer.start(restoreDelay);
                             }
                         });
    }
    const Completion<> settled;
    restoreTimer.callOnTimeout([settled] { settled.resolve(); });
    restoreTimer.start(restoreCeiling);
    co_await settled.wait(stop);
    if (!asked)
        logger.error(QString("%1 did not ask for the pasted text").arg(target.name()));
}

Task<> giveBack(Loan loan, QString text, std::stop_token stop) {
    if (!loan.original)
        co_return;
    // Some clipboard managers take over whatever is copied; the text is then still there under another owner.
    if (loan.owner->isOwner() || co_await readClipboardText(loan.owner->kind(), stop) == text)
        loan.owner->offer(*loan.original);
    else
        logger.info("pasteboard changed again meanwhile; leaving it alone");
}

} // namespace

/// Tells the user's keys and clicks in other applications from Tolva's own keystrokes and hotkeys, and from what goes
/// to Tolva's windows. Any of them may make a copy of the user's own.
class PasteManager::UserInput {
public:
    UserInput() {
        QObject::connect(&m_monitor, &InputMonitor::keyPressed, &m_monitor, [this](const GlobalKeyEvent& event) {
            if (!event.isOwn && !event.isInOwnWindow)
                note();
        });
        QObject::connect(&m_monitor, &InputMonitor::buttonPressed, &m_monitor, [this](const GlobalButtonEvent& event) {
            if (!event.isInOwnWindow)
                note();
        });
    }
    Q_DISABLE_COPY_MOVE(UserInput)

    bool hasActed() const { return m_hasActed; }
    /// Called at each key or click of the user's.
    std::function<void()> onAction;

private:
    void note() {
        m_hasActed = true;
        if (onAction)
            onAction();
    }

    InputMonitor m_monitor;
    bool m_hasActed = false;
};

Task<PasteOutcome> PasteManager::paste(QString text, RunningApplication target, bool keepOnClipboard,
                                       std::stop_token stop) {
    const Completion<PasteOutcome> outcome;
    const auto announcement = announcePaste(text);
    m_turns.add([=, this](std::stop_token turn) {
        return runPaste(text, target, keepOnClipboard, announcement, outcome, turn);
    });
    co_return co_await outcome.wait(stop);
}

std::shared_ptr<PasteManager::Announcement> PasteManager::announcePaste(QString text) {
    auto announcement = std::make_shared<Announcement>(std::move(text));
    m_announced.removeIf([](const auto& announced) { return announced.expired(); });
    m_announced.append(announcement);
    return announcement;
}

bool PasteManager::isPasteUnderWay() const {
    return !m_lent.isEmpty() ||
           std::ranges::any_of(m_announced, [](const auto& announced) { return !announced.expired(); });
}

Task<> PasteManager::runPaste(QString text, RunningApplication target, bool keepOnClipboard,
                              std::shared_ptr<Announcement> announcement, Completion<PasteOutcome> outcome,
                              std::stop_token stop) {
    co_await waitForModifierRelease(stop);

    const ApplicationKind kind = applicationKind(target.bundleIdentifier);
    QList<Loan> loans{{&m_clipboard, std::nullopt}};
    if (!keepOnClipboard)
        loans.first().original = co_await snapshotClipboard(ClipboardKind::clipboard, stop);
    // Anywhere else, taking PRIMARY would clear the very selection that is to be replaced.
    if (kind == ApplicationKind::classicTerminal)
        loans.append({&m_primary, co_await snapshotClipboard(ClipboardKind::primary, stop)});

    const bool isFocused = co_await activate(target, stop);
    if (isFocused) {
        for (const Loan& loan : loans)
            loan.owner->offer(textContents(text));
    }
    const QKeyCombination keystroke = pasteKeystroke(kind);
    if (!isFocused || !sendKeystroke(keystroke)) {
        logger.error(QString("%1 skipped: %2 cannot be reached; the text stays on the pasteboard")
                         .arg(nameOf(keystroke), target.name()));
        copyToClipboard(text);
        outcome.resolve(isRunning(target) ? PasteOutcome::targetNotFocused : PasteOutcome::targetGone);
        co_return;
    }
    logger.info(nameOf(keystroke) + " synthesised");
    announcement->areKeysSent = true;

    m_lent = loans;
    m_lendingTarget = target;
    auto fetched = waitUntilFetched(loans, target, m_watchers, stop);
    outcome.resolve(PasteOutcome::pasted);
    co_await fetched;
    // A loan is forgotten only once it is back, so that quitting meanwhile still gives it back. A quit that could wait
    // no longer has given back what it could, and forgotten the rest.
    while (!m_lent.isEmpty()) {
        co_await giveBack(m_lent.first(), text, stop);
        if (!m_lent.isEmpty())
            m_lent.removeFirst();
    }
}

void PasteManager::finish(bool canWait) {
    if (canWait && isPasteUnderWay()) {
        // The target may not have fetched the text yet, if it was busy when the keys arrived: given back now, the
        // paste would insert the old clipboard, or nothing once Tolva is gone. So the paste runs to its end, within
        // its own bound, and one that is on its way gets the time to send its keys first.
        const bool areKeysSent = std::ranges::all_of(m_announced, [](const auto& announced) {
            const auto announcement = announced.lock();
            return !announcement || announcement->areKeysSent;
        });
        logger.info(areKeysSent
                        ? QString("Waiting for %1 to fetch the pasted text before quitting").arg(m_lendingTarget.name())
                        : QString("Waiting for a paste on its way before quitting"));
        QTimer bound;
        bound.setSingleShot(true);
        bound.start(restoreCeiling + giveBackCeiling + (areKeysSent ? 0ms : keysCeiling));
        while (isPasteUnderWay() && bound.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Nothing more can be read: what is no longer Tolva's is left alone.
    for (const Loan& loan : std::exchange(m_lent, {}))
        if (loan.original && loan.owner->isOwner())
            loan.owner->offer(*loan.original);
    // A paste that never sent its keys leaves its text where a copy would.
    for (const auto& announced : std::exchange(m_announced, {})) {
        if (const auto announcement = announced.lock(); announcement && !announcement->areKeysSent) {
            logger.info("A paste on its way is left on the pasteboard");
            m_clipboard.offer(textContents(announcement->text));
        }
    }
    m_clipboard.handOver(m_watchers.value(&m_clipboard));
    m_primary.handOver(m_watchers.value(&m_primary));
}

Task<bool> PasteManager::selectAll(std::stop_token stop) {
    const auto target = frontmostApplication();
    if (!target || target->isThisProcess() || co_await mustNotGetControlKeys(*target, stop))
        co_return false;
    co_await waitForModifierRelease(stop);
    constexpr QKeyCombination keystroke = Qt::ControlModifier | Qt::Key_A;
    if (!hasInputFocus(*target) || !sendKeystroke(keystroke))
        co_return false;
    logger.info(nameOf(keystroke) + " synthesised");
    co_return true;
}

Task<std::optional<QString>> PasteManager::copySelection(RunningApplication source, std::stop_token stop) {
    if (m_isCopyInFlight) {
        logger.info(nameOf(copyKeystroke()) + " skipped: another copy is in flight");
        co_return std::nullopt;
    }
    m_isCopyInFlight = true;
    const Completion<std::optional<QString>> result;
    // Watched from before the turn, so that a copy of the user's own is told also when it comes before Tolva's.
    const auto userInput = std::make_shared<UserInput>();
    m_turns.add([=, this](std::stop_token turn) { return runCopy(source, userInput, result, turn); });
    co_return co_await result.wait(stop);
}

Task<> PasteManager::runCopy(RunningApplication source, std::shared_ptr<UserInput> userInput,
                             Completion<std::optional<QString>> result, std::stop_token stop) {
    const auto complete = [&](std::optional<QString> text) {
        m_isCopyInFlight = false;
        result.resolve(std::move(text));
    };
    if (co_await mustNotGetControlKeys(source, stop))
        co_return complete(std::nullopt);
    co_await waitForModifierRelease(stop);
    const auto original = co_await snapshotClipboard(ClipboardKind::clipboard, stop);
    const QKeyCombination keystroke = copyKeystroke();
    if (!hasInputFocus(source)) {
        logger.info(nameOf(keystroke) + " skipped: source app is no longer frontmost");
        co_return complete(std::nullopt);
    }

    ClipboardMonitor monitor(ClipboardKind::clipboard);
    if (!sendKeystroke(keystroke))
        co_return complete(std::nullopt);
    logger.info(nameOf(keystroke) + " synthesised");
    if (!co_await nextSignal(&monitor, &ClipboardMonitor::changed, copyTimeout, stop)) {
        logger.info(nameOf(keystroke) + " produced nothing before the deadline");
        complete(std::nullopt);
        // Since the synthetic copy began, the user may have made one of their own, and the source can copy for both;
        // told apart or not, what they copied stays.
        if (userInput->hasActed())
            co_return logger.info("the user may have copied meanwhile; leaving the pasteboard alone");
        // Still watched for a moment, as the last step of this turn, so that a paste that follows takes its snapshot
        // of what the user had.
        const Completion<bool> isLate;
        QTimer patience;
        QObject::connect(&monitor, &ClipboardMonitor::changed, &patience,
                         [&](quint32 owner) { isLate.resolve(ownsWindow(source, owner)); });
        userInput->onAction = [isLate] { isLate.resolve(false); };
        patience.callOnTimeout([isLate] { isLate.resolve(false); });
        patience.start(lateCopyPatience);
        if (co_await isLate.wait(stop) && original) {
            logger.info(nameOf(keystroke) + " answered late; pasteboard given back");
            m_clipboard.offer(*original);
        }
        co_return;
    }

    const QString text = (co_await readClipboardText(ClipboardKind::clipboard, stop)).value_or("").trimmed();
    if (monitor.changeCount() > 1)
        logger.info("pasteboard changed again meanwhile; leaving it alone");
    else if (original)
        m_clipboard.offer(*original);

    if (!hasInputFocus(source)) {
        logger.info(nameOf(keystroke) + " result discarded: source app is no longer frontmost");
        co_return complete(std::nullopt);
    }
    complete(text.isEmpty() ? std::nullopt : std::optional(text));
}

} // namespace tolva
