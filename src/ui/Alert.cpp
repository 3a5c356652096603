#include "ui/Alert.h"

#include "ui/Buttons.h"
#include "ui/FloatingPanel.h"
#include "ui/Layout.h"
#include "ui/Screens.h"
#include "ui/ScrollView.h"

#include <QKeyEvent>

namespace tolva {
namespace {

constexpr int narrowestWidth = 380;
constexpr int windowPadding = 20;
constexpr int tallestText = 320;

int cancellingButton(const Alert& alert) {
    const auto cancel = std::ranges::find(alert.buttons, Alert::Role::cancel, &Alert::Answer::role);
    return int(cancel == alert.buttons.end() ? alert.buttons.size() - 1 : cancel - alert.buttons.begin());
}

class AlertPanel : public FloatingPanel {
public:
    AlertPanel(const Alert& alert, QWidget* parent, std::function<void(Alert::Response)> onResponse)
        : FloatingPanel(
              {.fill = DesignTokens::popupBackground, .isDraggable = true, .takesKeyboardOnClick = floats(parent)},
              parent, floats(parent) ? floatingFlags : Qt::Dialog | Qt::FramelessWindowHint),
          m_chosenButton(cancellingButton(alert)), m_onResponse(std::move(onResponse)) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(alert.message);
        setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
        setContent(makeContent(alert));

        const QRect over = parent ? parent->window()->geometry() : visibleFrameAt(QCursor::pos());
        QRect rect({}, fittingSize());
        rect.moveCenter(over.center() - QPoint(0, over.height() / 8));
        setContentRect(clampedToVisibleFrame(rect, windowPadding));
        fadeIn();
        if (floats(parent))
            takeKeyboard();
        else
            activateWindow();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            close();
        else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
            respond(0);
    }

    void closeEvent(QCloseEvent*) override {
        // Reported later, when the window has gone and the keyboard is back where it was.
        if (const auto onResponse = std::exchange(m_onResponse, {})) {
            const Alert::Response response{m_chosenButton, m_checkbox && m_checkbox->isChecked()};
            QMetaObject::invokeMethod(parent() ? parent() : qApp, [=] { onResponse(response); }, Qt::QueuedConnection);
        }
    }

private:
    /// A window that the window manager looks after would lie beneath a floating panel.
    static bool floats(const QWidget* parent) {
        return !parent || parent->window()->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    }

    QWidget* makeContent(const Alert& alert) {
        Surface* buttons = hstack(8)->aligned(Qt::AlignRight);
        for (int index = 0; index < alert.buttons.size(); ++index)
            buttons->insert(0, makeButton(alert.buttons[index], index));
        if (!alert.checkbox.isEmpty())
            m_checkbox = checkbox(alert.checkbox);

        Label* details = label(alert.informativeText, Font{12}, DesignTokens::textSecondary)->wraps()->lineSpacing(2);
        Surface* texts = vstack(
            6, {
                   label(alert.message, Font{14}.semibold())->lineLimit(4),
                   scrollView(details)->hugsContent()->maxHeight(tallestText)->shown(!alert.informativeText.isEmpty()),
                   m_checkbox,
               });
        const bool warns = alert.style == Alert::Style::warning;
        TolvaIcon* sign = warns ? icon("exclamationmark.triangle.fill", 30, Color::orange)
                                : icon("info.circle.fill", 30, DesignTokens::accent);
        return vstack(18, {hstack(14, {sign, texts})->alignment(Qt::AlignTop), buttons})
            ->padding(windowPadding)
            ->fixedWidth(qMax(narrowestWidth, buttons->sizeHint().width() + 2 * windowPadding));
    }

    Button* makeButton(const Alert::Answer& answer, int index) {
        const auto make = index == 0 ? prominentButton : pushButton;
        Button* control = make(answer.title, [this, index] { respond(index); }, ControlSize::large);
        if (answer.role == Alert::Role::destructive && index == 0)
            control->fill(Color::red, Color::red.opacity(0.9));
        else if (answer.role == Alert::Role::destructive)
            control->foreground(Color::red);
        return control->minWidth(qMax(76, control->sizeHint().width()));
    }

    void respond(int button) {
        m_chosenButton = button;
        close();
    }

    int m_chosenButton;
    Button* m_checkbox = nullptr;
    std::function<void(Alert::Response)> m_onResponse;
};

} // namespace

QWidget* Alert::show(QWidget* parent, std::function<void(Response)> onResponse) const {
    return new AlertPanel(*this, parent, std::move(onResponse));
}

Task<Alert::Response> ask(Alert alert, QWidget* parent, std::stop_token stop) {
    throwIfCancelled(stop);
    const Completion<Alert::Response> answered;
    const QPointer window = alert.show(parent, [answered](Alert::Response response) { answered.resolve(response); });
    // An alert that goes with its parent counts as cancelled. This is queued behind a real answer.
    QObject::connect(
        window, &QObject::destroyed, qApp, [answered, button = cancellingButton(alert)] { answered.resolve({button}); },
        Qt::QueuedConnection);
    const auto takeAway = qScopeGuard([window] {
        if (window)
            window->close();
    });
    co_return co_await answered.wait(stop);
}

void confirmDestructive(QWidget* parent, const QString& message, const QString& informativeText,
                        const QString& buttonTitle, Action action) {
    const Alert alert{
        message, informativeText, {{buttonTitle, Alert::Role::destructive}, {"Cancel", Alert::Role::cancel}}};
    alert.show(parent, [action = std::move(action)](Alert::Response response) {
        if (response.button == 0)
            action();
    });
}

} // namespace tolva
