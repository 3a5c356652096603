#include "screenshots/cards/CaptureCard.h"

#include "core/Async.h"
#include "platform/Compositor.h"
#include "screenshots/Thumbnail.h"
#include "screenshots/cards/CardControls.h"
#include "ui/Blur.h"
#include "ui/CapturePreviewSurface.h"
#include "ui/Layout.h"
#include "ui/UploadingChip.h"

#include <QGraphicsEffect>

namespace tolva {
namespace {

constexpr Curve hoverCurve = Curve::easeInOut(140ms);
constexpr Curve statusCurve = Curve::easeInOut(200ms);
constexpr Fill placeholder{Color::gray(0.16F), Color::gray(0.09F), Fill::Direction::diagonal};
constexpr Color hoverScrim = Color::black.opacity(0.7);
constexpr Color confirmationScrim = Color::black.opacity(0.45);
constexpr qreal confirmationBlur = 12;
constexpr qreal chipStartScale = 0.92;

/// The panel leaves room for this shadow; the card's surface draws it.
constexpr PanelStyle cardStyle{.cornerRadius = CaptureCard::cornerRadius,
                               .shadow = {.opacity = 0.09, .radius = 6, .offsetY = 2},
                               .fade = Curve::easeOut(320ms)};

/// Draws a view faded, and shrunk towards a point.
class Appearance : public QGraphicsEffect {
public:
    void set(qreal opacity, qreal scale, QPointF anchor) {
        m_opacity = opacity;
        m_transform =
            QTransform::fromTranslate(anchor.x(), anchor.y()).scale(scale, scale).translate(-anchor.x(), -anchor.y());
        setEnabled(opacity < 1);
        update();
    }

protected:
    void draw(QPainter* painter) override {
        if (m_opacity <= 0)
            return;
        QPoint offset;
        const QPixmap view = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(m_opacity);
        painter->setTransform(m_transform, true);
        painter->drawPixmap(offset, view);
        painter->restore();
    }

private:
    qreal m_opacity = 1;
    QTransform m_transform;
};

QImage scaledToFill(const QImage& image, QSize size) {
    QRect middle({}, size.scaled(image.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    middle.moveCenter(image.rect().center());
    return thumbnailOf(image, middle, size);
}

} // namespace

/// One view stretched over the card, which fades as a whole.
class CaptureCard::Layer : public Surface {
public:
    Layer() : Surface(Axis::depth) {
        setFixedSize(cardSize);
        setGraphicsEffect(m_appearance);
    }

    void setView(QWidget* view) { setViews({view ? expanding(view, Qt::Horizontal | Qt::Vertical) : nullptr}); }

    void fade(qreal opacity, qreal scale = 1) {
        m_appearance->set(opacity, scale, QPointF(cardSize.width() - cardInset, cardSize.height() - cardInset));
    }

private:
    Appearance* m_appearance = new Appearance;
};

CaptureCard::CaptureCard(const QString& name, const Fill& restingScrim)
    : FloatingPanel(cardStyle), m_restingScrim(restingScrim), m_information(new Layer), m_chip(new Layer),
      m_controls(new Layer), m_confirmation(new Layer), m_hover(0, [this](qreal) { applyFades(); }),
      m_uploading(0, [this](qreal) { applyFades(); }), m_confirming(0, [this](qreal) { applyFades(); }) {
    setWindowTitle(name);
    m_chip->setView(cardCorners(nullptr, nullptr, nullptr, new UploadingChip));
    m_confirmation
        ->add(vstack(10, {icon("checkmark", 24), label({}, Font{14}.semibold())->assign(m_confirmationLabel)})
                  ->alignment(Qt::AlignCenter))
        ->foreground(Color::white)
        ->fill(confirmationScrim, cornerRadius);
    setContent(zstack({m_information->passive(), m_chip->passive(), m_controls, m_confirmation->passive()}));
    setContentRect({{}, cardSize});
    applyFades();
}

void CaptureCard::setPicture(const QImage& picture) {
    m_picture = picture.isNull() ? QImage() : scaledToFill(picture, cardSize * devicePixelRatio());
    m_blurredPicture = blurred(m_picture, confirmationBlur * devicePixelRatio());
    update();
}

void CaptureCard::setInformation(QWidget* information) {
    m_information->setView(information);
}

void CaptureCard::setControls(QWidget* controls) {
    m_controls->setView(controls);
}

void CaptureCard::setUploading(bool isUploading) {
    if (m_uploading.target() != qreal(isUploading))
        m_uploading.animateTo(isUploading, statusCurve);
}

void CaptureCard::setConfirmation(const QString& text) {
    const bool isShown = !text.isEmpty();
    if (isShown)
        m_confirmationLabel->setText(text);
    m_controls->setAttribute(Qt::WA_TransparentForMouseEvents, isShown);
    if (m_confirming.target() != qreal(isShown))
        m_confirming.animateTo(isShown, statusCurve);
}

void CaptureCard::setHovered(bool isHovered) {
    if (isHovered == this->isHovered())
        return;
    m_hover.animateTo(isHovered, hoverCurve);
    emit hoverChanged(isHovered);
}

void CaptureCard::applyFades() {
    m_information->fade(1 - m_hover.value());
    // Faded out rather than hidden, so that assistive technology reaches them without a pointer.
    m_controls->fade(m_hover.value() * (1 - m_confirming.value()));
    m_chip->fade(m_uploading.value(), std::lerp(chipStartScale, 1.0, m_uploading.value()));
    m_chip->shown(m_uploading.value() > 0);
    m_confirmation->fade(m_confirming.value());
    m_confirmation->shown(m_confirming.value() > 0);
    update();
}

bool CaptureCard::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        setHovered(event->type() == QEvent::Enter);
    return FloatingPanel::event(event);
}

void CaptureCard::paintEvent(QPaintEvent*) {
    Painter painter(this);
    if (!Compositor::shared().isActive())
        painter.fillRect(rect(), Qt::black);
    const QRectF card = content()->geometry();
    CapturePreviewSurface{cornerRadius}.paint(painter, card, [&](QPainter& surface) {
        surface.fillRect(card, placeholder.brush(this, card));
        surface.drawImage(card, m_picture);
        surface.setOpacity(m_confirming.value());
        surface.drawImage(card, m_blurredPicture);
        surface.setOpacity(1);
        surface.fillRect(card, Fill::mix(m_restingScrim, hoverScrim, m_hover.value()).brush(this, card));
    });
}

} // namespace tolva
