#pragma once
// Fakes of the panels the row editor opens: a work-item panel that chooses one fixed item and
// a calculator pad that takes what the test types.

#include "core/evaluator.h"
#include "core/numtext.h"
#include "core/records.h"
#include "sheet/entrypanels.h"
#include "sheet/ksansheet.h"

namespace sheettest {

// The work-item panel chooses one fixed item (the block flag is the item panel's own business
// and stays as it is); the calculator pad takes what the test types
// and on "=" writes the formula and its value into its row, makes the row below the next
// formula row and closes.
struct FakePanels : sheet::EntryPanels {
    int itemOpens = 0, padOpens = 0;
    QString padText;
    sheet::KsanSheet* sheet = nullptr;

    void openItemPanel(sheet::KsanSheet& s) override
    {
        ++itemOpens;
        sheet = &s;
    }
    void openCalcPad(sheet::KsanSheet& s, const QString& text) override
    {
        ++padOpens;
        sheet = &s;
        padText = text;
    }
    void chooseItem()
    {
        const int p = sheet->flags().Edit_TabNo + 1, r = sheet->flags().Edit_GyoNo;
        core::KsanGyoRec& rec = sheet->rows().at(p, r);
        rec.GyoSyu = core::kGyoItem;
        rec.KmkNo = QStringLiteral("001");
        rec.KmkMei = QString::fromUtf8("内装");
        rec.SmkNo = QStringLiteral("001");
        rec.SmkMeiSiki = QString::fromUtf8("ビニル床タイル");
        rec.Tani = QStringLiteral("m2");
        sheet->entryPanelClosed();
        sheet->setGridCol(p, 3);
    }
    void type(const QString& text) { padText += text; }
    void equals()
    {
        const int p = sheet->currentTab() + 1, r = sheet->flags().Edit_GyoNo;
        QString formula = padText, result;
        core::KeisanSiki_Eval(formula, result);
        core::KsanGyoRec& rec = sheet->rows().at(p, r);
        rec.GyoSyu = core::kGyoFormula;
        rec.SmkMeiSiki = padText;
        rec.TekiyoAtai = core::NumText_Mask(core::NumText_Read(result), core::TagMask(3));
        sheet->rows().at(p, r + 1).GyoSyu = core::kGyoFormula;
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(p, r + 1);
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridCol(p, 3);
        sheet->entryPanelClosed();
    }
};


}  // namespace sheettest
