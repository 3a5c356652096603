// The input is prompts.json.

#include "fuzz/support/Fuzzing.h"
#include "prompts/PromptStore.h"
#include "prompts/TemplateResolver.h"

namespace tolva::test {

void fuzz(const QByteArray& input) {
    UserDefaults defaults{Paths::defaultsFile()};
    plant(Paths::dataDirectory() + "/prompts.json", input);
    PromptStore store;

    QSet<QUuid> ids;
    for (const AIAction& action : store.actions()) {
        ids.insert(action.id);
        TemplateResolver::resolve(action.userMessageTemplate, {.selection = action.name});
        const auto alias = AIAction::normalizedAlias(action.alias);
        check(AIAction::normalizedAlias(alias) == alias, "a normalised alias stays as it is");
    }
    check(!ids.isEmpty() && ids.size() == store.actions().size(), "there are prompts, each with an id of its own");
    check(store.save() && PromptStore{}.actions() == store.actions(), "the next launch has the same prompts");
}

} // namespace tolva::test
