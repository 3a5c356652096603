#pragma once

#include "core/OperationQueue.h"
#include "platform/ClipboardOwner.h"
#include "platform/RunningApplication.h"

#include <memory>
#include <optional>

namespace tolva {

/// What became of a text that was to be pasted.
enum class PasteOutcome {
    pasted,
    /// The target's window is gone. No key was sent, and the text was left on the clipboard.
    targetGone,
    /// The target did not get the keyboard. No key was sent, and the text was left on the clipboard.
    targetNotFocused,
};

/// A clipboard that holds the text of a paste for a moment.
struct ClipboardLoan {
    ClipboardOwner* owner;
    /// What it is given back; none when the text is to stay, or when the previous owner did not answer.
    std::optional<ClipboardContents> original;
};

/// Pastes into, copies from and selects in other applications by synthetic keys, and gives the clipboard back.
class PasteManager {
public:
    /// Activates `target`, waits until it has the keyboard and pastes `text`. Unless `keepOnClipboard`, the clipboard
    /// gets its contents back once the target has fetched the text. `stop` ends the caller's wait, not the paste.
    Task<PasteOutcome> paste(QString text, RunningApplication target, bool keepOnClipboard, std::stop_token stop);

    /// A paste that is on its way, for as long as it is held.
    struct Announcement {
        QString text;
        bool areKeysSent = false;
    };

    /// Tells that `text` is about to be pasted, while the caller still makes sure of the target, until it lets go of
    /// the result; `paste` tells it too, until its end. Quitting meanwhile waits for the paste, and if its keys are not
    /// sent in time leaves the text on the clipboard, as a copy would.
    [[nodiscard]] std::shared_ptr<Announcement> announcePaste(QString text);

    /// Sends Ctrl+A to the frontmost application once the user has let go of the keys, and ends after the keystroke.
    /// False when none was sent: to a terminal, a password field, or while Tolva has the keyboard.
    Task<bool> selectAll(std::stop_token stop);

    /// The trimmed text that Ctrl+C copies in `source`, which must have the keyboard.
    /// Nothing in a terminal or a password field.
    Task<std::optional<QString>> copySelection(RunningApplication source, std::stop_token stop);

    /// At the end of the run loop: lets a paste whose keys are sent run to its end, so that the target gets the text
    /// and the clipboard its contents back, then hands what Tolva still holds on the clipboards to the desktop's
    /// clipboard manager, so that the user's clipboard outlives Tolva. Blocks for a few seconds at most. Where no event
    /// loop may run any more, gives back at once what a paste under way holds.
    void finish(bool canWait);

private:
    Task<> runPaste(QString text, RunningApplication target, bool keepOnClipboard,
                    std::shared_ptr<Announcement> announcement, Completion<PasteOutcome> outcome, std::stop_token stop);
    class UserInput;
    Task<> runCopy(RunningApplication source, std::shared_ptr<UserInput> userInput,
                   Completion<std::optional<QString>> result, std::stop_token stop);
    bool isPasteUnderWay() const;

    ClipboardOwner m_clipboard{ClipboardKind::clipboard};
    ClipboardOwner m_primary{ClipboardKind::primary};
    bool m_isCopyInFlight = false;
    /// Pastes on their way, for as long as they are held.
    QList<std::weak_ptr<const Announcement>> m_announced;
    /// What the paste under way must still give back, and where it went.
    QList<ClipboardLoan> m_lent;
    RunningApplication m_lendingTarget;
    /// By clipboard, the windows other than the targets that fetched a pasted text, such as a clipboard manager's.
    QHash<const ClipboardOwner*, QSet<quint32>> m_watchers;
    /// Pastes and copies, one after another. Each runs to its end whatever becomes of the caller, so that the
    /// clipboard is always given back before the next one takes it.
    OperationQueue m_turns;
};

} // namespace tolva
