#pragma once

#include "core/Async.h"

/// The connection to Speech Dispatcher that all speakers share. Opening it can take seconds, so it has its own thread.
namespace tolva::SpeechService {

/// Finishes when the text has been spoken, was interrupted by another, or cannot be spoken. Cancelling silences it.
Task<> say(QString text, QString language, std::stop_token stop);

} // namespace tolva::SpeechService
