#pragma once
// The screen manager's names of the program's screens. Each screen registers under its name
// (app/main.cpp), and a screen that shows, hides, unloads or finds another names it by the
// constant here, so a renamed screen cannot leave a stale literal behind.

namespace core::screens {

inline constexpr const char* kStart = "frmKDMsiageStart";      // the start screen (projects)
inline constexpr const char* kSheet = "frmKDMsiageKeisan";     // the calculation sheet
inline constexpr const char* kTotals = "frmKDMsiageSYUKEY";    // the totals tables
inline constexpr const char* kUtiwake = "frmKDMsiageUtiWake";  // the breakdown of a total
inline constexpr const char* kPlanScreen = "frmKtyT5";         // the plan takeoff screen

}  // namespace core::screens
