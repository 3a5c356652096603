#include "recording/views/CameraBubblePanel.h"

#include "core/Logger.h"
#include "platform/CameraSession.h"
#include "recording/views/Placement.h"
#include "ui/Alert.h"
#include "ui/FloatingPanel.h"
#include "ui/Layout.h"
#include "ui/Screens.h"

namespace tolva {

namespace {

const Logger logger{"CameraBubble"};

constexpr PanelStyle bubbleStyle{
    .cornerRadius = capsuleRadius, .fill = Color::black, .border = Color::clear, .shadow = {}, .isDraggable = true};
constexpr Color ringColor = Color::white.opacity(0.9);
constexpr qreal ringWidth = 3;

/// Fills the circle with the middle of the frame.
void drawBubble(Painter& painter, const QRectF& bounds, const QImage& frame) {
    if (!frame.isNull()) {
        const qreal scale = bounds.width() / std::min(frame.width(), frame.height());
        QBrush picture{frame};
        picture.setTransform(QTransform::fromTranslate(bounds.center().x(), bounds.center().y())
                                 .scale(scale, scale)
                                 .translate(-frame.width() / 2.0, -frame.height() / 2.0));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillPath(roundedRect(bounds, capsuleRadius), picture);
    }
    painter.strokeBorder(bounds, capsuleRadius, ringColor, ringWidth);
}

void report(const CameraError& error) {
    switch (error.kind) {
    case CameraError::Kind::noDevice: logger.error("No camera device available"); break;
    case CameraError::Kind::failed: logger.error("Camera session failed: " + error.description()); break;
    case CameraError::Kind::accessDenied:
        Alert{"Tolva needs camera access",
              "Give your user access to the camera, usually through the “video” group, to put your camera in a "
              "recording."}
            .show();
        break;
    }
}

} // namespace

/// The bubble's window. The camera runs for as long as it lives.
class CameraBubbleView : public FloatingPanel {
public:
    explicit CameraBubbleView(std::unique_ptr<CameraSession> session)
        : FloatingPanel(bubbleStyle), m_session(std::move(session)) {
        setWindowTitle("Camera");
        setContent(canvas(
            [this](Painter& painter, const QRectF& bounds) { drawBubble(painter, bounds, m_session->frame()); }));
        connect(m_session.get(), &CameraSession::frameChanged, this, [this] { update(); });
    }

private:
    std::unique_ptr<CameraSession> m_session;
};

CameraBubblePanel::CameraBubblePanel() = default;
CameraBubblePanel::~CameraBubblePanel() = default;

std::optional<WId> CameraBubblePanel::windowNumber() const {
    return m_view ? std::optional{m_view->winId()} : std::nullopt;
}

void CameraBubblePanel::show(const RecordingRegion& region) {
    if (!isShown())
        open(region, m_opening.restart());
}

void CameraBubblePanel::hide() {
    m_opening.cancel();
    if (!isShown())
        return;
    m_view.reset();
    emit shownChanged();
}

void CameraBubblePanel::moveBy(const QPoint& offset) {
    if (m_view)
        m_view->moveBy(offset);
}

Task<> CameraBubblePanel::open(RecordingRegion region, std::stop_token stop) {
    auto session = std::make_unique<CameraSession>();
    if (const auto started = co_await session->start(stop); !started) {
        report(started.error());
        co_return;
    }
    const auto onFailure = [this](const Error& error) {
        report({CameraError::Kind::failed, error.description()});
        hide();
    };
    // Queued, because hiding deletes the session.
    connect(session.get(), &CameraSession::failed, session.get(), onFailure, Qt::QueuedConnection);

    const QRect area = region.globalRect();
    m_view = std::make_unique<CameraBubbleView>(std::move(session));
    m_view->setContentRect(cameraBubbleRect(area, visibleFrameAt(area.center())));
    m_view->show();
    emit shownChanged();
}

} // namespace tolva
