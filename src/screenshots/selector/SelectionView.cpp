#include "screenshots/selector/SelectionView.h"

#include "platform/Compositor.h"
#include "platform/MemoryPages.h"
#include "screenshots/selector/RecordingRegion.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace tolva {
namespace {

constexpr Color dimming = Color::black.opacity(0.42);
constexpr Color selectionBorder = Color::white.opacity(0.95);
constexpr qreal selectionBorderWidth = 1.5;

constexpr Font hintFont = Font{14}.medium();
constexpr Color hintInk = Color::black.opacity(0.85);
constexpr Color hintSeparatorInk = Color::black.opacity(0.35);
constexpr Color hintGround = Color::white.opacity(0.95);
constexpr QMarginsF hintPadding{20, 12, 20, 12};
constexpr qreal hintIconSize = 15;
constexpr auto hintSeparator = "   ·   ";

} // namespace

SelectionView::SelectionView(const QScreen& screen, const QString& name, bool isOverStill)
    : FloatingPanel({.cornerRadius = 0, .shadow = {}}), m_displayID(tolva::displayID(screen)) {
    setAttribute(Qt::WA_TranslucentBackground, isSeeThrough(isOverStill));
    setWindowTitle(name);
    setContentRect(screen.geometry());
}

bool SelectionView::isSeeThrough(bool isOverStill) {
    // An opaque window maps and composites much sooner, and over a still picture nothing has to show through.
    return !isOverStill && Compositor::shared().isActive();
}

void SelectionView::open(const QImage& backdrop, bool takesKeyboard) {
    m_backdrop = backdrop;
    m_awaitsKeyboard = takesKeyboard;
    // Its pixels get their memory while the server maps the window, rather than page by page in the first frame.
    create();
    if (QBackingStore* store = backingStore()) {
        store->resize(size());
        if (const auto* pixels = dynamic_cast<const QImage*>(store->paintDevice()))
            MemoryPages::fillInBackground(pixels->constBits(), size_t(pixels->sizeInBytes()));
    }
    show();
    raise();
}

bool SelectionView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed() && std::exchange(m_awaitsKeyboard, false))
        takeKeyboard();
    return FloatingPanel::eventFilter(watched, event);
}

void SelectionView::hideEvent(QHideEvent*) {
    m_backdrop = {};
    m_showsHint = false;
}

void SelectionView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        emit cancelled();
    else
        FloatingPanel::keyPressEvent(event);
}

void SelectionView::drawDimming(Painter& painter, const QRect& selection) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, m_backdrop);
    for (const QRect& band : QRegion(rect()) - selection)
        painter.fillRect(band, dimming.resolve());
    painter.restore();
    if (selection.isEmpty())
        return;
    painter.setPen(QPen(selectionBorder.resolve(), selectionBorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(selection).adjusted(-0.5, -0.5, 0.5, 0.5));
}

QRectF SelectionView::hintLine(const QList<Hint>& hints) const {
    const QFontMetricsF metrics(hintFont);
    qreal width = metrics.horizontalAdvance(hintSeparator) * qreal(hints.size() - 1);
    for (const Hint& hint : hints)
        width += hintIconSize + metrics.horizontalAdvance(' ' + hint.text);
    QRectF line(0, 0, width, metrics.height());
    line.moveCenter(QRectF(rect()).center());
    return line;
}

void SelectionView::drawHint(Painter& painter, QList<Hint> hints, const Shadow& shadow) {
    hints.append(Hint{"xmark", "Esc to cancel"});
    if (!m_showsHint) {
        // It follows in the next frame, so that the screen dims at once: the first text that Tolva draws waits for
        // the fonts to be found, which takes longer than all the rest of the frame.
        QMetaObject::invokeMethod(
            this,
            [this, hints, shadow] {
                m_showsHint = true;
                const QRectF ground = hintLine(hints) + hintPadding;
                update(ground.marginsAdded(QMarginsF(shadow.extent())).toAlignedRect());
            },
            Qt::QueuedConnection);
        return;
    }
    QRectF line = hintLine(hints);
    const QFontMetricsF metrics(hintFont);
    shadow.paint(painter, line + hintPadding, capsuleRadius);
    painter.fillRounded(line + hintPadding, capsuleRadius, hintGround);

    const auto write = [&](const QString& text, Color color) {
        painter.drawLabel(line, text, hintFont, color, Qt::AlignLeft | Qt::AlignVCenter);
        line.setLeft(line.left() + metrics.horizontalAdvance(text));
    };
    for (const Hint& hint : hints) {
        if (&hint != &hints.first())
            write(hintSeparator, hintSeparatorInk);
        painter.drawIcon({line.left() + hintIconSize / 2, line.center().y()}, hint.icon, hintIconSize, hintInk);
        line.setLeft(line.left() + hintIconSize);
        write(' ' + hint.text, hintInk);
    }
}

} // namespace tolva
