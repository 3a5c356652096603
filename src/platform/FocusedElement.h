#pragma once

#include "core/Async.h"

#include <QObject>
#include <QRect>

#include <optional>

namespace tolva {

/// The control that has the keyboard in an application, as the application describes it over AT-SPI.
struct FocusedElement {
    /// The toolkit's word, such as "entry", "text", "document web" or "push button".
    QString role;
    /// It takes typed text.
    bool isEditable = false;
    bool isTerminal = false;
    bool isPassword = false;
};

/// None when the application does not speak AT-SPI, has no focus, or leaves a request unanswered for `timeout`.
Task<std::optional<FocusedElement>> focusedElement(qint64 processIdentifier, std::chrono::milliseconds timeout,
                                                   std::stop_token stop);

/// What an application tells over AT-SPI about the selection in its focused control.
struct FocusedSelection {
    enum class Kind {
        /// The application does not speak AT-SPI.
        unreported,
        unresponsive,
        /// No control has the focus.
        unfocused,
        /// The focused control has no text to ask about.
        notText,
        password,
        nothing,
        text,
        /// Something is selected, but not told reliably: across paragraphs of a page, for example.
        illegible,
    };

    Kind kind = Kind::unreported;
    QString text = {};
    /// On the screen, in logical pixels.
    std::optional<QRect> bounds = {};
    /// No control has the keyboard just now, and this is about the one that was last seen with it.
    bool isOfLastFocus = false;
};

Task<FocusedSelection> focusedSelection(qint64 processIdentifier, std::chrono::milliseconds timeout,
                                        std::stop_token stop);

/// Tells, for as long as it lives, when the selection or the focused control changes inside any application.
class FocusedElementMonitor : public QObject {
    Q_OBJECT

public:
    explicit FocusedElementMonitor(QObject* parent = nullptr);

    /// Asks a browser, which describes its pages only on demand, to begin.
    void enableAccessibility(qint64 processIdentifier);

signals:
    void changed(qint64 processIdentifier);

private:
    Task<> listen(std::stop_token stop);
    Task<> report(QString sender, std::stop_token stop);

    TaskScope m_tasks;
};

} // namespace tolva
