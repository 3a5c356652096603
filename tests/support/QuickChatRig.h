#pragma once

#include "ai/AnthropicClient.h"
#include "dictation/DictationController.h"
#include "gateway/TranscriptionClient.h"
#include "prompts/PromptStore.h"
#include "quickchat/QuickChatViewModel.h"
#include "support/Require.h"
#include "support/StandInMessagesServer.h"

#include <QTemporaryDir>

namespace tolva::test {

/// A quick chat view model inside the test program, with real services that talk to the stand-in model.
class QuickChatRig {
    class Unreachable : public TranscriptionClient {
        Task<GatewayResult<QString>> transcribe(QString, std::optional<QString>, std::optional<double>,
                                                std::stop_token) override {
            co_return QString{};
        }
    };

public:
    QuickChatRig() {
        qputenv("ANTHROPIC_BASE_URL", server.baseURL().toUtf8());
        qputenv("ANTHROPIC_API_KEY", StandInMessagesServer::apiKey);
        server.answerChat(ScriptedAnswer::text("An answer."), "A title");
    }

    void ask(const QString& text) {
        model.setInput(text);
        model.send();
    }

    void waitForAnswer() {
        requireThat("the answer has ended", [this] { return !model.isStreaming(); });
    }

    StandInMessagesServer server;
    QTemporaryDir folder;
    HTTPClient http;
    AnthropicClient client{http};
    ConversationStore store{folder.path()};
    PromptStore prompts;
    Unreachable transcriber;
    DictationController dictation{transcriber};
    ChatResponder responder{client, store};
    QuickChatViewModel model{{client, http, store, prompts, dictation, {}, {}}, responder};
};

} // namespace tolva::test
