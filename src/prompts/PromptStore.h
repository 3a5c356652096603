#pragma once

#include "core/Debounce.h"
#include "core/JsonFile.h"
#include "core/Paths.h"
#include "core/UserDefaults.h"
#include "prompts/PromptPersisting.h"

namespace tolva {

/// The prompt library, loaded from prompts.json and written back shortly after each change.
class PromptStore final : public PromptPersisting {
public:
    explicit PromptStore(const QString& directory = Paths::dataDirectory(),
                         UserDefaults& defaults = UserDefaults::standard());

    const QList<AIAction>& actions() const override { return m_actions; }
    void setActions(QList<AIAction> actions);

    /// Writes the library now. After a failure it stays as it is in memory, and the next change writes again.
    Result<> save();
    /// The same without blocking.
    Task<Result<>> save(std::stop_token stop);

    /// Whether prompts.json was missing or damaged at launch. A prompt that is absent then was lost, not deleted.
    bool didFallBack() const { return m_didFallBack; }

private:
    void load(UserDefaults& defaults);
    void loadLegacyPrompts(UserDefaults& defaults);
    JsonFile::Encoder encoder() const;

    QList<AIAction> m_actions;
    /// The built-ins that the user or another computer deleted, so that a launch does not bring them back. The file
    /// holds them only when there are some, beside what older versions read.
    QList<QUuid> m_deletedBuiltIns;
    bool m_didFallBack = false;
    JsonFile m_file;
    Debounce m_autosave;
};

} // namespace tolva
