#pragma once
// The hand-over between the calculation sheet and the plan takeoff screen. The two screens
// never call each other: the sheet fills the call half of T5HandOver and shows the plan
// screen; the plan screen makes formula rows, and on 採用し終了 hands them back and hides
// itself; the sheet's next activation writes them into the part as formula rows from the
// call's row, while that row holds what it held at the call, and evaluates each.
//
// The record (core::T5HandOver) lives in the shared state (core::AppState::t5) for the whole
// run; this file holds what both screens do with it.
//
// Protocol for the plan screen (its screen name is core::screens::kPlanScreen):
//   - at each of its activations: MakeSiki_Count = 0 (T5MakeSiki_Reset);
//   - before it takes a region as a made row: T5MakeSiki_Add, which refuses with the
//     message "空き行がなく、行挿入できません。" once the rows below the call are used up;
//   - 採用し終了: T5HandOver_Adopt, then hide itself through the screen manager, which brings
//     the sheet back and runs its activation;
//   - ---終了---: hide itself without adopting; nothing comes back to the sheet.

#include "core/records.h"
#include "core/state.h"

#include <QString>

namespace handover {

// Starts a hand-over from row `row` (1..256) of part `part` (1..5) of `rows`: the call half is
// filled (with a copy of the call's row as it stands), the rows of an earlier visit are
// forgotten, and the rows below the call are scanned for the first used one (rows past 256
// count as used).
void T5Call_Start(core::T5HandOver& h, const core::KsanGyoData& rows, int part, int row,
                  const QString& heyaNoText, const QString& sansyoNoText);

// The plan screen was (re)activated: no row is made yet.
void T5MakeSiki_Reset(core::T5HandOver& h);

// Whether one more row may be made; false, after the message "空き行がなく、行挿入できません。",
// when the rows below the call (or the 20 of one visit) are used up. The commands ask before
// they change anything.
bool T5MakeSiki_Room(const core::T5HandOver& h);

// One more made row with its label and formula. False, after the message, when the rows
// below the call are used up.
bool T5MakeSiki_Add(core::T5HandOver& h, const QString& name, const QString& siki);

// 採用し終了: the made rows become the rows handed back, each heading cut from its label.
void T5HandOver_Adopt(core::T5HandOver& h);

// The heading a made row's label gives: at most 5 characters after the first "]" ("[2]1-③"
// gives "1-③"); the label's first 5 characters when it holds no "]".
QString T5Label_Cut(const QString& name);

// Back to idle: no call pending, nothing made or handed back.
void T5HandOver_Clear(core::T5HandOver& h);

}  // namespace handover
