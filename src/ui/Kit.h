#pragma once

// Everything that an ordinary view is made of. See docs/ui.md.

#include "ui/Buttons.h"
#include "ui/DSSwitch.h"
#include "ui/DesignTokens.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/Pickers.h"
#include "ui/ScrollView.h"
#include "ui/Spinner.h"
#include "ui/TextField.h"
#include "ui/TolvaIcon.h"
