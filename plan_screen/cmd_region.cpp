/*
 * Registers the three region commands on the plan screen, each under the name its own file gives
 * it, with a factory that builds a new command bound to the screen passed in.
 */
#include "plan_screen/cmd_region.h"

#include "plan_screen/cmd_regionline.h"
#include "plan_screen/cmd_regionperimeter.h"
#include "plan_screen/cmd_regionrect.h"

namespace plan_screen {

void registerRegionCommands(PlanScreen& s)
{
    s.registerCommand(rectRegionName(), [](PlanScreen& p) { return std::make_unique<RectRegionCommand>(p); });
    s.registerCommand(lineRegionName(), [](PlanScreen& p) { return std::make_unique<LineRegionCommand>(p); });
    s.registerCommand(perimeterName(), [](PlanScreen& p) { return std::make_unique<PerimeterCommand>(p); });
}

}  // namespace plan_screen
