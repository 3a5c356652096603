#include "ui/TextArea.h"

#include "platform/Clipboard.h"
#include "ui/DesignTokens.h"
#include "ui/TextField.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QtMath>

namespace tolva {

TextArea::TextArea(const QString& placeholder) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setFont(DesignTokens::bodyFont);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    padding(10, 8);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &QWidget::updateGeometry);
}

TextArea* TextArea::plain() {
    m_isPlain = true;
    return padding(0, 0);
}

TextArea* TextArea::textFont(const QFont& font) {
    setFont(font);
    return this;
}

TextArea* TextArea::padding(int horizontal, int vertical) {
    setViewportMargins(horizontal, vertical, horizontal, vertical);
    updateGeometry();
    return this;
}

TextArea* TextArea::bound(const Binding<QString>& text) {
    text.observe(this, [this](const QString& value) {
        if (value == this->text())
            return;
        const QSignalBlocker notAnEdit(this);
        setPlainText(value);
    });
    connect(this, &QTextEdit::textChanged, this, [this, text] { text.set(this->text()); });
    return this;
}

QString TextArea::text() const {
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QSize TextArea::sizeHint() const {
    return QSize(200, qCeil(document()->size().height())).grownBy(viewportMargins());
}

QSize TextArea::minimumSizeHint() const {
    return QSize(40, fontMetrics().height()).grownBy(viewportMargins());
}

bool TextArea::event(QEvent* event) {
    if (m_paste.holds(event))
        return true;
    if (event->type() == QEvent::Paint && !m_isPlain)
        paintFieldSurface(this);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QTextEdit::event(event);
}

// Every way of pasting hands the toolkit's clipboard object to these two, which must not look inside it.

bool TextArea::canInsertFromMimeData(const QMimeData* source) const {
    return source == QGuiApplication::clipboard()->mimeData() || QTextEdit::canInsertFromMimeData(source);
}

void TextArea::insertFromMimeData(const QMimeData* source) {
    const auto pasteFrom = [this](ClipboardKind kind) {
        m_paste.start([this, kind](std::stop_token stop) { return insertPasted(kind, std::move(stop)); });
    };
    if (source == QGuiApplication::clipboard()->mimeData())
        pasteFrom(ClipboardKind::clipboard);
    else if (source == QGuiApplication::clipboard()->mimeData(QClipboard::Selection))
        pasteFrom(ClipboardKind::primary);
    else
        QTextEdit::insertFromMimeData(source);
}

Task<> TextArea::insertPasted(ClipboardKind kind, std::stop_token stop) {
    if (const QString text = (co_await readClipboardText(kind, stop)).value_or(QString{}); !text.isEmpty()) {
        insertPlainText(text);
        ensureCursorVisible();
    }
}

} // namespace tolva
