#include "masters/setcommands.h"

#include "core/itemmaster.h"
#include "core/names.h"
#include "core/ownnames.h"
#include "core/records.h"
#include "masters/masterfiles.h"
#include "masters/stamps.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/treecopy.h"
#include "platform/userdelete.h"
#include "platform/waitdisplay.h"

namespace masters {

using core::FileStatus;

namespace {

const QString kNameTitle = QStringLiteral("仕上積算ﾏｽﾀｰ名入力ｴﾗｰ");
const QString kCopyTitle = QStringLiteral("仕上積算マスターデータコピーエラー");
const QString kKillTitle = QStringLiteral("仕上積算マスターデータ削除");
const QString kSaveTitle = QStringLiteral("仕上積算ファイル保存エラー");

void warn(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

void relistAndShow(SetList& list)
{
    core::AppState& st = list.app();
    core::MasterSets_List(st.store, st.master);
    list.MasterSelect_Dsp(st.master.MasterCount, st.master.MasterFolderList);
}

// The end of every Enter in the name box that closes it.
void closeNameBox(SetList& list)
{
    list.MasterOldName.clear();
    list.MasterOldFolder.clear();
    list.setNameBoxVisible(false);
    list.setHighlightAlways(true);
    list.setMode(SetListMode::LibraryEdit);
}

// Makes a new set folder holding its MasterName.t6d, or nothing: "" or the cause.
QString makeSet(const QString& path, const QString& name)
{
    return SetFiles_Change(
        path,
        [&](const QString& w) -> QString {
            plat::FsResult why;
            if (MasterName_Write(w, {name, DateText_Now()}, &why) == FileStatus::Ok) return QString();
            return plat::withCause(
                QStringLiteral("マスターデータの名称ファイルを保存できませんでした。\r\n%1").arg(MasterNamePath(path)),
                why.under(w, path));
        },
        SetMissing::Make);
}

// The name box of a project's new set (the list offered one for an empty library): the set
// is made in the library under the number the list showed, then used for the project.
NameEnter newSetForProject(SetList& list, const QString& text)
{
    NameEnter out;
    core::AppState& st = list.app();
    if (!ProjectIsOpen(st.project) || text.isEmpty()) {
        // Nothing typed: the box closes; the row still offers the new set.
        list.setNameBoxVisible(false);
        return out;
    }
    // From here on a refused or failed name keeps the box open with the text typed.
    out.boxOpen = true;
    const QString lib = list.library();
    if (!SetName_Accept(text)) return out;
    out.failed = true;
    if (!Library_HasRoom(lib, st.master)) return out;
    const QString folder = SetFolderNameOf(list.NewSetSlot, text);
    const QString path = plat::joinPath(lib, folder);
    if (plat::dirExists(path)) {
        warn(QStringLiteral("マスターデータのフォルダを作成できませんでした。\r\n%1").arg(path), kSaveTitle);
        return out;
    }
    const QString fault = makeSet(path, text);
    if (!fault.isEmpty()) {
        warn(fault, kSaveTitle);
        return out;
    }
    out.failed = false;
    out.boxOpen = false;
    out.changed = true;
    core::MasterSets_List(st.store, st.master);
    if (list.UseForProject(folder)) {
        list.setNameBoxVisible(false);
        out.usedForProject = true;
    } else {
        // The set stands in the library: the list offers it to the project now.
        list.MasterSelect_Dsp(st.master.MasterCount, st.master.MasterFolderList);
    }
    return out;
}

}  // namespace

bool Library_HasRoom(const QString& library, const core::MasterState& master)
{
    const int onDisk =
        int(plat::listDir(library, QStringLiteral("T6M*"), plat::ListKind::Dirs).size());
    if (qMax(onDisk, master.MasterCount) < kLibraryMaxSets) return true;
    warn(QStringLiteral("常備マスタﾌｫﾙﾀﾞのマスターデータが%1に達しています。\r\n"
                        "不要なマスターデータを削除してから作成して下さい。")
             .arg(kLibraryMaxSets),
         QStringLiteral("仕上積算マスターデータ数オーバー"));
    return false;
}

QString SetOfRow_Find(const QString& library, core::MasterState& m, int row)
{
    m.MasterFolder.clear();
    for (int o = 1; o <= m.MasterCount && o < int(m.MasterFolderList.size()); ++o) {
        if (m.MasterFolderList[o].isEmpty() || SetFolderNumber(m.MasterFolderList[o]) != row)
            continue;
        const QString folder = SlotFolder(library, row);
        if (folder.isEmpty()) continue;
        m.MasterFolder = folder;
        break;
    }
    return m.MasterFolder;
}

QString SetName_Taken(const QString& library, const QString& name, const QString& except)
{
    for (const QString& f : plat::listDir(library, QStringLiteral("T6M*"), plat::ListKind::Dirs)) {
        if (!SetFolderName_Ok(f) || f.compare(except, Qt::CaseInsensitive) == 0) continue;
        if (plat::cp932::normalize(SetFolderSetName(f, -1))
                .compare(plat::cp932::normalize(name), Qt::CaseInsensitive) == 0)
            return f;
    }
    return QString();
}

CopyStart ComMasterCopy_Click(SetList& list, int row)
{
    CopyStart out;
    core::AppState& st = list.app();
    const QString folder = SetOfRow_Find(list.library(), st.master, row);
    if (folder.isEmpty()) return out;
    list.CopyMotoMstDrv = st.store.MasterDrv;
    list.copyLabelShown = true;
    list.enableKetteiCopyKill(false);
    list.setMode(SetListMode::CopyPending);
    list.setHighlightAlways(false);
    out.started = true;
    out.labelName = SetFolderSetName(folder, 50);
    out.labelTime = SetUpdateText(list.library(), folder);
    return out;
}

CopyPlace MasterCopy_Place(SetList& list, int row)
{
    core::AppState& st = list.app();
    auto& m = st.master;
    const QString lib = list.library();
    // A copy whose floating label is gone waits for nothing any more.
    if (!list.copyLabelShown || list.mode() != SetListMode::CopyPending) return CopyPlace::NoCopy;
    if (row < 1 || row > 256 || !SlotFolder(lib, row).isEmpty()) return CopyPlace::Pending;
    // Before anything is shown: a full library takes no copy, and the copy stays pending so
    // that the user can delete a set and place it then.
    if (!Library_HasRoom(lib, m)) return CopyPlace::Pending;
    plat::Wait().barValue(3);
    plat::Wait().barVisible(true);
    const QString drive =
        list.CopyMotoMstDrv.isEmpty() ? st.store.MasterDrv : list.CopyMotoMstDrv;
    const QString source = m.MasterFolder;
    const QString target = QStringLiteral("T6M") + core::threeDigits(row) + source.mid(6, 50);
    bool ok = true;
    {
        const QString from = plat::joinPath(LibraryPath(drive), source);
        const QString to = plat::joinPath(lib, target);
        core::MasterUnread unread;
        if (!SetFolderName_Ok(source) || !SetFolderName_Ok(target) || !plat::dirExists(from)) {
            warn(QStringLiteral("コピー元のマスターデータ「%1」が見つかりません。").arg(from), kCopyTitle);
            ok = false;
        } else if (unread = core::MasterSet_Unreadable(from); unread.any()) {
            // The copy would hold them as missing, and read them as empty.
            warn(SetCopyUnreadable_Text(from, unread), kCopyTitle);
            ok = false;
        } else if (const plat::FsResult copied = plat::copyTreeNew(from, to, core::SetFolder_OwnNames()); !copied) {
            warn(plat::withCause(QStringLiteral("マスターデータをコピーできませんでした。\r\n%1").arg(to), copied),
                 kCopyTitle);
            ok = false;
        }
    }
    plat::Wait().barValue(9);
    m.MasterFolder.clear();
    list.copyLabelShown = false;
    plat::Wait().barVisible(false);
    relistAndShow(list);
    list.CopyMotoMstDrv.clear();
    list.setMode(SetListMode::LibraryEdit);
    list.setHighlightAlways(true);
    return ok ? CopyPlace::Placed : CopyPlace::Failed;
}

KillResult ComMasterKILL_Click(SetList& list, int row, const SetListScreen& screen)
{
    if (screen.kmkEditorShown) return KillResult::Nothing;
    core::MasterState& m = list.app().master;
    const QString lib = list.library();
    const QString f = SetOfRow_Find(lib, m, row);
    if (f.isEmpty()) return KillResult::Nothing;
    list.enableKetteiCopyKill(false);
    const QString nnn = f.mid(3, 3);
    if (plat::MsgBox(QStringLiteral("マスターデータ №") + nnn + QStringLiteral(" [") + f +
                         QStringLiteral("] を削除します。"),
                     plat::vbOKCancel | plat::vbExclamation, kKillTitle) != plat::vbOK)
        return KillResult::Kept;
    if (plat::MsgBox(QStringLiteral("もう一度確認します。№") + nnn + QStringLiteral(" [") + f +
                         QStringLiteral("]  を削除します。"),
                     plat::vbOKCancel | plat::vbCritical,
                     QStringLiteral("データ削除確認！！")) != plat::vbOK)
        return KillResult::Kept;

    // Whole or nothing: the set leaves the list only by stepping aside as a whole.
    const plat::UserDelete deleted = plat::deleteUserTree(plat::joinPath(lib, f), lib, QStringLiteral("T6M???_*"));
    if (!deleted.result)
        warn(plat::withCause(plat::userDeleteFailedText(QStringLiteral("マスターデータ №") + nnn + QStringLiteral(" [") +
                                                            f + QStringLiteral("]"),
                                                        QStringLiteral("マスターデータの一覧"), deleted),
                             deleted.result),
             kKillTitle);
    m.MasterFolder.clear();
    list.copyLabelShown = false;
    relistAndShow(list);
    return deleted.result ? KillResult::Deleted : KillResult::Failed;
}

NamCng ComNamCNG_Click(SetList& list, int row)
{
    NamCng out;
    if (list.copyLabelShown) return out;
    const SetListView& v = list.view();
    if (v.namCng.caption == QStringLiteral("他ﾏｽﾀ-に変更")) {
        relistAndShow(list);
        out.action = NamCng::ListShown;
        return out;
    }
    out.action = NamCng::Column1;
    if (row < 1 || row >= int(v.cells.size())) return out;
    const QString name = v.cells[row][1];
    if (name.isEmpty()) return out;
    const QString folder = SlotFolder(list.library(), row);
    if (folder.isEmpty()) return out;
    list.setMode(SetListMode::RenamePending);
    list.MasterOldFolder = folder;
    list.MasterOldName = name;
    list.setNameBoxVisible(true);
    out.action = NamCng::OpenNameBox;
    out.nameBox = {row, name};
    return out;
}

namespace {

// What a failed disk step does with the name box: Enter closes it; the list's close keeps it
// open, with the rename it serves, until the user chooses to close without the name.
enum class OnFailure { CloseBox, KeepBox };

// Enter in the name box. On a failure of a disk step the box closes (and the library is
// listed afresh where it changed under the list), or with KeepBox it stays open as it stood
// and `relist` tells whether its closing is to list the library afresh.
NameEnter enterName(SetList& list, int row, const QString& typed, OnFailure onFailure, bool* relist)
{
    // The name as its file will read it back.
    const QString text = plat::cp932::normalize(typed);
    if (list.NewSetSlot > 0) return newSetForProject(list, text);
    NameEnter out;
    // A disk step failed (its message shown): the name is not stored.
    auto failed = [&](bool listAgain) {
        out.failed = true;
        if (onFailure == OnFailure::KeepBox) {
            out.boxOpen = true;
            if (relist) *relist = listAgain;
            return out;
        }
        closeNameBox(list);
        if (listAgain) relistAndShow(list);
        return out;
    };
    auto& m = list.app().master;
    const QString old = list.MasterOldName;
    if (text.isEmpty() || (!old.isEmpty() && text == old) || row < 1 || row > 256) {
        closeNameBox(list);
        return out;
    }
    const bool rename = !old.isEmpty();
    // The name must make a sound folder name and must not stand in the library already.
    if (!SetName_Accept(text)) {
        out.boxOpen = true;
        return out;
    }
    const QString lib = list.library();
    const QString taken = SetName_Taken(lib, text, rename ? list.MasterOldFolder : QString());
    if (!taken.isEmpty()) {
        warn(QStringLiteral("マスターデータ名称「%1」は既にあります（№%2）。\r\n"
                            "別の名称を入力して下さい。")
                 .arg(text, taken.mid(3, 3)),
             kNameTitle);
        out.boxOpen = true;
        return out;
    }

    const QString nnn = core::threeDigits(row);
    const QString folder = SetFolderNameOf(row, text);
    const QString path = plat::joinPath(lib, folder);

    if (!rename) {
        if (!Library_HasRoom(lib, m)) return failed(false);
        const QString fault = makeSet(path, text);
        if (!fault.isEmpty()) {
            warn(fault, kSaveTitle);
            return failed(false);
        }
        if (m.MasterCount < kLibraryMaxSets) m.MasterFolderList[++m.MasterCount] = folder;
    } else {
        const QString from = plat::joinPath(lib, list.MasterOldFolder);
        if (!SetFolderName_Ok(list.MasterOldFolder) || !plat::dirExists(from)) {
            warn(QStringLiteral("名称を変更するマスターデータ「%1」が見つかりません。")
                     .arg(list.MasterOldFolder),
                 kNameTitle);
            return failed(true);
        }
        if (const plat::FsResult r = plat::renamePath(from, path); !r) {
            warn(plat::withCause(QStringLiteral("マスターデータの名称を変更できませんでした。\r\n%1").arg(from), r),
                 kSaveTitle);
            return failed(false);
        }
        // The name file follows the folder's new name, or the folder takes its old name back.
        const QString fault = SetFiles_Change(path, [&](const QString& w) -> QString {
            plat::FsResult why;
            if (MasterName_Write(w, {text, DateText_Now()}, &why) == FileStatus::Ok) return QString();
            return plat::withCause(
                QStringLiteral("マスターデータの名称ファイルを保存できませんでした。\r\n%1").arg(MasterNamePath(path)),
                why.under(w, path));
        });
        if (!fault.isEmpty()) {
            const plat::FsResult back = plat::renamePath(path, from);
            warn(back ? fault
                      : plat::withCause(fault + QStringLiteral("\r\nマスターデータのフォルダ名を元に戻せませんでした。\r\n%1").arg(path),
                                        back),
                 kSaveTitle);
            // A set left under its new folder name is listed where it stands.
            return failed(!back);
        }
        // The listed entry of the renamed set takes its new name.
        int at = 0;
        for (int o = 1; o <= m.MasterCount && !at; ++o)
            if (m.MasterFolderList[o] == list.MasterOldFolder.left(50)) at = o;
        for (int o = 1; o <= m.MasterCount && !at; ++o)
            if (m.MasterFolderList[o].mid(3, 3) == nnn) at = o;
        if (at) m.MasterFolderList[at] = folder;
    }

    m.MasterSelRow = row;
    m.CurMasterName = text;
    m.MasterNo = nnn;
    m.MasterFolder = folder;
    list.showSetName(row, text);
    closeNameBox(list);
    out.changed = true;
    return out;
}

}  // namespace

NameEnter MSTR_NameText_Enter(SetList& list, int row, const QString& typed)
{
    return enterName(list, row, typed, OnFailure::CloseBox, nullptr);
}

bool MSTR_NameText_Close(SetList& list, int row, const QString& text)
{
    if (!list.view().nameBoxVisible) return true;
    bool relist = false;
    const NameEnter r = enterName(list, row, text, OnFailure::KeepBox, &relist);
    if (!r.failed) return !r.boxOpen;
    // No keeps the box open over its row with the name typed, the rename it serves with it.
    if (!plat::AskCloseWithoutSaving()) return false;
    // Closed without the name: the box goes with it, as Enter's failure closes it.
    if (list.NewSetSlot > 0) {
        list.setNameBoxVisible(false);
        return true;
    }
    closeNameBox(list);
    if (relist) relistAndShow(list);
    return true;
}

}  // namespace masters
