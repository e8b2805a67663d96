// The cell editors of the item panel's edit mode: what an Enter commits or refuses, the
// switch between the name cell's two halves, and the editors' lists.
#include "item_select/smkeditors.h"
#include "support/msg_script.h"

#include <gtest/gtest.h>

using namespace item_select;
using masters::FieldEditor;
using K = SmkEditors::KeyResult;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString fw(int n) { return QString(n, QChar(0x58C1)); }  // n full-width characters (壁)

core::SaimokuMasterRec rec(const char* code, const char* name, const char* desc, const char* unit,
                           const char* attr)
{
    core::SaimokuMasterRec r;
    r.CD_Nb = S(code);
    r.SM_Nm = S(name);
    r.TK_Yo = S(desc);
    r.TN_I = S(unit);
    r.TN_ka1 = QStringLiteral("3000");
    r.ZK_sei = S(attr);
    r.KN_ky = S("公共");
    return r;
}

// Row 1 an item; row 3 the same without a unit; row 4 the same without the attribute; row 5
// an item without a description, row 6 the same without a unit; row 7 row 4 without its
// description.
core::SaimokuMasterData fixtureRows()
{
    core::SaimokuMasterData rows;
    rows[1] = rec("A1", "長尺シート", "t=2.0", "m2", "防滑");
    rows[2] = rec("A2", "タイル", "300角", "m2", "");
    rows[3] = rec("", "長尺シート", "t=2.0", "", "防滑");
    rows[4] = rec("", "長尺シート", "t=2.0", "m2", "");
    rows[5] = rec("", "巾木", "", "m", "");
    rows[6] = rec("", "巾木", "", "", "");
    rows[7] = rec("", "長尺シート", "", "m2", "");
    return rows;
}

// Opens the description half of the name cell the way the user does: Right shows the
// switch, a further Right with the caret at the end of the name switches.
void toDescription(SmkEditors& ed, core::SaimokuMasterData& rows, const QString& name)
{
    ed.keyUp(39);
    ASSERT_EQ(ed.keyDown(rows, 39, name, int(name.size())), K::Switched);
}

}  // namespace

TEST(SmkEditors, CommitValidationTable)
{
    struct Case {
        int row, col;
        bool description;  // the name cell's description half
        QString text;
        K result;
        QString message, title;  // "" for none
        int field;               // the field that changes on a store
        QString stored;
    } cases[] = {
        // code: ten single-byte characters at most, none full-width (tested first)
        {2, 1, false, S("ABCDEFGHIJ"), K::Stored, {}, {}, masters::kFieldCode, S("ABCDEFGHIJ")},
        {2, 1, false, S("ｱｲｳｴｵｶｷｸｹｺ"), K::Stored, {}, {}, masters::kFieldCode, S("ｱｲｳｴｵｶｷｸｹｺ")},
        {2, 1, false, S("ABCDEFGHIJK"), K::StayOpen, S("コードが長過ぎます。(現在11文字)"), S("細目入力エラー"), -1, {}},
        {2, 1, false, S("A１"), K::Closed, S("コード№文字列が不正です。"), S("コード№入力エラー"), -1, {}},
        {2, 1, false, fw(6), K::Closed, S("コード№文字列が不正です。"), S("コード№入力エラー"), -1, {}},
        // the name cell: both halves at most 30 bytes
        {2, 2, false, fw(15), K::Stored, {}, {}, masters::kFieldName, fw(15)},
        {2, 2, false, fw(16), K::StayOpen, S("細目名称が長過ぎます。(現在32文字)"), S("細目入力エラー"), -1, {}},
        {2, 2, false, fw(16), K::StayOpen, S("全角１５文字以下"), {}, -1, {}},
        {2, 2, true, fw(15), K::Stored, {}, {}, masters::kFieldDesc, fw(15)},
        {2, 2, true, fw(16), K::StayOpen, S("摘要名称が長過ぎます。(現在32文字)"), S("細目入力エラー"), -1, {}},
        // the name cell making row 4 equal to row 1 except the attribute: no duplicate
        {4, 2, true, S("t=2.0"), K::Stored, {}, {}, masters::kFieldDesc, S("t=2.0")},
        // duplicates: the unit without its outer blanks, the name cell, the attribute as it is
        {3, 4, false, S("m2"), K::StayOpen, S("細目・摘要・単位が同じデータがあります。"), S("データ入力エラー"), -1, {}},
        {7, 2, true, S("t=2.0"), K::StayOpen, S("細目・摘要・単位が同じデータがあります。"), {}, -1, {}},
        // the attribute's commit runs no duplicate test: row 4 may become row 1's twin
        {4, 3, false, S("防滑"), K::Stored, {}, {}, masters::kFieldAttr, S("防滑")},
        // without a description no row is a duplicate
        {6, 4, false, S("m"), K::Stored, {}, {}, masters::kFieldUnit, S("m")},
        {3, 4, false, S(" m2 "), K::StayOpen, S("細目・摘要・単位が同じデータがあります。"), {}, -1, {}},
        {3, 4, false, S("　m2"), K::Stored, {}, {}, masters::kFieldUnit, S("　m2")},  // full-width blank stays
        {2, 4, false, S(" m3 "), K::Stored, {}, {}, masters::kFieldUnit, S("m3")},
        {2, 4, false, fw(40), K::Stored, {}, {}, masters::kFieldUnit, fw(40)},
        // the attribute: 8 bytes, as the item row shows it
        {2, 3, false, fw(4), K::Stored, {}, {}, masters::kFieldAttr, fw(4)},
        {2, 3, false, fw(5), K::StayOpen, S("備考名称が長過ぎます。(現在10文字)"), {}, -1, {}},
        // prices and basis: no check
        {2, 5, false, S("1200"), K::Stored, {}, {}, masters::kFieldPrice1, S("1200")},
        {2, 7, false, S("99999999999"), K::Stored, {}, {}, masters::kFieldPrice3, S("99999999999")},
        {2, 8, false, fw(40), K::Stored, {}, {}, masters::kFieldBasis, fw(40)},
        // what a data file cannot hold
        {2, 2, false, S("a\"b"), K::StayOpen, S("使用できない文字"), {}, -1, {}},
        {2, 8, false, S("¥100"), K::StayOpen, S("使用できない文字"), {}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.text.toStdString());
        core::SaimokuMasterData rows = fixtureRows();
        const core::SaimokuMasterData before = rows;
        SmkEditors ed;
        ASSERT_TRUE(ed.open(rows, c.row, c.col));
        const QString name = rows[c.row].SM_Nm;
        if (c.description) toDescription(ed, rows, name);
        ed.takePlaced();
        MsgScript msgs;
        if (!c.message.isEmpty()) msgs.expect(plat::vbOK, c.message);
        EXPECT_EQ(ed.keyDown(rows, 13, c.text, int(c.text.size())), c.result);
        if (!c.title.isEmpty() && !msgs.shown.empty()) EXPECT_EQ(msgs.shown.back().title, c.title);
        for (int r = 1; r <= 8; ++r) {
            core::SaimokuMasterRec want = before[r];
            if (r == c.row && c.field >= 0) masters::ItemField(want, c.field) = c.stored;
            EXPECT_EQ(rows[r], want) << "row " << r;
        }
        // A store or a refused code closes the editor; the other refusals keep it open.
        EXPECT_EQ(ed.isOpen(), c.result == K::StayOpen);
        // A refused text (a full-width code included) is not kept in the editor's list.
        const FieldEditor e = c.description ? FieldEditor::Desc : SmkEditors::editorOfColumn(c.col);
        if (c.result != K::Stored) EXPECT_FALSE(ed.list(e).contains(c.text));
    }
}

TEST(SmkEditors, RefusalsKeepOrEmptyTheEditorsText)
{
    core::SaimokuMasterData rows = fixtureRows();
    SmkEditors ed;
    ed.open(rows, 2, 1);
    ed.takePlaced();
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("コードが長過ぎます"));
        EXPECT_EQ(ed.keyDown(rows, 13, S("ABCDEFGHIJK"), 11), K::StayOpen);
    }
    // A code too long empties the editor, the row keeps its code.
    SmkEditors::Placed p = ed.takePlaced();
    EXPECT_TRUE(p.placed);
    EXPECT_EQ(p.text, QString());
    EXPECT_EQ(rows[2].CD_Nb, S("A2"));
    // A duplicate keeps what was typed.
    ed.open(rows, 3, 4);
    ed.takePlaced();
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("細目・摘要・単位"));
        EXPECT_EQ(ed.keyDown(rows, 13, S("m2"), 2), K::StayOpen);
    }
    EXPECT_FALSE(ed.takePlaced().placed);
    // ESC closes without storing.
    EXPECT_EQ(ed.keyDown(rows, 27, S("m3"), 2), K::Closed);
    EXPECT_FALSE(ed.isOpen());
    EXPECT_EQ(rows[3].TN_I, QString());
}

TEST(SmkEditors, NameAndDescriptionSwitchAndOneEnterStoresBoth)
{
    core::SaimokuMasterData rows = fixtureRows();
    SmkEditors ed;
    ASSERT_TRUE(ed.open(rows, 2, 2));
    SmkEditors::Placed p = ed.takePlaced();
    EXPECT_EQ(p.text, S("タイル"));
    EXPECT_EQ(p.caret, SmkEditors::Caret::SelectAll);
    EXPECT_EQ(ed.shown(), FieldEditor::Name);
    EXPECT_FALSE(ed.switchButton().shown);
    // The first Right only shows the switch.
    EXPECT_EQ(ed.keyDown(rows, 39, S("タイル"), 3), K::Ignored);
    ed.keyUp(39);
    ASSERT_TRUE(ed.switchButton().shown);
    EXPECT_EQ(ed.switchButton().caption(), S("摘要→"));
    EXPECT_EQ(ed.switchButton().indicator(), S("現在細目"));
    // Right inside the text moves the caret; at its end it switches.
    EXPECT_EQ(ed.keyDown(rows, 39, S("タイル改"), 1), K::Ignored);
    EXPECT_EQ(ed.keyDown(rows, 39, S("タイル改"), 4), K::Switched);
    EXPECT_EQ(ed.shown(), FieldEditor::Desc);
    EXPECT_EQ(ed.SmkTky_Mode(), 2);
    p = ed.takePlaced();
    EXPECT_EQ(p.text, S("300角"));
    EXPECT_EQ(p.caret, SmkEditors::Caret::End);
    EXPECT_EQ(ed.switchButton().caption(), S("←細目"));
    EXPECT_EQ(ed.switchButton().indicator(), S("現在摘要"));
    // Left at the start goes back to the name, which kept what was typed.
    EXPECT_EQ(ed.keyDown(rows, 37, S("400角"), 2), K::Ignored);
    EXPECT_EQ(ed.keyDown(rows, 37, S("400角"), 0), K::Switched);
    p = ed.takePlaced();
    EXPECT_EQ(p.text, S("タイル改"));
    EXPECT_EQ(p.caret, SmkEditors::Caret::Start);
    // The button switches too, from either half.
    EXPECT_EQ(ed.switchClicked(S("タイル改")), K::Switched);
    EXPECT_EQ(ed.takePlaced().text, S("400角"));
    // Nothing is stored until Enter, which stores both halves.
    EXPECT_EQ(rows[2].SM_Nm, S("タイル"));
    EXPECT_EQ(ed.keyDown(rows, 13, S("400角"), 3), K::Stored);
    EXPECT_EQ(rows[2].SM_Nm, S("タイル改"));
    EXPECT_EQ(rows[2].TK_Yo, S("400角"));
    EXPECT_FALSE(ed.switchButton().shown);
    EXPECT_FALSE(ed.isOpen());
    // Reopened, the halves are taken afresh from the row.
    ed.open(rows, 2, 2);
    EXPECT_EQ(ed.takePlaced().text, S("タイル改"));
    EXPECT_EQ(ed.SmkTky_Mode(), 1);
}

TEST(SmkEditors, ListsFillPerWorkItemAndLoseAnEntryOnlyAfterTheQuestion)
{
    QStringList units{S("ｶ所"), S("m")};  // the sheet's remembered units
    SmkEditors ed;
    ed.setUnitList(&units);
    core::SaimokuMasterData rows = fixtureRows();
    ed.workItemChosen(rows);
    EXPECT_EQ(ed.list(FieldEditor::Code), (QStringList{S("A1"), S("A2")}));
    EXPECT_EQ(ed.list(FieldEditor::Name), (QStringList{S("長尺シート"), S("タイル"), S("巾木")}));
    EXPECT_EQ(ed.list(FieldEditor::Price), QStringList{S("3000")});
    EXPECT_EQ(units, (QStringList{S("ｶ所"), S("m"), S("m2")}));
    EXPECT_EQ(ed.list(FieldEditor::Desc), (QStringList{S("t=2.0"), S("300角")}));

    // Another work item: code, name and prices are its own; description, attribute, unit
    // and basis keep what they gathered.
    core::SaimokuMasterData other;
    other[1] = rec("B1", "EP塗", "2回", "m2", "");
    ed.workItemChosen(other);
    EXPECT_EQ(ed.list(FieldEditor::Code), QStringList{S("B1")});
    EXPECT_EQ(ed.list(FieldEditor::Name), QStringList{S("EP塗")});
    EXPECT_EQ(ed.list(FieldEditor::Desc), (QStringList{S("t=2.0"), S("300角"), S("2回")}));
    EXPECT_EQ(ed.list(FieldEditor::Attr), QStringList{S("防滑")});

    // Backspace on the listed "m" marks it; Enter on the emptied editor asks before it goes.
    ed.open(other, 1, 4);
    EXPECT_EQ(ed.keyDown(other, 8, S("m"), 1), K::Ignored);
    EXPECT_EQ(ed.OpenComboListIdx(), 1);
    {
        MsgScript msgs;
        msgs.expect(plat::vbNo, S("凡例データ[m]は削除されます。よろしいですか？"));
        EXPECT_EQ(ed.keyDown(other, 13, QString(), 0), K::StayOpen);
        EXPECT_EQ(units.count(S("m")), 1);
        msgs.expect(plat::vbYes, S("凡例データ[m]"));
        EXPECT_EQ(ed.keyDown(other, 13, QString(), 0), K::StayOpen);
    }
    EXPECT_EQ(units, (QStringList{S("ｶ所"), S("m2")}));
    EXPECT_EQ(ed.OpenComboListIdx(), -1);
    EXPECT_EQ(other[1].TN_I, S("m2"));  // the cell is unchanged
    // The next Enter stores the empty unit.
    EXPECT_EQ(ed.keyDown(other, 13, QString(), 0), K::Stored);
    EXPECT_EQ(other[1].TN_I, QString());

    // Delete on a listed entry, a new text and Enter: the new text takes the entry's place.
    ed.open(other, 1, 4);
    ed.keyDown(other, 46, S("m2"), 0);
    EXPECT_EQ(ed.keyDown(other, 13, S("本"), 1), K::Stored);
    EXPECT_EQ(units, (QStringList{S("ｶ所"), S("本"), S("m2")}));
    EXPECT_EQ(other[1].TN_I, S("本"));
}
