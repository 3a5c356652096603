#include "screenshots/editor/AnnotationCanvas.h"

#include "screenshots/editor/AnnotationDocument.h"
#include "screenshots/editor/AnnotationRendering.h"
#include "ui/DesignTokens.h"
#include "ui/Shadow.h"
#include "ui/TextField.h"

#include <QMouseEvent>

namespace tolva {
namespace {

constexpr QMargins margins{28, 28, 28, 28};
constexpr Color ground = Color::dynamic(0xE9E9ED, 0x101012);
constexpr Shadow pictureShadow{.opacity = 0.22, .radius = 9, .offsetY = 3};
/// What a line edit keeps free before its text, whatever its margins.
constexpr int textFieldInset = 2;
constexpr QMargins textFrameMargins{4, 2, 4, 2};
constexpr int textFieldSlack = 12;

} // namespace

AnnotationCanvas::AnnotationCanvas(AnnotationDocument& document)
    : m_document(document), m_textField(textField()->plain()->named("Annotation text")) {
    setAccessibleName("Canvas");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    m_textField->setParent(this);
    m_textField->onSubmit([this] { commitDraft(); })->hide();
    m_textField->onEdit([this](const QString& text) {
        if (!isTyping())
            return;
        m_draft->text = text;
        placeTextField();
    });
    connect(&document, &AnnotationDocument::annotationsChanged, this, &AnnotationCanvas::render);
    follow(&document, &AnnotationDocument::styleChanged, this, [this] { followStyle(); });
}

void AnnotationCanvas::commitDraft() {
    const auto draft = m_draft;
    if (discardDraft())
        m_document.add(*draft);
}

bool AnnotationCanvas::discardDraft() {
    if (isTyping())
        setFocus();
    m_textField->hide();
    update();
    return std::exchange(m_draft, std::nullopt).has_value();
}

QSize AnnotationCanvas::sizeHint() const {
    return (m_document.image().size() / devicePixelRatio()).grownBy(margins);
}

qreal AnnotationCanvas::zoom() const {
    return qreal(m_reduced.width()) / m_document.image().width();
}

QRectF AnnotationCanvas::pictureRect() const {
    const QSizeF size = QSizeF(m_reduced.size()) / devicePixelRatio();
    return {QPoint(int(width() - size.width()) / 2, int(height() - size.height()) / 2), size};
}

QPointF AnnotationCanvas::toImage(QPointF position) const {
    return (position - pictureRect().topLeft()) * devicePixelRatio() / zoom();
}

void AnnotationCanvas::render() {
    m_rendered = flattened(m_reduced, m_document.annotations(), zoom());
    update();
}

void AnnotationCanvas::followStyle() {
    const bool writes = m_document.tool() == AnnotationTool::text;
    setCursor(writes ? Qt::IBeamCursor : Qt::CrossCursor);
    if (!isTyping() || !writes)
        return commitDraft();
    m_draft->color = m_document.color();
    placeTextField();
    m_textField->setFocus();
}

void AnnotationCanvas::placeTextField() {
    const qreal viewScale = zoom() / devicePixelRatio();
    const QFontMetrics metrics(m_textField->textFont(annotationFont(m_draft->unit * viewScale))->font());
    const QPoint start = (pictureRect().topLeft() + m_draft->points.last() * viewScale).toPoint();
    m_textField->setGeometry(start.x() - textFieldInset, start.y() - metrics.height() / 2,
                             metrics.horizontalAdvance(m_draft->text) + textFieldSlack, metrics.height());
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, m_draft->color);
    m_textField->setPalette(palette);
    update();
}

void AnnotationCanvas::resizeEvent(QResizeEvent*) {
    const QImage& image = m_document.image();
    const QSize room = (size().shrunkBy(margins) * devicePixelRatio()).boundedTo(image.size());
    const QSize size = image.size().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    if (size != m_reduced.size()) {
        m_reduced = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        render();
    }
    if (isTyping())
        placeTextField();
}

void AnnotationCanvas::paintEvent(QPaintEvent*) {
    Painter painter(this);
    painter.fillRect(rect(), ground.resolve(this));
    if (!m_reduced.hasAlphaChannel()) // A window's picture brings its own shadow.
        pictureShadow.paint(painter, pictureRect(), 0);
    const bool isDrawing = m_draft && !isTyping() && !m_draft->isEmpty();
    painter.drawImage(pictureRect(), isDrawing ? flattened(m_rendered, {*m_draft}, zoom()) : m_rendered);
    if (isTyping())
        painter.strokeBorder(m_textField->geometry() + textFrameMargins, 5, DesignTokens::accent, 1.5);
}

void AnnotationCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    commitDraft();
    // A drag may start beside the picture, to reach its very edge. What is placed there would never be seen.
    const bool isPlaced = m_document.tool() == AnnotationTool::text || m_document.tool() == AnnotationTool::marker;
    if (isPlaced && !pictureRect().contains(event->position()))
        return;
    m_draft = m_document.begin(toImage(event->position()));
    if (isTyping()) {
        m_textField->clear();
        placeTextField();
        m_textField->show();
        m_textField->setFocus();
    }
    update();
}

void AnnotationCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_draft || isTyping())
        return;
    m_draft->extendTo(toImage(event->position()), event->modifiers().testFlag(Qt::ShiftModifier));
    update();
}

void AnnotationCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !isTyping())
        commitDraft();
}

} // namespace tolva
