// The second-order totals: the file, the build, and the editing of conversions and moves.

#include "core/evaluator.h"
#include "fixture.h"
#include "support/msg_script.h"
#include "totals/syukei2.h"
#include "totals/syukei2panel.h"
#include "totals/syukeiscreen.h"
#include "core/syukei2file.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace totals;
using totals_test::S;

const QChar CR(13);

Syukei2Rec row(const char* bui, const char* name, const char* tekiyo, const char* tani, const char* kei1)
{
    Syukei2Rec r;
    r.Bui = S(bui);
    r.Code = QStringLiteral("A-01");
    r.SmkName = S(name);
    r.Tekiyo = S(tekiyo);
    r.Tani = S(tani);
    r.Kei1 = S(kei1);
    r.Kei2 = r.Kei1;
    r.Tanka1 = QStringLiteral("1200");
    r.Konkyo = S("図面");
    return r;
}

// ---------------------------------------------------------------- the file

class Syukei2File : public ::testing::Test {
protected:
    totals_test::TotalsProject project;
    const QString rel = project.dataRel + QStringLiteral("/Syukei2Dat.t6d");

    // A file as the writer leaves it after conversions and moves: two work items, a
    // 経過計算式 of three lines inside one pair of quotes.
    static QByteArray fixture()
    {
        const QString q = QStringLiteral("\"");
        auto rec = [&](const QStringList& f) { return q + f.join(q + QLatin1Char(',') + q) + q + QStringLiteral("\r\n"); };
        QString t = QStringLiteral("2\r\n\"内装\",2\r\n");
        t += rec({S("床"), S("A-01"), S("ビニル床"), S("厚2"), S(""), S("m2"), S("12.50__"), S(""), S("m2"),
                  S("12.50__"), S(""), S("(001)     12.50__") + CR + S("(002)     15.00__") + CR +
                                           S("(002)      1.25__"),
                  S("28.75__"), S("1200"), S(""), S(""), S("図面")});
        t += rec({S("壁"), S(""), S("ボード"), S("厚12"), S("準不燃"), S("m2"), S("30.00__"), S("30.00*0.5"),
                  S("m2"), S("15.00__"), S("↑001"), S(""), S("0.00__"), S(""), S(""), S(""), S("")});
        t += QStringLiteral("\"木工事\",1\r\n");
        t += rec({S("天井"), S(""), S("野縁"), S("H=150"), S(""), S("m"), S("40.125_"), S("40.125_*0.15#"),
                  S("m3"), S("6.0188"), S("→001"), S("(001)     6.0188"), S("6.0188"), S(""), S(""), S(""),
                  S("")});
        return plat::cp932::encode(t);
    }
    static QByteArray second() { return plat::cp932::encode(S("\"木工事\"")); }
};

TEST_F(Syukei2File, AFileReadsAndWritesBackByteForByte)
{
    project.drives.writeBytes(rel, fixture());
    Syukei2Table t;
    ASSERT_EQ(Syukei2data_INP(project.koji, t), Syukei2Read::Read);
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.kmk[0].rows[0].KeikaSiki.count(CR), 2);
    EXPECT_EQ(t.kmk[0].rows[1].Biko, S("準不燃"));
    EXPECT_EQ(t.kmk[1].rows[0].Kei2, S("6.0188"));
    EXPECT_EQ(Syukei2data_Bytes(t), fixture());
    ASSERT_EQ(Syukei2data_Out(project.koji, t), core::FileStatus::Ok);
    EXPECT_EQ(project.drives.readBytes(rel), fixture());
}

TEST_F(Syukei2File, AnEmptyNewUnitIsWrittenAsTheUnitAndKeptInTheTable)
{
    Syukei2Table t;
    t.kmk.push_back({S("内装"), {row("床", "ビニル床", "", "m2", "1.00__"), row("壁", "ボード", "", "m2", "2.00__")}});
    const QByteArray bytes = Syukei2data_Bytes(t);
    EXPECT_EQ(bytes.count("\r\n"), 4);  // "1", the header, two rows
    EXPECT_EQ(t.kmk[0].rows[0].SinTani, S("m2"));
    Syukei2Table empty;
    EXPECT_EQ(Syukei2data_Bytes(empty), QByteArray("0\r\n"));
}

TEST_F(Syukei2File, MissingEmptyAndNoWorkItemsMeanBuild)
{
    Syukei2Table t;
    EXPECT_EQ(Syukei2data_INP(project.koji, t), Syukei2Read::Missing);
    for (const char* text : {"", "0\r\n"}) {
        project.drives.writeBytes(rel, QByteArray(text));
        EXPECT_EQ(Syukei2data_INP(project.koji, t), Syukei2Read::Missing) << text;
        EXPECT_EQ(t.count(), 0);
    }
}

TEST_F(Syukei2File, DamagedFilesKeepWhatWasReadWithinTheBounds)
{
    const QByteArray good = fixture();
    struct Case { QByteArray bytes; int kmk; int rowsOfFirst; };
    const Case cases[] = {
        {good.left(good.size() - 30), 2, 2},                 // cut inside the last row
        {good.left(good.indexOf(second())), 1, 2},            // cut before the second work item
        {QByteArray("258\r\n") + good.mid(3), 0, 0},          // more work items than the format holds
        {QByteArray("1\r\n\"x\",321\r\n"), 1, 0},             // more rows than the format holds
        {QByteArray("\"two\"\r\n"), 0, 0},                    // a text for the count
        // texts that a save would not give back: a bare item holding a double quote between
        // quoted ones, a byte CP932 cannot decode (in a row, in a work item's name)
        {plat::cp932::encode(S("1\r\n\"内装\",2\r\n\"床\",\"A\",\"b\",\"\",\"\",\"m2\",\"1.00__\",\"\",\"m2\",\"\",\"\",\"\",\"1.00__\","
                               "\"\",\"\",\"\",\"\"\r\n\"床\",\"a\",ba\",\"\",\"\",\"m2\",\"1.00__\",\"\",\"m2\",\"\",\"\",\"\",\"1.00__\",\"\",\"\","
                               "\"\",\"\"\r\n")),
         1, 1},
        {QByteArray("1\r\n\"x\",1\r\n\"\xff\"\r\n"), 1, 0},
        {QByteArray("2\r\n\"x\",0\r\n\"y\xff\",0\r\n"), 1, 0},
    };
    for (const Case& c : cases) {
        project.drives.writeBytes(rel, c.bytes);
        Syukei2Table t;
        EXPECT_EQ(Syukei2data_INP(project.koji, t), Syukei2Read::Damaged);
        EXPECT_EQ(t.count(), c.kmk);
        if (t.count() > 0) EXPECT_EQ(int(t.kmk[0].rows.size()), c.rowsOfFirst);
    }
}

TEST_F(Syukei2File, ADamagedFileIsSetAsideReportedAndRebuiltOnRequest)
{
    const QByteArray cut = fixture().left(200);
    project.drives.writeBytes(rel, cut);
    project.drives.writeBytes(project.dataRel + QStringLiteral("/Syukei2Dat_damaged.t6d"), "older");
    Syukei2Table built;
    built.kmk.push_back({S("内装"), {row("床", "ビニル床", "", "m2", "3.00__")}});
    built.kmk[0].rows[0].SinTani = S("m2");  // as the panel fills it when shown
    {
        MsgScript msgs;
        msgs.expect(plat::vbYes, QStringLiteral("Syukei2Dat_damaged2.t6d"));
        Syukei2PanelLogic logic;
        logic.enter(project.koji, [&](QStringList*) { return built; });
        EXPECT_EQ(logic.table(), built);
    }
    EXPECT_EQ(project.drives.readBytes(project.dataRel + QStringLiteral("/Syukei2Dat_damaged2.t6d")), cut);
    EXPECT_EQ(project.drives.readBytes(project.dataRel + QStringLiteral("/Syukei2Dat_damaged.t6d")), "older");
    EXPECT_FALSE(plat::fileExists(Syukei2Dat_Path(project.koji)));

    // Answered No: what was read stays on the panel, and nothing is built.
    project.drives.writeBytes(rel, fixture().left(fixture().indexOf(second())));
    MsgScript msgs;
    msgs.expect(plat::vbNo, QStringLiteral("壊れて"));
    Syukei2PanelLogic logic;
    logic.enter(project.koji, [&](QStringList*) {
        ADD_FAILURE() << "no build";
        return built;
    });
    EXPECT_EQ(logic.table().count(), 1);
    EXPECT_EQ(logic.kmkName(), S("内装"));
}

// A saved table that is there but cannot be read (a link in its place) holds the estimator's
// conversions and moves, unknown: it is neither set aside as damaged nor built anew, the view
// stays closed with a message naming it, and nothing is ever saved over it, also once it
// reads again.
TEST_F(Syukei2File, ASavedTableThatCannotBeReadKeepsTheViewClosedAndIsNeverSavedOver)
{
    project.drives.writeBytes(rel, fixture());
    const QString aside = project.linkInPlace(rel);
    Syukei2Table t;
    plat::FsResult why;
    EXPECT_EQ(Syukei2data_INP(project.koji, t, &why), Syukei2Read::Unreadable);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(why.cause(), plat::FsCause::SymLink);
    EXPECT_EQ(why.path(), Syukei2Dat_Path(project.koji));
    Syukei2PanelLogic logic;
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("（Syukei2Dat.t6d）を読めないため、２次集計表は開きません"));
        EXPECT_FALSE(logic.enter(project.koji, [&](QStringList*) {
            ADD_FAILURE() << "no build";
            return Syukei2Table();
        }));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.contains(why.failureLine()));
    }
    EXPECT_FALSE(logic.entered());
    // The file reads again (the user put it back in place of the link): leaving writes nothing.
    ASSERT_TRUE(QFile::remove(project.drives.real(rel)));
    ASSERT_TRUE(QFile::rename(aside, project.drives.real(rel)));
    EXPECT_TRUE(logic.closeScreen(project.koji));
    EXPECT_EQ(project.drives.readBytes(rel), fixture());
    EXPECT_FALSE(plat::fileExists(project.koji + QStringLiteral("Syukei2Dat_damaged.t6d")));
}

TEST_F(Syukei2File, AFailedSaveIsReportedAndTheTableStays)
{
    Syukei2PanelLogic logic;
    Syukei2Table built;
    built.kmk.push_back({S("内装"), {row("床", "ビニル床", "", "m2", "3.00__")}});
    logic.enter(QStringLiteral("D:\\nowhere\\"), [&](QStringList*) { return built; });
    MsgScript msgs;
    msgs.expect(plat::vbOK, QStringLiteral("保存できませんでした"));
    EXPECT_FALSE(logic.save(QStringLiteral("D:\\nowhere\\")));
    // Entering again in the same visit keeps the table in memory.
    logic.enter(QStringLiteral("D:\\nowhere\\"), [&](QStringList*) { return Syukei2Table(); });
    EXPECT_EQ(logic.table().count(), 1);
}

TEST_F(Syukei2File, NotEnteredWritesNothing)
{
    Syukei2PanelLogic logic;
    EXPECT_TRUE(logic.save(project.koji));
    EXPECT_FALSE(plat::fileExists(Syukei2Dat_Path(project.koji)));
}

// Closing the totals screen: an open editor, unit box or list keeps the screen and takes the
// focus back, and nothing is written; otherwise the table entered in the visit is saved, and a
// save that fails asks whether to close without it.
TEST_F(Syukei2File, ClosingTheScreenKeepsItForAnOpenBoxAndAsksAfterAFailedSave)
{
    using Focus = Syukei2PanelLogic::Focus;
    Syukei2Table built;
    built.kmk.push_back({S("内装"), {row("床", "ビニル床", "", "m2", "3.00__")}});
    auto enter = [&](Syukei2PanelLogic& l, const QString& koji) {
        l.enter(koji, [&](QStringList*) { return built; });
        (void)l.takeFocus();
    };
    auto key = [](Syukei2PanelLogic& l, void (Syukei2PanelLogic::*handler)(int&)) {
        int k = 13;
        (l.*handler)(k);
    };
    const std::pair<std::function<void(Syukei2PanelLogic&)>, Focus> open[] = {
        {[&](Syukei2PanelLogic& l) { key(l, &Syukei2PanelLogic::Syukei2Grid_KeyPress); }, Focus::Editor},
        {[&](Syukei2PanelLogic& l) {
             key(l, &Syukei2PanelLogic::Syukei2Grid_KeyPress);
             l.setEditorText(S("3*2"));
             key(l, &Syukei2PanelLogic::Syukei2Text_KeyPress);
         },
         Focus::Combo},
        {[](Syukei2PanelLogic& l) { l.ComKMKjmp_Click(); }, Focus::List},
    };
    for (const auto& [opening, focus] : open) {
        Syukei2PanelLogic l;
        enter(l, project.koji);
        opening(l);
        (void)l.takeFocus();
        MsgScript none;
        EXPECT_FALSE(l.closeScreen(project.koji));
        EXPECT_EQ(l.takeFocus(), focus);
        EXPECT_TRUE(l.editorOpen());
        EXPECT_FALSE(plat::fileExists(Syukei2Dat_Path(project.koji)));
    }
    {
        MsgScript none;
        Syukei2PanelLogic notEntered;
        EXPECT_TRUE(notEntered.closeScreen(project.koji));
        EXPECT_FALSE(plat::fileExists(Syukei2Dat_Path(project.koji)));
        Syukei2PanelLogic l;
        enter(l, project.koji);
        EXPECT_TRUE(l.closeScreen(project.koji));
        Syukei2Table saved;
        ASSERT_EQ(Syukei2data_INP(project.koji, saved), Syukei2Read::Read);
        EXPECT_EQ(saved, l.table());
    }
    const QString nowhere = QStringLiteral("D:\\nowhere\\");
    Syukei2PanelLogic l;
    enter(l, nowhere);
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("保存できませんでした"));
        msgs.expect(answer, plat::kCloseWithoutSavingText);
        EXPECT_EQ(l.closeScreen(nowhere), answer == plat::vbYes);
    }
}

// ---------------------------------------------------------------- the build

Syukei1Column column(const char* kmk, const char* name, const char* tani, const char* gokei)
{
    Syukei1Column c;
    c.KmkName = S(kmk);
    c.SmkName = S(name);
    c.Tani = S(tani);
    c.Gokei = S(gokei);
    c.Code = QStringLiteral("C");
    c.Tanka1 = QStringLiteral("100");
    return c;
}

TEST(Syukei2Make, WorkItemsInMasterThenFirstOrderOrderEachNameOnce)
{
    Syukei1Table t;
    t.cols[1] = {column("外装", "タイル", "m2", "10.50"), column("内装", "ビニル床", "m2", "12.50"),
                 column("追加", "養生", "m2", "1.234"), column("内装", "カーペット", "m2", "")};
    t.cols[3] = {column("内装", "ボード", "m2", "30.0000"), column("内装", "塗装", "m2", "8.00"),
                 column("内装", "クロス", "m2", "5.00")};
    std::map<std::pair<int, int>, QString> togo{{{3, 1}, S("38.00__")}, {{3, 2}, S("→001")}};
    const Syukei2Source src{t, [&](int p, int j) { return togo.count({p, j}) ? togo[{p, j}] : QString(); },
                            {S("床"), S("幅木"), S("壁"), S("見切"), S("天井")}};
    const Syukei2Table s =
        Syukei2_Make(src, {S("内装"), S("空き"), S("外装"), S("内装")});  // 内装 twice in the master
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.kmk[0].name, S("内装"));
    EXPECT_EQ(s.kmk[1].name, S("外装"));
    EXPECT_EQ(s.kmk[2].name, S("追加"));
    const auto& in = s.kmk[0].rows;
    ASSERT_EQ(in.size(), 3u);  // the empty total and the column merged away give no row
    EXPECT_EQ(in[0].SmkName, S("ビニル床"));
    EXPECT_EQ(in[0].Kei1, S("12.50__"));
    EXPECT_EQ(in[1].Bui, S("壁"));
    EXPECT_EQ(in[1].Kei1, S("38.00__"));  // the merged value
    EXPECT_EQ(in[1].Kei2, in[1].Kei1);
    EXPECT_EQ(in[2].Kei1, S("5.00__"));
    EXPECT_EQ(s.kmk[2].rows[0].Kei1, S("1.234_"));
    EXPECT_EQ(in[0].Tanka1, QStringLiteral("100"));
    EXPECT_TRUE(in[0].HenkanSiki.isEmpty() && in[0].SinTani.isEmpty() && in[0].KeikaSiki.isEmpty());
}

TEST(Syukei2Make, WhatTheFormatCannotHoldIsListedNotDroppedSilently)
{
    Syukei1Table t;
    for (int j = 0; j < kSyukei2MaxGyo + 2; ++j) t.cols[1].push_back(column("内装", "床材", "m2", "1.00"));
    for (int k = 0; k < kSyukei2MaxKmk + 1; ++k)
        t.cols[2].push_back(column(QStringLiteral("科目%1").arg(k).toUtf8().constData(), "幅木", "m", "1.00"));
    const Syukei2Source src{t, nullptr, {S("床"), S("幅木"), S("壁"), S("見切"), S("天井")}};
    QStringList dropped;
    const Syukei2Table s = Syukei2_Make(src, {}, &dropped);
    EXPECT_EQ(s.count(), kSyukei2MaxKmk);
    EXPECT_EQ(int(s.kmk[0].rows.size()), kSyukei2MaxGyo);
    ASSERT_EQ(dropped.size(), 4);  // two rows of 内装, two work items past 257
    EXPECT_TRUE(dropped[0].startsWith(S("内装")));
    EXPECT_TRUE(dropped[3].startsWith(S("科目257")));
}

TEST(Syukei2Make, TagsOfTheFirstOrderValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12.50", "12.50__"}, {"12.345", "12.345_"}, {"12.3456", "12.3456"},
        {"12.50__", "12.50__"}, {"12", "12"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Syukei2_TagKei1(S(in)), S(out)) << in;
}

// ---------------------------------------------------------------- the sheet's question

TEST_F(Syukei2File, TheSheetsQuestionGuardsRoomsTheTotalsWereBuiltFrom)
{
    using totals_test::item;
    project.workItem(1, "内装");
    project.master(1, 1, {{"F-1", "ビニル床", "厚2", "m2"}});
    project.room(1, "事務室", "1F", {{1, item("内装", "ビニル床", "厚2", "m2", "12.50__")}});
    project.room(2, "会議室", "1F", {{1, item("内装", "ビニル床", "厚2", "m2", "7.50__")}});
    SyukeiScreenLogic screen;
    const SyukeiContext ctx{project.koji, S("集計工事"), project.setFolder, project.progDrv};
    screen.Activate(ctx);
    // No second-order table saved yet: the sheet edits freely.
    EXPECT_EQ(core::Syukei2Dat_Check(project.koji), 0);

    Syukei2PanelLogic logic;
    logic.enter(project.koji, [&](QStringList* dropped) {
        const Syukei2Source src{screen.table(), [&](int p, int j) { return screen.TogoAtai(p, j); },
                                screen.PosNameList()};
        return Syukei2_Make(src, Syukei2_MasterKmkNames(project.koji, project.setFolder), dropped);
    });
    ASSERT_EQ(logic.rowCount(), 1);
    EXPECT_EQ(logic.rec(1).Kei1, S("20.00__"));
    // A move of the row into itself gives it a 経過計算式.
    int enter = 13;
    logic.Syukei2Grid_KeyPress(enter);
    logic.setEditorText(S("20.00*0.5"));
    logic.Syukei2Text_KeyPress(enter = 13);
    logic.setComboText(S("m2"));
    logic.TaniTextCombo_KeyPress(enter = 13);
    logic.Syukei2Grid_KeyPress(enter = 13);
    EXPECT_FALSE(logic.rec(1).KeikaSiki.isEmpty());
    ASSERT_TRUE(logic.save(project.koji));
    // Now an edit of either room must ask first: the file reads through.
    EXPECT_EQ(core::Syukei2Dat_Check(project.koji), 1);
}

// A saved table that cannot be read now still stands: once it reads again it would give the
// quantities from before the edit. The sheet's question is asked with the file named, Cancel
// keeps the edit back and the file, OK removes the link (not what it points at).
TEST_F(Syukei2File, TheSheetsQuestionAlsoGuardsATableThatCannotBeRead)
{
    project.drives.writeBytes(rel, fixture());
    const QString aside = project.linkInPlace(rel);
    EXPECT_EQ(core::Syukei2Dat_Check(project.koji), 0);
    const plat::FsResult why = core::Syukei2Dat_Unreadable(project.koji);
    ASSERT_EQ(why.cause(), plat::FsCause::SymLink);
    const QString question = S("以前作成した二次集計表があります。計算書の記述を変更すると") + CR +
                             S("二次集計表の修正部が削除・リセットされます。よろしいですか？");
    for (const int answer : {int(plat::vbCancel), int(plat::vbOK)}) {
        MsgScript msgs;
        msgs.expect(answer, S("2次集計表削除警告"));
        bool existed = false;
        EXPECT_EQ(core::Syukei2Dat_ConfirmDelete(project.koji, question, &existed), answer == plat::vbOK);
        EXPECT_TRUE(existed);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.startsWith(question));
        EXPECT_TRUE(msgs.shown[0].text.contains(why.failureLine()));
        EXPECT_EQ(QFileInfo(project.drives.real(rel)).isSymLink(), answer != plat::vbOK);
    }
    QFile target(aside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), fixture());
    // With the table gone the sheet edits freely, without a question.
    MsgScript none;
    EXPECT_TRUE(core::Syukei2Dat_ConfirmDelete(project.koji, question));
}

// ---------------------------------------------------------------- editing

TEST(Syukei2Edit, DefaultFormulas)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"12.50__", "厚12", "12.50*0.01"},         {"12.50__", "t=9", "12.50*9.0"},
        {"12.50__", "H=150", "12.50*0.15"},        {"12.50__", "W900×H1800", "12.50*9001800"},
        {"12.50__", "塗装", "12.50*0.0"},          {"12.50__", "", "12.50*"},
        {"12.345_", "厚12", "12.345_*0.01"},       {"12.50__", "１２", "12.50*0.0"},
    };
    for (const auto& [kei1, tekiyo, out] : cases)
        EXPECT_EQ(Syukei2_DefaultSiki(S(kei1), S(tekiyo)), S(out)) << tekiyo;
}

TEST(Syukei2Edit, KeikaLinesHeightsAndMarks)
{
    EXPECT_EQ(Syukei2_KeikaLine(5, S("12.50__")), S("(005)     12.50__"));
    const QString three = Syukei2_KeikaLine(1, S("1.00__")) + CR + Syukei2_KeikaLine(2, S("2.5000")) + CR +
                          Syukei2_KeikaLine(3, S("0.125_"));
    EXPECT_DOUBLE_EQ(Syukei2_KeikaSum(three), 3.625);
    const std::pair<QString, double> heights[] = {
        {QString(), 1.0}, {Syukei2_KeikaLine(1, S("1.00__")), 1.0}, {three.left(35), 1.5}, {three, 2.25}};
    for (const auto& [k, h] : heights) EXPECT_DOUBLE_EQ(Syukei2_RowHeightFactor(k), h);
    EXPECT_EQ(Syukei2_MarkRow(S("↓005")), 5);
    EXPECT_EQ(Syukei2_MarkRow(S("→000")), 0);
    EXPECT_EQ(Syukei2_MarkRow(QString()), 0);
}

class Syukei2Scenario : public ::testing::Test {
protected:
    Syukei2PanelLogic logic;

    void SetUp() override
    {
        Syukei2Table t;
        t.kmk.push_back({S("内装"),
                         {row("床", "ビニル床", "厚2", "m2", "12.50__"), row("壁", "ボード", "厚12", "m2", "30.00__"),
                          row("壁", "塗装", "", "m2", "8.25__")}});
        t.kmk.push_back({S("木工事"), {row("天井", "野縁", "H=150", "m", "40.00__"), row("天井", "合板", "", "m3", "1.00__")}});
        logic.setTaniList({S("m2"), S("m")});
        logic.setTable(t);
    }
    void key(void (Syukei2PanelLogic::*handler)(int&))
    {
        int k = 13;
        (logic.*handler)(k);
        EXPECT_EQ(k, 0);
    }
    // Formula on row r, Enter; unit, Enter; the cursor to target's 移動先, Enter.
    void convertAndMove(int r, const QString& siki, const QString& unit, int target)
    {
        logic.Syukei2Grid_RowColChange(r, kColSiki);
        key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
        ASSERT_TRUE(logic.editorShown());
        logic.setEditorText(siki);
        key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
        ASSERT_TRUE(logic.comboShown());
        logic.setComboText(unit);
        key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
        ASSERT_EQ(logic.idoMotoGyo(), r);
        logic.Syukei2Grid_RowColChange(target, kColIdosaki);
        key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    }
};

TEST_F(Syukei2Scenario, TheEditorOffersTheDefaultFormulaAndANewUnitJoinsTheList)
{
    EXPECT_EQ(logic.row(), 3);  // shown: the cursor on the last row's formula
    EXPECT_EQ(logic.col(), kColSiki);
    EXPECT_EQ(logic.rec(1).SinTani, S("m2"));
    logic.Syukei2Grid_RowColChange(2, 3);  // columns left of the formula go to the formula
    EXPECT_EQ(logic.col(), kColSiki);
    EXPECT_TRUE(logic.takeScrollLeft());
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.editorText(), S("30.00*0.01"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    EXPECT_EQ(logic.rec(2).HenkanAtai, S("0.30__"));
    EXPECT_EQ(logic.rec(2).HenkanSiki, S("30.00*0.01"));
    EXPECT_EQ(logic.col(), kColSinTani);
    logic.setComboText(S("m3"));
    key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    EXPECT_EQ(logic.rec(2).SinTani, S("m3"));
    EXPECT_EQ(logic.taniList().front(), S("m3"));
    EXPECT_EQ(logic.rec(2).Idosaki, S("→002"));  // the pending move names its own row
    EXPECT_EQ(logic.rec(2).Kei2, S("0.00__"));  // what the formula leaves, at once
    // Units must agree.
    MsgScript msgs;
    msgs.expect(plat::vbOK, QStringLiteral("単位が違います。"));
    logic.Syukei2Grid_RowColChange(1, kColIdosaki);
    EXPECT_EQ(logic.rec(2).Idosaki, S("↑001"));
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.idoMotoGyo(), 2);
    EXPECT_TRUE(logic.rec(1).KeikaSiki.isEmpty());
}

TEST_F(Syukei2Scenario, TwoMovesThenAnUndo)
{
    convertAndMove(2, S("30.00*0.5"), S("m2"), 1);
    const QString l1 = S("(001)     12.50__"), l2 = S("(002)     15.00__"), l3 = S("(003)     16.50__");
    EXPECT_EQ(logic.rec(1).KeikaSiki, l1 + CR + l2);
    EXPECT_EQ(logic.rec(1).Kei2, S("27.50__"));
    EXPECT_DOUBLE_EQ(Syukei2_RowHeightFactor(logic.rec(1).KeikaSiki), 1.5);
    EXPECT_EQ(logic.rec(2).Kei2, S("0.00__"));
    EXPECT_EQ(logic.rec(2).Idosaki, S("↑001"));
    EXPECT_EQ(logic.idoMotoGyo(), 0);
    EXPECT_EQ(logic.row(), 2);
    EXPECT_EQ(logic.col(), kColSiki);

    // The default formula of an empty description ends in "*": the evaluator refuses it and
    // the editor stays open; a formula starting with "(" is judged by its value.
    logic.Syukei2Grid_RowColChange(3, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.editorText(), S("8.25*"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, core::sikiErrorText());
        key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    }
    EXPECT_TRUE(logic.editorShown());
    logic.setEditorText(S("(8.25)*2"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    logic.setComboText(S("m2"));
    key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    logic.Syukei2Grid_RowColChange(1, kColIdosaki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.rec(1).KeikaSiki, l1 + CR + l2 + CR + l3);
    EXPECT_EQ(logic.rec(1).Kei2, S("44.00__"));
    EXPECT_DOUBLE_EQ(Syukei2_RowHeightFactor(logic.rec(1).KeikaSiki), 2.25);
    EXPECT_EQ(logic.rec(3).Kei2, S("8.25__"));  // "(" takes nothing of the first-order value

    // Undo: a zero formula on row 2 takes its conversion and its line back.
    logic.Syukei2Grid_RowColChange(2, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    logic.setEditorText(S("0"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    EXPECT_FALSE(logic.editorShown());
    EXPECT_EQ(logic.rec(1).KeikaSiki, l1 + CR + l3);
    EXPECT_EQ(logic.rec(1).Kei2, S("29.00__"));
    EXPECT_DOUBLE_EQ(Syukei2_RowHeightFactor(logic.rec(1).KeikaSiki), 1.5);
    const Syukei2Rec& r2 = logic.rec(2);
    EXPECT_TRUE(r2.HenkanSiki.isEmpty() && r2.HenkanAtai.isEmpty() && r2.Idosaki.isEmpty());
    EXPECT_EQ(r2.Kei2, S("30.00__"));
    EXPECT_EQ(r2.SinTani, S("m2"));

    // Undoing the last one leaves row 1 alone: its 経過計算式 goes, its value is its own.
    logic.Syukei2Grid_RowColChange(3, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    logic.setEditorText(S("0*5"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    EXPECT_TRUE(logic.rec(1).KeikaSiki.isEmpty());
    EXPECT_EQ(logic.rec(1).Kei2, S("12.50__"));
}

TEST_F(Syukei2Scenario, ANewUnitMovesARowOnlyWhenTheNewMoveCompletes)
{
    convertAndMove(2, S("30.00*0.5"), S("m2"), 1);
    // Row 2 again, to row 3 this time: row 1 keeps row 2's line until the new move completes.
    logic.Syukei2Grid_RowColChange(2, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.editorText(), S("30.00*0.5"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    logic.setComboText(S("m2"));
    key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    EXPECT_EQ(logic.rec(1).Kei2, S("27.50__"));
    logic.Syukei2Grid_RowColChange(3, kColIdosaki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_TRUE(logic.rec(1).KeikaSiki.isEmpty());
    EXPECT_EQ(logic.rec(1).Kei2, S("12.50__"));
    EXPECT_EQ(logic.rec(3).Kei2, S("23.25__"));
    EXPECT_EQ(logic.rec(2).Idosaki, S("↓003"));
}

TEST_F(Syukei2Scenario, APendingMoveIsCancelledByAnotherWorkItemAndLeavesNoMark)
{
    convertAndMove(2, S("30.00*0.5"), S("m2"), 1);
    logic.Syukei2Grid_RowColChange(3, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    logic.setEditorText(S("8.25*2"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    logic.setComboText(S("m2"));
    key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    logic.Syukei2Grid_RowColChange(1, kColIdosaki);
    EXPECT_EQ(logic.rec(3).Idosaki, S("↑001"));
    EXPECT_EQ(logic.rec(3).Kei2, S("0.00__"));  // 8.25 less the 8.25 the formula starts with
    logic.ComKMKjmp_Click();
    EXPECT_EQ(logic.takeFocus(), Syukei2PanelLogic::Focus::List);
    logic.KmkHenkoList_Choose(-1);  // nothing chosen: the list stays
    EXPECT_TRUE(logic.listShown());
    logic.KmkHenkoList_Choose(1);
    EXPECT_EQ(logic.kmkName(), S("木工事"));
    EXPECT_EQ(logic.idoMotoGyo(), 0);
    const Syukei2Rec& r3 = logic.table().kmk[0].rows[2];
    EXPECT_TRUE(r3.Idosaki.isEmpty());
    EXPECT_EQ(r3.Kei2, S("8.25__"));  // the move given up: the row has its value back
    EXPECT_EQ(logic.table().kmk[0].rows[1].Idosaki, S("↑001"));  // a completed move keeps its mark
    // Enter in 移動先 without a pending move does nothing.
    logic.Syukei2Grid_RowColChange(1, kColIdosaki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_TRUE(logic.rec(1).KeikaSiki.isEmpty());
}

TEST_F(Syukei2Scenario, TheUnitsEnterShowsWhatTheRowKeepsAndAMoveGivenUpGivesItBack)
{
    // Row 2 to m2 with 30.00*0.5: it keeps 30 - 30 at once, while its move is pending.
    auto unitOn = [&](int r, const QString& siki, const QString& unit) {
        logic.Syukei2Grid_RowColChange(r, kColSiki);
        key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
        logic.setEditorText(siki);
        key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
        logic.setComboText(unit);
        key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    };
    unitOn(2, S("30.00*0.5"), S("m2"));
    EXPECT_EQ(logic.idoMotoGyo(), 2);
    EXPECT_EQ(logic.rec(2).Kei2, S("0.00__"));
    // A formula that starts with its own number keeps the rest: 12.50 - 10.
    unitOn(1, S("10*2"), S("m2"));
    EXPECT_EQ(logic.rec(1).Kei2, S("2.50__"));
    // Starting row 1's move gave up row 2's: row 2 has its whole value and its mark back.
    EXPECT_EQ(logic.rec(2).Kei2, S("30.00__"));
    EXPECT_TRUE(logic.rec(2).Idosaki.isEmpty());
    // Showing a work item (this one again, from the list) gives up row 1's: no value is left
    // out of the table by a move that never completed.
    logic.ComKMKjmp_Click();
    logic.KmkHenkoList_Choose(0);
    EXPECT_EQ(logic.rec(1).Kei2, S("12.50__"));
    EXPECT_EQ(logic.idoMotoGyo(), 0);
    // A completed move keeps the rest in its source.
    convertAndMove(1, S("10*2"), S("m2"), 3);
    EXPECT_EQ(logic.rec(1).Kei2, S("2.50__"));
    EXPECT_EQ(logic.rec(3).Kei2, S("28.25__"));
}

TEST_F(Syukei2Scenario, TimberInCubicMetresAndSuffixesGiveFourDecimals)
{
    logic.KmkHenkoList_Choose(1);
    convertAndMove(1, S("40.00*0.15*0.1#"), S("m3"), 2);
    EXPECT_EQ(logic.rec(1).HenkanAtai, S("0.6000"));
    EXPECT_EQ(logic.rec(2).KeikaSiki, S("(002)      1.00__") + CR + S("(001)      0.6000"));
    EXPECT_EQ(logic.rec(2).Kei2, S("1.6000"));
    // Into itself: its own line alone, its value its converted value; "!" three decimals.
    logic.Syukei2Grid_RowColChange(2, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    logic.setEditorText(S("1.00*2!"));
    key(&Syukei2PanelLogic::Syukei2Text_KeyPress);
    logic.setComboText(S("m3"));
    key(&Syukei2PanelLogic::TaniTextCombo_KeyPress);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.rec(2).KeikaSiki, S("(002)      2.000_"));
    EXPECT_EQ(logic.rec(2).Kei2, S("2.000_"));
    EXPECT_EQ(logic.rec(2).Idosaki, S("→002"));
}

// Enter in the formula editor: the number the text starts with decides. A formula that starts
// with a number other than 0 is stored with its value, 0.00 included, and the unit box is
// shown; an empty text, or one that starts with 0 or with no number, takes the conversion back
// (here there is none: nothing changes and the editor closes). A formula that opens with a
// bracket is judged by its value.
TEST(Syukei2Edit, EnterStoresAFormulaByTheNumberItStartsWith)
{
    Syukei2Table t;
    t.kmk.push_back({S("内装"), {row("壁", "塗装", "EP塗り", "m2", "189.31__")}});
    const auto press = [](Syukei2PanelLogic& l, void (Syukei2PanelLogic::*handler)(int&)) {
        int k = 13;
        (l.*handler)(k);
        EXPECT_EQ(k, 0);
    };
    // The formula editor open on the row, its text the default formula plus `typed`, Entered.
    const auto enterFormula = [&](Syukei2PanelLogic& l, const QString& typed) {
        l.setTable(t);
        l.Syukei2Grid_RowColChange(1, kColSiki);
        press(l, &Syukei2PanelLogic::Syukei2Grid_KeyPress);
        ASSERT_EQ(l.editorText(), S("189.31*0.0"));
        l.setEditorText(typed);
        (void)l.takeFocus();
        press(l, &Syukei2PanelLogic::Syukei2Text_KeyPress);
    };
    struct Case {
        const char* typed;
        const char* value;  // the value stored with the formula; nullptr: nothing stored
    };
    const Case cases[] = {
        {"189.31*0.0*1.05", "0.00__"},  // *1.05 typed after the default formula
        {"189.31*0.0", "0.00__"},       // the default formula as it is offered
        {"(189.31)*1.05", "198.78__"},
        {" 189.31*1.05#", "198.7755"},
        {"", nullptr},
        {"  ", nullptr},
        {"0", nullptr},
        {"0*189.31", nullptr},
        {"0.0*1.05", nullptr},
        {"(0)*1.05", nullptr},
        {"▲189.31*1.05", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Syukei2PanelLogic l;
        ASSERT_NO_FATAL_FAILURE(enterFormula(l, S(c.typed)));
        EXPECT_FALSE(l.editorShown());
        EXPECT_EQ(l.row(), 1);
        const Syukei2Rec& r = l.rec(1);
        if (!c.value) {
            EXPECT_FALSE(l.comboShown());
            EXPECT_EQ(l.col(), kColSiki);
            EXPECT_EQ(l.takeFocus(), Syukei2PanelLogic::Focus::Grid);
            EXPECT_TRUE(r.HenkanSiki.isEmpty());
            EXPECT_TRUE(r.HenkanAtai.isEmpty());
            EXPECT_TRUE(r.Idosaki.isEmpty());
            EXPECT_EQ(r.Kei2, S("189.31__"));
            continue;
        }
        EXPECT_EQ(r.HenkanSiki, S(c.typed));
        EXPECT_EQ(r.HenkanAtai, S(c.value));
        EXPECT_TRUE(l.comboShown());
        EXPECT_EQ(l.col(), kColSinTani);
        EXPECT_EQ(l.takeFocus(), Syukei2PanelLogic::Focus::Combo);
    }
    // The zero conversion goes on as any other: the unit, then the row keeps what the formula
    // does not take (189.31 less the 189.31 it starts with) while its move is pending.
    Syukei2PanelLogic l;
    ASSERT_NO_FATAL_FAILURE(enterFormula(l, S("189.31*0.0*1.05")));
    l.setComboText(S("m3"));
    press(l, &Syukei2PanelLogic::TaniTextCombo_KeyPress);
    EXPECT_EQ(l.rec(1).SinTani, S("m3"));
    EXPECT_EQ(l.rec(1).Kei2, S("0.00__"));
    EXPECT_EQ(l.idoMotoGyo(), 1);
}

// ESC in the formula editor gives the edit up: a row without a conversion keeps none, a
// converted row keeps its formula with its value, its unit, its move and what it keeps.
TEST_F(Syukei2Scenario, EscLeavesTheRowsConversionAsItWas)
{
    convertAndMove(2, S("30.00*0.5"), S("m2"), 1);
    const Syukei2Rec converted = logic.rec(2), plain = logic.rec(3), target = logic.rec(1);
    ASSERT_EQ(converted.HenkanAtai, S("15.00__"));
    const std::pair<int, const char*> cases[] = {{3, nullptr}, {3, "8.25*2"}, {2, nullptr}, {2, "30.00*0.7"}, {2, ""}};
    for (const auto& [row, typed] : cases) {
        SCOPED_TRACE(QStringLiteral("row %1, typed %2").arg(row).arg(typed ? S(typed) : S("nothing")).toStdString());
        logic.Syukei2Grid_RowColChange(row, kColSiki);
        key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
        ASSERT_TRUE(logic.editorShown());
        if (typed) logic.setEditorText(S(typed));
        int esc = 27;
        logic.Syukei2Text_KeyPress(esc);
        EXPECT_EQ(esc, 0);
        EXPECT_FALSE(logic.editorShown());
        EXPECT_FALSE(logic.comboShown());
        EXPECT_EQ(logic.takeFocus(), Syukei2PanelLogic::Focus::Grid);
        EXPECT_EQ(logic.rec(2), converted);
        EXPECT_EQ(logic.rec(3), plain);
        EXPECT_EQ(logic.rec(1), target);
    }
    // The editor opens again on the stored formula.
    logic.Syukei2Grid_RowColChange(2, kColSiki);
    key(&Syukei2PanelLogic::Syukei2Grid_KeyPress);
    EXPECT_EQ(logic.editorText(), S("30.00*0.5"));
}

}  // namespace
