/*
 * Works the shared T5HandOver record through one visit to the plan screen. T5Call_Start clears the
 * record, fills the call half and finds how many rows below the call are free. Reset, Room and Add
 * count made rows against rowLimit. Adopt copies the made rows into the return half, each heading
 * cut from its label by T5Label_Cut.
 */
#include "handover/handover.h"

#include "platform/msgbox.h"

#include <algorithm>

namespace handover {

void T5Call_Start(core::T5HandOver& h, const core::KsanGyoData& rows, int part, int row,
                  const QString& heyaNoText, const QString& sansyoNoText)
{
    T5HandOver_Clear(h);
    // With an out-of-range part or row, the record stays cleared.
    if (part < 1 || part > core::kPartCount || row < 1 || row > core::kRowCount) return;
    h.T5Call_HeyaNo = heyaNoText;
    h.T5Call_SansyoNo = sansyoNoText;
    h.T5Call_Bui = part - 1;
    h.T5Call_Gyo = row;
    h.T5Call_Rec = rows.at(part, row);
    // If no used row lies within kMakeSikiMax rows, T5Call_AkiGyo keeps its cleared value.
    for (int i = 1; i <= core::kMakeSikiMax; ++i) {
        // A row past the sheet's end is as used as a row with data: nothing is written there.
        if (row + i > core::kRowCount || rows.at(part, row + i).GyoSyu > 0) {
            h.T5Call_AkiGyo = i;
            break;
        }
    }
}

void T5MakeSiki_Reset(core::T5HandOver& h) { h.MakeSiki_Count = 0; }

bool T5MakeSiki_Room(const core::T5HandOver& h)
{
    if (h.MakeSiki_Count + 1 <= h.rowLimit()) return true;
    plat::MsgBox(QStringLiteral("空き行がなく、行挿入できません。"), plat::vbOKOnly, QStringLiteral("行挿入エラー"));
    return false;
}

bool T5MakeSiki_Add(core::T5HandOver& h, const QString& name, const QString& siki)
{
    if (!T5MakeSiki_Room(h)) return false;
    const int n = ++h.MakeSiki_Count;
    // The n-th made row belongs at call row + n − 1: with a call at row 10, the first is "10".
    h.MakeSiki_GyoNo[n] = QString::number(h.T5Call_Gyo - 1 + n);
    h.MakeSiki_Name[n] = name;
    h.MakeSiki_Siki[n] = siki;
    return true;
}

QString T5Label_Cut(const QString& name)
{
    const qsizetype at = name.indexOf(QLatin1Char(']'));
    // When there is no "]", indexOf gives −1, so the cut starts at character 0.
    return name.mid(at + 1, 5);
}

void T5HandOver_Adopt(core::T5HandOver& h)
{
    // The clamp keeps the copy within both the arrays and rowLimit.
    const int n = std::clamp(h.MakeSiki_Count, 0, std::min(core::kMakeSikiMax, h.rowLimit()));
    for (int i = 1; i <= n; ++i) {
        h.T5Ret_SikiBiko[i] = T5Label_Cut(h.MakeSiki_Name[i]);
        h.T5Ret_Siki[i] = h.MakeSiki_Siki[i];
    }
    h.T5Ret_Count = n;
    h.T5Ret_Adopted = true;
}

void T5HandOver_Clear(core::T5HandOver& h) { h = core::T5HandOver(); }

}  // namespace handover
