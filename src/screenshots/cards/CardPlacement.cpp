#include "screenshots/cards/CardPlacement.h"

#include "screenshots/cards/CaptureCard.h"
#include "ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tolva {
namespace {

constexpr QRect frameWithoutScreen{0, 0, 1440, 900};
constexpr int edgeDistance = 36;
constexpr int spacing = 16;

int cardsFitting(int room, int cardLength) {
    return qMax(1, (room - 2 * edgeDistance + spacing) / (cardLength + spacing));
}

} // namespace

QRect targetScreenFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? visibleFrameOf(*screen) : frameWithoutScreen;
}

QRect cardRect(const QRect& screenFrame, QuickAccessPosition edge, int index) {
    QRect card({}, CaptureCard::cardSize);
    const int rows = cardsFitting(screenFrame.height(), card.height());
    const int column = index / rows % cardsFitting(screenFrame.width(), card.width());
    const int inwards = edgeDistance + column * (card.width() + spacing);
    card.moveBottom(screenFrame.bottom() - edgeDistance - index % rows * (card.height() + spacing));
    if (edge == QuickAccessPosition::left)
        card.moveLeft(screenFrame.left() + inwards);
    else
        card.moveRight(screenFrame.right() - inwards);
    return card;
}

QRect offscreenRect(QRect card, const QRect& screenFrame, QuickAccessPosition edge) {
    if (edge == QuickAccessPosition::left)
        card.moveRight(screenFrame.left() - spacing - 1);
    else
        card.moveLeft(screenFrame.right() + spacing + 1);
    return card;
}

} // namespace tolva
