#include "masters/itementry.h"

#include "core/texthelpers.h"
#include "platform/cp932.h"
#include "platform/entrytext.h"
#include "platform/msgbox.h"

namespace masters {

namespace {

// The words of the two screens where they differ.
struct Words {
    QString duplicate, duplicateTitle;
    QString nameAdvice, descAdvice;
    QString codeLengthTitle;
    bool emptyEditorOnDuplicate;  // the item editor empties its editor, the panel keeps it
    bool codeCharacterFirst;      // the panel tests the code's characters before its length
    // The panel finds no duplicate of a row without a description, and its attribute commit
    // runs no duplicate test; the item editor tests every row with a name and a unit, on the
    // attribute too.
    bool descriptionNeeded;
    bool attributeTested;
};

const Words& wordsOf(EntryScreen screen)
{
    static const Words editor{QStringLiteral("全く同じ細目が既に登録されています。"),
                              QStringLiteral("細目入力エラー"),
                              QStringLiteral("半角３０文字以下、全角１４文字以下で登録して下さい。"),
                              QStringLiteral("半角30文字以下、全角１５文字以下で登録して下さい。"),
                              QStringLiteral("コード№入力エラー"),
                              true,
                              false,
                              false,
                              true};
    static const Words panel{QStringLiteral("細目・摘要・単位が同じデータがあります。"),
                             QStringLiteral("データ入力エラー"),
                             QStringLiteral("半角３０文字以下、全角１５文字以下で登録して下さい。"),
                             QStringLiteral("半角３０文字以下、全角１５文字以下で登録して下さい。"),
                             QStringLiteral("細目入力エラー"),
                             false,
                             true,
                             true,
                             false};
    return screen == EntryScreen::ItemPanel ? panel : editor;
}

const QString kItemInputError = QStringLiteral("細目入力エラー");
const QString kCodeInputError = QStringLiteral("コード№入力エラー");

void msg(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

// Characters a data file cannot keep: a double quote, line ends and other control
// characters, and characters outside CP932.
bool storableText(const QString& t)
{
    for (QChar c : t)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) return false;
    return plat::cp932::canEncode(t);
}

// What an edit brought to a field that held `before` can be kept: the characters the field
// held stay as its file has them (a TAB in an item name written elsewhere), only what the
// entry added is judged.
bool storableChange(const QString& before, const QString& after)
{
    const plat::TextChange c = plat::textChange(before, after);
    return storableText(after.mid(c.from, c.length));
}

void lengthMessage(const QString& prefix, const QString& advice, const QString& title,
                   const QString& text)
{
    msg(prefix + QStringLiteral("現在") + QString::number(plat::cp932::byteLen(text)) +
            QStringLiteral("文字)") + QLatin1Char('\n') + advice,
        title);
}

// The first row other than `row` that equals the candidate row, 0 for none. A candidate
// without a name or a unit (or, when `descriptionNeeded`, a description) has none.
int duplicateRow(const SaimokuArray& rows, int row, const SaimokuMasterRec& cand, bool descriptionNeeded)
{
    const QString unit = Unit_Trimmed(cand.TN_I);
    if (cand.SM_Nm.isEmpty() || unit.isEmpty()) return 0;
    if (descriptionNeeded && cand.TK_Yo.isEmpty()) return 0;
    for (int r = 1; r <= kItemRows; ++r) {
        if (r == row) continue;
        const SaimokuMasterRec& x = rows[r];
        if (x.SM_Nm == cand.SM_Nm && x.TK_Yo == cand.TK_Yo && x.ZK_sei == cand.ZK_sei &&
            Unit_Trimmed(x.TN_I) == unit)
            return r;
    }
    return 0;
}

}  // namespace

QString Unit_Trimmed(const QString& unit)
{
    qsizetype a = 0, b = unit.size();
    while (a < b && unit.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && unit.at(b - 1) == QLatin1Char(' ')) --b;
    return unit.mid(a, b - a);
}

void FieldLists_Open(const FieldLists& lists, const SaimokuArray& rows)
{
    for (FieldEditor e : {FieldEditor::Code, FieldEditor::Name, FieldEditor::Price})
        lists[int(e)]->clear();
    auto offer = [&](FieldEditor e, const QString& text) {
        QStringList& list = *lists[int(e)];
        if (!text.isEmpty() && !list.contains(text)) list.append(text);
    };
    for (int i = 1; i <= kItemRows; ++i) {
        const SaimokuMasterRec& r = rows[i];
        offer(FieldEditor::Code, r.CD_Nb);
        offer(FieldEditor::Name, r.SM_Nm);
        offer(FieldEditor::Desc, r.TK_Yo);
        offer(FieldEditor::Unit, r.TN_I);
        offer(FieldEditor::Price, r.TN_ka1);
        offer(FieldEditor::Price, r.TN_ka2);
        offer(FieldEditor::Price, r.TN_ka3);
        offer(FieldEditor::Attr, r.ZK_sei);
        offer(FieldEditor::Basis, r.KN_ky);
    }
}

FieldCommit ItemField_Commit(SaimokuArray& rows, int row, const FieldEntry& entry,
                             QStringList& list, int& listIndex, EntryScreen screen)
{
    const Words& w = wordsOf(screen);
    // The texts as they will read back from the file: 〜 and ～ name one and the same entry.
    QString text = plat::cp932::normalize(entry.text);
    const QString pair = plat::cp932::normalize(entry.pairText);
    FieldCommit out;
    out.editorText = text;
    if (row < 1 || row > kItemRows || entry.field < 0 || entry.field >= kItemFields) return out;

    // An emptied editor on a listed entry offers to take that entry off the list.
    if (entry.offerListDelete && text.isEmpty() && listIndex >= 0 && listIndex < list.size() &&
        !list.at(listIndex).isEmpty()) {
        const int answer = plat::MsgBox(
            QStringLiteral("凡例データ[") + list.at(listIndex) +
                QStringLiteral("]は削除されます。よろしいですか？"),
            plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2, QStringLiteral("削除警告"));
        if (answer == plat::vbYes) {
            list.removeAt(listIndex);
            listIndex = -1;
        }
        return out;
    }

    // What a data file cannot hold is refused before anything else: of what the entry brought
    // to the field; an entry of the editor's list is a text the items already hold.
    const bool paired = entry.pairField >= 0 && entry.pairField < kItemFields;
    if ((!list.contains(text) && !storableChange(ItemField(rows[row], entry.field), text)) ||
        (paired && !storableChange(ItemField(rows[row], entry.pairField), pair))) {
        msg(QStringLiteral("使用できない文字（\" や改行など）が含まれています。"),
            entry.editor == FieldEditor::Code ? kCodeInputError : kItemInputError);
        return out;
    }

    if (entry.field == kFieldUnit) text = Unit_Trimmed(text);
    SaimokuMasterRec cand = rows[row];
    ItemField(cand, entry.field) = text;
    if (paired) ItemField(cand, entry.pairField) = pair;

    switch (entry.editor) {
    case FieldEditor::Code: {
        const bool tooLong = plat::cp932::byteLen(text) > 10;
        bool wide = false;
        for (QChar c : text) wide = wide || plat::cp932::charBytes(c.unicode()) == 2;
        if (wide && (w.codeCharacterFirst || !tooLong)) {
            msg(QStringLiteral("コード№文字列が不正です。"), kCodeInputError);
            out.action = FieldCommit::Refused;
            return out;
        }
        if (tooLong) {
            lengthMessage(QStringLiteral("コードが長過ぎます。("),
                          QStringLiteral("半角１０文字以下で登録して下さい。"), w.codeLengthTitle, text);
            out.editorText.clear();
            return out;
        }
        break;
    }
    case FieldEditor::Name:
    case FieldEditor::Desc:
    case FieldEditor::Attr:
    case FieldEditor::Unit: {
        const bool tested = entry.editor != FieldEditor::Attr || w.attributeTested;
        if (tested && duplicateRow(rows, row, cand, w.descriptionNeeded) > 0) {
            msg(w.duplicate, w.duplicateTitle);
            if (w.emptyEditorOnDuplicate) out.editorText.clear();
            return out;
        }
        if (plat::cp932::byteLen(cand.SM_Nm) > 30 &&
            (entry.field == kFieldName || entry.pairField == kFieldName)) {
            lengthMessage(QStringLiteral("細目名称が長過ぎます。("), w.nameAdvice, kItemInputError,
                          cand.SM_Nm);
            return out;
        }
        if (plat::cp932::byteLen(cand.TK_Yo) > 30 &&
            (entry.field == kFieldDesc || entry.pairField == kFieldDesc)) {
            lengthMessage(QStringLiteral("摘要名称が長過ぎます。("), w.descAdvice, kItemInputError,
                          cand.TK_Yo);
            return out;
        }
        if (entry.field == kFieldAttr && plat::cp932::byteLen(text) > 8) {
            lengthMessage(QStringLiteral("備考名称が長過ぎます。("),
                          QStringLiteral("半角８文字以下、全角４文字以下で登録して下さい。"),
                          kItemInputError, text);
            return out;
        }
        break;
    }
    default:
        break;
    }

    rows[row] = cand;
    core::ComboItem_Add(list, listIndex, text);
    out.action = FieldCommit::Stored;
    out.editorText = text;
    return out;
}

}  // namespace masters
