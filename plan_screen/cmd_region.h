#pragma once
// The region commands of the plan screen's menus: 矩形領域 and 境界線領域 (面積取得) and
// 領域全周 (長さ取得).

namespace plan_screen {

class PlanScreen;

void registerRegionCommands(PlanScreen& s);

}  // namespace plan_screen
