#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QString>

#include <optional>

namespace tolva {

/// How an answer that did not fail came to its end.
enum class AnswerEnd {
    complete,
    /// The model stopped before it had finished, at its token limit or a refusal: the text is only a beginning.
    cutShort,
};

/// An answer that is read piece by piece as the model writes it. Destroying the stream cancels its request.
///
///     const auto stream = client.streamAction(action, selection, model);
///     while (const auto delta = co_await stream->next(stop))
///         answer += *delta;
///     if (!stream->outcome())
///         showError(stream->outcome().error().message);
class DeltaStream {
public:
    virtual ~DeltaStream() = default;

    /// The next piece of text, never empty; nothing once the answer has ended or failed. The first call sends the
    /// request. After a cancelled call the stream can only be destroyed.
    virtual Task<std::optional<QString>> next(std::stop_token stop) = 0;

    /// How the answer ended, once `next` has returned nothing.
    virtual const Result<AnswerEnd>& outcome() const = 0;
};

} // namespace tolva
