#pragma once
// The calculation sheet of a small project with the real calculator pad and heading combo
// wired as the screen wires them: the sheet opens the pad through its entry panels, and its
// "=" for rows outside the pad is the pad's.

#include "formula_aids/calcpad.h"
#include "formula_aids/headings.h"
#include "sheet/entrypanels.h"
#include "sheet/ksansheet.h"
#include "sheet/sheet_project.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <memory>

namespace padtest {

using sheettest::S;

struct PadPanels : sheet::EntryPanels {
    formula_aids::CalcPad* pad = nullptr;
    formula_aids::HeadingCombo* heading = nullptr;
    int itemOpens = 0;
    void openItemPanel(sheet::KsanSheet&) override { ++itemOpens; }
    void openCalcPad(sheet::KsanSheet&, const QString& text) override { pad->open(text); }
    void calcPadEquals(sheet::KsanSheet&) override { pad->equals(); }
    bool storeHeading(sheet::KsanSheet&) override { return !heading || heading->storeForLeave(); }
    void closeCalcPad(sheet::KsanSheet& sheet) override
    {
        if (sheet.calcPadVisible()) pad->ComCalcEnd_Click();
    }
    bool closeForWindow(sheet::KsanSheet& sheet) override
    {
        closeCalcPad(sheet);
        return true;
    }
};

struct PadTest : ::testing::Test {
    sheettest::SheetProject project;
    PadPanels panels;
    std::unique_ptr<sheet::KsanSheet> sheet;
    std::unique_ptr<formula_aids::CalcPad> pad;
    std::unique_ptr<formula_aids::HeadingCombo> heading;

    // Room 1 with multiplier `bySu` and what `fill` puts into it, on the sheet.
    void open(const std::function<void(core::KsanGyoData&)>& fill = {},
              const QString& bySu = QStringLiteral("001"))
    {
        project.writeRoom(1, S("1F"), S("事務室"), bySu, fill);
        sheet = std::make_unique<sheet::KsanSheet>(core::state());
        pad = std::make_unique<formula_aids::CalcPad>(*sheet);
        heading = std::make_unique<formula_aids::HeadingCombo>(*sheet);
        panels.pad = pad.get();
        panels.heading = heading.get();
        sheet->setEntryPanels(&panels);
        sheet->Load();
        sheet->Activate();
    }
    core::KsanGyoRec& row(int r, int part = 1) { return sheet->rows().at(part, r); }
    // The pad opened on row `r` of the current part with the row's formula, as Enter in
    // its formula column opens it.
    void padOn(int r)
    {
        const int p = sheet->currentTab() + 1;
        sheet->openCalcPadAt(r, row(r, p).SmkMeiSiki);
        ASSERT_TRUE(pad->shown());
    }
    // The user types into the line (the whole new text arrives as one change).
    void type(const QString& text) { pad->CalcDspCombo_Change(pad->line() + text); }
    void replace(const QString& text) { pad->CalcDspCombo_Change(text); }
    void key(int code, int caret)
    {
        pad->CalcDspCombo_KeyDown(code, 0, caret);
    }
    int padRow() const { return sheet->flags().Edit_GyoNo; }
};

}  // namespace padtest
