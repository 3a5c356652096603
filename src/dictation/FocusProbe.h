#pragma once

#include "core/Async.h"
#include "platform/RunningApplication.h"

/// Asks an application whether what has its keyboard would take a pasted transcript.
namespace tolva::FocusProbe {

enum class Focus { textInput, nonText, none };

Task<Focus> focusedElement(RunningApplication application, std::stop_token stop);

} // namespace tolva::FocusProbe
