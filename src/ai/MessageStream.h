#pragma once

#include "ai/DeltaStream.h"
#include "ai/SSEParser.h"
#include "core/HTTPClient.h"

namespace tolva {

/// One request to the Messages API and the reading of its response.
class MessageStream final : public DeltaStream {
public:
    /// The two kinds differ only in what they log.
    enum class Kind { action, chat };

    struct Request {
        QByteArray body;
        /// For the log, so it holds nothing that the user wrote or selected.
        QString summary;
    };

    /// `makeRequest` runs on a worker thread.
    MessageStream(HTTPClient& httpClient, Kind kind, std::function<Request()> makeRequest);
    ~MessageStream() override;

    Task<std::optional<QString>> next(std::stop_token stop) override;
    const Result<AnswerEnd>& outcome() const override { return m_outcome.value(); }

private:
    Task<> open(std::stop_token stop);
    /// The answer text that the next line completes, if any.
    Task<QString> readLine(std::stop_token stop);
    QString handle(const std::optional<SSEParser::Event>& event, bool isFlush);
    void finish(Result<AnswerEnd> outcome);
    QString logName() const;

    HTTPClient& m_httpClient;
    Kind m_kind;
    std::function<Request()> m_makeRequest;
    /// Held from the response's head until the outcome is known.
    std::optional<HTTPStream> m_response;
    SSEParser m_parser;
    bool m_hasReadLine = false;
    bool m_wasInterrupted = false;
    int m_deltaCount = 0;
    std::optional<Result<AnswerEnd>> m_outcome;
};

} // namespace tolva
