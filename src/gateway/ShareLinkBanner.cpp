#include "gateway/ShareLinkBanner.h"

#include "platform/Workspace.h"
#include "ui/CapturePreviewSurface.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace std::chrono_literals;

constexpr auto lifetime = 5s;
constexpr Curve glide = Curve::easeInOut(200ms);
constexpr CapturePreviewSurface surface{.cornerRadius = 14};

/// The surface brings its own ground, border and shadow.
const PanelStyle bareStyle{.fill = Color::clear, .border = Color::clear, .shadow = {}};

QRect cardRect() {
    const QMargins shadow = CapturePreviewSurface::shadowExtent();
    return {QPoint{shadow.left(), shadow.top()}, ShareLinkBanner::cardSize};
}

QWidget* ground() {
    auto* view = new Canvas([](Painter& painter, const QRectF&) {
        const auto* widget = static_cast<const QWidget*>(painter.device());
        surface.paint(painter, cardRect(), [widget](QPainter& content) {
            Brushwork{content, widget}.fillRounded(cardRect(), 0, cardBackground);
        });
    });
    return view->fillWidth()->fillHeight();
}

} // namespace

ShareLinkBanner::ShareLinkBanner(const QString& link)
    : FloatingPanel(bareStyle), m_link(link), m_lifetime(lifetime, [this] { dismiss(); }) {
    setContent(zstack({ground(), box(makeRow())->padding(CapturePreviewSurface::shadowExtent())}));
    setShape(roundedRect(cardRect(), surface.cornerRadius));
}

QWidget* ShareLinkBanner::makeRow() {
    const auto open = [this] {
        Workspace::openLink(m_link);
        dismiss();
    };
    const auto holdWhileHovered = [this](bool isHovered) {
        if (isHovered)
            m_lifetime.cancel();
        else if (isVisible())
            m_lifetime.trigger();
    };
    return hstack(10,
                  {
                      icon("checkmark.circle.fill", 22, success),
                      vstack(2,
                             {
                                 label("Link has been copied", Font{13}.semibold(), textPrimary),
                                 label(m_link.section("://", 1), Font{11}, textSecondary)->truncation(Qt::ElideMiddle),
                             })
                          ->fillWidth(),
                      pushButton("Open", open, ControlSize::small),
                      iconButton("xmark", 10, "Dismiss", [this] { dismiss(); })
                          ->frame(20, 20)
                          ->cornerRadius(capsuleRadius)
                          ->fill(Color::clear, controlFill)
                          ->foreground(textSecondary, textPrimary),
                  })
        ->padding({14, 0, 10, 0})
        ->frame(cardSize.width(), cardSize.height())
        ->onHover(holdWhileHovered);
}

void ShareLinkBanner::moveCard(QPoint topLeft) {
    const QRect rect = QRect{topLeft, cardSize}.marginsAdded(CapturePreviewSurface::shadowExtent());
    if (isVisible())
        animateContentRect(rect, glide);
    else
        setContentRect(rect);
}

void ShareLinkBanner::present() {
    fadeIn();
    m_lifetime.trigger();
}

void ShareLinkBanner::dismiss() {
    fadeOut([this] { emit dismissed(); });
}

} // namespace tolva
