#pragma once
// A fake calculation sheet for the block and row-delete tests, and a compact way to write a
// part's rows.
//
// Layout tokens, separated by blanks, one per row from the first row given:
//   I / I<qty>   item row (kind 1) with an item name, description, unit and quantity
//   F<value>     formula row: the formula is the value without its tag ("F3.60__" → "3.60")
//   O            open row (kind 2, no text)
//   K<value>     (計) row with that sum
//   B<value>     (倍計) row with that value; its text is built from the last K's sum
//   T<text>      kind-0 row that holds a text
//   .            empty row

#include "core/blocks.h"
#include "core/numtext.h"
#include "core/records.h"
#include "core/sheethost.h"
#include "core/state.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace fixture {

inline QString formulaOf(QString value)
{
    while (value.endsWith(QLatin1Char('_'))) value.chop(1);
    return value;
}

inline void fill(core::KsanGyoData& d, int part, int first, const QString& layout,
                 const QString& multiplier = QStringLiteral("002"))
{
    int r = first;
    QString lastSum;
    for (const QString& t : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        core::KsanGyoRec& x = d.at(part, r);
        x.clear();
        const QString v = t.mid(1);
        switch (t.at(0).toLatin1()) {
        case 'I':
            x.GyoSyu = 1;
            x.KmkNo = QStringLiteral("001");
            x.KmkMei = QStringLiteral("内装");
            x.SmkNo = QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'));
            x.SmkMeiSiki = QStringLiteral("細目%1").arg(r);
            x.TekiyoAtai = QStringLiteral("摘要");
            x.Tani = QStringLiteral("m2");
            x.Tanka1 = QStringLiteral("1200");
            x.Suryo = v;
            break;
        case 'F':
            x.GyoSyu = 2;
            x.SmkMeiSiki = formulaOf(v);
            x.TekiyoAtai = v;
            break;
        case 'O': x.GyoSyu = 2; break;
        case 'K':
            x.GyoSyu = 2;
            x.SmkMeiSiki = core::keiText();
            x.TekiyoAtai = v;
            lastSum = v;
            break;
        case 'B':
            x.GyoSyu = 2;
            x.SmkMeiSiki = core::baiKeiText(lastSum, multiplier);
            x.TekiyoAtai = v;
            break;
        case 'T': x.SmkMeiSiki = v; break;
        case '.': break;
        default: ADD_FAILURE() << "bad layout token " << t.toStdString();
        }
        ++r;
    }
}

// The rows first..last of a part written back as layout tokens (texts of the total rows
// are not shown; tests check them where they matter).
inline QString layout(const core::KsanGyoData& d, int part, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r) {
        const core::KsanGyoRec& x = d.at(part, r);
        if (x.GyoSyu == 1) {
            out << QStringLiteral("I") + x.Suryo;
        } else if (x.GyoSyu == 2) {
            if (x.SmkMeiSiki.isEmpty())
                out << QStringLiteral("O") + x.TekiyoAtai;
            else if (x.SmkMeiSiki == core::keiText())
                out << QStringLiteral("K") + x.TekiyoAtai;
            else if (x.SmkMeiSiki.contains(QStringLiteral("倍計")))
                out << QStringLiteral("B") + x.TekiyoAtai;
            else
                out << QStringLiteral("F") + x.TekiyoAtai;
        } else if (x == core::KsanGyoRec()) {
            out << QStringLiteral(".");
        } else {
            out << QStringLiteral("T") + x.SmkMeiSiki;
        }
    }
    return out.join(QLatin1Char(' '));
}

// A calculation sheet without a screen: it keeps what the operations show and records what
// they ask of it.
struct FakeSheet : core::SheetHost {
    core::KsanGyoDataPtr data = std::make_unique<core::KsanGyoData>();
    core::KsanGyoDataPtr sansyo = std::make_unique<core::KsanGyoData>();
    core::RoomHeaders hdr;
    core::SheetFlags fl;

    int tab = 0;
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
    int count(const QString& what) const
    {
        return int(std::count(log.begin(), log.end(), what));
    }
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
    core::SheetFlags& flags() override { return fl; }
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
    s.onEquals = [&s] {
        core::KsanGyoData& d = *s.data;
        const int j = s.part(), r = s.fl.Edit_GyoNo;
        QString rounded;
        core::Marume_Format(s.slider, core::NumText_Read(core::state().sheet.CalcSiki), rounded);
        d.at(j, r).SmkMeiSiki = core::state().sheet.CalcSiki;
        d.at(j, r).TekiyoAtai = core::NumText_Mask(core::NumText_Read(rounded), core::TagMask(s.slider));
        int l = r;
        while (l < core::kRowCount && d.at(j, l + 1).GyoSyu == 2) ++l;
        if (d.at(j, l).SmkMeiSiki.contains(QStringLiteral("計"))) {
            s.fl.BlockEnd_Flag = 1;
            s.KsanEdit_Unlock();
            s.setGridCol(j, 3);
            core::Block_Touroku(s);
            s.setGridRow(j, r);
        }
    };
}

}  // namespace fixture
