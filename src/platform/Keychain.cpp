#include "platform/Keychain.h"

#include "core/AppInfo.h"
#include "core/Logger.h"
#include "core/OperationQueue.h"
#include "platform/dbus/Call.h"

#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QLibrary>
#include <QPointer>

#include <qt6keychain/keychain.h>

namespace tolva::Keychain {
namespace {

const Logger logger{"Keychain"};

constexpr auto secretService = "org.freedesktop.secrets";

struct Outcome {
    QKeychain::Error code;
    QString message;
    QByteArray data;
};

/// What was written while there was no keyring.
QHash<QString, QByteArray>& itemsInMemory() {
    static QHash<QString, QByteArray> items;
    return items;
}

/// libsecret, which QtKeychain uses, would keep its session with a keyring that has restarted, and fail from then on.
void forgetSessionWhenKeyringQuits() {
    static QPointer<QDBusServiceWatcher> watcher;
    if (watcher)
        return;
    watcher = new QDBusServiceWatcher(secretService, QDBusConnection::sessionBus(),
                                      QDBusServiceWatcher::WatchForOwnerChange, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, [] {
        if (const auto disconnect = QLibrary::resolve("secret-1", 0, "secret_service_disconnect"))
            disconnect();
    });
}

template <class Job>
Job* makeJob(const QString& account) {
    forgetSessionWhenKeyringQuits();
    auto* job = new Job(AppInfo::identifier, QCoreApplication::instance());
    job->setKey(account);
    return job;
}

/// The job deletes itself.
Task<Outcome> run(QKeychain::Job* job, std::stop_token stop) {
    const Completion<Outcome> finished;
    QObject::connect(job, &QKeychain::Job::finished, job, [job, finished] {
        const auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(job);
        finished.resolve({job->error(), job->errorString(), reader ? reader->binaryData() : QByteArray()});
    });
    job->start();
    co_return co_await finished.wait(stop);
}

Error failure(const Outcome& outcome) {
    return {"The keyring could not be used: " + outcome.message};
}

/// QtKeychain reports an item of a locked keyring as missing; the service itself knows better.
Task<Result<>> confirmAbsent(QString account, std::stop_token stop) {
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    const dbus::Endpoint secrets{QDBusConnection::sessionBus(), secretService, "/org/freedesktop/secrets",
                                 "org.freedesktop.Secret.Service"};
    const Attributes attributes{{"server", AppInfo::identifier}, {"user", account}};
    const auto found = co_await dbus::call(secrets, "SearchItems", {QVariant::fromValue(attributes)}, stop);
    if (found && !qdbus_cast<QList<QDBusObjectPath>>(found->value(1)).isEmpty())
        co_return Error{"The keyring is locked."};
    co_return {};
}

Task<Result<std::optional<QByteArray>>> readItem(QString account, std::stop_token stop) {
    using Item = std::optional<QByteArray>;
    const bool hasKeyring = co_await isPersistent(stop);
    if (itemsInMemory().contains(account))
        co_return Item{itemsInMemory().value(account)};
    if (!hasKeyring)
        co_return Item{};

    const Outcome outcome = co_await run(makeJob<QKeychain::ReadPasswordJob>(account), stop);
    if (outcome.code == QKeychain::NoError)
        co_return Item{outcome.data};
    if (outcome.code != QKeychain::EntryNotFound)
        co_return failure(outcome);
    if (const auto absent = co_await confirmAbsent(account, stop); !absent)
        co_return Error{absent.error()};
    co_return Item{};
}

Task<Result<>> writeItem(QByteArray data, QString account, std::stop_token stop) {
    if (!co_await isPersistent(stop)) {
        itemsInMemory().insert(account, data);
        co_return {};
    }
    itemsInMemory().remove(account);
    auto* job = makeJob<QKeychain::WritePasswordJob>(account);
    job->setBinaryData(data);
    if (const Outcome outcome = co_await run(job, stop); outcome.code != QKeychain::NoError)
        co_return failure(outcome);
    co_return {};
}

Task<Result<>> removeItem(QString account, std::stop_token stop) {
    const bool hasKeyring = co_await isPersistent(stop);
    itemsInMemory().remove(account);
    if (!hasKeyring)
        co_return {};
    const Outcome outcome = co_await run(makeJob<QKeychain::DeletePasswordJob>(account), stop);
    if (outcome.code != QKeychain::NoError && outcome.code != QKeychain::EntryNotFound)
        co_return failure(outcome);
    co_return co_await confirmAbsent(account, stop);
}

/// Runs the operations one after another. They end with the application, not with their callers: a cancelled
/// sign-out must still remove the token.
OperationQueue& operations() {
    static std::optional<OperationQueue> queue{std::in_place};
    static std::once_flag registered;
    std::call_once(registered, qAddPostRoutine, [] { queue.emplace(); });
    return *queue;
}

template <class T>
using Operation = std::function<Task<T>(std::stop_token)>;

template <class T>
Task<T> enqueue(Operation<T> operation, std::stop_token stop) {
    throwIfCancelled(stop);
    co_return co_await operations().add<T>(std::move(operation)).wait(stop);
}

} // namespace

Task<Result<std::optional<QByteArray>>> read(QString account, std::stop_token stop) {
    return enqueue<Result<std::optional<QByteArray>>>(std::bind_front(readItem, account), std::move(stop));
}

Task<Result<>> write(QByteArray data, QString account, std::stop_token stop) {
    return enqueue<Result<>>(std::bind_front(writeItem, data, account), std::move(stop));
}

Task<Result<>> remove(QString account, std::stop_token stop) {
    return enqueue<Result<>>(std::bind_front(removeItem, account), std::move(stop));
}

Task<bool> isPersistent(std::stop_token stop) {
    const bool hasKeyring = co_await dbus::hasService(QDBusConnection::sessionBus(), secretService, stop);
    static bool wasLogged = false;
    if (!hasKeyring && !std::exchange(wasLogged, true))
        logger.error("No keyring: secrets are kept only until Tolva quits");
    co_return bool{hasKeyring};
}

} // namespace tolva::Keychain
