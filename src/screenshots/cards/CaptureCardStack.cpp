#include "screenshots/cards/CaptureCardStack.h"

#include "core/Async.h"
#include "screenshots/cards/CaptureCard.h"
#include "screenshots/cards/CardPlacement.h"
#include "ui/Screens.h"

namespace tolva {
namespace {

constexpr Curve slide = Curve::easeOut(320ms);

} // namespace

void CaptureCardStack::present(CaptureCard& card, Place place) {
    followScreensAndSettings();
    m_entries.insert(place == Place::bottomRight ? 0 : m_entries.size(), {&card, place});
    connect(&card, &QObject::destroyed, this, [this, gone = &card] {
        m_entries.removeIf([gone](const Entry& entry) { return entry.card == gone; });
        arrange();
    });
    arrange();
    if (!m_isConcealed)
        card.fadeIn();
}

void CaptureCardStack::dismiss(CaptureCard& card, Action done) {
    const auto entry = std::ranges::find(m_entries, &card, &Entry::card);
    if (entry == m_entries.end() || std::exchange(entry->isLeaving, true))
        return;
    card.setAttribute(Qt::WA_TransparentForMouseEvents);
    // `done` hangs on the slide, because concealing the cards cuts the fade short.
    card.animateContentRect(offscreenRect(card.contentRect(), targetScreenFrame(), edgeOf(entry->place)), slide,
                            std::move(done));
    card.fadeOut();
}

QRegion CaptureCardStack::coveredArea() const {
    QRegion area;
    for (const Entry& entry : m_entries)
        area += entry.card->geometry();
    return area;
}

void CaptureCardStack::setConcealed(bool isConcealed) {
    if (std::exchange(m_isConcealed, isConcealed) == isConcealed)
        return;
    for (const Entry& entry : m_entries) {
        if (isConcealed)
            entry.card->hide();
        else if (!entry.isLeaving)
            entry.card->fadeIn();
    }
}

QuickAccessPosition CaptureCardStack::edgeOf(Place place) {
    return place == Place::bottomRight ? QuickAccessPosition::right : quickAccessPosition.get();
}

void CaptureCardStack::followScreensAndSettings() {
    if (std::exchange(m_isFollowing, true))
        return;
    quickAccessPosition.observe(this, [this](QuickAccessPosition) { arrange(); });
    onScreensChanged(this, [this] { arrange(); });
}

void CaptureCardStack::arrange() {
    const QRect screenFrame = targetScreenFrame();
    QMap<QuickAccessPosition, int> counts;
    for (Entry& entry : m_entries) {
        const QuickAccessPosition edge = edgeOf(entry.place);
        const QRect rect = cardRect(screenFrame, edge, counts[edge]++);
        if (entry.isLeaving || rect == entry.restingRect)
            continue;
        if (std::exchange(entry.restingRect, rect).isNull())
            entry.card->setContentRect(offscreenRect(rect, screenFrame, edge));
        entry.card->animateContentRect(rect, slide);
    }
}

} // namespace tolva
