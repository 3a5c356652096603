#pragma once

#include "core/Setting.h"

#include <functional>

namespace tolva {

/// Calls `refresh` now, and whenever `model` emits `changed` for as long as `view` lives.
template <class Model, class Signal>
void follow(const Model* model, Signal changed, const QObject* view, const std::function<void()>& refresh) {
    refresh();
    QObject::connect(model, changed, view, refresh);
}

/// A value that a control shows and edits but does not own: a `Setting`, or a property of a model.
template <class T>
class Binding {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Binding(const Setting<T>& setting)
        : m_get([setting] { return setting.get(); }), m_set([setting](const T& value) { setting.set(value); }),
          m_observe([setting](const QObject* context, Setter handler) { setting.observe(context, handler); }) {}

    /// For a value that only the control changes.
    Binding(Getter get, Setter set)
        : m_get(get), m_set(std::move(set)),
          m_observe([get](const QObject*, const Setter& handler) { handler(get()); }) {}

    /// For a value that is read again whenever `model` emits `changed`.
    template <class Model, class Signal>
    Binding(Getter get, Setter set, const Model* model, Signal changed)
        : m_get(get), m_set(std::move(set)), m_observe([=](const QObject* context, Setter handler) {
              follow(model, changed, context, [get, handler] { handler(get()); });
          }) {}

    /// The same for a value that is only shown, as by `shownWhen`.
    template <class Model, class Signal>
    Binding(Getter get, const Model* model, Signal changed)
        : Binding(std::move(get), [](const T&) {}, model, changed) {}

    T get() const { return m_get(); }
    void set(const T& value) const { m_set(value); }
    /// Calls `handler` with the value now, and after each change for as long as `context` lives.
    void observe(const QObject* context, Setter handler) const { m_observe(context, std::move(handler)); }

private:
    Getter m_get;
    Setter m_set;
    std::function<void(const QObject*, Setter)> m_observe;
};

} // namespace tolva
