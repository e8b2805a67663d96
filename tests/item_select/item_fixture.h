#pragma once
// A project with its own master copy for the item panels' tests: the sheet project of the
// sheet's tests, a set T6M001_標準 in it whose work items and items the test writes, and the
// item panels opened from the real KsanSheet.

#include "item_select/itempanels.h"
#include "masters/masterfiles.h"
#include "platform/drives.h"
#include "sheet/entrypanels.h"
#include "sheet/ksansheet.h"
#include "sheet/sheet_project.h"

#include <memory>

namespace itemtest {

using sheettest::S;

// The sheet's panels: the item panels under test, no calculator.
struct Panels : sheet::EntryPanels {
    item_select::ItemPanels& items;
    explicit Panels(item_select::ItemPanels& p) : items(p) {}
    void openItemPanel(sheet::KsanSheet& s) override { items.open(s); }
    void openCalcPad(sheet::KsanSheet&, const QString&) override {}
    // As the screen hands it on: to the item panel when it is open, else to the work items.
    void itemPanelEsc(sheet::KsanSheet&) override
    {
        if (items.smkShown()) items.SMK_MST_Grid_KeyDown(27);
        else items.KsanMstSlectGrid_KeyDown(27);
    }
    // The texts the open boxes hold, as the screen hands them on.
    QString editorText, nameText;
    bool storeItemPanels(sheet::KsanSheet&) override { return items.storeForClose(editorText, nameText); }
};

inline core::SaimokuMasterRec item(const QString& name, const QString& unit,
                                   const QString& desc = QString(), const QString& attr = QString())
{
    core::SaimokuMasterRec r;
    r.CD_Nb = QStringLiteral("A-1");
    r.SM_Nm = name;
    r.TK_Yo = desc;
    r.TN_I = unit;
    r.TN_ka1 = QStringLiteral("1200");
    r.TN_ka2 = QStringLiteral("1300");
    r.TN_ka3 = QStringLiteral("1400");
    r.ZK_sei = attr;
    r.KN_ky = QStringLiteral("公共");
    return r;
}

struct ItemProject : sheettest::SheetProject {
    const QString setRel = rel + S("/T6M001_標準");
    QString set() const { return koji + S("T6M001_標準"); }

    ItemProject()
    {
        core::MasterState& m = core::state().master;
        m.MasterFolder = S("T6M001_標準");
        m.CurMasterName = S("標準");
        m.MasterNameRead = S("標準");
        m.MasterStamp = QStringLiteral("202401010000");
        EXPECT_TRUE(plat::makePath(set()));
        EXPECT_EQ(masters::MasterName_Write(set(), {S("標準"), m.MasterStamp}), core::FileStatus::Ok);
    }
    void workItem(int kmk, const QString& name) const
    {
        EXPECT_EQ(masters::KmkName_Write(set(), kmk, name), core::FileStatus::Ok);
    }
    // Writes the items of one part of a work item: rows 1.. in order.
    void items(int kmk, int part, const std::vector<core::SaimokuMasterRec>& list) const
    {
        masters::SaimokuArray rows;
        for (size_t i = 0; i < list.size(); ++i) rows[int(i) + 1] = list[i];
        EXPECT_TRUE(plat::makePath(masters::PartFolderPath(set(), kmk, part)));
        EXPECT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(set(), kmk, part), rows),
                  core::FileStatus::Ok);
    }
    QByteArray fileBytes(const QString& relUnderSet) const
    {
        return drives.readBytes(setRel + QLatin1Char('/') + relUnderSet);
    }
};

}  // namespace itemtest
