#include "chat/AccentCaret.h"

#include "ui/DesignTokens.h"
#include "ui/Painter.h"

#include <QApplication>
#include <QScrollBar>

namespace tolva {
namespace {

constexpr int caretWidth = 2;

} // namespace

AccentCaret::AccentCaret(QTextEdit* editor) : QWidget(editor->viewport()), m_editor(editor) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    editor->setCursorWidth(0);
    editor->installEventFilter(this);
    connect(&m_blink, &QTimer::timeout, this, [this] { setVisible(isHidden()); });

    // Queued, because the text is laid out and scrolled after these are emitted.
    const auto followOn = [this](auto* sender, auto signal) {
        connect(sender, signal, this, &AccentCaret::follow, Qt::QueuedConnection);
    };
    followOn(editor, &QTextEdit::cursorPositionChanged);
    followOn(editor, &QTextEdit::selectionChanged);
    followOn(editor->document(), &QTextDocument::contentsChanged);
    followOn(editor->verticalScrollBar(), &QScrollBar::valueChanged);
}

bool AccentCaret::eventFilter(QObject*, QEvent* event) {
    constexpr std::array movingEvents{QEvent::FocusIn, QEvent::FocusOut, QEvent::Resize, QEvent::InputMethod};
    if (std::ranges::count(movingEvents, event->type()) > 0)
        QMetaObject::invokeMethod(this, &AccentCaret::follow, Qt::QueuedConnection);
    return false;
}

void AccentCaret::follow() {
    const QRect place = m_editor->cursorRect();
    setGeometry(std::min(place.x(), parentWidget()->width() - caretWidth), place.y(), caretWidth, place.height());
    setVisible(m_editor->hasFocus() && !m_editor->textCursor().hasSelection());
    if (!isHidden() && QApplication::cursorFlashTime() > 0)
        m_blink.start(QApplication::cursorFlashTime() / 2);
    else
        m_blink.stop();
}

void AccentCaret::paintEvent(QPaintEvent*) {
    Painter{this}.fillRounded(rect(), capsuleRadius, DesignTokens::accent);
}

} // namespace tolva
