#pragma once

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

namespace tolva {

/// Makes this process the only Tolva working on a data folder, and lets later launches reach it. The lock and the
/// socket lie inside that private folder, and a peer must belong to the same user.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& directory);
    ~SingleInstance() override;

    /// Gives the address to the running instance. False when there is none.
    bool handOver(const QUrl& url) const;

    /// Asks the running instance to quit and blocks until it has, so that what it saves is what this one loads.
    /// When `patience` runs out, this instance carries on beside it.
    void takeOver(std::chrono::milliseconds patience);

    /// Answers later launches, which have been kept waiting since `takeOver`, for as long as the returned object
    /// lives. Unlike the lock, which is held to the last, that must end before the application object does.
    [[nodiscard]] std::unique_ptr<QObject> serve();

signals:
    void quitRequested();
    void urlReceived(const QUrl& url);

private:
    bool send(const QByteArray& message) const;
    void listen();
    void accept(QObject* server);
    void deliver(const QByteArray& message);

    int m_directory = -1;
    int m_listener = -1;
};

} // namespace tolva
