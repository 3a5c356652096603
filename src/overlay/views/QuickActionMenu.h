#pragma once

#include "ui/Surface.h"

namespace tolva {

class OverlayViewModel;

/// The short menu that the dot opens: the first prompts, and a row that leads to all of them.
class QuickActionMenu : public Surface {
    Q_OBJECT

public:
    explicit QuickActionMenu(OverlayViewModel& viewModel);
};

} // namespace tolva
