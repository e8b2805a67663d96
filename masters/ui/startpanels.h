#pragma once
// The master panels on the start screen: the start screen's side as the panels see it, and
// the panels as the start screen calls them (the interface of start/ui/masterpanels.h).

#include "start/ui/masterpanels.h"

#include <memory>

namespace masters::ui {

// The master panels of this folder on the start screen of `side`.
std::unique_ptr<start::ui::MasterPanelsHost> StartMasterPanels_Create(start::ui::StartScreenSide& side);

}  // namespace masters::ui
