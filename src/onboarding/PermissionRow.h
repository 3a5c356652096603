#pragma once

#include "ui/Disclosure.h"
#include "ui/Kit.h"

namespace tolva {

/// The frame of a permission's card: its icon, title, badge and explanation, above whatever can be done about it.
class PermissionRow : public Surface {
    Q_OBJECT

public:
    enum class Status { pending, granted, denied };

    PermissionRow(const QString& symbol, const QString& title, const QString& explanation, Curve actionAnimation);

protected:
    static constexpr Curve stateAnimation = Curve::easeInOut(std::chrono::milliseconds{200});

    void setStatus(Status status);
    /// Null for none.
    void setActionArea(Surface* area);

private:
    TolvaIcon* m_icon = nullptr;
    TolvaIcon* m_badgeIcon = nullptr;
    Label* m_badgeText = nullptr;
    Disclosure* m_actionArea;
};

} // namespace tolva
