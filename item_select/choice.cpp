#include "item_select/choice.h"

#include "core/blockrows.h"
#include "masters/itementry.h"
#include "sheet/rowdelete.h"

namespace item_select {

QString rowUnit(const QString& masterUnit) { return masters::Unit_Trimmed(masterUnit); }

core::KsanGyoRec chosenRow(const core::KsanGyoRec& row, int kmk, const QString& kmkName, int smk,
                           const core::SaimokuMasterRec& item)
{
    core::KsanGyoRec out = row;
    out.KmkNo = core::threeDigits(kmk);
    out.KmkMei = kmkName;
    out.SmkNo = core::threeDigits(smk);
    out.SmkMeiSiki = item.SM_Nm;
    out.TekiyoAtai = item.TK_Yo;
    out.Tani = rowUnit(item.TN_I);
    out.Tanka1 = item.TN_ka1;
    out.Tanka2 = item.TN_ka2;
    out.Tanka3 = item.TN_ka3;
    out.Zokusei = item.ZK_sei;
    out.Konkyo = item.KN_ky;
    return out;
}

QString choiceMessage(Choice::Outcome outcome)
{
    switch (outcome) {
    case Choice::Accepted: return QString();
    case Choice::NoItemRow: return QStringLiteral("矢印ｷｰ↑↓で選んで←┘を叩いて下さい");
    case Choice::EmptyItem: return QStringLiteral("細目名称のない行は選べません。");
    case Choice::NoUnit:
        return QStringLiteral("単位のない細目は選べません。") + QChar(13) +
               QStringLiteral("単位のない細目の数量は集計表に載りません。") + QChar(13) +
               QStringLiteral("[Ｅ]ｷｰでマスターの内容編集に入り、この細目の単位を入力して下さい。");
    case Choice::RowOutside: return QStringLiteral("空き行が足りません。最低４行は必要です。");
    case Choice::SameItem: return QStringLiteral("既に書き込まれている細目と同じデータは選べません。");
    case Choice::OtherUnit: return QStringLiteral("単位の違う細目を選びました。");
    }
    return QString();
}

Choice SaimokuChoice(core::KsanGyoData& rows, int part, int row, int kmk, const QString& kmkName,
                     int smk, const core::SaimokuMasterRec& item)
{
    Choice c;
    if (row < 1 || row > core::kRowCount || part < 1 || part > core::kPartCount) {
        c.outcome = Choice::RowOutside;
        return c;
    }
    c.nearEnd = row > core::kRowCount - 6;
    if (smk < 1 || smk > core::kRowCount) {
        c.outcome = Choice::NoItemRow;
        return c;
    }
    // An item row without a name is one still waiting for its item (ESC offers to blank it,
    // the block's end passes over it): a master row without a name is not chosen. Nor is a
    // name without a unit: the totals count only items with a unit, so the quantity entered
    // on such a row would reach no table and no print. The user gives the item its unit in
    // the master first (the master's own edit mode refuses to end with a name and no unit).
    if (item.SM_Nm.isEmpty()) {
        c.outcome = Choice::EmptyItem;
        return c;
    }
    if (rowUnit(item.TN_I).isEmpty()) {
        c.outcome = Choice::NoUnit;
        return c;
    }

    // The candidate is compared on a copy: a refused item leaves the row as it was.
    const core::KsanGyoRec cand = chosenRow(rows.at(part, row), kmk, kmkName, smk, item);
    const core::KsanGyoRec saved = rows.at(part, row);
    rows.at(part, row) = cand;
    const core::BlockRange b = core::Block_Range_Get(rows, part, row, 2);
    int first = b.SmkSttGyo, last = b.SmkEndGyo;
    if (first > 0 && last > 0) {
        if (rows.at(part, last).SmkMeiSiki.isEmpty()) --last;
        for (int i = first; i <= last; ++i) {
            if (i == row) continue;
            const core::KsanGyoRec& o = rows.at(part, i);
            if (o.SmkMeiSiki == cand.SmkMeiSiki && o.TekiyoAtai == cand.TekiyoAtai &&
                o.Zokusei == cand.Zokusei && o.Tani == cand.Tani) {
                c.outcome = Choice::SameItem;
                break;
            }
            if (o.Tani != cand.Tani) {
                c.outcome = Choice::OtherUnit;
                break;
            }
        }
        if (c.outcome != Choice::NoItemRow) {
            rows.at(part, row) = saved;
            return c;
        }
    }

    c.outcome = Choice::Accepted;
    rows.at(part, row).GyoSyu = core::kGyoItem;
    if (row < core::kRowCount && rows.at(part, row + 1).GyoSyu != core::kGyoFormula)
        rows.at(part, row + 1).GyoSyu = core::kGyoItem;

    // Entry goes on below the block's (倍計) row, or at the first free row from the target.
    int next = b.BaiKeiGyo > 0 ? b.BaiKeiGyo + 1 : sheet::Get_Each_Bui_NullGyo(rows, part, row);
    if (next < 1) next = row + 1;  // no free row left below: the row under the item
    c.next = std::min(next, core::kRowCount);
    // Registered is a block with its (倍計) row; an item name holding 計 is no total.
    c.complete = b.BaiKeiGyo > 0;
    if (c.complete) {
        rows.at(part, row).Suryo = rows.at(part, b.BaiKeiGyo).TekiyoAtai;
    } else if (rows.at(part, c.next).GyoSyu != core::kGyoFormula) {
        rows.at(part, c.next).GyoSyu = core::kGyoItem;
    }
    return c;
}

}  // namespace item_select
