#include "prompts/PromptPersisting.h"

#include <algorithm>

namespace tolva {

std::optional<AIAction> PromptPersisting::action(const QUuid& id) const {
    const auto found = std::ranges::find(actions(), id, &AIAction::id);
    if (found == actions().end())
        return std::nullopt;
    return *found;
}

} // namespace tolva
