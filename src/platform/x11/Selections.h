#pragma once

#include "platform/Clipboard.h"
#include "platform/x11/Connection.h"

namespace tolva::x11 {

inline xcb_atom_t selectionAtom(Connection& connection, ClipboardKind kind) {
    return kind == ClipboardKind::primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : connection.atom("CLIPBOARD");
}

} // namespace tolva::x11
