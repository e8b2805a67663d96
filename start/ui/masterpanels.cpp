#include "start/ui/masterpanels.h"

#include "masters/ui/startpanels.h"

namespace start::ui {

namespace {

MasterPanelsFactory& factory()
{
    static MasterPanelsFactory f;
    return f;
}

}  // namespace

void setMasterPanelsFactory(MasterPanelsFactory f) { factory() = std::move(f); }

std::unique_ptr<MasterPanelsHost> MasterPanels_Create(StartScreenSide& side)
{
    if (factory()) {
        if (std::unique_ptr<MasterPanelsHost> p = factory()(side)) return p;
    }
    return masters::ui::StartMasterPanels_Create(side);
}

}  // namespace start::ui
