#include "chat/ChatTextEditor.h"

#include "chat/AccentCaret.h"
#include "chat/AttachmentManager.h"
#include "platform/Clipboard.h"
#include "ui/Painter.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>

namespace tolva {
namespace {

constexpr Color placeholderColor = Color::primary.opacity(0.75);

bool consumes(const ChatTextEditor::KeyHandler& handler) {
    return handler && handler();
}

} // namespace

ChatTextEditor::ChatTextEditor(const Binding<QString>& text, Options options)
    : m_options(std::move(options)), m_attachments(m_options.attachments) {
    plain()->textFont(m_options.font)->padding(0, m_options.verticalInset)->named(m_options.placeholder);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new AccentCaret{this};

    text.observe(this, [this](const QString& value) { replaceText(value); });
    connect(this, &QTextEdit::textChanged, this, [this, text] {
        viewport()->update(); // The placeholder may be longer than what took its place.
        if (!m_isReplacingText)
            text.set(this->text());
    });
}

void ChatTextEditor::replaceText(const QString& text) {
    if (text == this->text())
        return;
    const QScopedValueRollback replacing{m_isReplacingText, true};
    setPlainText(text);
    moveCursor(QTextCursor::End);
    if (isVisible())
        setFocus();
}

void ChatTextEditor::insertText(const QString& text) {
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}

void ChatTextEditor::showEvent(QShowEvent* event) {
    TextArea::showEvent(event);
    setFocus();
    QMetaObject::invokeMethod(this, &QTextEdit::ensureCursorVisible, Qt::QueuedConnection);
}

void ChatTextEditor::paintEvent(QPaintEvent* event) {
    TextArea::paintEvent(event);
    if (!document()->isEmpty() || !document()->firstBlock().layout()->preeditAreaText().isEmpty())
        return;
    Painter{viewport()}.drawLabel(viewport()->rect(), m_options.placeholder, font(), placeholderColor,
                                  Qt::AlignLeft | Qt::AlignTop);
}

void ChatTextEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        if (consumes(m_options.onArrowUp))
            return;
        break;
    case Qt::Key_Down:
        if (consumes(m_options.onArrowDown))
            return;
        break;
    case Qt::Key_Return:
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            return insertText("\n");
        if (!consumes(m_options.interceptSubmit) && m_options.onSubmit)
            m_options.onSubmit();
        return;
    case Qt::Key_Escape:
        if (consumes(m_options.interceptEscape))
            return;
        return m_options.onEscape ? m_options.onEscape() : event->ignore();
    default: break;
    }
    TextArea::keyPressEvent(event);
}

Task<> ChatTextEditor::insertPasted(ClipboardKind kind, std::stop_token stop) {
    if (kind == ClipboardKind::primary || !co_await attachPasted(stop))
        co_await TextArea::insertPasted(kind, stop);
}

Task<bool> ChatTextEditor::attachPasted(std::stop_token stop) {
    const DroppedItems items = co_await DroppedFileLoader::pasted(stop);
    if (items.isEmpty() || !m_attachments)
        co_return false;
    co_return co_await m_attachments->import(items).wait(stop);
}

void ChatTextEditor::dragEnterEvent(QDragEnterEvent* event) {
    setDragHovering(m_attachments && DroppedFileLoader::canImport(*event->mimeData()));
    if (m_isDragHovering)
        DroppedFileLoader::acceptAsCopy(*event);
    else
        TextArea::dragEnterEvent(event);
}

void ChatTextEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (m_isDragHovering)
        DroppedFileLoader::acceptAsCopy(*event);
    else
        TextArea::dragMoveEvent(event);
}

void ChatTextEditor::dragLeaveEvent(QDragLeaveEvent* event) {
    setDragHovering(false);
    TextArea::dragLeaveEvent(event);
}

void ChatTextEditor::dropEvent(QDropEvent* event) {
    if (!m_isDragHovering || !m_attachments)
        return TextArea::dropEvent(event);
    DroppedFileLoader::acceptAsCopy(*event);
    setDragHovering(false);
    const QMimeData& drag = *event->mimeData();
    insertUnlessAttached(drag.text(), m_attachments->import(DroppedFileLoader::dropped(drag)), m_tasks.token());
}

Task<> ChatTextEditor::insertUnlessAttached(QString text, Completion<bool> didAttach, std::stop_token stop) {
    if (!co_await didAttach.wait(stop))
        insertText(text);
}

void ChatTextEditor::setDragHovering(bool isHovering) {
    if (std::exchange(m_isDragHovering, isHovering) != isHovering)
        emit dragHoverChanged(isHovering);
}

} // namespace tolva
