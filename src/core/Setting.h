#pragma once

#include "core/Json.h"
#include "core/UserDefaults.h"

namespace tolva {

/// One key of the user defaults, with its type and the value it has when the key is absent or holds anything else:
/// `inline const Setting<bool> launchAtLogin{"launchAtLogin", true};`. `T` is any type that `JsonCoding` knows. A
/// Boolean also reads a stored number or text, as `UserDefaults::boolean` does, since a launch argument or another
/// version may have stored one.
template <class T>
struct Setting {
    const char* key;
    T fallback{};

    T get(const UserDefaults& defaults = UserDefaults::standard()) const {
        if constexpr (std::same_as<T, bool>)
            return UserDefaults::boolean(defaults.value(key)).value_or(fallback);
        else
            return decodeJson<T>(defaults.value(key)).value_or(fallback);
    }

    void set(const T& value, UserDefaults& defaults = UserDefaults::standard()) const {
        defaults.setValue(key, encodeJson(value));
    }

    void reset(UserDefaults& defaults = UserDefaults::standard()) const { defaults.remove(key); }

    bool isSet(const UserDefaults& defaults = UserDefaults::standard()) const { return defaults.contains(key); }

    /// Calls `handler` with the value now, and with each different value for as long as `context` lives.
    template <std::invocable<const T&> Handler>
    QMetaObject::Connection observe(const QObject* context, Handler handler,
                                    UserDefaults& defaults = UserDefaults::standard()) const {
        T current = get(defaults);
        handler(current);
        return QObject::connect(&defaults, &UserDefaults::changed, context,
                                [setting = *this, &defaults, handler, current](const QString& changedKey) mutable {
                                    if (changedKey != QLatin1StringView{setting.key})
                                        return;
                                    if (const T value = setting.get(defaults); std::exchange(current, value) != value)
                                        handler(value);
                                });
    }
};

} // namespace tolva
