#pragma once

#include "core/Async.h"
#include "ui/View.h"

namespace tolva {

/// A message or a question in a small window of its own. Showing it never blocks.
struct Alert {
    enum class Style { informational, warning };
    enum class Role { normal, destructive, cancel };

    struct Answer {
        QString title;
        Role role = Role::normal;
    };

    struct Response {
        /// An index into `buttons`.
        int button = 0;
        bool isChecked = false;
    };

    QString message;
    QString informativeText;
    /// Return picks the first. Escape and closing pick the one with the cancel role, else the last.
    QList<Answer> buttons{{"OK"}};
    /// The title of a checkbox; none when empty.
    QString checkbox;
    Style style = Style::warning;

    /// Shows it over the window of `parent`, which it blocks; with no parent, on the screen under the pointer.
    /// The window that is returned deletes itself. If `parent` goes first, the alert goes with it, unanswered.
    QWidget* show(QWidget* parent = nullptr, std::function<void(Response)> onResponse = {}) const;
};

/// Shows the alert and waits for the answer. Cancelling takes the alert away.
Task<Alert::Response> ask(Alert alert, QWidget* parent, std::stop_token stop);

/// Runs `action` if the user picks the destructive button over "Cancel".
void confirmDestructive(QWidget* parent, const QString& message, const QString& informativeText,
                        const QString& buttonTitle, Action action);

} // namespace tolva
