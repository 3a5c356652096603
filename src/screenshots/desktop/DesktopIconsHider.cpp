#include "screenshots/desktop/DesktopIconsHider.h"

#include "core/Logger.h"
#include "platform/DesktopBackground.h"
#include "screenshots/desktop/DesktopCurtain.h"
#include "ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tolva {
namespace {

const Logger logger{"DesktopIcons"};

} // namespace

DesktopIconsHider::DesktopIconsHider() = default;
DesktopIconsHider::~DesktopIconsHider() = default;

void DesktopIconsHider::hide() {
    if (isHidden())
        return;
    m_background = std::make_unique<DesktopBackground>();
    connect(m_background.get(), &DesktopBackground::stackingChanged, this,
            [this] { DesktopBackground::keepInFront(curtainWindowNumbers()); });
    onScreensChanged(m_background.get(), [this] { hangCurtains(); });
    logger.info("Desktop icons hidden");
    hangCurtains();
}

void DesktopIconsHider::restore() {
    if (!isHidden())
        return;
    m_curtains.clear();
    m_background.reset();
    logger.info("Desktop icons restored");
    emit changed();
}

QList<quint32> DesktopIconsHider::curtainWindowNumbers() const {
    QList<quint32> numbers;
    for (const auto& curtain : m_curtains)
        numbers.append(quint32(curtain->winId()));
    return numbers;
}

void DesktopIconsHider::hangCurtains() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto covers = [](const auto& curtain, const QScreen* screen) { return curtain->covers(*screen); };
    if (std::ranges::equal(m_curtains, screens, covers))
        return;
    m_curtains.clear();
    for (QScreen* screen : screens)
        m_curtains.push_back(std::make_unique<DesktopCurtain>(*screen, *m_background));
    emit changed();
}

} // namespace tolva
