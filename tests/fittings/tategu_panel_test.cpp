#include "fittings/tategu_panel.h"
#include "platform/cp932.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace fittings;

namespace {

const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_テスト工事\\");
const QString kKojiRel = QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/");
const QString kKoji2 = QStringLiteral("D:\\KDM_siageデータ\\t6d_002_別工事\\");
const QString kKoji2Rel = QStringLiteral("D/KDM_siageデータ/t6d_002_別工事/");

class TateguPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drives.writeBytes(kKojiRel + QStringLiteral("tytle.T6d"), "x");
        drives.writeBytes(kKoji2Rel + QStringLiteral("tytle.T6d"), "x");
    }

    void open(const QString& folder = kKoji)
    {
        p.ComTateguSet_Click(folder);
        p.takeChangedRows();
        p.takeFocus();
    }
    // Keys typed one by one into the editor box, as the box's Change reports them.
    void typeInEditor(const QString& keys)
    {
        for (QChar k : keys) {
            int a = k.unicode();
            p.TateguText_KeyPress(a);
            if (a == 0) continue;
            p.TateguText_Change(p.editor().text + k);
        }
    }
    void enterInEditor()
    {
        int k = plat::vbKeyReturn;
        p.TateguText_KeyPress(k);
        EXPECT_EQ(k, 0);
    }
    void enterOnGrid()
    {
        int k = plat::vbKeyReturn;
        p.TateguGrid_KeyPress(k);
        EXPECT_EQ(k, 0);
    }
    void escInEditor()
    {
        int k = plat::vbKeyEscape;
        p.TateguText_KeyPress(k);
        EXPECT_EQ(k, 0);
    }
    void moveTo(int row, int col) { p.TateguGrid_RowColChange(row, col); }
    // Names row `row` through the editor box.
    void name(int row, const QString& text)
    {
        moveTo(row, 1);
        enterOnGrid();
        p.TateguText_Change(text);
        enterInEditor();
    }
    // Types a dimension into its box as keys, then Enter.
    void dim(int box, const QString& text)
    {
        QString shown = p.door().boxText[box];
        for (QChar k : text) {
            shown = p.door().boxText[box] + k;
            p.SunpoText_Change(box, shown);
        }
        int k = plat::vbKeyReturn;
        p.SunpoText_KeyPress(box, k);
        EXPECT_EQ(k, 0);
    }
    void pickType(int row, int type)
    {
        moveTo(row, 2);
        enterOnGrid();
        ASSERT_TRUE(p.door().shown);
        p.Doorimage_Click(type);
    }
    QByteArray fileBytes(const QString& rel = kKojiRel)
    {
        return drives.readBytes(rel + QStringLiteral("TateguDat.t6d"));
    }

    TempDrives drives;
    TateguPanelLogic p;
};

}  // namespace

TEST_F(TateguPanelTest, OpensEmptyAndClosingWritesTheFile)
{
    p.ComTateguSet_Click(kKoji);
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.takeChangedRows().size(), 256u);
    EXPECT_EQ(p.row(), 1);
    EXPECT_EQ(p.col(), 1);
    EXPECT_EQ(p.help(), tategu_help::Name);
    EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
    EXPECT_FALSE(p.editor().open);
    EXPECT_FALSE(p.door().shown);

    p.ComTateguEnd_Click();
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(p.takeFocus(), TateguFocus::Menu);
    QByteArray b = fileBytes();
    EXPECT_EQ(b.count("\r\n"), 256);
    EXPECT_EQ(b.left(16), QByteArray("\"\",\"\",\"\",\"\",\"\"\r\n"));
}

TEST_F(TateguPanelTest, ARowThatCouldNotBeReadIsToldShowsEmptyAndStaysUntilNamed)
{
    // Row 5's line is cut short inside a string; row 6's name holds a CR LF.
    QByteArray file;
    for (int r = 1; r <= 4; ++r) file += QStringLiteral("\"AW%1\",\"1\",\"1.0\",\"\",\"\"\r\n").arg(r).toLatin1();
    const QByteArray cut = "\"A5\",\"1\",\"1.0*";
    file += cut + "\r\n";
    file += "\"A\r\nW6\",\"2\",\"\",\"\",\"\"\r\n";
    for (int r = 7; r <= 256; ++r) file += "\"\",\"\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), file);
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("：5 行目"));
        open();
        ASSERT_EQ(s.shown.size(), 1u);
        EXPECT_EQ(s.shown[0].title, QStringLiteral("建具データ"));
    }
    EXPECT_FALSE(p.table().at(5).inUse());
    EXPECT_EQ(p.table().at(6).建具名, QStringLiteral("A\r\nW6"));
    EXPECT_EQ(p.table().usedCount(), 5);
    // Closed without an edit: the line stays as it stood.
    p.ComTateguEnd_Click();
    EXPECT_EQ(fileBytes(), file);
    // Named, the row is written as the program writes a row.
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("：5 行目"));
        open();
    }
    name(5, QStringLiteral("AW5"));
    p.ComTateguEnd_Click();
    QByteArray named = file;
    named.replace(cut + "\r\n", "\"AW5\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(fileBytes(), named);
    open();  // nothing left that could not be read: no message
    EXPECT_EQ(p.table().at(5).建具名, QStringLiteral("AW5"));
}

TEST_F(TateguPanelTest, ALineWithAStrayQuoteIsToldAndWrittenBackAsItStood)
{
    QByteArray file = "x\"a\",\"1\",\"1.8*2.0\",\"\",\"\"\r\n";
    file += "\"AW2\",\"2\",\"1.8*2.1\",\"\",\"\"\r\n";
    for (int r = 3; r <= 256; ++r) file += "\"\",\"\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), file);
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("読めない行があります：1 行目"));
        open();
    }
    EXPECT_EQ(p.table().at(1).建具名, QString());
    EXPECT_EQ(p.table().at(1).TYP, QString());
    EXPECT_EQ(p.table().at(2).建具名, QStringLiteral("AW2"));
    EXPECT_EQ(p.table().at(2).面積計算式, QStringLiteral("1.8*2.1"));
    p.ComTateguEnd_Click();
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(fileBytes(), file);
}

// A name holding a byte that is no CP932 text (a lone lead byte before the closing quote) is
// told as an unreadable line; an edit elsewhere is saved and the line goes back byte for byte.
TEST_F(TateguPanelTest, ALineWithBytesThatAreNoTextIsToldAndAnEditElsewhereIsSaved)
{
    const QByteArray damaged = "\"AW\x83\",\"1\",\"1.8*2.0\",\"\",\"\"\r\n";
    QByteArray file = "\"AW1\",\"2\",\"1.8*2.1\",\"\",\"\"\r\n";
    file += damaged;
    for (int r = 3; r <= 256; ++r) file += "\"\",\"\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), file);
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("建具データ（TateguDat.t6d）に読めない行があります：2 行目"));
        open();
    }
    EXPECT_FALSE(p.table().at(2).inUse());
    EXPECT_EQ(p.table().at(2).TYP, QString());
    name(3, QStringLiteral("SD3"));
    p.ComTateguEnd_Click();  // no message: the save goes through
    EXPECT_FALSE(p.shown());
    QByteArray saved = file;
    saved.replace(saved.indexOf(damaged) + damaged.size(), 16, "\"SD3\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(fileBytes(), saved);
    EXPECT_TRUE(fileBytes().contains(damaged));
}

TEST_F(TateguPanelTest, ManyRowsThatCouldNotBeReadAreToldInOneMessage)
{
    QByteArray file;
    for (int r = 1; r <= 256; ++r) file += r % 2 ? "\"cut\r\n" : "\"\",\"\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), file);
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("：1、3、5、7、9、11、13、15、17、19 行目ほか 118 行"));
    open();
}

TEST_F(TateguPanelTest, AnotherProjectOpensWithItsOwnTable)
{
    open();
    name(1, QStringLiteral("AW-1"));
    p.ComTateguEnd_Click();
    open(kKoji2);
    EXPECT_EQ(p.table().usedCount(), 0);
    p.ComTateguEnd_Click();
    open();
    EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW-1"));
}

TEST_F(TateguPanelTest, NamesAreUpperCasedUntilTheFirstDigit)
{
    open();
    enterOnGrid();
    ASSERT_TRUE(p.editor().open);
    typeInEditor(QStringLiteral("aw-1 sd2"));
    EXPECT_EQ(p.editor().text, QStringLiteral("AW-1 sd2"));
    EXPECT_TRUE(p.takeCaretToEnd());
    enterInEditor();
    EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW-1 sd2"));
    EXPECT_FALSE(p.editor().open);
    EXPECT_EQ(p.col(), 2);
    EXPECT_EQ(p.help(), tategu_help::ShowType);
    EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
}

TEST_F(TateguPanelTest, NewNameMustNotBeginWithADigit)
{
    open();
    enterOnGrid();
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("建具記号の第１文字はアルファベットです。"));
        typeInEditor(QStringLiteral("1"));
        EXPECT_EQ(s.shown.at(0).title, QStringLiteral("名称入力ｴﾗｰ"));
        EXPECT_EQ(s.shown.at(0).style, plat::vbOKOnly | plat::vbExclamation);
    }
    EXPECT_EQ(p.editor().text, QString());
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.takeFocus(), TateguFocus::Editor);
    {
        // A pasted text is checked as typed keys would have been.
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("第１文字"));
        p.TateguText_Change(QStringLiteral("1AB"));
    }
    EXPECT_EQ(p.editor().text, QString());

    // On a named row a new text may begin with a digit.
    name(2, QStringLiteral("SD"));
    moveTo(2, 1);
    enterOnGrid();
    p.TateguText_Change(QStringLiteral("2SD"));
    enterInEditor();
    EXPECT_EQ(p.table().at(2).建具名, QStringLiteral("2SD"));
}

TEST_F(TateguPanelTest, RefusedCharactersNeverReachTheTable)
{
    open();
    enterOnGrid();
    for (char c : {'"', '\'', ':', ';', ','}) {
        int k = c;
        p.TateguText_KeyPress(k);
        EXPECT_EQ(k, 0) << c;
    }
    p.TateguText_Change(QStringLiteral("A\"W;1,\r\n'x:"));  // a paste
    EXPECT_EQ(p.editor().text, QStringLiteral("AW1x"));
    p.TateguText_Change(QStringLiteral("AW😀1"));  // no CP932 form
    EXPECT_EQ(p.editor().text, QStringLiteral("AW1"));
    enterInEditor();
    EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW1"));
}

TEST_F(TateguPanelTest, SameNameOnAnotherRowIsRefused)
{
    open();
    name(7, QStringLiteral("AW-1"));
    moveTo(12, 1);
    enterOnGrid();
    p.TateguText_Change(QStringLiteral("AW-1"));
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("同じ名前があります。"));
        enterInEditor();
    }
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.editor().text, QString());
    EXPECT_FALSE(p.table().at(12).inUse());
    escInEditor();
    EXPECT_FALSE(p.editor().open);

    name(7, QStringLiteral("AW-1"));  // its own row: accepted
    EXPECT_EQ(p.table().at(7).建具名, QStringLiteral("AW-1"));
    EXPECT_EQ(p.col(), 2);
}

TEST_F(TateguPanelTest, NamesThatReadBackAlikeAreTheSameName)
{
    open();
    name(7, QString::fromUtf8("A～B"));
    moveTo(12, 1);
    enterOnGrid();
    p.TateguText_Change(QString::fromUtf8("A〜B"));  // the wave dash an input method types
    EXPECT_EQ(p.editor().text, QString::fromUtf8("A～B"));
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("同じ名前があります。"));
        enterInEditor();
    }
    EXPECT_FALSE(p.table().at(12).inUse());
    p.TateguText_Change(QString::fromUtf8("A¥B"));  // no twin: refused as typed
    EXPECT_EQ(p.editor().text, QStringLiteral("AB"));
}

TEST_F(TateguPanelTest, EmptyingANameAsksAndEmptiesOnlyThatRow)
{
    open();
    name(5, QStringLiteral("AW-5"));
    name(6, QStringLiteral("AW-6"));
    pickType(5, 1);
    dim(SunpoA, QStringLiteral("1"));
    dim(SunpoB, QStringLiteral("2"));
    ASSERT_FALSE(p.table().at(5).面積計算式.isEmpty());
    p.takeChangedRows();

    moveTo(5, 1);
    enterOnGrid();
    p.TateguText_Change(QString());
    {
        MsgScript s;
        s.expect(plat::vbNo, QStringLiteral("[AW-5]のデータは削除されます。"));
        enterInEditor();
        EXPECT_EQ(s.shown.at(0).style, 276);
        EXPECT_EQ(s.shown.at(0).title, QStringLiteral("データ削除警告"));
    }
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.editor().text, QString());
    EXPECT_EQ(p.table().at(5).建具名, QStringLiteral("AW-5"));
    {
        MsgScript s;
        s.expect(plat::vbYes, QStringLiteral("AW-5"));
        enterInEditor();
    }
    EXPECT_EQ(p.table().at(5), TateguRec());
    EXPECT_EQ(p.table().at(6).建具名, QStringLiteral("AW-6"));
    EXPECT_FALSE(p.editor().open);
    EXPECT_EQ(p.row(), 5);
    EXPECT_EQ(p.col(), 1);
    EXPECT_EQ(p.takeChangedRows(), std::vector<int>{5});
}

TEST_F(TateguPanelTest, EnterOnAnUnnamedRowDoesNothingBeyondTheName)
{
    open();
    for (int col = 2; col <= 5; ++col) {
        moveTo(3, col);
        enterOnGrid();
        EXPECT_FALSE(p.editor().open) << col;
        EXPECT_FALSE(p.door().shown) << col;
    }
    moveTo(3, 2);
    EXPECT_EQ(p.help(), QString());
    // An empty name on an unnamed row just closes the box.
    moveTo(3, 1);
    enterOnGrid();
    enterInEditor();
    EXPECT_FALSE(p.editor().open);
    EXPECT_EQ(p.col(), 1);
}

TEST_F(TateguPanelTest, DoorTypesThroughTheBoxesBuildTheFormulas)
{
    struct Case {
        int type;
        std::vector<std::pair<int, const char*>> keys;  // box, typed text; Enter after each
        const char* area;
        const char* perimeter;
        const char* base;
    } cases[] = {
        {1, {{SunpoA, "2"}, {SunpoB, "1.234"}}, "2.0*1.23", "(2.0+1.23)*2", "2.0"},
        {2, {{SunpoA, "1.8"}, {SunpoB, "2.1"}, {SunpoC, "0.9"}, {SunpoD, "0.65"}},
         "1.8*2.1-0.9*0.65", "(1.8+2.1)*2", "1.8-0.65"},
        {3, {{SunpoA, "3"}, {SunpoB, "2.4"}, {SunpoC, ".6"}, {SunpoD, ".5"}, {SunpoE, ".75"},
             {SunpoF, "1.2"}},
         "3.0*2.4-0.6*0.5-0.75*1.2", "(3.0+2.4)*2", "3.0-0.5-0.75"},
        {4, {{SunpoA, "2.4"}, {SunpoB, "2.1"}, {SunpoC, "0.5"}, {SunpoD, "0.9"}, {SunpoE, "0.3"}},
         "2.4*2.1-0.9*0.3", "(2.4+2.1)*2+0.3*2", "2.4-0.9"},
        {5, {{SunpoA, "0.45"}}, "0.45*0.45*3.14", "0.45*2*3.14", "0"},
        {6, {{SunpoA, "2"}, {SunpoB, "1.2"}, {SunpoC, "0.8"}}, "(2.0+1.2)*0.8/2", "", "2.0"},
        {7, {{SunpoA, "1.5"}, {SunpoB, "0.6"}}, "1.5*0.6/2", "", "1.5"},
        {8, {{SunpoA, "0.45"}, {SunpoB, "1.8"}}, "1.8*0.45*2+0.45*0.45*3.14/2",
         "0.45*3.14+1.8*2+0.45*2", "0.45*2"},
    };
    open();
    for (const Case& c : cases) {
        const int row = 10 + c.type;
        name(row, QStringLiteral("T%1").arg(c.type));
        p.table().at(row).周長計算式 = QStringLiteral("9");  // types 6 and 7 erase it
        pickType(row, c.type);
        EXPECT_EQ(p.table().at(row).TYP, QString::number(c.type));
        EXPECT_EQ(p.help(), tategu_help::Dimensions);
        for (int b = 0; b < kSunpoCount; ++b)
            EXPECT_EQ(p.door().boxShown[b], sunpoNeeded(c.type, b)) << c.type << b;
        for (const auto& [box, text] : c.keys) dim(box, QString::fromUtf8(text));
        const TateguRec& r = p.table().at(row);
        EXPECT_EQ(r.面積計算式, QString::fromUtf8(c.area)) << c.type;
        EXPECT_EQ(r.周長計算式, QString::fromUtf8(c.perimeter)) << c.type;
        EXPECT_EQ(r.底辺計算式, QString::fromUtf8(c.base)) << c.type;
        EXPECT_FALSE(p.door().shown) << c.type;
        EXPECT_EQ(p.row(), row + 1);
        EXPECT_EQ(p.col(), 1);
        EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
    }
}

TEST_F(TateguPanelTest, DimensionBoxesWarnIgnoreAndMoveToTheMissingOne)
{
    open();
    name(1, QStringLiteral("AW"));
    pickType(1, 2);
    EXPECT_EQ(p.door().boxText[SunpoA], QStringLiteral("A"));
    int box = -1;
    EXPECT_EQ(p.takeFocus(&box), TateguFocus::Box);
    EXPECT_EQ(box, SunpoA);

    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("建具寸法は㍍単位で入力して下さい"));
        dim(SunpoA, QStringLiteral("99.5"));
        EXPECT_EQ(s.shown.at(0).title, QStringLiteral("入力警告"));
    }
    EXPECT_EQ(p.door().boxText[SunpoA], QStringLiteral("99.5"));
    EXPECT_EQ(p.table().at(1).Sunpo[SunpoA], QString());
    p.SunpoText_Change(SunpoA, QString());
    dim(SunpoA, QStringLiteral("0"));  // ignored
    EXPECT_EQ(p.table().at(1).Sunpo[SunpoA], QString());
    p.SunpoText_Change(SunpoA, QString());
    dim(SunpoA, QStringLiteral("99"));  // accepted
    EXPECT_EQ(p.table().at(1).Sunpo[SunpoA], QStringLiteral("99"));
    EXPECT_EQ(p.takeFocus(&box), TateguFocus::Box);
    EXPECT_EQ(box, SunpoB);

    // Only A known: a sound D sends the focus to B, the first dimension missing.
    dim(SunpoD, QStringLiteral("0.65"));
    EXPECT_EQ(p.takeFocus(&box), TateguFocus::Box);
    EXPECT_EQ(box, SunpoB);

    // Box F keeps what is typed into it but its letter; a negative value gives no dimension.
    name(2, QStringLiteral("T3"));
    pickType(2, 3);
    p.SunpoText_Change(SunpoF, QStringLiteral("F-"));
    EXPECT_EQ(p.door().boxText[SunpoF], QStringLiteral("-"));
    dim(SunpoF, QStringLiteral("1"));
    EXPECT_EQ(p.door().boxText[SunpoF], QStringLiteral("-1"));
    EXPECT_EQ(p.table().at(2).Sunpo[SunpoF], QString());
    EXPECT_EQ(p.takeFocus(), TateguFocus::Box);  // from the choice; the Enter asked nothing
}

TEST_F(TateguPanelTest, RefusedDimensionIsNotStoredNorUsed)
{
    open();
    name(1, QStringLiteral("AW"));
    pickType(1, 2);
    dim(SunpoA, QStringLiteral("1.8"));
    dim(SunpoB, QStringLiteral("2"));
    dim(SunpoC, QStringLiteral("2.5"));  // higher than the opening: refused
    EXPECT_EQ(p.table().at(1).Sunpo[SunpoC], QString());
    p.takeFocus();
    dim(SunpoD, QStringLiteral("0.65"));
    int box = -1;
    EXPECT_EQ(p.takeFocus(&box), TateguFocus::Box);
    EXPECT_EQ(box, SunpoC);  // C is still missing
    EXPECT_TRUE(p.table().at(1).面積計算式.isEmpty());
    p.SunpoText_Change(SunpoC, QString());
    dim(SunpoC, QStringLiteral("0.9"));
    EXPECT_EQ(p.table().at(1).面積計算式, QStringLiteral("1.8*2.0-0.9*0.65"));

    // Type 3: a refused E leaves D free to be taken.
    name(2, QStringLiteral("T3"));
    pickType(2, 3);
    dim(SunpoA, QStringLiteral("2"));
    dim(SunpoD, QStringLiteral("1.5"));
    dim(SunpoE, QStringLiteral("0.8"));
    EXPECT_EQ(p.table().at(2).Sunpo[SunpoE], QString());
    p.SunpoText_Change(SunpoD, QString());
    dim(SunpoD, QStringLiteral("1.1"));
    EXPECT_EQ(p.table().at(2).Sunpo[SunpoD], QStringLiteral("1.1"));
}

TEST_F(TateguPanelTest, CancelGivesBackTheOldTypeAndLeavesTheFormulas)
{
    open();
    name(1, QStringLiteral("AW"));
    pickType(1, 7);
    dim(SunpoA, QStringLiteral("2"));
    dim(SunpoB, QStringLiteral("1"));
    const TateguRec built = p.table().at(1);
    ASSERT_EQ(built.TYP, QStringLiteral("7"));

    pickType(1, 3);
    EXPECT_EQ(p.table().at(1).TYP, QStringLiteral("3"));
    EXPECT_EQ(p.table().at(1).Sunpo, (std::array<QString, 6>{}));
    dim(SunpoA, QStringLiteral("1.5"));
    p.Doorimage_Click(5);  // disabled while entering
    EXPECT_EQ(p.door().type, 3);
    p.Doorimage_Click(3);  // the chosen picture again starts anew
    EXPECT_EQ(p.door().boxText[SunpoA], QStringLiteral("A"));
    EXPECT_EQ(p.table().at(1).Sunpo[SunpoA], QString());
    p.ComSnpoEnd_Click();
    EXPECT_EQ(p.table().at(1), built);
    EXPECT_TRUE(p.door().shown);
    EXPECT_EQ(p.door().type, 0);
    EXPECT_FALSE(p.door().cancelShown);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(p.door().enabled[i]);
    EXPECT_EQ(p.help(), tategu_help::PickType);
    EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);

    // Leaving the type column during an entry gives the old type back as well.
    p.Doorimage_Click(4);
    EXPECT_EQ(p.table().at(1).TYP, QStringLiteral("4"));
    moveTo(1, 3);
    EXPECT_FALSE(p.door().shown);
    EXPECT_EQ(p.table().at(1).TYP, QStringLiteral("7"));
}

TEST_F(TateguPanelTest, EscClosesTheDoorPanelFirstThenSavesAndCloses)
{
    open();
    name(1, QStringLiteral("AW"));
    moveTo(1, 2);
    enterOnGrid();
    ASSERT_TRUE(p.door().shown);
    p.TateguGrid_KeyDown(plat::vbKeyEscape, 0);
    EXPECT_FALSE(p.door().shown);
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
    EXPECT_TRUE(fileBytes().isEmpty());
    p.TateguGrid_KeyDown(plat::vbKeyEscape, 0);
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(p.takeFocus(), TateguFocus::Menu);
    EXPECT_TRUE(fileBytes().startsWith("\"AW\",\"\","));
}

TEST_F(TateguPanelTest, KeypadPicksOnlyWhileTheDoorPanelIsShown)
{
    open();
    name(1, QStringLiteral("AW"));
    moveTo(1, 2);
    p.TateguGrid_KeyDown(plat::vbKeyNumpad0 + 3, 0);
    EXPECT_EQ(p.table().at(1).TYP, QString());
    enterOnGrid();
    p.TateguGrid_KeyDown(51, 0);  // the main keyboard's 3 picks nothing
    EXPECT_EQ(p.table().at(1).TYP, QString());
    p.TateguGrid_KeyDown(plat::vbKeyNumpad0 + 3, 0);
    EXPECT_EQ(p.table().at(1).TYP, QStringLiteral("3"));
    EXPECT_EQ(p.door().type, 3);
    EXPECT_TRUE(p.door().boxShown[SunpoF]);
}

TEST_F(TateguPanelTest, DoorPanelFollowsTheTypeColumn)
{
    open();
    name(1, QStringLiteral("A1"));
    name(2, QStringLiteral("A2"));
    moveTo(1, 2);
    enterOnGrid();
    moveTo(2, 2);  // rows within the type column: stays
    EXPECT_TRUE(p.door().shown);
    EXPECT_EQ(p.help(), tategu_help::PickType);
    p.Doorimage_Click(1);
    EXPECT_EQ(p.table().at(2).TYP, QStringLiteral("1"));
    EXPECT_TRUE(p.table().at(1).TYP.isEmpty());
    // While dimensions are typed the panel belongs to its row.
    moveTo(1, 2);
    EXPECT_FALSE(p.door().shown);
    EXPECT_TRUE(p.table().at(2).TYP.isEmpty());
    // A row without a name gets no type.
    enterOnGrid();
    moveTo(3, 2);
    EXPECT_FALSE(p.door().shown);
    // Leaving for another column closes it.
    moveTo(1, 2);
    enterOnGrid();
    moveTo(1, 3);
    EXPECT_FALSE(p.door().shown);
    EXPECT_EQ(p.help(), tategu_help::Area);
    // The number column is never the cursor's: the cursor goes to the name beside it.
    moveTo(4, 0);
    EXPECT_EQ(p.col(), 1);
    EXPECT_EQ(p.help(), tategu_help::Name);
}

TEST_F(TateguPanelTest, ClicksKeepTheEditorBoxOverTheCursorCell)
{
    open();
    name(1, QStringLiteral("AW"));
    // Box open and empty on a name cell: a click elsewhere brings the cursor back.
    moveTo(4, 1);
    enterOnGrid();
    moveTo(1, 3);
    p.TateguGrid_Click();
    EXPECT_EQ(p.row(), 4);
    EXPECT_EQ(p.col(), 1);
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.takeFocus(), TateguFocus::Editor);
    // A click on the box's own cell leaves the text as it is being typed.
    p.TateguText_Change(QStringLiteral("SD"));
    p.TateguGrid_Click();
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.editor().text, QStringLiteral("SD"));
    EXPECT_EQ(p.takeFocus(), TateguFocus::Editor);
    // With text in it, a click on a cell of an unnamed row stores the text in the box's own
    // row; the box closes and the cursor stands where the click put it.
    moveTo(5, 3);
    p.TateguGrid_Click();
    EXPECT_FALSE(p.editor().open);
    EXPECT_EQ(p.table().at(4).建具名, QStringLiteral("SD"));
    EXPECT_EQ(p.row(), 5);
    EXPECT_EQ(p.col(), 3);
    // A click on a named row's formula cell opens the box there.
    moveTo(1, 4);
    p.TateguGrid_Click();
    EXPECT_TRUE(p.editor().open);
    EXPECT_EQ(p.editor().row, 1);
    EXPECT_EQ(p.editor().col, 4);
    // A click on the type cell stores the box's formula, then opens the door-type panel.
    p.TateguText_Change(QStringLiteral("12"));
    moveTo(1, 2);
    p.TateguGrid_Click();
    EXPECT_FALSE(p.editor().open);
    EXPECT_TRUE(p.door().shown);
    EXPECT_EQ(p.table().at(1).周長計算式, QStringLiteral("12"));
}

namespace {

// What the user does with a text typed into the box over row 4's name and not Entered.
enum class Then { PressAnotherName, PressAnUnnamedRowsFormula, PressTheRowsType, End, LeaveTheScreen };

struct TypedCase {
    const char* what;
    Then then;
};

const TypedCase kTypedCases[] = {
    {"a press on another row's name", Then::PressAnotherName},
    {"a press on an unnamed row's formula", Then::PressAnUnnamedRowsFormula},
    {"a press on the row's type cell", Then::PressTheRowsType},
    {"終了[ESC]", Then::End},
    {"leaving the start screen", Then::LeaveTheScreen},
};

}  // namespace

// Whatever comes after the typing, the text reaches its own row first, as Enter in the box
// would store it; a name another row has is refused with Enter's message, the box stays open
// over its cell, and nothing else happens.
TEST_F(TateguPanelTest, WhatStandsTypedInTheBoxReachesItsOwnRowBeforeAnythingElseActs)
{
    for (const bool twice : {false, true}) {
        for (const TypedCase& c : kTypedCases) {
            SCOPED_TRACE(std::string(c.what) + (twice ? ", a name used twice" : ""));
            p = TateguPanelLogic();
            QFile::remove(drives.real(kKojiRel + QStringLiteral("TateguDat.t6d")));
            open();
            name(2, QStringLiteral("AW2"));
            moveTo(4, 1);
            enterOnGrid();
            typeInEditor(twice ? QStringLiteral("AW2") : QStringLiteral("SD7"));
            p.takeFocus();
            MsgScript msg;
            if (twice) msg.expect(plat::vbOK, QStringLiteral("同じ名前があります。"));
            bool left = false;
            switch (c.then) {
            case Then::PressAnotherName: moveTo(2, 1); p.TateguGrid_Click(); break;
            case Then::PressAnUnnamedRowsFormula: moveTo(5, 3); p.TateguGrid_Click(); break;
            case Then::PressTheRowsType: moveTo(4, 2); p.TateguGrid_Click(); break;
            case Then::End: p.ComTateguEnd_Click(); break;
            case Then::LeaveTheScreen: left = p.saveOnLeave(); break;
            }
            if (twice) {
                EXPECT_FALSE(p.table().at(4).inUse());
                EXPECT_TRUE(p.editor().open);
                EXPECT_EQ(p.editor().row, 4);
                EXPECT_EQ(p.editor().col, 1);
                EXPECT_EQ(p.editor().text, QString());  // emptied, as Enter empties it
                EXPECT_EQ(p.row(), 4);
                EXPECT_EQ(p.col(), 1);
                EXPECT_EQ(p.takeFocus(), TateguFocus::Editor);
                EXPECT_FALSE(p.door().shown);
                EXPECT_TRUE(p.shown());
                EXPECT_FALSE(left);
                EXPECT_TRUE(fileBytes().isEmpty());
                continue;
            }
            EXPECT_EQ(p.table().at(4).建具名, QStringLiteral("SD7"));
            switch (c.then) {
            case Then::PressAnotherName:
                EXPECT_TRUE(p.editor().open);
                EXPECT_EQ(p.editor().row, 2);
                EXPECT_EQ(p.editor().text, QStringLiteral("AW2"));
                break;
            case Then::PressAnUnnamedRowsFormula:
                EXPECT_FALSE(p.editor().open);
                EXPECT_EQ(p.row(), 5);
                EXPECT_EQ(p.col(), 3);
                break;
            case Then::PressTheRowsType:
                EXPECT_FALSE(p.editor().open);
                EXPECT_TRUE(p.door().shown);
                EXPECT_EQ(p.door().row, 4);
                break;
            case Then::End:
            case Then::LeaveTheScreen:
                EXPECT_EQ(p.shown(), c.then == Then::LeaveTheScreen);
                EXPECT_EQ(left, c.then == Then::LeaveTheScreen);
                EXPECT_EQ(fileBytes().split('\n').value(3), QByteArray("\"SD7\",\"\",\"\",\"\",\"\"\r"));
                break;
            }
        }
    }
}

// A formula Enter passes over without a word (its value is 0) is told when the user presses
// elsewhere or closes: the box stays with the formula.
TEST_F(TateguPanelTest, AFormulaEnterWouldPassOverIsToldWhenTheUserGoesOn)
{
    open();
    name(1, QStringLiteral("AW"));
    moveTo(1, 3);
    enterOnGrid();
    typeInEditor(QStringLiteral("1-1"));
    for (const bool close : {false, true}) {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("この計算式は登録できません。"));
        if (close) {
            p.ComTateguEnd_Click();
        } else {
            moveTo(2, 1);
            p.TateguGrid_Click();
        }
        EXPECT_EQ(msg.shown.at(0).title, QStringLiteral("計算入力ｴﾗｰ"));
        EXPECT_TRUE(p.shown());
        EXPECT_TRUE(p.editor().open);
        EXPECT_EQ(p.editor().text, QStringLiteral("1-1"));
        EXPECT_EQ(p.row(), 1);
        EXPECT_EQ(p.col(), 3);
        EXPECT_TRUE(p.table().at(1).面積計算式.isEmpty());
    }
    EXPECT_TRUE(fileBytes().isEmpty());
}

TEST_F(TateguPanelTest, LastRowKeepsTheCursorOnTheTable)
{
    open();
    name(256, QStringLiteral("LAST"));
    pickType(256, 5);
    dim(SunpoA, QStringLiteral("1"));
    EXPECT_EQ(p.table().at(256).底辺計算式, QStringLiteral("0"));
    EXPECT_EQ(p.row(), 256);
    EXPECT_EQ(p.col(), 1);
}

// A save that fails is told, then the user is asked whether to close without saving: No keeps
// the panel and its rows, Yes lets it go with nothing written. The same for 終了 and for
// leaving the start screen.
TEST_F(TateguPanelTest, AFailedSaveAsksWhetherToCloseWithoutSaving)
{
    const QString gone = QStringLiteral("D:\\KDM_siageデータ\\t6d_009_消えた工事\\");
    for (const bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving the start screen" : "終了[ESC]");
        p = TateguPanelLogic();
        open(gone);
        name(1, QStringLiteral("AW"));
        for (const int answer : {plat::vbNo, plat::vbYes}) {
            MsgScript s;
            s.expect(plat::vbOK, QStringLiteral("建具データを保存できませんでした。"));
            s.expect(answer, plat::kCloseWithoutSavingText);
            bool left = false;
            if (leaving) left = p.saveOnLeave();
            else p.ComTateguEnd_Click();
            ASSERT_EQ(s.shown.size(), 2u);
            EXPECT_EQ(s.shown[1].style, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2);
            if (answer == plat::vbNo) {
                EXPECT_TRUE(p.shown());
                EXPECT_FALSE(left);
                EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW"));
                EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
            } else {
                EXPECT_EQ(p.shown(), leaving);  // the start screen goes with the panel on it
                EXPECT_EQ(left, leaving);
                if (!leaving) EXPECT_EQ(p.takeFocus(), TateguFocus::Menu);
            }
        }
    }
    EXPECT_FALSE(plat::dirExists(gone));
}

TEST_F(TateguPanelTest, LeavingTheStartScreenSavesAnOpenPanel)
{
    EXPECT_TRUE(p.saveOnLeave());  // never opened: nothing to save
    EXPECT_TRUE(fileBytes().isEmpty());
    open();
    name(2, QStringLiteral("SD"));
    pickType(2, 1);  // an unfinished entry is given up
    EXPECT_TRUE(p.saveOnLeave());
    QByteArray b = fileBytes();
    EXPECT_EQ(b.count("\r\n"), 256);
    EXPECT_TRUE(b.contains("\"SD\",\"\",\"\",\"\",\"\"\r\n"));
}

TEST_F(TateguPanelTest, FormulasAreCheckedAndStoredAsTyped)
{
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused, the box stays open
        const char* message; // the message shown, if any
        const char* boxAfter;
    } cases[] = {
        {"(1.8+0.9)*2", "(1.8+0.9)*2", nullptr, nullptr},
        {"1.8 * 2", "1.8*2", nullptr, nullptr},  // the evaluator drops the blanks
        {"2-3", nullptr, "計算値が－です。やり直して下さい。", ""},
        {"0", nullptr, nullptr, "0"},
        {"1-1", nullptr, nullptr, "1-1"},
        {"1.8*2.0m", nullptr, nullptr, "1.8*2.0m"},   // a value, but not only digits and operators
        {"1.8*(2", nullptr, "計算式が正確ではありません｡", "1.8*(2"},
        {"99999999", nullptr, "計算式が正確ではありません｡", "99999999"},  // above the limit
        {"", "", nullptr, nullptr},  // clears the formula
    };
    open();
    name(1, QStringLiteral("AW"));
    for (const Case& c : cases) {
        p.table().at(1).面積計算式 = QStringLiteral("9*9");
        moveTo(1, 3);
        enterOnGrid();
        ASSERT_TRUE(p.editor().open) << c.typed;
        EXPECT_EQ(p.editor().text, QStringLiteral("9*9"));
        p.TateguText_Change(QString::fromUtf8(c.typed));
        {
            MsgScript s;
            if (c.message) s.expect(plat::vbOK, QString::fromUtf8(c.message));
            enterInEditor();
        }
        if (c.stored) {
            EXPECT_EQ(p.table().at(1).面積計算式, QString::fromUtf8(c.stored)) << c.typed;
            EXPECT_FALSE(p.editor().open) << c.typed;
            EXPECT_EQ(p.col(), 4) << c.typed;
        } else {
            EXPECT_EQ(p.table().at(1).面積計算式, QStringLiteral("9*9")) << c.typed;
            EXPECT_TRUE(p.editor().open) << c.typed;
            EXPECT_EQ(p.editor().text, QString::fromUtf8(c.boxAfter)) << c.typed;
            escInEditor();
        }
    }
}

TEST_F(TateguPanelTest, FormulaEntryMovesAlongTheRowAndStopsAtTheLast)
{
    open();
    name(256, QStringLiteral("LAST"));
    for (int col = 3; col <= 5; ++col) {
        moveTo(256, col);
        enterOnGrid();
        p.TateguText_Change(QStringLiteral("1.5"));
        enterInEditor();
        EXPECT_EQ(p.table().at(256).field(col), QStringLiteral("1.5"));
        EXPECT_EQ(p.row(), 256);
        EXPECT_EQ(p.col(), col == 5 ? 1 : col + 1);
        EXPECT_EQ(p.takeFocus(), TateguFocus::Grid);
    }
    EXPECT_EQ(p.help(), tategu_help::Name);
}

// What stands in place of the project's fittings file that the program cannot read.
enum class Unreadable { Link, Folder, OtherOwnersFile };

class TateguPanelUnreadable : public TateguPanelTest, public ::testing::WithParamInterface<Unreadable> {
protected:
    static QByteArray twoLines()
    {
        return plat::cp932::encode(QStringLiteral("\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n"
                                                  "\"SD-1\",\"8\",\"0.9*2.0\",\"(0.9+2.0)*2\",\"0.9\"\r\n"));
    }
    std::filesystem::path file() const
    {
        return std::filesystem::path(drives.real(kKojiRel + QStringLiteral("TateguDat.t6d")).toStdString());
    }
    plat::FsCause cause() const
    {
        switch (GetParam()) {
        case Unreadable::Link: return plat::FsCause::SymLink;
        case Unreadable::Folder: return plat::FsCause::IsAFolder;
        case Unreadable::OtherOwnersFile: return plat::FsCause::AccessDenied;
        }
        return plat::FsCause::None;
    }
    // Puts what cannot be read in place of the file: the fittings themselves lie elsewhere (the
    // link's target) or in a file of another owner that the user may not read.
    void putUnreadable()
    {
        namespace fs = std::filesystem;
        switch (GetParam()) {
        case Unreadable::Link:
            drives.writeBytes(QStringLiteral("D/別の場所/TateguDat.t6d"), twoLines());
            fs::create_symlink(drives.real(QStringLiteral("D/別の場所/TateguDat.t6d")).toStdString(), file());
            break;
        case Unreadable::Folder: fs::create_directory(file()); break;
        case Unreadable::OtherOwnersFile:
            drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), twoLines());
            fs::permissions(file(), fs::perms(0600));
            break;
        }
    }
    // The user's mend: the file itself, readable, in its place.
    void putTheFileItself()
    {
        std::filesystem::remove_all(file());
        drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), twoLines());
    }
};

// The project's fittings file stands there but cannot be read. Opening the panel tells,
// naming the file and why, and the panel stays closed with the focus on the menu: no way out
// of it (終了[ESC], ESC, the start screen left) saves, so once the user has put the file itself
// in place its two lines stand byte for byte. Opened again, the panel reads them.
TEST_P(TateguPanelUnreadable, IsToldThePanelStaysClosedAndNothingIsSavedOverTheMend)
{
    if (GetParam() == Unreadable::OtherOwnersFile && geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    std::optional<OrdinaryUserTree> owned;
    if (GetParam() == Unreadable::OtherOwnersFile) owned.emplace(drives.root());
    putUnreadable();  // made after the tree was given to the user: another owner's file
    const plat::FsResult why = plat::FsResult::failure(cause(), kKoji + QStringLiteral("TateguDat.t6d"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, why.failureLine());
        std::optional<AsOrdinaryUser> user;
        if (GetParam() == Unreadable::OtherOwnersFile) user.emplace();
        p.ComTateguSet_Click(kKoji);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.startsWith(
            QStringLiteral("建具データのファイルを読めないため、建具データ設定を開けません。")))
            << msgs.shown[0].text.toStdString();
        EXPECT_EQ(msgs.shown[0].title, QStringLiteral("建具データ"));
    }
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(p.takeFocus(), TateguFocus::Menu);
    EXPECT_EQ(p.table().usedCount(), 0);

    putTheFileItself();
    {
        MsgScript none;  // no box: nothing is saved, nothing asked
        p.ComTateguEnd_Click();
        p.TateguGrid_KeyDown(plat::vbKeyEscape, 0);
        EXPECT_TRUE(p.saveOnLeave());
    }
    EXPECT_EQ(fileBytes(), twoLines());

    open();
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW-1"));
    EXPECT_EQ(p.table().at(2).建具名, QStringLiteral("SD-1"));
}

INSTANTIATE_TEST_SUITE_P(Fittings, TateguPanelUnreadable,
                         ::testing::Values(Unreadable::Link, Unreadable::Folder, Unreadable::OtherOwnersFile),
                         [](const ::testing::TestParamInfo<Unreadable>& i) {
                             switch (i.param) {
                             case Unreadable::Link: return std::string("Link");
                             case Unreadable::Folder: return std::string("Folder");
                             case Unreadable::OtherOwnersFile: return std::string("OtherOwnersFile");
                             }
                             return std::string();
                         });

// The panel was opened on a file that read, and the file has since become another owner's,
// which the user may not read: the way out tells that it does not write over it, names it and
// why, and No to closing without saving keeps the panel with its rows; the file stays.
TEST_F(TateguPanelTest, ASaveOverAFileThatNoLongerReadsIsRefusedNamingIt)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    OrdinaryUserTree owned(drives.root());
    const QByteArray another = "\"X-9\",\"1\",\"1\",\"\",\"\"\r\n";
    {
        AsOrdinaryUser user;
        open();
        name(1, QStringLiteral("AW1"));
    }
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), another);
    std::filesystem::permissions(drives.real(kKojiRel + QStringLiteral("TateguDat.t6d")).toStdString(),
                                 std::filesystem::perms(0600));
    const plat::FsResult why =
        plat::FsResult::failure(plat::FsCause::AccessDenied, kKoji + QStringLiteral("TateguDat.t6d"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, QStringLiteral("ファイルを読めないため、上書きしません。"));
    msgs.expect(plat::vbNo);
    {
        AsOrdinaryUser user;
        p.ComTateguEnd_Click();
    }
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("建具データを保存できませんでした。")));
    EXPECT_TRUE(msgs.shown[0].text.endsWith(why.failureLine())) << msgs.shown[0].text.toStdString();
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.table().at(1).建具名, QStringLiteral("AW1"));
    EXPECT_EQ(fileBytes(), another);
}
