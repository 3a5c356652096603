#pragma once

#include "screenshots/QuickAccessSettings.h"
#include "ui/View.h"

#include <QObject>
#include <QRegion>

namespace tolva {

class CaptureCard;

/// Places every preview card on the screen so that none covers another. It owns none of them: deleting a card removes
/// it at once, and the others close the gap.
class CaptureCardStack : public QObject {
public:
    enum class Place {
        /// On top of the cards at the edge that the user has chosen.
        chosenEdge,
        /// The bottom right corner. The cards there make way.
        bottomRight,
    };

    /// Slides the card in.
    void present(CaptureCard& card, Place place = Place::chosenEdge);
    /// Slides it out and calls `done`, which may delete it.
    void dismiss(CaptureCard& card, Action done);

    /// What the cards and their shadows cover, in global coordinates.
    QRegion coveredArea() const;
    /// Takes all cards off the screen for a capture, those that arrive meanwhile too, or brings them back.
    void setConcealed(bool isConcealed);

private:
    struct Entry {
        CaptureCard* card;
        Place place;
        QRect restingRect;
        bool isLeaving = false;
    };

    static QuickAccessPosition edgeOf(Place place);
    void followScreensAndSettings();
    void arrange();

    /// From the bottom upwards.
    QList<Entry> m_entries;
    bool m_isConcealed = false;
    bool m_isFollowing = false;
};

} // namespace tolva
