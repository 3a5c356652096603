#pragma once

namespace tolva {

/// Gives every scroll area an accessible whose children are all its child widgets, a hidden scroll bar too. Their
/// number does not change as a bar comes and goes, and a reader that asks for a child by an index that it learned
/// before finds that child, or none. Calling it again does nothing.
void installAccessibleScrollAreas();

} // namespace tolva
