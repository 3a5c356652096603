#include "toolbar/TolvaBarLayout.h"

#include "core/Setting.h"

namespace tolva {
namespace {

const Setting<QStringList> actionOrder{"tolvaBarActionOrder"};
const Setting<std::optional<QStringList>> enabledActions{"tolvaBarEnabledActions"};

QStringList namesOf(const QList<TolvaBarAction>& actions) {
    QStringList names;
    for (const TolvaBarAction action : actions)
        names.append(rawValue(action));
    return names;
}

QList<TolvaBarAction> actionsNamed(QStringList names) {
    names.removeDuplicates();
    QList<TolvaBarAction> actions;
    for (const QString& name : names) {
        if (const auto action = fromRawValue<TolvaBarAction>(name))
            actions.append(*action);
    }
    return actions;
}

} // namespace

TolvaBarLayout TolvaBarLayout::decode(const QStringList& storedOrder, const std::optional<QStringList>& storedEnabled) {
    using enum TolvaBarAction;
    constexpr auto all = allCases<TolvaBarAction>();
    const auto enabled =
        storedEnabled ? actionsNamed(*storedEnabled) : QList{quickChat, screenshot, recording, dictation};
    return {actionsNamed(storedOrder + namesOf({all.begin(), all.end()})), {enabled.begin(), enabled.end()}};
}

TolvaBarLayout TolvaBarLayout::stored() {
    return decode(actionOrder.get(), enabledActions.get());
}

void TolvaBarLayout::store() const {
    actionOrder.set(namesOf(order));
    enabledActions.set(namesOf(visibleActions()));
}

void TolvaBarLayout::observe(const QObject* context, const std::function<void(const TolvaBarLayout&)>& handler) {
    handler(stored());
    QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, context, [handler](const QString& key) {
        if (key == actionOrder.key || key == enabledActions.key)
            handler(stored());
    });
}

QList<TolvaBarAction> TolvaBarLayout::visibleActions() const {
    QList<TolvaBarAction> visible = order;
    visible.removeIf([this](TolvaBarAction action) { return !enabled.contains(action); });
    return visible;
}

} // namespace tolva
