// Whether a Tolva that is used all day levels off: what it holds after a fifth of the work, against the end.

#include "bench/support/Report.h"
#include "core/UUID.h"
#include "prompts/AIAction.h"
#include "support/DesktopTest.h"
#include "support/StandInMessagesServer.h"

#include <xcb/res.h>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int rounds = 100;
constexpr int actionsPerRound = 5;

/// The windows, pixmaps and so on that the X server keeps for all of a process's connections.
int xResourcesOf(qint64 pid, const TestDesktop& desktop) {
    const auto owned = []<class T>(T* reply) { return std::unique_ptr<T, decltype(&std::free)>{reply, &std::free}; };
    xcb_connection_t* x = xcb_connect(qPrintable(desktop.environment().value("DISPLAY")), nullptr);
    const xcb_res_client_id_spec_t everyClient{0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto clients =
        owned(xcb_res_query_client_ids_reply(x, xcb_res_query_client_ids(x, 1, &everyClient), nullptr));
    int total = 0;
    for (auto client = xcb_res_query_client_ids_ids_iterator(clients.get()); client.rem;
         xcb_res_client_id_value_next(&client)) {
        if (*xcb_res_client_id_value_value(client.data) != pid)
            continue;
        const auto resources = owned(xcb_res_query_client_resources_reply(
            x, xcb_res_query_client_resources(x, client.data->spec.client), nullptr));
        for (auto type = xcb_res_query_client_resources_types_iterator(resources.get()); type.rem;
             xcb_res_type_next(&type))
            total += int(type.data->count);
    }
    xcb_disconnect(x);
    return total;
}

struct Holdings {
    double memory, threads, descriptors, xResources;
};

class Soak : public DesktopTest {
protected:
    Holdings holdingsOf(const RunningTolva& tolva) {
        // Work in the background starts pooled threads, each with a descriptor, and Qt ends them after 30 s idle.
        runFor(32s);
        const auto entriesIn = [&](const char* folder) {
            const QDir entries{QString{"/proc/%1/%2"}.arg(tolva.pid()).arg(folder)};
            return double(entries.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
        };
        return {residentMiB(tolva.pid()), entriesIn("task"), entriesIn("fd"),
                double(xResourcesOf(tolva.pid(), desktop()))};
    }

    void waitForKeyboardIn(qint64 pid) {
        requireThat("the keyboard has moved", [&] {
            const auto window = desktop().screen().focusedWindow();
            return window && window->pid == pid;
        });
    }

    StandInMessagesServer server;
};

TEST_F(Soak, LevelsOffOver500TextActionsAnd100OpeningsOfChatAndSettings) {
    const AIAction prompt{
        .id = QUuid::createUuid(), .name = "Mend", .icon = "sparkles", .output = PromptOutput::replace};
    const QJsonObject library{{"version", 3}, {"actions", QJsonArray{prompt.toJson()}}};
    auto& tolva = launch({
        .defaults = {{"shortcut.prompt." + UUID::text(prompt.id), "Super+Alt+M"}},
        .files = {{"prompts.json", QJsonDocument{library}.toJson()}},
        .environment = {{"ANTHROPIC_BASE_URL", server.baseURL()}, {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}},
    });
    const Editor editor{desktop(), EditorKind::mousepad, "first text"};
    const auto waitUntilClosed = [&] {
        requireThat("Tolva shows nothing", [&] { return tolva.windows().isEmpty(); });
        waitForKeyboardIn(editor.pid());
    };

    Holdings early{};
    for (int round = 1; round <= rounds; ++round) {
        for (int action = 0; action < actionsPerRound; ++action) {
            const QString answer = QString{"Answer %1.%2"}.arg(round).arg(action);
            server.enqueue(ScriptedAnswer::text(answer));
            desktop().press("ctrl+a");
            requireThat("the overlay shows", [&] { return !tolva.windows().isEmpty(); });
            desktop().press("super+alt+m");
            editor.waitForText(answer);
            waitUntilClosed();
        }

        desktop().press("super+shift+d");
        waitForKeyboardIn(tolva.pid());
        desktop().press("super+shift+d");
        waitUntilClosed();

        tolva.chooseFromTray("Settings…");
        desktop().close(desktop().waitForWindow("General"));
        waitUntilClosed();
        if (round == rounds / 5)
            early = holdingsOf(tolva);
    }

    const Holdings late = holdingsOf(tolva);
    reportRatio("resident memory, against a fifth of the way", late.memory, early.memory, "MiB", atMost(1.1));
    reportRatio("threads", late.threads, early.threads, {}, atMost(1.2));
    reportRatio("file descriptors", late.descriptors, early.descriptors, {}, atMost(1.1));
    reportRatio("X resources", late.xResources, early.xResources, {}, atMost(1.1));
}

} // namespace
} // namespace tolva::bench
