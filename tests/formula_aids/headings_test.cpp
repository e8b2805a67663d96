// Formula headings: the combo over column 1, its list, and the calculator it opens.
#include "pad_fixture.h"

#include "fittings/tategu.h"
#include "sheet/combolists.h"

#include <functional>

using namespace padtest;
using namespace formula_aids;

namespace {

struct Headings : PadTest {
    // Fittings rows written to the project before the sheet opens.
    void fittingsRow(int r, const char* name, const char* area, const char* perimeter, const char* base)
    {
        fittings::TateguTable t;
        fittings::TateguDat_Load(t, project.koji);
        t.at(r).建具名 = S(name);
        t.at(r).TYP = QStringLiteral("1");
        t.at(r).面積計算式 = S(area);
        t.at(r).周長計算式 = S(perimeter);
        t.at(r).底辺計算式 = S(base);
        ASSERT_EQ(fittings::TateguDat_Save(t, project.koji), core::FileStatus::Ok);
    }
    // Enter on column 1 of row `r` of tab `tab`: the sheet asks for the combo there.
    void openOn(int tab, int r)
    {
        if (sheet->currentTab() != tab) sheet->SiageTab_UserClick(tab);
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridCol(tab + 1, 1);
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(tab + 1, r);
        int enter = 13;
        sheet->rowEditor().KsanGrid_KeyPress(tab, enter);
        const int row = sheet->rowEditor().takeHeadingCombo();
        ASSERT_EQ(row, r);
        heading->open(row);
        ASSERT_TRUE(heading->shown());
    }
    void commit(const QString& text)
    {
        heading->BikoCombo_Change(text);
        int k = 13;
        heading->BikoCombo_KeyPress(k);
        EXPECT_EQ(k, 0);
    }
};

TEST_F(Headings, TheUpperCaseRuleSparesTextsWithADigit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ad", "AD"}, {"ad1", "ad1"}, {"ａｄ", "ＡＤ"}, {"窓ad", "窓AD"}, {"", ""}, {"ａｄ１", "ＡＤ１"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(headingCase(S(in)), S(out)) << in;
}

TEST_F(Headings, AHeadingThatWouldNotReadBackIsRefused)
{
    for (const char* ok : {"注", "AW-1", "*注", "注*記", "注**記"}) EXPECT_TRUE(headingStorable(S(ok))) << ok;
    for (const char* bad : {"注*", "注***記", "***", "a**"}) EXPECT_FALSE(headingStorable(S(bad))) << bad;

    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__")); });
    openOn(0, 2);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("末尾に「*」"));
        commit(S("注*"));
    }
    EXPECT_TRUE(heading->shown());
    EXPECT_EQ(heading->takeFocus(), HeadingFocus::Combo);
    EXPECT_TRUE(row(2).SikiBiko.isEmpty());
    EXPECT_FALSE(sheet->comboList(sheet::kComboBiko).contains(S("注*")));
    // What is stored comes back from the part file as it was typed.
    commit(S("注*記"));
    EXPECT_EQ(row(2).SikiBiko, S("注*記"));
    sheet->saveRoom(QStringLiteral("001"));
    EXPECT_EQ(project.readRoom(1)->at(1, 2).SikiBiko, S("注*記"));
}

TEST_F(Headings, OnAFormulaRowTheCalculatorOpensOnItsFormula)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
    openOn(0, 2);
    commit(S("北側"));
    EXPECT_FALSE(heading->shown());
    EXPECT_EQ(row(2).SikiBiko, S("北側"));
    EXPECT_EQ(sheet->comboList(sheet::kComboBiko).value(0), S("北側"));
    ASSERT_TRUE(pad->shown());
    EXPECT_EQ(pad->line(), QStringLiteral("3.00"));
    EXPECT_EQ(padRow(), 2);
    EXPECT_EQ(sheet->gridCol(1), 2);
    EXPECT_FALSE(sheet->endEnabled());

    // An empty formula row opens on "▲".
    pad->ComCalcEnd_Click();
    openOn(0, 3);
    commit(S("南側"));
    EXPECT_EQ(pad->line(), S("▲"));
    EXPECT_EQ(padRow(), 3);
}

TEST_F(Headings, OnOtherRowsTheHeadingIsStoredAndTheComboCloses)
{
    open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
    for (int r : {1, 5, 6, 7}) {  // item, (計), (倍計), empty
        openOn(0, r);
        commit(S("見出し"));
        EXPECT_EQ(row(r).SikiBiko, S("見出し")) << r;
        EXPECT_FALSE(pad->shown()) << r;
        EXPECT_FALSE(heading->shown()) << r;
        EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::Grid) << r;
    }
    EXPECT_EQ(sheet->comboList(sheet::kComboBiko).count(S("見出し")), 1);
}

// The buttons and the tab strip leave the keyboard in the heading box: a heading typed there and
// not Entered is stored in the row the box stands over before the sheet changes under it. On a
// formula row the heading opens the pad on that row, which keeps the sheet as it is.
TEST_F(Headings, AHeadingTypedAndNotEnteredIsStoredInItsRowBeforeTheSheetChanges)
{
    using Sheet = sheet::KsanSheet;
    const struct Way {
        const char* name;
        std::function<void(Sheet&)> press;
        // Where the heading typed on empty row 7 is afterwards.
        std::function<QString(Sheet&, sheettest::SheetProject&)> heading;
    } ways[] = {
        {"次室", [](Sheet& s) { s.ComRoomAto_Click(); },
         [](Sheet& s, sheettest::SheetProject& p) {
             EXPECT_EQ(s.room(), 2);
             return p.readRoom(1)->at(1, 7).SikiBiko;
         }},
        {"a tab", [](Sheet& s) { s.SiageTab_UserClick(2); },
         [](Sheet& s, sheettest::SheetProject& p) {
             EXPECT_EQ(s.currentTab(), 2);
             return p.readRoom(1)->at(1, 7).SikiBiko;
         }},
        {"行挿入", [](Sheet& s) { s.ComK_Gyo_INS_Click(); },
         [](Sheet& s, sheettest::SheetProject&) {
             // The empty row is inserted where the cursor stood; the headed row moved down.
             EXPECT_TRUE(s.rows().at(1, 7).SikiBiko.isEmpty());
             return s.rows().at(1, 8).SikiBiko;
         }},
        {"終了", [](Sheet& s) { s.ComKsanEnd_Click(); },
         [](Sheet& s, sheettest::SheetProject& p) {
             EXPECT_TRUE(s.takeLeave());
             return p.readRoom(1)->at(1, 7).SikiBiko;
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
        openOn(0, 7);
        heading->BikoCombo_Change(S("北面"));
        w.press(*sheet);
        EXPECT_FALSE(heading->shown());
        EXPECT_EQ(w.heading(*sheet, project), S("北面"));
    }

    // On the block's first formula row the heading opens the pad with the row's formula: no
    // room, part or row changes, and the sheet is not left.
    const std::function<void(Sheet&)> presses[] = {
        [](Sheet& s) { s.ComRoomAto_Click(); }, [](Sheet& s) { s.ComRoomMae_Click(); },
        [](Sheet& s) { s.SiageTab_UserClick(2); }, [](Sheet& s) { s.ComK_Gyo_INS_Click(); },
        [](Sheet& s) { s.ComK_Gyo_DEL_Click(); }, [](Sheet& s) { s.ComKsanEnd_Click(); }};
    int n = 0;
    for (const auto& press : presses) {
        SCOPED_TRACE(n++);
        open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1, 2); }, QStringLiteral("002"));
        sheet->ComRoomAto_Click();  // room 2, for 前室 to have a room to go to
        project.writeRoom(2, S("1F"), S("事務室"), QStringLiteral("002"),
                          [](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1, 2); });
        sheet->reloadRoom();
        openOn(0, 4);
        heading->BikoCombo_Change(S("北面"));
        press(*sheet);
        EXPECT_FALSE(heading->shown());
        EXPECT_EQ(row(4).SikiBiko, S("北面"));
        ASSERT_TRUE(pad->shown());
        EXPECT_EQ(padRow(), 4);
        EXPECT_EQ(pad->line(), QStringLiteral("3.00"));
        EXPECT_EQ(sheet->room(), 2);
        EXPECT_EQ(sheet->currentTab(), 0);
        EXPECT_FALSE(sheet->takeLeave());
        EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 8), QStringLiteral(". I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."));
    }
}

TEST_F(Headings, EscStoresNothing)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__")); });
    row(2).SikiBiko = S("元");
    openOn(0, 2);
    heading->BikoCombo_Change(S("新"));
    int esc = 27;
    heading->BikoCombo_KeyPress(esc);
    EXPECT_FALSE(heading->shown());
    EXPECT_EQ(row(2).SikiBiko, S("元"));
    EXPECT_FALSE(sheet->comboList(sheet::kComboBiko).contains(S("新")));
    // The focus loss that hiding brings commits nothing.
    heading->BikoCombo_LostFocus();
    EXPECT_EQ(row(2).SikiBiko, S("元"));
}

TEST_F(Headings, AnEmptyTextOnAChosenEntryAsksBeforeDeletingIt)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__")); });
    sheet->comboListRef(sheet::kComboBiko) = {S("北側"), S("南側")};
    row(2).SikiBiko = S("元");
    // Yes: the entry goes, the file is written at once, the row keeps its heading.
    openOn(0, 2);
    heading->BikoCombo_Click(1);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("凡例データ[南側]は削除されます。よろしいですか？"));
        commit(QString());
        EXPECT_EQ(msg.shown.at(0).title, S("削除警告"));
        EXPECT_EQ(msg.shown.at(0).style, int(plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2));
    }
    EXPECT_EQ(sheet->comboList(sheet::kComboBiko), QStringList{S("北側")});
    EXPECT_EQ(row(2).SikiBiko, S("元"));
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(sheet::ComboList_Load(QStringLiteral("C:\\VODudoraRuvuvaz\\Biko_ComboName"), sheet::kComboBiko),
              QStringList{S("北側")});

    // No: the row's heading is cleared and the entry stays.
    openOn(0, 2);
    heading->BikoCombo_Click(0);
    {
        MsgScript msg;
        msg.expect(plat::vbNo);
        commit(QString());
    }
    EXPECT_TRUE(row(2).SikiBiko.isEmpty());
    EXPECT_EQ(sheet->comboList(sheet::kComboBiko), QStringList{S("北側")});

    // Nothing chosen: cleared without a question.
    row(2).SikiBiko = S("元");
    openOn(0, 2);
    commit(QString());
    EXPECT_TRUE(row(2).SikiBiko.isEmpty());
}

TEST_F(Headings, TheArrowsPutTheEntryInTheBoxAsADropDownComboDoes)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ F2.00__ F1.00__")); });
    sheet->comboListRef(sheet::kComboBiko) = {S("SD0"), S("SD1"), S("SD2")};
    const auto arrow = [this](int code) {
        int k = code;
        heading->BikoCombo_KeyDown(k, 0);
        EXPECT_EQ(k, 0);
        heading->BikoCombo_KeyUp();
        return heading->text();
    };
    constexpr int kUp = 38, kDown = 40;
    struct Step {
        int key;
        const char* shows;
    };
    // From an empty box: the first entry, then on and back, holding at the ends.
    openOn(0, 2);
    for (const Step& st : {Step{kDown, "SD0"}, Step{kDown, "SD1"}, Step{kDown, "SD2"}, Step{kDown, "SD2"},
                           Step{kUp, "SD1"}, Step{kUp, "SD0"}, Step{kUp, "SD0"}, Step{kDown, "SD1"}})
        EXPECT_EQ(arrow(st.key), S(st.shows));
    // Enter takes the entry shown as the heading, and asks nothing.
    {
        MsgScript msg;
        int enter = 13;
        heading->BikoCombo_KeyPress(enter);
    }
    EXPECT_EQ(row(2).SikiBiko, S("SD1"));
    pad->ComCalcEnd_Click();

    // From a heading that is an entry the arrows go on from that entry; Alt+Down is the
    // box's own (its list drops down).
    openOn(0, 2);
    EXPECT_EQ(arrow(kDown), S("SD2"));
    int altDown = kDown;
    heading->BikoCombo_KeyDown(altDown, 4);
    EXPECT_EQ(altDown, kDown);
    EXPECT_EQ(heading->text(), S("SD2"));
    int esc = 27;
    heading->BikoCombo_KeyPress(esc);

    // The delete question names the entry the box showed before it was emptied.
    openOn(0, 3);
    EXPECT_EQ(arrow(kDown), S("SD0"));
    heading->BikoCombo_Change(S("SD"));
    heading->BikoCombo_KeyUp();
    {
        MsgScript msg;
        msg.expect(plat::vbNo, S("凡例データ[SD0]は削除されます。よろしいですか？"));
        commit(QString());
    }
    EXPECT_TRUE(row(3).SikiBiko.isEmpty());
    pad->ComCalcEnd_Click();

    // Typing and keys released over a typed text remember no entry: an emptied box asks
    // nothing.
    openOn(0, 4);
    heading->BikoCombo_Change(S("A"));
    heading->BikoCombo_KeyUp();
    heading->BikoCombo_Change(QString());
    heading->BikoCombo_KeyUp();
    {
        MsgScript msg;
        commit(QString());
    }
    EXPECT_EQ(sheet->comboList(sheet::kComboBiko), (QStringList{S("SD0"), S("SD1"), S("SD2")}));
}

TEST_F(Headings, AHeadingWithEllipsisIsStoredButNotListed)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__")); });
    openOn(0, 2);
    commit(S("窓…"));
    EXPECT_EQ(row(2).SikiBiko, S("窓…"));
    EXPECT_FALSE(sheet->comboList(sheet::kComboBiko).contains(S("窓…")));
}

TEST_F(Headings, FittingsNamesPreloadTheirFormulaAsADeduction)
{
    struct Case {
        int tab;
        const char* unit;
        const char* cell;   // "" = no fittings formula: the row's own
        const char* line;
    };
    const Case cases[] = {
        {1, "m", "▲0.9", "▲0.9"},           // 巾木: the base formula
        {2, "m2", "▲0.9*2.1", "▲0.9*2.1"},  // 壁: area by m2, ｍ2, ｍ２
        {2, "ｍ2", "▲0.9*2.1", "▲0.9*2.1"},
        {2, "ｍ２", "▲0.9*2.1", "▲0.9*2.1"},
        {2, "m", "▲6", "6"},               // 壁: perimeter by m and ｍ
        {2, "ｍ", "▲6", "6"},
        {2, "ｶ所", "", "▲"},               // any other unit: nothing
        {3, "ｶ所", "▲6", "6"},             // 壁見切: the perimeter
        {0, "m2", "", "▲"},                // 床 and 天井 never
        {4, "m2", "", "▲"},
    };
    for (const Case& c : cases) {
        fittingsRow(3, "AW1", "0.9*2.1", "6", "0.9");
        open([&](core::KsanGyoData& d) {
            fixture::fill(d, c.tab + 1, 1, QStringLiteral("I O"));
            d.at(c.tab + 1, 1).Tani = S(c.unit);
        });
        openOn(c.tab, 2);
        commit(QStringLiteral("AW1"));
        ASSERT_TRUE(pad->shown()) << c.tab << c.unit;
        EXPECT_EQ(pad->line(), S(c.line)) << c.tab << c.unit;
        EXPECT_EQ(sheet->sheet().CalcSiki, S(c.line)) << c.tab << c.unit;
        EXPECT_EQ(padRow(), 2) << c.tab << c.unit;
        if (*c.cell)
            EXPECT_EQ(sheet->extraTexts(c.tab + 1).at({2, 2}), S(c.cell)) << c.tab << c.unit;
        // Only the cell shows it: the row's formula waits for "=".
        EXPECT_TRUE(row(2, c.tab + 1).SmkMeiSiki.isEmpty()) << c.tab << c.unit;
        EXPECT_EQ(row(2, c.tab + 1).SikiBiko, QStringLiteral("AW1"));
    }
}

TEST_F(Headings, AFittingsFormulaLeftWithEscIsStoredWithItsOwnValue)
{
    fittingsRow(3, "AW1", "1.8*1.2", "6", "1.8");
    open([](core::KsanGyoData& d) { fixture::fill(d, 3, 1, QStringLiteral("I F68.04__ O")); });
    openOn(2, 2);
    commit(QStringLiteral("AW1"));
    ASSERT_EQ(pad->line(), S("▲1.8*1.2"));
    int esc = 27;
    pad->CalcDspCombo_KeyPress(esc);
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(row(2, 3).SmkMeiSiki, S("▲1.8*1.2"));
    EXPECT_EQ(row(2, 3).TekiyoAtai, QStringLiteral("-2.16__"));
    EXPECT_EQ(row(2, 3).SikiBiko, QStringLiteral("AW1"));
}

TEST_F(Headings, TheFirstFittingsRowOfTheNameServesAndUnitsAreComparedExactly)
{
    fittings::TateguTable t;
    t.at(2).建具名 = QStringLiteral("SD");
    t.at(2).周長計算式 = QStringLiteral("4.2");
    t.at(5).建具名 = QStringLiteral("SD");
    t.at(5).周長計算式 = QStringLiteral("5.4");
    EXPECT_EQ(fittingsFormula(t, 3, QStringLiteral("m"), QStringLiteral("SD")).line, QStringLiteral("4.2"));
    EXPECT_FALSE(fittingsFormula(t, 3, QStringLiteral("M"), QStringLiteral("SD")).found());
    // Area under ｶ所 has no formula on 壁; lower-case names with a digit never match.
    t.at(7).建具名 = QStringLiteral("AD1");
    t.at(7).面積計算式 = QStringLiteral("1.8");
    EXPECT_FALSE(fittingsFormula(t, 3, S("ｶ所"), QStringLiteral("AD1")).found());
    EXPECT_FALSE(fittingsFormula(t, 3, QStringLiteral("m2"), QStringLiteral("ad1")).found());
    EXPECT_EQ(fittingsFormula(t, 3, QStringLiteral("m2"), QStringLiteral("AD1")).cell, S("▲1.8"));
}

}  // namespace
