#include "core/state.h"
#include "masters/itemeditor.h"
#include "masters/masterindex.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"
#include "tests/masters/fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace masters;
using R = FieldKeyResult;

namespace {

QString fw(int n) { return QString(n, QChar(0x58C1)); }  // n full-width characters (壁)

// What a save says when the set's update time cannot be written: the items were not saved.
QString itemsNotSavedText(const QString& set)
{
    return QStringLiteral("マスターデータ（細目マスター）を保存できませんでした。\n"
                          "更新日時（MasterName.t6d）を書き込めませんでした。\n") +
           set;
}

// An item editor open on work item 1, part 床 of set T6M001_内装 with three rows.
struct ItemFixture : MasterFixture {
    QString set;
    ItemEditor ed{core::state()};
    ItemFixture()
    {
        set = makeSet(QStringLiteral("T6M001_内装"), QStringLiteral("内装"),
                      QStringLiteral("202401010000"));
        makeKmk(set, 1, QStringLiteral("床仕上"));
        useSet(QStringLiteral("T6M001_内装"));
        MasterIndex_Load(core::state());
        core::state().master.MasterSaveStamp = QStringLiteral("202401010000");
        SaimokuArray rows;
        rows[1] = {QStringLiteral("A1"), QStringLiteral("長尺シート"), QStringLiteral("t=2.0"),
                   QStringLiteral("m2"), QStringLiteral("3000"), QString(), QString(),
                   QStringLiteral("防滑"), QString()};
        rows[2] = {QStringLiteral("A2"), QStringLiteral("タイル"), QStringLiteral("300角"),
                   QStringLiteral("m2"), QString(), QString(), QString(), QString(), QString()};
        rows[3] = {QString(), QStringLiteral("長尺シート"), QStringLiteral("t=2.0"), QString(),
                   QString(), QString(), QString(), QStringLiteral("防滑"), QString()};
        ed.open(1, 1, rows);
    }
    R enter(int row, int col, const QString& text) { return ed.SaimokuInput_Check(13, row, col, text); }
    // Row 3 has a name and no unit, which no save takes: the tests of saving give it one.
    void giveRow3AUnit() { ed.rows()[3].TN_I = QStringLiteral("枚"); }
};

}  // namespace

TEST(ItemEditor, GridShowsFieldsInGridOrder)
{
    ItemFixture f;
    EXPECT_EQ(f.ed.cellText(0, 4), QStringLiteral("備考"));
    EXPECT_EQ(f.ed.cellText(1, 0), QStringLiteral("001"));
    EXPECT_EQ(f.ed.cellText(1, 4), QStringLiteral("防滑"));  // attribute under 備考
    EXPECT_EQ(f.ed.cellText(1, 5), QStringLiteral("m2"));
    EXPECT_EQ(f.ed.cellText(1, 6), QStringLiteral("3000"));
    EXPECT_EQ(f.ed.workItemCaption(), QStringLiteral("№001床仕上"));
    EXPECT_EQ(f.ed.partCaption(), QStringLiteral("  床  "));
    EXPECT_EQ(core::state().sheet.CurBuiName, QStringLiteral("床"));
}

TEST(ItemEditor, EntryChecksTable)
{
    struct Case {
        int col;
        QString text;
        R::Action action;
        QString message;  // part of the message shown, "" for none
    } cases[] = {
        {1, QStringLiteral("ABCDEFGHIJ"), R::Stored, {}},
        {1, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺ"), R::Stored, {}},  // half-width kana are single-byte
        {1, QStringLiteral("ABCDEFGHIJK"), R::StayOpen, QStringLiteral("コードが長過ぎます。(現在11文字)")},
        {1, fw(5), R::Refused, QStringLiteral("コード№文字列が不正です。")},
        {2, fw(15), R::Stored, {}},
        {2, fw(16), R::StayOpen, QStringLiteral("細目名称が長過ぎます。(現在32文字)")},
        {2, QString(30, QLatin1Char('x')), R::Stored, {}},
        {2, QString(31, QLatin1Char('x')), R::StayOpen, QStringLiteral("現在31文字")},
        {3, fw(15), R::Stored, {}},
        {3, fw(16), R::StayOpen, QStringLiteral("摘要名称が長過ぎます。")},
        {4, fw(4), R::Stored, {}},
        {4, fw(5), R::StayOpen, QStringLiteral("備考名称が長過ぎます。(現在10文字)")},
        {5, fw(40), R::Stored, {}},  // no limit on the unit
        {6, QString(50, QLatin1Char('9')), R::Stored, {}},
        {9, fw(40), R::Stored, {}},
        {2, QStringLiteral("a\"b"), R::StayOpen, QStringLiteral("使用できない文字")},
        {3, QStringLiteral("a\nb"), R::StayOpen, QStringLiteral("使用できない文字")},
    };
    for (const auto& c : cases) {
        ItemFixture f;
        const SaimokuMasterRec before = f.ed.rows()[2];
        MsgScript s;
        if (!c.message.isEmpty()) s.expect(plat::vbOK, c.message);
        R r = f.enter(2, c.col, c.text);
        EXPECT_EQ(r.action, c.action) << c.col << " " << c.text.toStdString();
        if (c.action == R::Stored) {
            EXPECT_EQ(f.ed.cellText(2, c.col), c.text);
            EXPECT_EQ(r.nextColumn, c.col == 9 ? 1 : c.col + 1);
        } else {
            // A refused entry changes nothing in the row.
            EXPECT_EQ(f.ed.rows()[2], before) << c.col << " " << c.text.toStdString();
        }
    }
}

TEST(ItemEditor, AFieldItsFileHoldsWithATabKeepsItAndOnlyWhatIsEnteredIsJudged)
{
    // Row 2's name as a file written elsewhere holds it: taken back as it stands, with what
    // the user adds, and offered by the name list to the other rows; a TAB the entry brings
    // is refused as any character no file keeps.
    const QString tab = QStringLiteral("タ\tイル");
    struct Case {
        int row;
        QString text;
        R::Action action;
        QString stored;  // the row's name afterwards
    } cases[] = {
        {2, tab, R::Stored, tab},
        {2, QStringLiteral("タ\tイル床"), R::Stored, QStringLiteral("タ\tイル床")},
        {2, QStringLiteral("タイル"), R::Stored, QStringLiteral("タイル")},  // the user took the TAB out
        {2, QStringLiteral("タ\tイル\t床"), R::StayOpen, tab},
        {2, QStringLiteral("タ\"\tイル"), R::StayOpen, tab},
        {1, tab, R::Stored, tab},  // picked from the list
        {1, QStringLiteral("長尺\tシート"), R::StayOpen, QStringLiteral("長尺シート")},
    };
    for (const Case& c : cases) {
        ItemFixture f;
        SaimokuArray rows = f.ed.rows();
        rows[2].SM_Nm = tab;
        f.ed.open(1, 1, rows);
        MsgScript s;
        if (c.action != R::Stored) s.expect(plat::vbOK, QStringLiteral("使用できない文字"));
        EXPECT_EQ(f.enter(c.row, 2, c.text).action, c.action) << c.text.toStdString();
        EXPECT_EQ(f.ed.rows()[c.row].SM_Nm, c.stored) << c.text.toStdString();
    }
}

TEST(ItemEditor, DuplicateIsRefusedAndEmptiesNoField)
{
    ItemFixture f;
    // Row 3 differs from row 1 only by its empty unit: entering the unit makes it equal in
    // name, description, unit and attribute, whatever code and price say.
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("全く同じ細目が既に登録されています。"));
        R r = f.enter(3, 5, QStringLiteral("m2"));
        EXPECT_EQ(r.action, R::StayOpen);
        EXPECT_EQ(r.editorText, QString());
    }
    EXPECT_EQ(f.ed.rows()[3].TN_I, QString());
    EXPECT_EQ(f.ed.rows()[3].SM_Nm, QStringLiteral("長尺シート"));
    // The unit is compared, and stored, without half-width blanks around it.
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("全く同じ細目が既に登録されています。"));
        EXPECT_EQ(f.enter(3, 5, QStringLiteral(" m2 ")).action, R::StayOpen);
    }
    EXPECT_EQ(f.enter(3, 5, QStringLiteral(" m3 ")).action, R::Stored);
    EXPECT_EQ(f.ed.rows()[3].TN_I, QStringLiteral("m3"));
    f.ed.rows()[3].TN_I.clear();

    // Changing row 2's description and attribute so that it equals row 1: refused, and its
    // name stays.
    f.ed.rows()[2].SM_Nm = QStringLiteral("長尺シート");
    f.ed.rows()[2].ZK_sei = QStringLiteral("防滑");
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("全く同じ細目"));
        EXPECT_EQ(f.enter(2, 3, QStringLiteral("t=2.0")).action, R::StayOpen);
    }
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("長尺シート"));
    EXPECT_EQ(f.ed.rows()[2].TK_Yo, QStringLiteral("300角"));

    // A row whose unit is empty is never a duplicate; the row being edited is not compared.
    EXPECT_EQ(f.enter(3, 2, QStringLiteral("長尺シート")).action, R::Stored);
    EXPECT_EQ(f.enter(1, 2, QStringLiteral("長尺シート")).action, R::Stored);
    // Code, prices and basis play no part.
    EXPECT_EQ(f.enter(2, 3, QStringLiteral("t=2.5")).action, R::Stored);
}

TEST(ItemEditor, TextsThatReadBackAlikeAreDuplicates)
{
    ItemFixture f;
    // Row 3 differs from row 1 only in its description, typed with the wave dash an input
    // method gives: it reads back as row 1's.
    f.ed.rows()[1].TK_Yo = QString::fromUtf8("t=2.0～3.0");
    f.ed.rows()[3].TN_I = QStringLiteral("m2");
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("全く同じ細目が既に登録されています。"));
        EXPECT_EQ(f.enter(3, 3, QString::fromUtf8("t=2.0〜3.0")).action, R::StayOpen);
    }
    EXPECT_EQ(f.ed.rows()[3].TK_Yo, QStringLiteral("t=2.0"));
    // A text that is no duplicate is stored and shown as it will read back.
    R r = f.enter(3, 3, QString::fromUtf8("t=2.0〜4.0"));
    EXPECT_EQ(r.action, R::Stored);
    EXPECT_EQ(f.ed.rows()[3].TK_Yo, QString::fromUtf8("t=2.0～4.0"));
    // "¥" has no twin and is refused.
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("使用できない文字"));
        EXPECT_EQ(f.enter(3, 3, QString::fromUtf8("¥100")).action, R::StayOpen);
    }
}

TEST(ItemEditor, EscStoresNothingAndTheListsGrowWithoutRepeats)
{
    ItemFixture f;
    EXPECT_EQ(f.ed.SaimokuInput_Check(27, 2, 2, QStringLiteral("x")).action, R::Closed);
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("タイル"));
    EXPECT_EQ(f.ed.SaimokuInput_Check(65, 2, 2, QStringLiteral("x")).action, R::Ignored);

    // Lists are filled from the rows when the part opens, each value once.
    EXPECT_EQ(f.ed.list(FieldEditor::Name), (QStringList{QStringLiteral("長尺シート"), QStringLiteral("タイル")}));
    EXPECT_EQ(f.ed.list(FieldEditor::Price), QStringList{QStringLiteral("3000")});

    f.ed.openField(2, 9);  // list position 0
    f.ed.fieldKeyUp(-1);   // no list position: kept
    EXPECT_EQ(f.enter(2, 9, QStringLiteral("公共")).action, R::Stored);
    EXPECT_EQ(f.ed.list(FieldEditor::Basis).first(), QStringLiteral("公共"));
    f.ed.fieldKeyUp(5);
    EXPECT_EQ(f.enter(2, 9, QStringLiteral("公共")).action, R::Stored);  // listed: not again
    EXPECT_EQ(f.ed.list(FieldEditor::Basis).count(QStringLiteral("公共")), 1);
    // A text holding "…" is stored but never listed.
    EXPECT_EQ(f.enter(2, 9, QStringLiteral("…")).action, R::Stored);
    EXPECT_EQ(f.ed.rows()[2].KN_ky, QStringLiteral("…"));
    EXPECT_FALSE(f.ed.list(FieldEditor::Basis).contains(QStringLiteral("…")));
}

TEST(ItemEditor, EnterOnAnEmptiedEditorOffersToDeleteTheListEntry)
{
    ItemFixture f;
    f.ed.openField(2, 2);
    f.ed.fieldKeyUp(1);  // on "タイル"
    {
        MsgScript s;
        s.expect(plat::vbNo, QStringLiteral("凡例データ[タイル]は削除されます。"));
        EXPECT_EQ(f.enter(2, 2, QString()).action, R::StayOpen);
    }
    EXPECT_TRUE(f.ed.list(FieldEditor::Name).contains(QStringLiteral("タイル")));
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("タイル"));  // nothing stored
    {
        MsgScript s;
        s.expect(plat::vbYes, QStringLiteral("タイル"));
        EXPECT_EQ(f.enter(2, 2, QString()).action, R::StayOpen);
    }
    EXPECT_FALSE(f.ed.list(FieldEditor::Name).contains(QStringLiteral("タイル")));
    EXPECT_EQ(f.ed.comboIndex(), -1);
    // With no list position an empty text is stored, clearing the field.
    EXPECT_EQ(f.enter(2, 2, QString()).action, R::Stored);
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QString());
}

TEST(ItemEditor, OpeningAFieldWithoutItemNameIsRefusedForColumns3To7)
{
    ItemFixture f;
    for (int col = 3; col <= 7; ++col) {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("細目名を入力して下さい"));
        FieldOpen o = f.ed.openField(10, col);
        EXPECT_EQ(o.editor, FieldEditor::None);
        EXPECT_EQ(o.moveToColumn, 2);
    }
    EXPECT_EQ(f.ed.openField(10, 8).editor, FieldEditor::Price);
    EXPECT_EQ(f.ed.openField(10, 9).editor, FieldEditor::Basis);
    FieldOpen o = f.ed.openField(1, 4);
    EXPECT_EQ(o.editor, FieldEditor::Attr);
    EXPECT_EQ(o.text, QStringLiteral("防滑"));
    EXPECT_TRUE(o.japaneseInput);
    EXPECT_FALSE(f.ed.openField(1, 5).japaneseInput);
    EXPECT_EQ(f.ed.openField(1, 0).editor, FieldEditor::None);
}

TEST(ItemEditor, DeleteRowsMovesTheRestUp)
{
    ItemFixture f;
    core::state().master.MasterStamp = QStringLiteral("202401010000");
    // An empty row goes without a question.
    EXPECT_TRUE(f.ed.deleteRow(5));
    {
        MsgScript s;
        s.expect(plat::vbNo, QStringLiteral("細目名［タイル］のデータは削除されます。"));
        EXPECT_FALSE(f.ed.deleteRow(2));
    }
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("タイル"));
    // No leaves the rows but the master counts as edited.
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202405201030"));
    {
        MsgScript s;
        s.expect(plat::vbYes);
        EXPECT_TRUE(f.ed.deleteRow(1));
    }
    EXPECT_EQ(f.ed.rows()[1].SM_Nm, QStringLiteral("タイル"));
    EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("長尺シート"));
    EXPECT_FALSE(ItemRow_HoldsData(f.ed.rows()[3]));
    // Row 256 is emptied, the rest stays.
    f.ed.rows()[256].KN_ky = QStringLiteral("x");
    {
        MsgScript s;
        s.expect(plat::vbYes, QStringLiteral("細目名なし"));
        EXPECT_TRUE(f.ed.deleteRow(256));
    }
    EXPECT_FALSE(ItemRow_HoldsData(f.ed.rows()[256]));
    EXPECT_EQ(f.ed.rows()[1].SM_Nm, QStringLiteral("タイル"));
}

TEST(ItemEditor, InsertAboveAndBelow)
{
    {
        ItemFixture f;
        f.ed.showInsertPrompt();
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::None, 2), -1);
        EXPECT_TRUE(f.ed.insertPromptOpen());  // other keys leave it open
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 2), 2);
        EXPECT_FALSE(f.ed.insertPromptOpen());
        EXPECT_EQ(f.ed.rows()[1].SM_Nm, QStringLiteral("長尺シート"));
        EXPECT_FALSE(ItemRow_HoldsData(f.ed.rows()[2]));
        EXPECT_EQ(f.ed.rows()[3].CD_Nb, QStringLiteral("A2"));
        EXPECT_EQ(f.ed.rows()[4].TK_Yo, QStringLiteral("t=2.0"));
    }
    {
        ItemFixture f;
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Below, 2), 2);
        EXPECT_EQ(f.ed.rows()[2].CD_Nb, QStringLiteral("A2"));
        EXPECT_FALSE(ItemRow_HoldsData(f.ed.rows()[3]));
        EXPECT_EQ(f.ed.rows()[4].ZK_sei, QStringLiteral("防滑"));
    }
    {
        // Every field moves with its row, the prices included.
        ItemFixture f;
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 1), 1);
        EXPECT_EQ(f.ed.rows()[2].TN_ka1, QStringLiteral("3000"));
        // Row 256 empty, insert on row 256 itself: nothing moves.
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Below, 256), 256);
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 256), 256);
        EXPECT_EQ(f.ed.rows()[4].SM_Nm, QStringLiteral("長尺シート"));
    }
}

TEST(ItemEditor, InsertIsRefusedWhenRow256HoldsAnyField)
{
    for (int field = 0; field < 9; ++field) {
        ItemFixture f;
        ItemField(f.ed.rows()[256], field) = QStringLiteral("x");
        const SaimokuArray before = f.ed.rows();
        for (InsertAnswer a : {InsertAnswer::Above, InsertAnswer::Below}) {
            MsgScript s;
            s.expect(plat::vbOK, QStringLiteral("最終行にデータがあり、行挿入ができません！！"));
            EXPECT_EQ(f.ed.insertAnswer(a, 2), -1);
        }
        EXPECT_EQ(f.ed.rows().items, before.items) << field;
    }
}

TEST(ItemEditor, CloseWritesThePartThenTheStamp)
{
    ItemFixture f;
    f.giveRow3AUnit();
    auto& m = core::state().master;
    f.ed.showInsertPrompt();
    EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::PromptClosed);  // only the prompt
    EXPECT_FALSE(plat::fileExists(SMKmasterPath(f.set, 1, 1)));

    f.ed.rows()[5].TN_ka1 = QStringLiteral("10");  // a row with only a price counts
    f.ed.fieldChanged();
    ItemSaveResult r = f.ed.close();
    EXPECT_EQ(r.outcome, ItemSaveResult::Saved);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.kmkGridColumn, 2);
    EXPECT_TRUE(r.stampWritten);
    EXPECT_FALSE(r.refreshMasterDisplay);  // no project open
    EXPECT_EQ(m.SaimokuCountTbl[1][1], 4);
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202405201030"));
    MasterNameRec rec;
    MasterName_Read(f.set, rec);
    EXPECT_EQ(rec.name, QStringLiteral("内装"));
    EXPECT_EQ(rec.stamp, QStringLiteral("202405201030"));
    SaimokuArray back;
    SMKmaster_Read(SMKmasterPath(f.set, 1, 1), back, false);
    EXPECT_EQ(back.items, f.ed.rows().items);

    // Unchanged stamps: the part is rewritten, MasterName.t6d is left alone, even when the
    // stored stamp is a date text and the remembered one its twelve digits.
    MasterName_Write(f.set, {QStringLiteral("内装"), QStringLiteral("2024-05-20")});
    m.MasterStamp = QStringLiteral("2024-05-20");
    m.MasterSaveStamp = QStringLiteral("202405200000");
    r = f.ed.close();
    EXPECT_FALSE(r.stampWritten);
    MasterName_Read(f.set, rec);
    EXPECT_EQ(rec.stamp, QStringLiteral("2024-05-20"));
}

TEST(ItemEditor, CloseRefusesARowWithANameOrAUnitAloneAndWritesNothing)
{
    auto rec = [](const char* code, const char* name, const char* desc, const char* unit,
                  const char* price) {
        SaimokuMasterRec r;
        r.CD_Nb = QString::fromUtf8(code);
        r.SM_Nm = QString::fromUtf8(name);
        r.TK_Yo = QString::fromUtf8(desc);
        r.TN_I = QString::fromUtf8(unit);
        r.TN_ka1 = QString::fromUtf8(price);
        return r;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, SaimokuMasterRec>> rows;  // over the three complete rows
        int row, col;                                        // the missing cell; 0: saved
    } cases[] = {
        {"name without unit", {{5, rec("", "巾木", "", "", "")}}, 5, kColUnit},
        {"name, code and price without unit", {{5, rec("B1", "巾木", "H=60", "", "800")}}, 5, kColUnit},
        {"unit without name", {{5, rec("", "", "", "m", "")}}, 5, kColName},
        {"unit, description and price without name", {{5, rec("", "", "H=60", "m", "800")}}, 5, kColName},
        {"the first of two rows", {{9, rec("", "巾木", "", "", "")}, {7, rec("", "", "", "m", "")}}, 7, kColName},
        {"the last row", {{256, rec("", "巾木", "", "", "")}}, 256, kColUnit},
        {"complete row", {{5, rec("", "巾木", "", "m", "")}}, 0, 0},
        {"empty row", {{5, rec("", "", "", "", "")}}, 0, 0},
        {"only a price", {{5, rec("", "", "", "", "1200")}}, 0, 0},
        {"code, description and price", {{5, rec("B1", "", "H=60", "", "800")}}, 0, 0},
    };
    for (const Case& c : cases) {
        ItemFixture f;
        auto& m = core::state().master;
        f.giveRow3AUnit();
        // The part on disk as it was opened; the edit makes the stamps differ, so a save
        // would write MasterName.t6d too.
        f.writePart(f.set, 1, 1, f.ed.rows());
        for (const auto& [row, r] : c.rows) f.ed.rows()[row] = r;
        f.ed.fieldChanged();
        const auto before = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
        const SaimokuArray rows = f.ed.rows();
        ItemSaveResult r;
        MsgScript s;
        if (c.row > 0) s.expect(plat::vbOK);
        r = f.ed.close();
        if (c.row == 0) {
            EXPECT_EQ(r.outcome, ItemSaveResult::Saved) << c.what;
            SaimokuArray back;
            SMKmaster_Read(SMKmasterPath(f.set, 1, 1), back, false);
            EXPECT_EQ(back.items, rows.items) << c.what;
            continue;
        }
        EXPECT_EQ(r.outcome, ItemSaveResult::Refused) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(r.column, c.col) << c.what;
        ASSERT_EQ(s.shown.size(), 1u) << c.what;
        EXPECT_EQ(s.shown[0].text, QStringLiteral("細目名称と単位はどちらかが欠けると登録できません"));
        EXPECT_EQ(s.shown[0].title, QStringLiteral("注意"));
        EXPECT_EQ(s.shown[0].style, plat::vbOKOnly | plat::vbExclamation);
        // Nothing written, nothing taken as saved; the rows stay in the editor.
        EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before) << c.what;
        EXPECT_FALSE(r.stampWritten);
        EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202401010000")) << c.what;
        EXPECT_EQ(m.SaimokuCountTbl[1][1], 0) << c.what;
        EXPECT_EQ(f.ed.rows().items, rows.items) << c.what;
    }
}

TEST(ItemEditor, ThePromptClosesAloneOverARowThatCannotBeSaved)
{
    ItemFixture f;  // row 3: a name and no unit
    f.writePart(f.set, 1, 1, f.ed.rows());
    f.ed.fieldChanged();
    const auto before = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    f.ed.showInsertPrompt();
    {
        MsgScript s;  // no message
        EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::PromptClosed);
    }
    EXPECT_FALSE(f.ed.insertPromptOpen());
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before);
    // The prompt opens and answers again; the next close checks the rows as they now stand.
    f.ed.showInsertPrompt();
    EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 3), 3);
    ASSERT_EQ(f.ed.rows()[4].SM_Nm, QStringLiteral("長尺シート"));
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("細目名称と単位はどちらかが欠けると登録できません"));
        const ItemSaveResult r = f.ed.close();
        EXPECT_EQ(r.outcome, ItemSaveResult::Refused);
        EXPECT_EQ(r.row, 4);
        EXPECT_EQ(r.column, kColUnit);
    }
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before);
}

// A part that cannot be written is told, then the user is asked whether to close without
// saving: No keeps the editor with its rows, Yes closes it having written nothing, and the
// stamp the edits set is given up with them.
TEST(ItemEditor, AFailedPartWriteAsksWhetherToCloseWithoutSaving)
{
    ItemFixture f;
    f.giveRow3AUnit();
    auto& m = core::state().master;
    const QString opened = m.MasterStamp;
    // A file where the part folder should be: the part cannot be written.
    f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk001/床"), "x");
    f.ed.fieldChanged();
    ASSERT_NE(m.MasterStamp, opened);
    const auto files = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        ItemSaveResult r;
        {
            MsgScript s;
            s.expect(plat::vbOK, QStringLiteral("細目マスターを保存できませんでした。"));
            s.expect(answer, plat::kCloseWithoutSavingText);
            r = f.ed.close();
            ASSERT_EQ(s.shown.size(), 2u);
            EXPECT_EQ(s.shown[1].style, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2);
        }
        EXPECT_EQ(r.outcome, answer == plat::vbYes ? ItemSaveResult::Unsaved : ItemSaveResult::Failed);
        EXPECT_FALSE(r.stampWritten);
        EXPECT_FALSE(r.refreshMasterDisplay);
        EXPECT_EQ(r.kmkGridColumn, 2);
        EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202401010000"));
        EXPECT_EQ(m.MasterStamp == opened, answer == plat::vbYes);
        EXPECT_EQ(m.SaimokuCountTbl[1][1], 0);
        EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), files);
        EXPECT_EQ(f.ed.rows()[2].SM_Nm, QStringLiteral("タイル"));  // the rows stay in memory
    }
}

TEST(ItemEditor, APartWhoseStampCannotBeSavedIsNotSavedEither)
{
    ItemFixture f;
    f.giveRow3AUnit();
    auto& m = core::state().master;
    SaimokuArray old;
    old[1].SM_Nm = QStringLiteral("前の細目");
    f.writePart(f.set, 1, 1, old);
    // A folder where the set's name file should be: the stamp cannot be written.
    ASSERT_TRUE(plat::removeFile(MasterNamePath(f.set)));
    ASSERT_TRUE(plat::makeDir(MasterNamePath(f.set)));
    f.ed.fieldChanged();
    ItemSaveResult r;
    {
        MsgScript s;
        s.expect(plat::vbOK, itemsNotSavedText(f.set));
        s.expect(plat::vbNo, plat::kCloseWithoutSavingText);
        r = f.ed.close();
        ASSERT_EQ(s.shown.size(), 2u);
    }
    EXPECT_EQ(r.outcome, ItemSaveResult::Failed);
    EXPECT_FALSE(r.stampWritten);
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202401010000"));
    SaimokuArray back;
    SMKmaster_Read(SMKmasterPath(f.set, 1, 1), back, false);
    EXPECT_EQ(back[1].SM_Nm, QStringLiteral("前の細目"));  // the part file as it was
    EXPECT_EQ(f.dirs(f.lib), QStringList{QStringLiteral("T6M001_内装")});  // no shadow left
    // Once the name file can be written, the same close saves both.
    ASSERT_TRUE(plat::removeDir(MasterNamePath(f.set)));
    r = f.ed.close();
    EXPECT_EQ(r.outcome, ItemSaveResult::Saved);
    EXPECT_TRUE(r.stampWritten);
    SMKmaster_Read(SMKmasterPath(f.set, 1, 1), back, false);
    EXPECT_EQ(back[2].SM_Nm, QStringLiteral("タイル"));
}

// The set's folder may not be written (here to an ordinary user): the items are kept only
// with their stamp, which cannot be written there, so neither is saved. The message says that
// the items were not saved and names the set's folder; the set stays as it was.
TEST(ItemEditor, AReadOnlySetFolderSaysTheItemsWereNotSaved)
{
    ItemFixture f;
    f.giveRow3AUnit();
    namespace fs = std::filesystem;
    const QString setRel = QStringLiteral("E/KDM_siageMaster/T6M001_内装");
    const auto perms = [&](const QString& rel, int mode) {
        fs::permissions(f.drives.real(rel).toStdString(), fs::perms(mode));
    };
    for (const QString& rel : {QString(), QStringLiteral("E")}) perms(rel, 0755);
    perms(QStringLiteral("E/KDM_siageMaster"), 0777);  // the working copy is made beside the set
    perms(setRel, 0555);
    const auto before = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    f.ed.fieldChanged();
    ItemSaveResult r;
    {
        AsOrdinaryUser user;
        MsgScript s;
        s.expect(plat::vbOK, itemsNotSavedText(f.set));
        s.expect(plat::vbNo, plat::kCloseWithoutSavingText);
        r = f.ed.close();
        ASSERT_EQ(s.shown.size(), 2u);
        EXPECT_EQ(s.shown[0].title, QStringLiteral("仕上積算マスター保存エラー"));
    }
    perms(setRel, 0755);
    EXPECT_EQ(r.outcome, ItemSaveResult::Failed);
    EXPECT_FALSE(r.stampWritten);
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before);
    EXPECT_EQ(f.dirs(f.lib), QStringList{QStringLiteral("T6M001_内装")});  // no working copy left
    // Writable again, the same close saves.
    EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::Saved);
}

// The project's copy of the set holds a part folder the user made read-only, with a link in it
// to a read-only folder elsewhere: every save of the part's items, the first and each after
// it, goes through, leaves nothing beside the copy, gives the part folder its mode back and
// keeps the link a link to its target, whose mode and files stay.
TEST(ItemEditor, AReadOnlyPartFolderOfTheProjectCopyStopsNoSaveAndKeepsItsModeAndLinks)
{
    namespace fs = std::filesystem;
    ItemFixture f;
    f.giveRow3AUnit();
    f.openProject();
    const QString projectRel = QStringLiteral("D/KDM_siageデータ/t6d_001_ビル");
    const QString copy = f.projectFolder() + QStringLiteral("T6M001_内装");
    ASSERT_TRUE(plat::copyTree(f.set, copy));
    SaimokuArray earlier;
    earlier[1] = {QStringLiteral("B1"), QStringLiteral("前の細目"), QString(), QStringLiteral("m2"), QString(),
                  QString(), QString(), QString(), QString()};
    f.writePart(copy, 1, 1, earlier);
    const auto library = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    const std::string partFolder = f.drives.real(projectRel + QStringLiteral("/T6M001_内装/JKkmk001/床")).toStdString();
    const std::string catalogue = f.drives.real(QStringLiteral("D/カタログ")).toStdString();
    f.drives.writeBytes(QStringLiteral("D/カタログ/床材.pdf"), "catalogue");
    fs::create_directory_symlink(catalogue, partFolder + "/カタログ");
    OrdinaryUserTree owned(f.drives.root());
    fs::permissions(partFolder, fs::perms(0555));
    fs::permissions(catalogue, fs::perms(0555));
    for (const QString name : {QStringLiteral("一回目"), QStringLiteral("二回目")}) {
        SCOPED_TRACE(name.toStdString());
        f.ed.rows()[2].SM_Nm = name;
        f.ed.fieldChanged();
        ItemSaveResult r;
        {
            AsOrdinaryUser user;
            r = f.ed.close();
        }
        EXPECT_EQ(r.outcome, ItemSaveResult::Saved);
        EXPECT_EQ(QDir(f.drives.real(projectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("T6M001_内装")});
        SaimokuArray back;
        EXPECT_EQ(SMKmaster_Read(SMKmasterPath(copy, 1, 1), back, false), core::FileStatus::Ok);
        EXPECT_EQ(back[1].SM_Nm, QStringLiteral("長尺シート"));
        EXPECT_EQ(back[2].SM_Nm, name);
        MasterNameRec stamp;
        EXPECT_EQ(MasterName_Read(copy, stamp), core::FileStatus::Ok);
        EXPECT_EQ(stamp.stamp, core::state().master.MasterStamp);
        EXPECT_EQ(int(fs::symlink_status(partFolder).permissions()), 0555);
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink(partFolder + "/カタログ", ec).string(), catalogue);
        EXPECT_EQ(int(fs::symlink_status(catalogue).permissions()), 0555);
        EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/カタログ/床材.pdf")), QByteArray("catalogue"));
    }
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), library);
}

// A file of another owner in a part folder of the set, which the user may not read, cannot go
// into the set's new folder: the save fails with a message that names it and why, and the
// set stays as it was.
TEST(ItemEditor, AnEntryOfTheSetTheSaveCannotTakeIsNamed)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ItemFixture f;
    f.giveRow3AUnit();
    OrdinaryUserTree owned(f.drives.root());
    const QString secretRel = QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk001/床/他人.txt");
    f.drives.writeBytes(secretRel, "another's");
    std::filesystem::permissions(f.drives.real(secretRel).toStdString(), std::filesystem::perms(0600));
    const auto before = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    const plat::FsResult why =
        plat::FsResult::failure(plat::FsCause::AccessDenied, f.set + QStringLiteral("\\JKkmk001\\床\\他人.txt"));
    f.ed.fieldChanged();
    ItemSaveResult r;
    {
        AsOrdinaryUser user;
        MsgScript s;
        s.expect(plat::vbOK, why.failureLine());
        s.expect(plat::vbNo, plat::kCloseWithoutSavingText);
        r = f.ed.close();
        ASSERT_EQ(s.shown.size(), 2u);
    }
    EXPECT_EQ(r.outcome, ItemSaveResult::Failed);
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before);
    EXPECT_EQ(f.dirs(f.lib), QStringList{QStringLiteral("T6M001_内装")});
}

// A symbolic link of the user's in place of the part's file, the part's folder, the work item's
// folder or the set's folder: every save of the part's items fails naming the link and why,
// writes nothing through it, leaves the set and what the link points to as they were, and
// keeps the link.
TEST(ItemEditor, ALinkInPlaceOfAFileOrFolderOfTheSetIsNamedAndNothingIsWrittenThroughIt)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* entry;    // below the set, replaced by a link
        const char* outside;  // what it points to, below E:
        const char* told;     // how the message begins
    };
    const char* notSaved = "細目マスターを保存できませんでした。";
    const Case cases[] = {
        {"the part's file", "JKkmk001/床/SMKmaster.T6d", "共有/SMKmaster.T6d", notSaved},
        {"the part's folder", "JKkmk001/床", "共有/床", notSaved},
        {"the work item's folder", "JKkmk001", "共有/JKkmk001", notSaved},
        {"the set's folder", "", "共有/T6M001_内装", "マスターデータのフォルダがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemFixture f;
        f.giveRow3AUnit();
        const QString setRel = QStringLiteral("E/KDM_siageMaster/T6M001_内装");
        const QString entryRel = setRel + (*c.entry ? QLatin1Char('/') + QString::fromUtf8(c.entry) : QString());
        const QString outsideRel = QStringLiteral("E/") + QString::fromUtf8(c.outside);
        // What the link points to holds what the entry held; the entry becomes the link.
        SaimokuArray shared;
        shared[1].SM_Nm = QStringLiteral("共有の細目");
        f.writePart(f.set, 1, 1, shared);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f.drives.real(outsideRel)).path()));
        ASSERT_TRUE(QDir().rename(f.drives.real(entryRel), f.drives.real(outsideRel)));
        fs::create_symlink(f.drives.real(outsideRel).toStdString(), f.drives.real(entryRel).toStdString());
        const auto before = f.drives.treeBytes(QStringLiteral("E"));
        QString link = f.set + (*c.entry ? QLatin1Char('\\') + QString::fromUtf8(c.entry) : QString());
        link.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const plat::FsResult why = plat::FsResult::failure(plat::FsCause::SymLink, link);
        for (const QString name : {QStringLiteral("一回目"), QStringLiteral("二回目")}) {
            SCOPED_TRACE(name.toStdString());
            f.ed.rows()[2].SM_Nm = name;
            f.ed.fieldChanged();
            MsgScript s;
            s.expect(plat::vbOK, why.failureLine());
            s.expect(plat::vbNo, plat::kCloseWithoutSavingText);
            EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::Failed);
            ASSERT_EQ(s.shown.size(), 2u);
            EXPECT_TRUE(s.shown[0].text.startsWith(QString::fromUtf8(c.told)))
                << s.shown[0].text.toStdString();
            EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E")), before);
            EXPECT_TRUE(fs::is_symlink(f.drives.real(entryRel).toStdString()));
            std::error_code ec;
            EXPECT_EQ(QString::fromStdString(fs::read_symlink(f.drives.real(entryRel).toStdString(), ec).string()),
                      f.drives.real(outsideRel));
            EXPECT_EQ(QDir(f.drives.real(QStringLiteral("E/KDM_siageMaster")))
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                      QStringList{QStringLiteral("T6M001_内装")});
        }
    }
}

// The set's old entries hold a folder of another owner, which the user may neither change nor
// empty: the save goes through and says once which folder stays; the next save says nothing.
TEST(ItemEditor, OldEntriesOfTheSetThatCannotBeRemovedAreToldOnce)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ItemFixture f;
    f.giveRow3AUnit();
    f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M001_内装/他人/f.txt"), "another's");
    OrdinaryUserTree owned(f.drives.root());
    const std::string other = f.drives.real(QStringLiteral("E/KDM_siageMaster/T6M001_内装/他人")).toStdString();
    ASSERT_EQ(::lchown(other.c_str(), 0, 0), 0);
    ASSERT_EQ(::lchown((other + "/f.txt").c_str(), 0, 0), 0);
    std::filesystem::permissions(other, std::filesystem::perms(0555));
    const QString left = f.lib + QStringLiteral("\\~siage_new_T6M001_内装");
    {
        AsOrdinaryUser user;
        MsgScript s;
        s.expect(plat::vbOK, left);
        f.ed.fieldChanged();
        EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::Saved);
        ASSERT_EQ(s.shown.size(), 1u);
        EXPECT_TRUE(s.shown[0].text.contains(QStringLiteral("保存は済みましたが"))) << s.shown[0].text.toStdString();
        f.ed.rows()[2].SM_Nm = QStringLiteral("二回目");
        EXPECT_EQ(f.ed.close().outcome, ItemSaveResult::Saved);
        EXPECT_EQ(s.shown.size(), 1u);
    }
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("~siage_new_T6M001_内装")}));
    SaimokuArray back;
    EXPECT_EQ(SMKmaster_Read(SMKmasterPath(f.set, 1, 1), back, false), core::FileStatus::Ok);
    EXPECT_EQ(back[2].SM_Nm, QStringLiteral("二回目"));
    std::filesystem::permissions(f.drives.real(QStringLiteral("E/KDM_siageMaster/~siage_new_T6M001_内装/他人")).toStdString(),
                                 std::filesystem::perms(0755));
}

TEST(ItemEditor, SaveIntoTheProjectCopyRefreshesTheMasterDisplay)
{
    ItemFixture f;
    f.giveRow3AUnit();
    auto& st = core::state();
    ASSERT_TRUE(plat::makePath(QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\T6M001_内装")));
    st.project.KojiNo = QStringLiteral("001");
    st.project.KojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\");
    f.ed.fieldChanged();
    ItemSaveResult r = f.ed.close();
    EXPECT_TRUE(r.refreshMasterDisplay);
    EXPECT_TRUE(plat::fileExists(QStringLiteral(
        "D:\\KDM_siageデータ\\t6d_001_ビル\\T6M001_内装\\JKkmk001\\床\\SMKmaster.T6d")));
    EXPECT_FALSE(plat::fileExists(SMKmasterPath(f.set, 1, 1)));  // the library is untouched
}

TEST(InsertPrompt, ClickSideOfTheMiddleDot)
{
    const QString item = InsertPrompt_ItemText();
    const QString kmk = InsertPrompt_KmkText();
    EXPECT_EQ(item, QStringLiteral("▲上に挿入↑・下に挿入↓▼"));
    EXPECT_EQ(kmk, QStringLiteral("▲上挿入・下挿入▼"));
    struct Case { const QString* text; int caret; InsertAnswer a; } cases[] = {
        {&item, 0, InsertAnswer::Above}, {&item, 5, InsertAnswer::Above},
        {&item, 6, InsertAnswer::None},  {&item, 7, InsertAnswer::Below},
        {&item, 12, InsertAnswer::Below},
        {&kmk, 3, InsertAnswer::Above},  {&kmk, 4, InsertAnswer::None},
        {&kmk, 5, InsertAnswer::Below},  {&kmk, 6, InsertAnswer::Below},  // on 下挿入
        {&kmk, 8, InsertAnswer::Below},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertPrompt_Click(*c.text, c.caret), c.a) << c.caret;
    // By the place of the click: either half of the dot decides.
    struct At { double x; InsertAnswer a; } at[] = {
        {0, InsertAnswer::Above}, {99, InsertAnswer::Above}, {104.9, InsertAnswer::Above},
        {105, InsertAnswer::Below}, {110, InsertAnswer::Below}, {300, InsertAnswer::Below},
    };
    for (const auto& c : at) EXPECT_EQ(InsertPrompt_ClickAt(c.x, 100, 110), c.a) << c.x;
    EXPECT_EQ(InsertPrompt_Key(38), InsertAnswer::Above);
    EXPECT_EQ(InsertPrompt_Key(40), InsertAnswer::Below);
    EXPECT_EQ(InsertPrompt_Key(27), InsertAnswer::Cancel);
    EXPECT_EQ(InsertPrompt_Key(13), InsertAnswer::None);
}
