// Three devices edit at random while the network and the devices themselves misbehave. No timer fires and worker
// threads advance in step, so a seed always gives the same run.

#include "SimulatedDevice.h"
#include "core/UUID.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <deque>

namespace tolva::test {
namespace {

constexpr int deviceCount = 3;
constexpr int stepCount = 600;
constexpr int defaultSeedCount = 6;

/// What the user wrote into an item; empty when there is no such item.
QString valueOf(const QJsonObject& payload) {
    for (const char* field : {"instruction", "value", "title", "content", "text"}) {
        if (payload.contains(field))
            return payload[field].toString();
    }
    return {};
}

/// Knows which edits of each item nobody has knowingly replaced. An item must end as one of those.
class EditHistory {
public:
    void record(const QString& key, int device, const QString& seen, const QString& written) {
        QList<Edit>& edits = m_edits[key];
        if (edits.isEmpty())
            edits.append({-1, seen});
        const bool isSeenUnique = std::ranges::count(edits, seen, &Edit::value) == 1;
        for (Edit& edit : edits)
            edit.isReplaced |= edit.device == device || (isSeenUnique && edit.value == seen);
        edits.append({device, written});
    }

    QStringList keys() const { return m_edits.keys(); }

    bool mayEndAs(const QString& key, const QString& value) const {
        return std::ranges::any_of(m_edits[key],
                                   [&](const Edit& edit) { return !edit.isReplaced && edit.value == value; });
    }

    /// For going back to it.
    QString valueBeforeLast(const QString& key) const {
        const QList<Edit> edits = m_edits[key];
        return edits.size() < 2 ? QString{} : edits[edits.size() - 2].value;
    }

private:
    struct Edit {
        int device;
        QString value;
        bool isReplaced = false;
    };

    QMap<QString, QList<Edit>> m_edits;
};

class Simulation {
public:
    explicit Simulation(int seed) : m_random(seed) {
        m_server.pageSize = 1 + pick(8);
        for (int number = 0; number < deviceCount; ++number) {
            const int skew = (pick(3) - 1) * pick(60'000);
            m_devices.emplace_back(number, m_network, [this, skew] { return m_now.addMSecs(skew); });
        }
        settle();
    }

    void run() {
        for (int step = 0; step < stepCount; ++step) {
            m_now = m_now.addMSecs(pick(200));
            const int number = pick(deviceCount);
            const int choice = pick(100);
            if (choice < 8) {
                edit(number);
            } else if (choice < 10) {
                restart(number);
            } else if (choice < 25) {
                m_devices[number]->engine.requestSync("poll");
            } else if (choice < 55) {
                moveRequest();
            } else {
                advanceWorkers();
            }
        }
        settle();
    }

    void verify() {
        SCOPED_TRACE(m_trace.join('\n').toStdString());
        const auto held = sharedItems(m_devices[0]);
        for (SimulatedDevice& device : m_devices)
            EXPECT_EQ(differences(sharedItems(device), held), "") << "The devices differ.";
        for (const QString& key : m_history.keys()) {
            const bool wentWithConversation = m_deletedConversations.contains(m_conversationOf.value(key));
            EXPECT_TRUE(wentWithConversation || m_history.mayEndAs(key, valueOf(held[key])))
                << "An edit of " << key.toStdString() << " was lost to '" << valueOf(held[key]).toStdString() << "'.";
        }
    }

private:
    int pick(qsizetype count) { return m_random.bounded(static_cast<int>(count)); }
    QUuid newId() { return UUID::nameBased({}, QString::number(++m_serial)); }

    /// A conversation keeps the creation time that it got on each device, so that is left out.
    static QMap<QString, QJsonObject> sharedItems(SimulatedDevice& device) {
        auto items = device->items();
        for (const QString& key : items.keys().filter("/conv:"))
            items[key].remove("createdAt");
        return items;
    }

    static QString differences(const QMap<QString, QJsonObject>& first, const QMap<QString, QJsonObject>& second) {
        QString text;
        for (const QString& key : first.keys() + second.keys()) {
            if (first[key] != second[key])
                text += key + ' ' + jsonText(first[key]) + ' ' + jsonText(second[key]) + '\n';
        }
        return text;
    }

    /// Lets every cycle get past the one piece of background work that it waits for.
    static void advanceWorkers() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    void restart(int number) {
        SimulatedDevice& device = m_devices[number];
        const bool isCrash = pick(2) == 0;
        m_trace.append(QString{isCrash ? "%1 crashes" : "%1 quits"}.arg(number));
        QThreadPool::globalInstance()->waitForDone();
        if (!isCrash)
            EXPECT_TRUE(device->prompts.save() && device->conversations.flush());
        device.relaunch();
        // Nobody edits in the few milliseconds that a launch takes to read the journal.
        for (int round = 0; round < 4; ++round)
            advanceWorkers();
    }

    /// A request may fail before or after the server sees it, and one that has failed may still arrive.
    void moveRequest() {
        if (m_network.empty())
            return;
        const auto chosen = std::next(m_network.begin(), pick(std::ssize(m_network)));
        const int number = chosen->first.first;
        if (const int fate = pick(10); fate < 2) {
            const auto delivery = chosen->second.delivery;
            m_trace.append(QString{"%1 gives up on a request"}.arg(number));
            if (fate == 0)
                m_network.erase(chosen);
            delivery.resolve(std::nullopt);
        } else {
            advance(chosen);
        }
    }

    void advance(SimulatedNetwork::iterator request) {
        if (!request->second.answer) {
            request->second.answer = request->second.serve(m_server);
            m_trace.append(QString{"%1 is told %2"}.arg(request->first.first).arg(jsonText(*request->second.answer)));
            return;
        }
        const SimulatedRequest answered = m_network.extract(request).mapped();
        answered.delivery.resolve(answered.answer);
    }

    /// Syncs on a sound network until a whole round changes nothing on the server.
    void settle() {
        const auto isBusy = [](SimulatedDevice& device) { return device->engine.isSyncing(); };
        int quietRounds = 0;
        for (int round = 0; quietRounds < 4; ++round) {
            ASSERT_LT(round, 50) << "The devices never stop pushing.";
            const auto before = m_server.items();
            m_now = m_now.addSecs(1);
            for (SimulatedDevice& device : m_devices)
                device->engine.requestSync("poll");
            while (!m_network.empty() || std::ranges::any_of(m_devices, isBusy)) {
                advanceWorkers();
                if (!m_network.empty())
                    advance(m_network.begin());
            }
            quietRounds = m_server.items() == before ? quietRounds + 1 : 0;
        }
    }

    /// The edit is saved at once, so that a crash cannot excuse its loss.
    void edit(int number) {
        SimulatedDevice& device = m_devices[number];
        const auto before = device->items();
        switch (pick(4)) {
        case 0: editPrompts(device); break;
        case 1: editPreferences(device); break;
        case 2: editConversations(device); break;
        default: editDictations(device);
        }
        const auto after = device->items();
        QStringList keys = before.keys() + after.keys();
        keys.removeDuplicates();
        for (const QString& key : keys) {
            if (const QString seen = valueOf(before[key]), written = valueOf(after[key]); seen != written) {
                m_history.record(key, number, seen, written);
                m_trace.append(QString{"%1 edits %2: '%3' to '%4'"}.arg(number).arg(key, seen, written));
            }
        }
    }

    /// Mostly new, sometimes an undo.
    QString nextValue(const QString& key = {}) {
        const QString earlier = m_history.valueBeforeLast(key);
        return pick(4) == 0 && !earlier.isEmpty() ? earlier : QString{"v%1"}.arg(++m_serial);
    }

    void editPrompts(SimulatedDevice& device) {
        QList<AIAction> actions = device->prompts.actions();
        // A built-in comes back at the next launch, so the last one is edited and none is deleted.
        const qsizetype firstOwn = AIAction::builtIns().size();
        const qsizetype index = firstOwn - 1 + pick(actions.size() - firstOwn + 2);
        if (index == actions.size())
            actions.append({.id = newId(), .name = "Own", .systemPrompt = nextValue()});
        else if (index >= firstOwn && pick(3) == 0)
            actions.removeAt(index);
        else
            actions[index].systemPrompt = nextValue("prompts/" + UUID::text(actions[index].id));
        device->prompts.setActions(actions);
        EXPECT_TRUE(device->prompts.save());
    }

    void editPreferences(SimulatedDevice& device) {
        const QString key = std::array{"overlayTheme", "anthropicModel", "tolvaBarHandle"}[pick(3)];
        if (pick(4) == 0)
            device->defaults.remove(key);
        else
            device->defaults.setValue(key, nextValue("preferences/mac." + key));
    }

    void editDictations(SimulatedDevice& device) {
        QList<DictationHistoryEntry> entries = device->dictations.entries();
        if (!entries.isEmpty() && pick(3) == 0)
            entries.removeAt(pick(entries.size()));
        else
            entries.append({UUID::text(newId()), nextValue(), DictationOutcome::copied, m_now});
        device->dictations.replaceAll(entries);
    }

    void editConversations(SimulatedDevice& device) {
        const QList<Conversation> all = device->conversations.conversations();
        const bool isNew = all.isEmpty() || pick(6) == 0;
        Conversation chat = isNew ? Conversation{newId(), nextValue(), {}, m_now} : all[pick(all.size())];
        m_conversationOf["conversations/conv:" + UUID::text(chat.id)] = chat.id;
        const int choice = chat.messages.isEmpty() ? 9 : pick(10);
        if (choice == 0) {
            m_deletedConversations.insert(chat.id);
            device->conversations.remove(chat.id);
        } else {
            if (choice == 1) {
                chat.messages.removeAt(pick(chat.messages.size()));
            } else if (choice < 5) {
                chat.messages[pick(chat.messages.size())].content = nextValue();
            } else {
                chat.messages.append({.id = newId(), .content = nextValue(), .createdAt = m_now});
                m_conversationOf["conversations/msg:" + UUID::text(chat.messages.last().id)] = chat.id;
            }
            // The conversation's own item changes too, as its time does whenever somebody chats.
            chat.title = nextValue();
            chat.updatedAt = m_now;
            device->conversations.upsert(chat);
        }
        EXPECT_TRUE(device->conversations.flush());
    }

    QRandomGenerator m_random;
    int m_serial = 0;
    QDateTime m_now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    SyncAccount m_server;
    SimulatedNetwork m_network;
    std::deque<SimulatedDevice> m_devices;
    EditHistory m_history;
    /// Deleting a conversation is concurrent with every edit inside it that the deleter has not seen.
    QMap<QString, QUuid> m_conversationOf;
    QSet<QUuid> m_deletedConversations;
    QStringList m_trace;
};

class SyncSimulation : public testing::TestWithParam<int> {
    void SetUp() override { QLoggingCategory::setFilterRules("com.ravel.tolva.TolvaSyncEngine=false"); }
    void TearDown() override { QLoggingCategory::setFilterRules({}); }
};

TEST_P(SyncSimulation, ConvergesAndLosesNoEdit) {
    Simulation simulation{GetParam()};
    simulation.run();
    simulation.verify();
}

INSTANTIATE_TEST_SUITE_P(Seed, SyncSimulation,
                         testing::Range(0,
                                        std::max(defaultSeedCount, qEnvironmentVariableIntValue("TOLVA_SYNC_SEEDS"))));

} // namespace
} // namespace tolva::test
