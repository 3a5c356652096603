#include "settings/panes/Panes.h"

#include "core/PreferencesManager.h"
#include "onboarding/demos/FeatureExplainer.h"
#include "settings/controls/SettingsControls.h"
#include "toolbar/TolvaBarLayout.h"
#include "toolbar/TolvaBarPlacement.h"
#include "toolbar/TolvaBarStyle.h"
#include "ui/KeyCap.h"
#include "ui/Kit.h"
#include "ui/Motion.h"
#include "ui/RowReordering.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using PreferencesManager::tolvaBarEnabled;
using enum TolvaBarPosition;

constexpr qreal switchedOffOpacity = 0.55;

QString describeBar() {
    if (!tolvaBarEnabled.get())
        return "The handle is gone. Your shortcuts still work.";
    return QString{"A slim handle sits %1 on every display. Rest the pointer on it and your actions open."}.arg(
        describePlace(tolvaBarPosition.get()));
}

Surface* switchRow() {
    SettingsFormRow* row = Row{"Show Tolva Bar", toggle(tolvaBarEnabled)};
    const auto describe = [row](auto) { row->setHelper(describeBar()); };
    tolvaBarEnabled.observe(row, describe);
    tolvaBarPosition.observe(row, describe);
    return row;
}

Surface* positionRow() {
    // A position that is picked starts at its default spot.
    const Binding<TolvaBarPosition> position{[] { return tolvaBarPosition.get(); },
                                             [](TolvaBarPosition picked) { TolvaBarSpot{picked}.store(); },
                                             &UserDefaults::standard(), &UserDefaults::changed};
    Surface* row = Row{"Position", "Or grab the bar on screen and drop it near the spot you want.",
                       segmented(position, {{topLeading, "Top left"}, {notch, "Middle"}, {topTrailing, "Top right"}})};
    tolvaBarEnabled.observe(row, [row](bool isOn) { row->enabled(isOn)->opacity(isOn ? 1 : switchedOffOpacity); });
    return row;
}

QWidget* stripPicture(const QList<TolvaBarAction>& actions) {
    if (actions.isEmpty())
        return helperText("Switch on at least one action below to show the bar.");
    const QSize size = TolvaBarStyle::stripSize(actions.size(), Qt::Horizontal);
    const auto draw = [actions](Painter& painter, const QRectF& bounds) {
        TolvaBarStyle::drawStrip(painter, bounds.toRect(), {actions});
    };
    return canvas(draw)->frame(size.width(), size.height());
}

Surface* previewRow() {
    Surface* row = box()->padding(0, 16)->fillWidth();
    TolvaBarLayout::observe(
        row, [row](const TolvaBarLayout& layout) { row->setViews({stripPicture(layout.visibleActions())}); });
    return row;
}

Binding<bool> isEnabled(TolvaBarAction action) {
    const auto set = [action](bool isOn) {
        TolvaBarLayout layout = TolvaBarLayout::stored();
        if (isOn)
            layout.enabled.insert(action);
        else
            layout.enabled.erase(action);
        layout.store();
    };
    return {[action] { return TolvaBarLayout::stored().enabled.contains(action); }, set, &UserDefaults::standard(),
            &UserDefaults::changed};
}

Surface* actionRow(TolvaBarAction action, const Navigate& navigate) {
    const TolvaBarActionInfo& info = infoOf(action);
    const auto shortcut = KeyboardShortcuts::shared().shortcut(info.hotkeyName);
    const auto changeShortcut = [navigate] { navigate(SettingsSection::shortcuts); };
    return hstack(12,
                  {
                      icon("vexel:drag-drop-vertical", 14, textTertiary)->fixedWidth(16),
                      sidebarIconSquare(icon(info.glyph, 16))->frame(28, 28),
                      vstack(2, {label(info.title, settingsBodyFont, textPrimary), helperText(info.description)})
                          ->fillWidth(),
                      shortcut ? button(shortcutCaps(*shortcut, 18), changeShortcut)->help("Change in Shortcuts")
                               : nullptr,
                      toggle(isEnabled(action))->named(info.title),
                  })
        ->padding(0, 12)
        ->minHeight(52);
}

Surface* actionsCard(const Navigate& navigate) {
    const SettingsCard card{"Actions", "Drag to change the order. Switch off the ones you don't reach for.", {}};
    auto* reordering = new RowReordering{card.rows(), [](int from, int to) {
                                             TolvaBarLayout layout = TolvaBarLayout::stored();
                                             layout.order.move(from, to);
                                             layout.store();
                                         }};
    struct ActionRow {
        Surface* view;
        AnimatedValue* opacity;
        bool wasOn;
    };
    auto rows = std::make_shared<std::map<TolvaBarAction, ActionRow>>();
    for (const TolvaBarAction action : allCases<TolvaBarAction>()) {
        Surface* row = actionRow(action, navigate);
        auto* opacity = new AnimatedValue{1, [row](qreal value) { row->opacity(value); }};
        opacity->deleteWith(row);
        reordering->add(row);
        rows->emplace(action, ActionRow{row, opacity, true});
    }

    // Only switching an action on or off fades; picking a row up or putting it down shows at once.
    const auto showLayout = [=](const TolvaBarLayout& layout) {
        Views ordered;
        for (const TolvaBarAction action : layout.order) {
            auto& [row, opacity, wasOn] = rows->at(action);
            const bool isOn = layout.enabled.contains(action);
            const qreal target = row == reordering->draggedRow() ? 0.35 : isOn ? 1 : 0.6;
            const bool switched = std::exchange(wasOn, isOn) != isOn;
            if (target != opacity->target() && switched && row->isVisible())
                opacity->animateTo(target, hoverAnimation);
            else if (target != opacity->target())
                opacity->set(target);
            ordered.append(row);
        }
        card.rows()->setViews(ordered);
    };
    TolvaBarLayout::observe(card.rows(), showLayout);
    QObject::connect(reordering, &RowReordering::draggedRowChanged,
                     [showLayout] { showLayout(TolvaBarLayout::stored()); });
    tolvaBarEnabled.observe(card.rows(), [card](bool isOn) { card->opacity(isOn ? 1 : switchedOffOpacity); });
    return card;
}

} // namespace

QWidget* tolvaBarTab(const Navigate& navigate) {
    return new SettingsForm{
        "Tolva Bar",
        {SettingsCard{{new FeatureExplainer{tolvaBarDemo}, switchRow(), positionRow(), previewRow()}},
         actionsCard(navigate)}};
}

} // namespace tolva
