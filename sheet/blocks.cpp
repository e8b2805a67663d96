#include "sheet/blocks.h"

#include "core/numtext.h"
#include "core/state.h"
#include "platform/msgbox.h"

#include <algorithm>

namespace sheet {
namespace {

// The reference panel shows the current part of the room on the sheet.
bool sansyoShowsThisPart(SheetHost& host)
{
    return host.sansyoTab() == host.currentTab() &&
           host.flags().SansyoHeyaNo == host.sheet().CurHeyaNo;
}

// Back to the calculator pad's row after a registration that did not take place.
void backToPadRow(SheetHost& host)
{
    const SheetFlags& f = host.flags();
    host.hideCalcPad();
    host.KsanEdit_Unlock();
    if (f.Edit_TabNo < 0 || f.Edit_TabNo >= core::kPartCount) return;
    host.setCurrentTab(f.Edit_TabNo);
    const int part = f.Edit_TabNo + 1;
    if (f.Edit_GyoNo >= 1 && f.Edit_GyoNo <= core::kRowCount) host.setGridRow(part, f.Edit_GyoNo);
    host.focusGrid(part);
}

QString roomMultiplier(SheetHost& host)
{
    const int room = host.sheet().CurHeyaNo;
    return (room >= 0 && room <= core::kRoomCount) ? host.headers().BySu[room] : QString();
}

// Registers the block whose rows `b` gives. `quiet`: the cursor moves are the program's own
// and the cursor rules do not run on them.
TourokuResult touroku(SheetHost& host, const core::BlockRange& b, bool quiet)
{
    core::KsanGyoData& d = host.rows();
    SheetFlags& f = host.flags();
    const int j = host.currentTab() + 1;
    if (j < 1 || j > core::kPartCount) return TourokuResult::NoTotalRow;
    const int g = host.gridRow(j);

    // The multiplier as three characters: "2" gives "002", "123" gives "123".
    const QString M = (QStringLiteral("00") + roomMultiplier(host).left(4)).right(3);
    const double m = core::NumText_Read(M);
    const auto row = [&](int r) {
        if (quiet) f.RowChange_Skip = 1;
        host.setGridRow(j, r);
    };
    const auto col = [&](int c) {
        if (quiet) f.RowChange_Skip = 1;
        host.setGridCol(j, c);
    };

    if (b.BaiKeiGyo > core::kRowCount) {
        // The rows the user filled stay as they are.
        plat::MsgBox(QStringLiteral("最終行が256を越えました。このブロックは登録できません"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行オーバー"));
        backToPadRow(host);
        return TourokuResult::RowOver;
    }
    if (b.SikiSttGyo > 0 && b.SikiEndGyo >= b.SikiSttGyo) {
        // Without a (計) row inside the part there is nothing to write into.
        if (b.KeiGyo <= b.SikiEndGyo || b.BaiKeiGyo != b.KeiGyo + 1) {
            backToPadRow(host);
            return TourokuResult::NoTotalRow;
        }
        if (!(m > 0)) {
            plat::MsgBox(QStringLiteral("部屋の倍数が0です。このブロックは登録できません。") +
                             QChar(13) + QStringLiteral("倍数を入力して下さい。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("倍数エラー"));
            backToPadRow(host);
            return TourokuResult::NoMultiplier;
        }

        // Sum in double: a sum of tagged texts shows no binary noise once formatted.
        double sum = 0;
        for (int i = b.SikiSttGyo; i <= b.SikiEndGyo; ++i) sum += core::NumText_Read(d.at(j, i).TekiyoAtai);

        const int decimals = std::clamp(host.slider45(), 3, 5) - 1;

        core::KsanGyoRec& kei = d.at(j, b.KeiGyo);
        kei.GyoSyu = core::kGyoFormula;
        kei.SmkMeiSiki = core::keiText();
        col(2);
        row(b.KeiGyo);
        host.setCellText(j, b.KeiGyo, 2, kei.SmkMeiSiki);
        const QString S = core::TaggedValue{sum, decimals}.text();
        kei.TekiyoAtai = S;
        host.setCellText(j, b.KeiGyo, 3, S);
        host.setCellBackColor(j, b.KeiGyo, 2, kColorWhite);
        host.setCellBackColor(j, b.KeiGyo, 3, kColorTotal);

        core::KsanGyoRec& bai = d.at(j, b.BaiKeiGyo);
        bai.GyoSyu = core::kGyoFormula;
        bai.SmkMeiSiki = core::baiKeiText(S, M);
        col(2);
        row(b.BaiKeiGyo);
        host.setCellText(j, b.BaiKeiGyo, 2, bai.SmkMeiSiki);
        host.setColAlignment(j, 3, kAlignRight);
        const QString B = core::TaggedValue{sum * m, decimals}.text();
        bai.TekiyoAtai = B;

        const bool sansyo = sansyoShowsThisPart(host);
        for (int i = std::max(b.SmkSttGyo, 1); i <= b.SmkEndGyo; ++i) {
            d.at(j, i).Suryo = B;
            if (sansyo) host.sansyoRows().at(j, i).Suryo = B;
        }
        host.setCellText(j, b.BaiKeiGyo, 3, B);
        host.setCellBackColor(j, b.BaiKeiGyo, 3, kColorTotal);

        host.hideCalcPad();
        host.hideItemPanel();
        // A (倍計) row on the last row leaves the cursor on it: there is no row after it.
        const int next = std::min(b.BaiKeiGyo + 1, core::kRowCount);
        col(2);
        row(next);

        host.KsanEdit_Unlock();
        host.focusGrid(j);
        f.InsGyo_Flag = 0;
        f.BlockEnd_Flag = 1;
        host.KsanEdit_Unlock();
        if (host.gridTopRow(j) + 33 < next) host.setGridTopRow(j, next - 33);
        const int roundKeta = host.sheet().RoundKeta;
        if (roundKeta >= 3 && roundKeta <= 5) host.setSlider45(roundKeta);
        return TourokuResult::Registered;
    }

    // No formula rows: the cursor row becomes an empty row.
    if (g >= 1 && g <= core::kRowCount) {
        host.setCellBackColor(j, g, 2, kColorWhite);
        d.at(j, g).GyoSyu = core::kGyoEmpty;
    }
    backToPadRow(host);
    return TourokuResult::NoFormulas;
}

}  // namespace

TourokuResult Block_Touroku(SheetHost& host)
{
    const int j = host.currentTab() + 1;
    if (j < 1 || j > core::kPartCount) return TourokuResult::NoTotalRow;
    const int g = host.gridRow(j);
    return touroku(host, core::Block_Range_Get(host.rows(), j, g, host.gridCol(j)), false);
}

TourokuResult Block_Touroku(SheetHost& host, const core::BlockRange& b)
{
    return touroku(host, b, true);
}

bool BaiKei_ReCalc(SheetHost& host, const QString& oldBySu)
{
    const int room = host.sheet().CurHeyaNo;
    if (room < 1 || room > core::kRoomCount) return false;
    QString& by = host.headers().BySu[room];
    if (!host.Syukei2Dat_DelConfirm()) {
        // The second-order totals were kept, so the rows must stay as they were totalled.
        by = oldBySu;
        return false;
    }
    for (int j = 1; j <= core::kPartCount; ++j)
        for (int row : BaiKei_ReCalcPart(host.rows(), j, by, host.gridCol(j))) {
            host.setCellText(j, row, 2, host.rows().at(j, row).SmkMeiSiki);
            host.setCellText(j, row, 3, host.rows().at(j, row).TekiyoAtai);
        }
    if (sansyoShowsThisPart(host)) host.refreshSansyo();
    host.saveRoom(core::threeDigits(room));
    return true;
}

}  // namespace sheet
