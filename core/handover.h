#pragma once
// The hand-over between the calculation sheet and the plan takeoff screen. The two screens
// never call each other: the sheet fills the call half of T5HandOver and shows the plan
// screen; the plan screen makes formula rows, and on 採用し終了 hands them back and hides
// itself; the sheet's next activation writes them into the part as formula rows and
// evaluates each.
//
// The record lives in the shared state (core::AppState::t5) for the whole run.
//
// Protocol for the plan screen (its screen name is core::screens::kPlanScreen):
//   - at each of its activations: MakeSiki_Count = 0 (T5MakeSiki_Reset);
//   - before it takes a region as a made row: T5MakeSiki_Add, which refuses with the
//     message "空き行がなく、行挿入できません。" once the rows below the call are used up;
//   - 採用し終了: T5HandOver_Adopt, then hide itself through the screen manager, which brings
//     the sheet back and runs its activation;
//   - ---終了---: hide itself without adopting; nothing comes back to the sheet.

#include "core/records.h"

#include <QString>

#include <array>

namespace core {

// At most this many formula rows come back from one visit of the plan screen.
constexpr int kMakeSikiMax = 20;

struct T5HandOver {
    // --- the call (written by the sheet's 躯体楓丸呼出)
    QString T5Call_HeyaNo;    // room on the sheet, three digits; "" when idle
    QString T5Call_SansyoNo;  // room of the reference panel, three digits
    int T5Call_Bui = 0;       // part tab 0..4
    int T5Call_Gyo = 0;       // row of the call 1..256, the first row to receive a made row;
                              // above 0 while a hand-over is pending
    // How many rows the plan screen may make: the offset from the row of the call of the first
    // row below it that is used, or that would lie past row 256; 0 when all 20 rows below
    // are free.
    int T5Call_AkiGyo = 0;

    // --- the rows made on the plan screen (1..MakeSiki_Count)
    int MakeSiki_Count = 0;
    std::array<QString, kMakeSikiMax + 1> MakeSiki_GyoNo;  // sheet row of made row n, as text
    std::array<QString, kMakeSikiMax + 1> MakeSiki_Name;   // label "[2]1-③"
    std::array<QString, kMakeSikiMax + 1> MakeSiki_Siki;   // formula; a leading ▲ deducts

    // --- handed back by 採用し終了 (rows 1..T5Ret_Count go to T5Call_Gyo + n - 1)
    bool T5Ret_Adopted = false;
    int T5Ret_Count = 0;
    std::array<QString, kMakeSikiMax + 1> T5Ret_SikiBiko;  // heading of row n
    std::array<QString, kMakeSikiMax + 1> T5Ret_Siki;      // formula of row n

    bool pending() const { return T5Call_Gyo > 0; }
    // The most rows the plan screen may make for this call.
    int rowLimit() const { return T5Call_AkiGyo > 0 ? T5Call_AkiGyo : kMakeSikiMax; }
};

// Starts a hand-over from row `row` (1..256) of part `part` (1..5) of `rows`: the call half is
// filled, the rows of an earlier visit are forgotten, and the rows below the call are scanned
// for the first used one (rows past 256 count as used).
void T5Call_Start(T5HandOver& h, const KsanGyoData& rows, int part, int row,
                  const QString& heyaNoText, const QString& sansyoNoText);

// The plan screen was (re)activated: no row is made yet.
void T5MakeSiki_Reset(T5HandOver& h);

// Whether one more row may be made; false, after the message "空き行がなく、行挿入できません。",
// when the rows below the call (or the 20 of one visit) are used up. The commands ask before
// they change anything.
bool T5MakeSiki_Room(const T5HandOver& h);

// One more made row with its label and formula. False, after the message, when the rows
// below the call are used up.
bool T5MakeSiki_Add(T5HandOver& h, const QString& name, const QString& siki);

// 採用し終了: the made rows become the rows handed back, each heading cut from its label.
void T5HandOver_Adopt(T5HandOver& h);

// The heading a made row's label gives: at most 5 characters after the first "]" ("[2]1-③"
// gives "1-③"); the label's first 5 characters when it holds no "]".
QString T5Label_Cut(const QString& name);

// Back to idle: no call pending, nothing made or handed back.
void T5HandOver_Clear(T5HandOver& h);

}  // namespace core
