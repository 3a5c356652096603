// The input is an object of what one sync cycle reads: the files "ledger" and "journal", the gateway's answers "pull"
// and "push", and what the stores held before, "conversations" and "defaults". The cycle runs on the real stores.

#include "chat/ConversationStore.h"
#include "dictation/DictationHistoryStore.h"
#include "fuzz/support/Fuzzing.h"
#include "prompts/PromptStore.h"
#include "support/Wait.h"
#include "sync/SyncCycle.h"
#include "sync/providers/SyncProviders.h"

namespace tolva::test {
namespace {

/// Gives each answer once, and then has nothing new and refuses nothing.
class ScriptedTransport final : public SyncTransport {
public:
    explicit ScriptedTransport(QJsonObject answers) : m_answers(std::move(answers)) {}

    Task<SyncResult<TolvaSyncPullResponse>> pull(qint64 since, std::stop_token) override {
        co_return take("pull", TolvaSyncPullResponse{.rev = since});
    }

    Task<SyncResult<TolvaSyncPushResponse>> push(QList<TolvaSyncItem>, std::stop_token) override {
        co_return take("push", TolvaSyncPushResponse{});
    }

private:
    template <class Response>
    SyncResult<Response> take(const QString& name, Response otherwise) {
        if (!m_answers.contains(name))
            return otherwise;
        const auto response = Response::decode(m_answers.take(name));
        return response ? SyncResult<Response>{*response} : SyncError{response.error().message};
    }

    QJsonObject m_answers;
};

} // namespace

void fuzz(const QByteArray& input) {
    const QJsonObject parts = QJsonDocument::fromJson(input).object();
    const std::pair<const char*, QString> planted[] = {
        {"ledger", Paths::dataDirectory() + "/sync-ledger.json"},
        {"journal", Paths::dataDirectory() + "/sync-journal.json"},
        {"conversations", Paths::dataDirectory() + "/conversations.json"},
        {"defaults", Paths::defaultsFile()},
    };
    for (const auto& [name, path] : planted) {
        if (parts.contains(name))
            plant(path, QJsonDocument{parts[name].toObject()}.toJson());
    }

    UserDefaults defaults{Paths::defaultsFile()};
    PromptStore prompts;
    ConversationStore conversations;
    DictationHistoryStore dictations;
    SyncProviders providers{prompts, defaults, conversations, dictations, nullptr};
    SyncedStores stores{providers.all()};
    SyncLedgerStore files;
    ScriptedTransport transport{parts};
    UnsentEdits unsentEdits;
    SyncCycle cycle{transport, stores, files, [] { return QDateTime::currentDateTimeUtc(); }, unsentEdits};
    if (!await(cycle.run("user", "fuzz", {})))
        return;

    check(prompts.save() && !PromptStore{}.didFallBack(), "the next launch can read the prompts");
    check(conversations.flush() && ConversationStore{}.conversations() == conversations.conversations(),
          "the next launch has the same history");
    check(DictationHistoryStore{}.entries() == dictations.entries(), "the next launch has the same dictations");
    check(await(files.load({})).accountUserId == "user", "the next cycle can read the ledger");
}

} // namespace tolva::test
