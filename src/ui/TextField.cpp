#include "ui/TextField.h"

#include "platform/Clipboard.h"
#include "ui/Button.h"
#include "ui/Menu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int fieldHeight = 30;
constexpr int fieldPadding = 8;
constexpr qreal fieldRadius = 8;

Color fieldBorder(bool hasFocus) {
    return hasFocus ? accent.opacity(0.7) : border;
}

/// The keys after which QLineEdit would copy its selection to PRIMARY, and what they do apart from that.
constexpr std::pair<QKeySequence::StandardKey, void (*)(QLineEdit&)> selectingKeys[] = {
    {QKeySequence::SelectAll, [](QLineEdit& edit) { edit.selectAll(); }},
    {QKeySequence::SelectNextChar, [](QLineEdit& edit) { edit.cursorForward(true); }},
    {QKeySequence::SelectPreviousChar, [](QLineEdit& edit) { edit.cursorBackward(true); }},
    {QKeySequence::SelectNextWord, [](QLineEdit& edit) { edit.cursorWordForward(true); }},
    {QKeySequence::SelectPreviousWord, [](QLineEdit& edit) { edit.cursorWordBackward(true); }},
    {QKeySequence::SelectStartOfLine, [](QLineEdit& edit) { edit.home(true); }},
    {QKeySequence::SelectEndOfLine, [](QLineEdit& edit) { edit.end(true); }},
    {QKeySequence::Copy, [](QLineEdit& edit) { edit.copy(); }},
    {QKeySequence::Undo, [](QLineEdit& edit) { edit.undo(); }},
    {QKeySequence::Redo, [](QLineEdit& edit) { edit.redo(); }},
};

} // namespace

void paintFieldSurface(QWidget* field) {
    Painter painter(field);
    painter.fillRounded(field->rect(), fieldRadius, fieldFill);
    painter.strokeBorder(field->rect(), fieldRadius, fieldBorder(field->hasFocus()));
}

TextField::TextField(const QString& placeholder) {
    setFrame(false);
    setMaxLength(std::numeric_limits<int>::max());
    setFont(bodyFont);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setTextMargins(fieldPadding, 0, fieldPadding, 0);
}

TextField* TextField::plain() {
    m_isPlain = true;
    setTextMargins({});
    return this;
}

TextField* TextField::textFont(const QFont& font) {
    setFont(font);
    return this;
}

TextField* TextField::onEdit(std::function<void(const QString&)> handler) {
    connect(this, &QLineEdit::textEdited, this, std::move(handler));
    return this;
}

TextField* TextField::onSubmit(Action action) {
    connect(this, &QLineEdit::returnPressed, this, std::move(action));
    return this;
}

TextField* TextField::bound(const Binding<QString>& text) {
    text.observe(this, [this](const QString& value) {
        if (value != this->text())
            setText(value);
    });
    return onEdit([text](const QString& value) { text.set(value); });
}

QSize TextField::sizeHint() const {
    return {120, minimumSizeHint().height()};
}

QSize TextField::minimumSizeHint() const {
    const int lineHeight = fontMetrics().height() + 2;
    return {32, m_isPlain ? lineHeight : qMax(fieldHeight, lineHeight + fieldPadding)};
}

void TextField::paintEvent(QPaintEvent* event) {
    if (!m_isPlain)
        paintFieldSurface(this);
    QLineEdit::paintEvent(event);
}

bool TextField::event(QEvent* event) {
    return m_paste.holds(event) || QLineEdit::event(event);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly())
        return pasteFrom(ClipboardKind::clipboard);
    for (const auto& [key, perform] : selectingKeys) {
        if (event->matches(key)) {
            perform(*this);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        deselect();
        pasteFrom(ClipboardKind::primary);
    } else if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    const bool isEditable = !isReadOnly();
    const bool isSelecting = hasSelectedText() && echoMode() == Normal;
    auto* menu = new Menu{this};
    menu->addItem("Undo", [this] { undo(); })->setEnabled(isEditable && isUndoAvailable());
    menu->addItem("Redo", [this] { redo(); })->setEnabled(isEditable && isRedoAvailable());
    menu->addSeparator();
    menu->addItem("Cut", [this] { cut(); })->setEnabled(isEditable && isSelecting);
    menu->addItem("Copy", [this] { copy(); })->setEnabled(isSelecting);
    menu->addItem("Paste", [this] { pasteFrom(ClipboardKind::clipboard); })->setEnabled(isEditable);
    menu->addItem("Delete", [this] { del(); })->setEnabled(isEditable && hasSelectedText());
    menu->addSeparator();
    menu->addItem("Select All", [this] { selectAll(); })->setEnabled(!text().isEmpty());
    menu->openAt(event->globalPos());
}

void TextField::pasteFrom(ClipboardKind kind) {
    m_paste.start([this, kind](std::stop_token stop) -> Task<> {
        if (const auto text = co_await readClipboardText(kind, stop); text && !text->isEmpty())
            insert(*text);
    });
}

SearchField::SearchField(const QString& placeholder, std::function<void(const QString&)> onChange)
    : Surface(Axis::horizontal, 6), m_field(textField(placeholder)->plain()) {
    Button* clear = iconButton("xmark.circle.fill", 12, "Clear search", [this] { m_field->clear(); })
                        ->foreground(textTertiary, textSecondary)
                        ->shown(false);
    setViews({icon("magnifyingglass", 12, textTertiary), m_field, clear});
    padding(10, 0)->fixedHeight(fieldHeight)->fill(fieldFill, fieldRadius)->border(DesignTokens::border);
    // A click beside the field gives it the keyboard, and so does Tab: Qt hands this policy on to the field.
    setFocusProxy(m_field);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_field, &QLineEdit::textChanged, this, [clear, onChange = std::move(onChange)](const QString& text) {
        clear->shown(!text.isEmpty());
        onChange(text);
    });
    m_field->installEventFilter(this);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        border(fieldBorder(event->type() == QEvent::FocusIn));
    const bool isEscape = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // An empty field leaves Escape to the window, which may close a popover or leave an editor with it.
    if (!isEscape || m_field->text().isEmpty())
        return Surface::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_field->clear();
    return true;
}

} // namespace tolva
