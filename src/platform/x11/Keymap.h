#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <memory>

struct xkb_keymap;

namespace tolva::x11 {

class Connection;

/// Which key has which symbol (see KeyNames.h), following changes of the keyboard and of the active layout.
class Keymap : public QObject {
    Q_OBJECT

public:
    /// Null without an X server that has the XKB extension.
    static Keymap* shared();

    /// The key's unshifted symbol, or 0.
    uint32_t symbol(uint32_t keycode) const;
    QList<uint32_t> keycodes(uint32_t symbol) const;
    /// Whether one of the layouts really has the symbol, unshifted.
    bool hasSymbol(uint32_t symbol) const;

signals:
    void changed();

private:
    Keymap(Connection& connection, uint8_t eventType);
    void reload();

    Connection& m_connection;
    std::shared_ptr<xkb_keymap> m_keymap;
    uint32_t m_activeLayout = 0;
};

} // namespace tolva::x11
