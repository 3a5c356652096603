#pragma once

#include "ui/Surface.h"

namespace tolva {

class OverlayViewModel;

/// The collapsed overlay of the toolbar style: a chip for each of the first prompts, and one that leads to the rest.
class ChipBar : public Surface {
    Q_OBJECT

public:
    explicit ChipBar(OverlayViewModel& viewModel);
};

} // namespace tolva
