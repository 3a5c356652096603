#pragma once

#include "core/Result.h"

/// The failures that are the recorder's own.
namespace tolva::RecorderError {

inline Error writerSetupFailed(const Error& reason) {
    return {"Could not start the encoder: " + reason.description()};
}

inline Error writerFailed(const Error& reason) {
    return {"Encoding failed: " + reason.description()};
}

inline Error noDisplay() {
    return {"No display available to record."};
}

inline Error displayResized() {
    return {"The recorded display changed its size."};
}

} // namespace tolva::RecorderError
