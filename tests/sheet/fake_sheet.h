/*
 * Supplies a calculation sheet host without a screen for the block and row-delete tests. It owns
 * the row data and reference rows, keeps cell text, colors and column alignment in maps keyed by
 * part, row and column, and appends a text line to log for each call whose order the tests check.
 * Grid positions are kept per part, and the part is the tab plus one. Moving the grid row or
 * column logs the RowChange_Skip latch and then clears it, so a test can see whether the caller
 * set the latch before each move. emulateEquals installs a calculator "=" that writes the row and
 * may register a block again.
 */
#pragma once
// A fake calculation sheet for the block and row-delete tests; rows are written with the layout
// tokens of core/rows_fixture.h.

#include "core/numtext.h"
#include "core/records.h"
#include "core/rows_fixture.h"
#include "core/state.h"
#include "sheet/blocks.h"
#include "sheet/sheethost.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace fixture {

// A calculation sheet without a screen: it keeps what the operations show and records what
// they ask of it.
struct FakeSheet : sheet::SheetHost {
    core::KsanGyoDataPtr data = std::make_unique<core::KsanGyoData>();
    core::KsanGyoDataPtr sansyo = std::make_unique<core::KsanGyoData>();
    core::RoomHeaders hdr;
    sheet::SheetFlags fl;

    int tab = 0;
    // Indexed by part number. part() is tab + 1, so tab 0 uses index 1 and index 0 is never used
    // through cursor().
    int row[6] = {}, col[6] = {}, top[6] = {};
    std::map<std::tuple<int, int, int>, QString> cells;
    std::map<std::tuple<int, int, int>, quint32> colors;
    std::map<std::pair<int, int>, int> alignment;
    bool calcPad = false;
    bool itemPanel = false;
    int slider = 3;
    int sansyoTabNo = -1;
    bool confirmAnswer = true;  // what Syukei2Dat_DelConfirm answers
    std::vector<QString> log;   // calls in order
    // What "=" does; by default only recorded.
    std::function<void()> onEquals;

    // Writes the room number into the shared global state, which every user of core::state() sees,
    // and gives that room a BySu of "002" in the headers.
    explicit FakeSheet(int room = 1)
    {
        core::state().sheet.CurHeyaNo = room;
        hdr.BySu[room] = QStringLiteral("002");
    }
    int part() const { return tab + 1; }
    void cursor(int r, int c)
    {
        row[part()] = r;
        col[part()] = c;
    }
    // Counts log lines that match exactly, so "row 3 skip 0" and "row 3 skip 1" are counted apart.
    int count(const QString& what) const
    {
        return int(std::count(log.begin(), log.end(), what));
    }
    // Returns 0 for a cell that was never colored, so a test can tell an untouched cell only if
    // real colors are non-zero.
    quint32 color(int p, int r, int c) const
    {
        auto it = colors.find({p, r, c});
        return it == colors.end() ? 0u : it->second;
    }
    QString cell(int p, int r, int c) const
    {
        auto it = cells.find({p, r, c});
        return it == cells.end() ? QString() : it->second;
    }

    core::KsanGyoData& rows() override { return *data; }
    core::KsanGyoData& sansyoRows() override { return *sansyo; }
    core::RoomHeaders& headers() override { return hdr; }
    sheet::SheetFlags& flags() override { return fl; }
    core::SheetState& sheet() override { return core::state().sheet; }

    int currentTab() const override { return tab; }
    void setCurrentTab(int t) override
    {
        tab = t;
        log.push_back(QStringLiteral("tab %1").arg(t));
    }
    int gridRow(int p) const override { return row[p]; }
    int gridCol(int p) const override { return col[p]; }
    void setGridRow(int p, int r) override
    {
        row[p] = r;
        // Records the latch as it was at the move, before it is cleared.
        log.push_back(QStringLiteral("row %1 skip %2").arg(r).arg(fl.RowChange_Skip));
        fl.RowChange_Skip = 0;  // the grid's row-change handler consumes the latch
    }
    void setGridCol(int p, int c) override
    {
        col[p] = c;
        log.push_back(QStringLiteral("col %1 skip %2").arg(c).arg(fl.RowChange_Skip));
        fl.RowChange_Skip = 0;
    }
    int gridTopRow(int p) const override { return top[p]; }
    void setGridTopRow(int p, int r) override { top[p] = r; }
    void setCellText(int p, int r, int c, const QString& text) override { cells[{p, r, c}] = text; }
    void setCellBackColor(int p, int r, int c, quint32 color) override { colors[{p, r, c}] = color; }
    void setColAlignment(int p, int c, int a) override { alignment[{p, c}] = a; }
    void focusGrid(int p) override { log.push_back(QStringLiteral("focus %1").arg(p)); }

    bool calcPadVisible() const override { return calcPad; }
    void hideCalcPad() override { calcPad = false; }
    void hideItemPanel() override { itemPanel = false; }
    void KsanEdit_Unlock() override { log.push_back(QStringLiteral("unlock")); }
    void KsanGrid_Dsp() override { log.push_back(QStringLiteral("dsp")); }
    void calcEqualsKey() override
    {
        // Logs the formula from the global state and the edit row, then runs onEquals if a test
        // installed one.
        log.push_back(QStringLiteral("= %1 @%2").arg(core::state().sheet.CalcSiki).arg(fl.Edit_GyoNo));
        if (onEquals) onEquals();
    }
    int slider45() const override { return slider; }
    void setSlider45(int v) override { slider = v; }
    int sansyoTab() const override { return sansyoTabNo; }
    void refreshSansyo() override { log.push_back(QStringLiteral("refresh")); }
    bool Syukei2Dat_DelConfirm() override
    {
        log.push_back(QStringLiteral("confirm"));
        return confirmAnswer;
    }
    void saveRoom(const QString& roomNoText) override
    {
        log.push_back(QStringLiteral("save ") + roomNoText);
    }
};

// The calculator's "=" key as far as the row delete relies on it: the formula is taken as a
// plain number, rounded for the switch, written as a tagged text into row Edit_GyoNo; a
// registered block is registered again.
inline void emulateEquals(FakeSheet& s)
{
    // The lambda captures s by reference, so s must still exist whenever calcEqualsKey runs.
    s.onEquals = [&s] {
        core::KsanGyoData& d = *s.data;
        const int j = s.part(), r = s.fl.Edit_GyoNo;
        QString rounded;
        // Rounds the formula, read as a number, to the slider's setting, then stores it as text
        // tagged with TagMask of the same slider value.
        core::Marume_Format(s.slider, core::NumText_Read(core::state().sheet.CalcSiki), rounded);
        d.at(j, r).SmkMeiSiki = core::state().sheet.CalcSiki;
        d.at(j, r).TekiyoAtai = core::NumText_Mask(core::NumText_Read(rounded), core::TagMask(s.slider));
        // l moves down from r through the following rows whose GyoSyu is 2 and stops at kRowCount.
        // For example, with r = 5 and rows 6 and 7 of type 2 but row 8 not, l ends at 7. A "計" in
        // that last row's text marks the block as registered.
        int l = r;
        while (l < core::kRowCount && d.at(j, l + 1).GyoSyu == 2) ++l;
        if (d.at(j, l).SmkMeiSiki.contains(QStringLiteral("計"))) {
            // In order, the log gets "unlock", then "col 3", then whatever Block_Touroku logs, and
            // finally the move back to row r.
            s.fl.BlockEnd_Flag = 1;
            s.KsanEdit_Unlock();
            s.setGridCol(j, 3);
            sheet::Block_Touroku(s);
            s.setGridRow(j, r);
        }
    };
}

}  // namespace fixture
