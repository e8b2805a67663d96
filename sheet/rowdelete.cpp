#include "sheet/rowdelete.h"

#include "sheet/blocks.h"
#include "core/state.h"
#include "platform/msgbox.h"

namespace sheet {
namespace {

// A (計) row has moved up onto row g because the last formula row of its block was
// deleted: the block is registered again, as the "=" key does after a formula changed, so
// that its sums and quantities leave out the deleted value. A block with no formula row
// left is left as it stands.
void reRegisterAt(SheetHost& host, int j, int g)
{
    const core::BlockRange b = core::Block_Range_Get(host.rows(), j, g, 3);
    if (b.KeiGyo != g || b.SikiSttGyo < 1 || b.SikiEndGyo < b.SikiSttGyo) return;
    host.flags().BlockEnd_Flag = 1;
    host.KsanEdit_Unlock();
    host.setGridCol(j, 3);
    Block_Touroku(host);
    host.setGridRow(j, g);
    if (host.sansyoTab() == host.currentTab() &&
        host.flags().SansyoHeyaNo == host.sheet().CurHeyaNo)
        host.refreshSansyo();
}

}  // namespace

void KsanGyo_Delete(SheetHost& host)
{
    const int j = host.currentTab() + 1;
    if (j < 1 || j > core::kPartCount) return;
    const int g = host.gridRow(j);
    // Row 0 is never written and nothing lies past row 256.
    if (g < 1 || g > core::kRowCount) return;
    core::KsanGyoData& d = host.rows();
    SheetFlags& f = host.flags();

    f.InsGyo_Flag = 0;
    for (int i = g; i <= core::kRowCount; ++i) d.at(j, i) = d.at(j, i + 1);
    d.at(j, core::kRowCount + 1).clear();
    host.KsanGrid_Dsp();

    auto cursorToRow = [&] {
        f.RowChange_Skip = 1;
        host.setGridCol(j, 2);
        f.RowChange_Skip = 1;
        host.setGridRow(j, g);
    };
    cursorToRow();

    const core::KsanGyoRec& row = d.at(j, g);
    if (row.GyoSyu == core::kGyoFormula) {
        cursorToRow();
        f.Edit_GyoNo = g;
        // A total row is never evaluated as a formula.
        if (row.SmkMeiSiki.contains(QStringLiteral("倍計"))) {
            // A (倍計) row without its (計) row: nothing to evaluate or register.
        } else if (row.SmkMeiSiki.contains(QStringLiteral("(計)"))) {
            reRegisterAt(host, j, g);
        } else {
            host.sheet().CalcSiki = row.SmkMeiSiki;
            host.calcEqualsKey();
        }
    }
    host.focusGrid(j);
}

int Get_Each_Bui_NullGyo(const core::KsanGyoData& rows, int j, int SttGyo)
{
    if (j < 1 || j > core::kPartCount || SttGyo < 1) return 0;
    for (int r = SttGyo; r <= core::kRowCount; ++r) {
        const core::KsanGyoRec& x = rows.at(j, r);
        if (x.Tani.isEmpty() && x.SmkMeiSiki.isEmpty()) return r;
    }
    return 0;
}

int Get_Each_Bui_EndGyo(const core::KsanGyoData& rows, int j)
{
    if (j < 1 || j > core::kPartCount) return 0;
    int end = 0;
    for (int r = 1; r <= core::kRowCount; ++r) {
        const core::KsanGyoRec& x = rows.at(j, r);
        if (!x.Tani.isEmpty() || !x.SmkMeiSiki.isEmpty()) end = r;
    }
    return end;
}

int Block_InputCheck(SheetHost& host)
{
    if (host.calcPadVisible()) return 0;
    const int j = host.currentTab() + 1;
    // The block as it stands: asked with the cursor's column 3, an open row would be reported
    // as the (計) row the block is about to get, and an unregistered block would pass.
    const core::BlockRange b = core::Block_Range_Get(host.rows(), j, host.flags().Leave_GyoNo, 0);
    if (b.SmkSttGyo <= 0 || (b.SmkEndGyo != 0 && b.SikiSttGyo != 0 && b.SikiEndGyo != 0 &&
                             b.KeiGyo != 0 && b.BaiKeiGyo != 0))
        return 1;
    plat::MsgBox(QStringLiteral("このブロックの入力が未完成です。") + QChar(13) +
                     QStringLiteral("終了できません。"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("入力エラー"));
    return 0;
}

}  // namespace sheet
