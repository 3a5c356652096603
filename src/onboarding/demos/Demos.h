#pragma once

// The demonstrations, each for a `FeatureExplainer`. One that depends on settings starts again when they change.

#include "onboarding/demos/DemoStage.h"

namespace tolva {

DemoStage* dictationDemo();
DemoStage* quickAccessDemo();
DemoStage* quickActionsDemo();
DemoStage* quickChatDemo();
DemoStage* screenRecordingDemo();
DemoStage* tolvaBarDemo();

} // namespace tolva
