#include "onboarding/PermissionRow.h"

namespace tolva {
namespace {

using namespace DesignTokens;

struct StatusLook {
    const char* text;
    const char* symbol;
    Color badgeColor;
    Color iconColor;
};

/// In the order of `PermissionRow::Status`. Nobody refuses a permission here: what is denied is not there.
constexpr StatusLook statusLooks[] = {
    {"Required", "circle.dotted", textTertiary, textPrimary},
    {"Granted", "checkmark.circle.fill", success, success},
    {"Unavailable", "xmark.octagon.fill", danger, danger},
};

Surface* permissionIcon(TolvaIcon* glyph) {
    return box(glyph)->frame(40, 40)->fill(Color::white.opacity(0.06), 7)->border(border);
}

} // namespace

PermissionRow::PermissionRow(const QString& symbol, const QString& title, const QString& explanation,
                             Curve actionAnimation)
    : Surface(Axis::horizontal, 12), m_actionArea(new Disclosure{actionAnimation}) {
    Surface* badge = hstack(4, {icon({}, 11)->assign(m_badgeIcon), label({}, captionFont)->assign(m_badgeText)});
    Surface* texts = vstack(0, {
                                   hstack(8, {label(title, settingsTitleFont, textPrimary), badge}),
                                   gap(8),
                                   label(explanation, bodyFont, textSecondary)->wraps()->lineSpacing(2),
                                   m_actionArea,
                               });
    setViews({permissionIcon(icon(symbol, 20)->assign(m_icon)), texts});
    alignment(Qt::AlignTop)->padding(16)->fill(cardBackground, 12)->border(DesignTokens::border)->named(title);
}

void PermissionRow::setStatus(Status status) {
    const StatusLook& look = statusLooks[int(status)];
    m_icon->color(look.iconColor);
    m_badgeIcon->symbol(look.symbol)->color(look.badgeColor);
    m_badgeText->color(look.badgeColor)->setText(look.text);
}

void PermissionRow::setActionArea(Surface* area) {
    m_actionArea->setView(area ? area->padding({0, 12, 0, 0}) : nullptr);
}

} // namespace tolva
