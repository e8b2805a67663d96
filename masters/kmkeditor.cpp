#include "masters/kmkeditor.h"

#include "core/records.h"
#include "masters/itemeditor.h"
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "masters/stamps.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/entrytext.h"
#include "platform/msgbox.h"

namespace masters {

using core::FileStatus;

namespace {

bool validKmk(int row) { return row >= 1 && row <= kKmkCount; }

void msg(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

const QString kNameError = QStringLiteral("仕上積算ﾏｽﾀｰ名入力ｴﾗｰ");
const QString kKmkError = QStringLiteral("仕上積算科目編集エラー");
const QString kReadError = QStringLiteral("仕上積算マスターデータ読込エラー");

// A work item's folder that is a symbolic link of the user's: never renumbered, removed or
// written through, as its content lies outside the set. The change is refused naming it.
plat::FsResult linkOfUser(const QString& kmkFolder)
{
    return plat::isSymLink(kmkFolder) ? plat::FsResult::failure(plat::FsCause::SymLink, kmkFolder) : plat::FsResult();
}

QString renumberFailed(const QString& kmkFolder, const plat::FsResult& why)
{
    return plat::withCause(QStringLiteral("科目のフォルダの番号を付け替えられませんでした。\n") + kmkFolder, why);
}

}  // namespace

QString KmkEditor::cellText(int row, int col) const
{
    static const QString headings[kKmkColumns] = {
        QStringLiteral("№"), QStringLiteral("実行科目名"), QStringLiteral("床"),
        QStringLiteral("巾木"), QStringLiteral("壁"), QStringLiteral("壁見切"),
        QStringLiteral("天井")};
    if (col < 0 || col >= kKmkColumns || row < 0 || row > kKmkCount) return QString();
    if (row == 0) return headings[col];
    if (col == 0) return core::threeDigits(row);
    const auto& m = app_.master;
    // What could not be read is not shown as empty.
    if (!m.Unread.of(row, col - 1).ok()) return Unread_CellText();
    if (col == 1) return m.KmkNameList[row];
    const int n = m.SaimokuCountTbl[row][col - 1];
    return n < 1 ? QString() : QString::number(n);
}

int KmkEditor::columnWidthUnits(int col)
{
    return col == 0 ? 4 : (col == 1 ? 22 : 6);
}

Qt::Alignment KmkEditor::columnAlignment(int col)
{
    return col == 1 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignHCenter | Qt::AlignVCenter);
}

QString KmkEditor::masterNoCaption() const
{
    return QStringLiteral("№") + app_.master.MasterNo;
}

QString KmkEditor::masterNameCaption() const
{
    return QStringLiteral("  ") + app_.master.CurMasterName + QStringLiteral("  ");
}

QString KmkEditor::nameBoxDropped() { return QStringLiteral(",'\":;"); }

bool KmkEditor::nameBoxAccepts(QChar c)
{
    return !nameBoxDropped().contains(c) && !plat::entryControlChar(c.unicode());
}

QString KmkEditor::nameBoxFilter(const QString& before, const QString& text)
{
    const plat::TextChange change = plat::textChange(before, text);
    QString out = text.left(change.from);
    for (QChar c : plat::cp932::normalize(text.mid(change.from, change.length)))
        if (nameBoxAccepts(c)) out += c;
    return out + text.mid(change.from + change.length);
}

bool KmkEditor::nameBoxMayOpen(int row) const
{
    if (!validKmk(row)) return false;
    const auto& m = app_.master;
    const plat::FsResult& why = !m.Unread.name.ok() ? m.Unread.name : m.Unread.of(row, 0);
    if (why.ok()) return true;
    msg(plat::withCause(QStringLiteral("科目名のファイルを読み込めなかったため、この科目名は変更できません。\n"
                                       "読み込めるようにしてから、マスター編集を開き直して下さい。"),
                        why),
        kReadError);
    return false;
}

KmkEditor::Commit KmkEditor::commitName(int row, const QString& typed)
{
    if (!validKmk(row)) return Commit::Refused;
    // A slot whose name could not be read is no free slot: nothing is written over it.
    if (!nameBoxMayOpen(row)) return Commit::Refused;
    auto& m = app_.master;
    const QString text = nameBoxFilter(m.KmkNameList[row], typed);
    if (!plat::cp932::canEncode(text)) {
        msg(QStringLiteral("科目名に使えない文字が含まれています。"), kNameError);
        return Commit::Refused;
    }
    if (!text.isEmpty()) {
        for (int i = 1; i <= kKmkCount; ++i) {
            if (i != row && m.KmkNameList[i] == text) {
                msg(QStringLiteral("同名の科目名があります。名称を違えて下さい"), kNameError);
                return Commit::Duplicate;
            }
        }
    }
    const QString set = SetFolderPath(app_);
    if (set.isEmpty()) {
        msg(QStringLiteral("科目名を保存できませんでした。\nマスターデータの保存先がありません。"),
            kNameError);
        return Commit::Failed;
    }
    // The name and the set's stamp change together: a name saved under the old stamp would
    // never be offered for writing back to the library, and the next index load (after any
    // delete or insert) would take the old stamp back.
    const QString stamp = EditStamp_Now();
    const QString fault = SetFiles_Change(set, [&](const QString& w) -> QString {
        plat::FsResult why;
        if (KmkName_Write(w, row, text, &why) != FileStatus::Ok)
            return plat::withCause(QStringLiteral("科目名を保存できませんでした。\n") + KmkNamePath(set, row),
                                   why.under(w, set));
        if (MasterName_Write(w, {m.MasterNameRead, stamp}, &why) != FileStatus::Ok)
            return StampFailed_Text(QStringLiteral("科目名"), set, why.under(w, set));
        return QString();
    });
    if (!fault.isEmpty()) {
        msg(fault, kNameError);
        return Commit::Failed;
    }
    m.MasterStamp = stamp;
    m.MasterSaveStamp = stamp;
    m.KmkNameList[row] = text;
    m.KmkUmuList[row] = text.isEmpty() ? 0 : 1;
    return Commit::Committed;
}

bool KmkEditor::commitOnClose(int row, const QString& text)
{
    if (!validKmk(row)) return true;
    const QString& name = app_.master.KmkNameList[row];
    if (nameBoxFilter(name, text) == name) return true;
    switch (commitName(row, text)) {
    case Commit::Committed: return true;
    case Commit::Failed: return plat::AskCloseWithoutSaving();
    case Commit::Duplicate:
    case Commit::Refused: return false;
    }
    return false;
}

KmkEditor::PartOpen KmkEditor::openPart(int row, int col, ItemEditor& editor)
{
    if (!validKmk(row) || col < 2 || col > 6) return PartOpen::Nothing;
    auto& m = app_.master;
    const auto unreadable = [](const plat::FsResult& why) {
        msg(plat::withCause(QStringLiteral("細目マスターを読み込めないため、開けません。\n"
                                           "読み込めるようにしてから開き直して下さい。"),
                            why),
            kReadError);
        return PartOpen::Unreadable;
    };
    // A work item whose name is unknown is neither nameless nor to be edited.
    if (const plat::FsResult& why = m.Unread.of(row, 0); !why.ok()) return unreadable(why);
    if (m.KmkNameList[row].isEmpty()) {
        msg(QStringLiteral("実行科目名を入力して下さい"), QStringLiteral("仕上積算実行科目名入力"));
        return PartOpen::NoName;
    }
    const int part = col - 1;
    SaimokuArray rows;
    plat::FsResult why;
    const FileStatus read = core::SaimokuMaster_INP(core::CurrentSetFolder(app_), part, row, rows, m.KmkNameList,
                                                    app_.sheet.CurBuiName, &why);
    if (read == FileStatus::Unreadable) {
        // The editor stays closed: the rows it would show and save are not the part's.
        m.Unread.set(row, part, why);
        return unreadable(why);
    }
    // Read as it now stands: counted as the index would count it.
    if (!m.Unread.of(row, part).ok()) {
        m.Unread.set(row, part, plat::FsResult());
        m.SaimokuCountTbl[row][part] = static_cast<qint16>(ItemRows_NameCount(rows));
    }
    editor.SaimokuArray_Clear();
    editor.SaimokuCombo_Clear();
    editor.open(row, part, rows);
    return PartOpen::Opened;
}

KmkEditor::Delete KmkEditor::deleteKmk(int row)
{
    if (!validKmk(row)) return Delete::Cancelled;
    const auto& m = app_.master;
    const QString name = !m.Unread.of(row, 0).ok() ? Unread_CellText()
                         : m.KmkNameList[row].isEmpty() ? QStringLiteral("科目名なし")
                                                        : m.KmkNameList[row];
    const int answer = plat::MsgBox(
        QStringLiteral("科目名［") + name +
            QStringLiteral("］のﾏｽﾀｰデータは床～天井まで全部削除されます。よろしいですか？"),
        plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2, QStringLiteral("削除警告"));
    if (answer != plat::vbYes) return Delete::Cancelled;
    return removeKmk(row);
}

KmkEditor::Delete KmkEditor::removeKmk(int row)
{
    if (!validKmk(row)) return Delete::Cancelled;
    const QString set = SetFolderPath(app_);
    if (set.isEmpty() || !plat::dirExists(set)) {
        msg(QStringLiteral("マスターデータのフォルダがありません。"), kKmkError);
        return Delete::Failed;
    }
    // The work item goes and every later one moves up one number as one change of the set:
    // a step that fails leaves every work item where it was.
    const QString fault = SetFiles_Change(set, [&](const QString& w) -> QString {
        // The work item's own folder, and nothing but it: a direct child JKkmk* of the set.
        const QString folder = KmkFolderPath(w, row);
        if (const plat::FsResult r = linkOfUser(folder); !r)
            return plat::withCause(QStringLiteral("科目のフォルダを削除できませんでした。\n") + KmkFolderPath(set, row),
                                   r.under(w, set));
        if (plat::dirExists(folder)) {
            if (const plat::FsResult r = plat::deleteTree(folder, w, QStringLiteral("JKkmk*")); !r)
                return plat::withCause(QStringLiteral("科目のフォルダを削除できませんでした。\n") +
                                           KmkFolderPath(set, row),
                                       r.under(w, set));
        }
        // An empty slot (no folder) moves with the rest.
        for (int i = row; i < kKmkCount; ++i) {
            const QString from = KmkFolderPath(w, i + 1);
            if (const plat::FsResult r = linkOfUser(from); !r)
                return renumberFailed(KmkFolderPath(set, i + 1), r.under(w, set));
            if (!plat::dirExists(from)) continue;
            if (const plat::FsResult r = plat::renamePath(from, KmkFolderPath(w, i)); !r)
                return renumberFailed(KmkFolderPath(set, i + 1), r.under(w, set));
        }
        return QString();
    });
    if (!fault.isEmpty()) msg(fault, kKmkError);
    MasterIndex_Load(app_);
    return fault.isEmpty() ? Delete::Deleted : Delete::Failed;
}

int KmkEditor::insertAnswer(InsertAnswer answer, int row)
{
    if (answer == InsertAnswer::None) return -1;
    promptOpen_ = false;
    if (answer == InsertAnswer::Cancel || !validKmk(row)) return -1;
    // Below the last slot there is no slot to free.
    if (answer == InsertAnswer::Below && row == kKmkCount) return -1;
    const QString set = SetFolderPath(app_);
    if (set.isEmpty() || !plat::dirExists(set)) {
        msg(QStringLiteral("マスターデータのフォルダがありません。"), kKmkError);
        return -1;
    }
    // Nothing is pushed past the last slot: a folder, a link or a file in its place, a name,
    // or a file of it that could not be read keeps it in use.
    const QString last = KmkFolderPath(set, kKmkCount);
    if (plat::dirExists(last) || plat::isSymLink(last) || plat::fileExists(last) ||
        !app_.master.KmkNameList[kKmkCount].isEmpty() || app_.master.Unread.slot(kKmkCount)) {
        InsertRefused_Msg();
        return -1;
    }
    const int freed = answer == InsertAnswer::Above ? row : row + 1;
    // The later work items move one number up as one change of the set.
    const QString fault = SetFiles_Change(set, [&](const QString& w) -> QString {
        for (int n = kKmkCount - 1; n >= freed; --n) {
            const QString from = KmkFolderPath(w, n);
            if (const plat::FsResult r = linkOfUser(from); !r)
                return renumberFailed(KmkFolderPath(set, n), r.under(w, set));
            if (!plat::dirExists(from)) continue;  // an empty slot keeps its place among the rest
            if (const plat::FsResult r = plat::renamePath(from, KmkFolderPath(w, n + 1)); !r)
                return renumberFailed(KmkFolderPath(set, n), r.under(w, set));
        }
        return QString();
    });
    if (!fault.isEmpty()) msg(fault, kKmkError);
    MasterIndex_Load(app_);
    return fault.isEmpty() ? freed : -1;
}

KmkEditor::Close KmkEditor::close()
{
    if (promptOpen_) {
        promptOpen_ = false;
        return Close::PromptClosed;
    }
    return ProjectIsOpen(app_.project) ? Close::ToMenu : Close::ToSetList;
}

}  // namespace masters
