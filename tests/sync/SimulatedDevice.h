#pragma once

#include "support/SyncDevice.h"

#include <map>

namespace tolva::test {

/// A request on its way. The simulation decides when the server sees it, and whether the device hears of it.
struct SimulatedRequest {
    std::function<QJsonObject(SyncAccount&)> serve;
    std::optional<QJsonObject> answer = {};
    Completion<std::optional<QJsonObject>> delivery = {};
};

/// The requests on their way, by the number of their device and their own, whatever order they were made in.
using SimulatedNetwork = std::map<std::pair<int, int>, SimulatedRequest>;

/// A signed-in installation with real stores and files, whose network and clock belong to the simulation.
class SimulatedDevice final : public SyncTransport, public SyncIdentityProviding {
public:
    SimulatedDevice(int number, SimulatedNetwork& network, SyncClock clock)
        : m_number(number), m_network(network), m_clock(std::move(clock)) {
        relaunch();
    }

    SyncRun* operator->() { return &*m_run; }

    /// A request that it had made stays on its way.
    void relaunch() {
        m_run.emplace(m_folder.path(), *this, *this, nullptr, m_clock);
        m_run->conversations.conversations(); // Waits for the thread that reads them.
        m_run->engine.start();
    }

    bool isSignedIn() const override { return true; }
    bool isSessionRestored() const override { return true; }
    Task<std::optional<QString>> currentUserId(std::stop_token) override { co_return QString{"user"}; }

    Task<SyncResult<TolvaSyncPullResponse>> pull(qint64 since, std::stop_token stop) override {
        return exchange<TolvaSyncPullResponse>({[since](SyncAccount& server) { return server.pull(since); }}, stop);
    }

    Task<SyncResult<TolvaSyncPushResponse>> push(QList<TolvaSyncItem> items, std::stop_token stop) override {
        const auto serve = [json = encodeJson(items).toArray()](SyncAccount& server) { return server.push(json); };
        return exchange<TolvaSyncPushResponse>({serve}, stop);
    }

private:
    template <class Response>
    Task<SyncResult<Response>> exchange(SimulatedRequest request, std::stop_token stop) {
        m_network.emplace(std::pair{m_number, ++m_requestCount}, request);
        if (const auto answer = co_await request.delivery.wait(stop))
            co_return *Response::decode(*answer);
        co_return SyncError{"The connection broke."};
    }

    int m_number;
    SimulatedNetwork& m_network;
    SyncClock m_clock;
    int m_requestCount = 0;
    QTemporaryDir m_folder;
    std::optional<SyncRun> m_run;
};

} // namespace tolva::test
