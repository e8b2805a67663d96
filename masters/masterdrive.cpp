#include "masters/masterdrive.h"

#include "core/oldmasters.h"
#include "core/settings.h"
#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "platform/drives.h"
#include "platform/doevents.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"

namespace masters {
namespace {

const QString kDriveTitle = QStringLiteral("ﾏｽﾀｰ格納ﾌｫﾙﾀ作成");

}  // namespace

QStringList MasterDrive_List()
{
    QStringList out;
    for (const QString& d : plat::driveList()) out << d.toLower();
    return out;
}

void OldMasterFolders_Copy(const core::StoreState& store, const core::MasterState& master)
{
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, 9);
    core::OldMasterSteps steps;
    steps.renameOld = false;
    steps.showStep = [&](int i) {
        wait.hintShow(QStringLiteral("しばらくお待ち下さい"));
        plat::DoEvents();
        wait.barValue(i);
        wait.barVisible(true);
    };
    steps.libraryHasRoom = [&] { return Library_HasRoom(LibraryPath(store.MasterDrv), master); };
    core::OldMasterFolders_Convert(store, master, steps);
}

DriveChange MstDriveCNGbox_Change(SetList& list, MasterDriveBox& box, const SetListScreen& screen)
{
    DriveChange out;
    core::AppState& st = list.app();
    auto& store = st.store;
    if (!list.view().panelVisible) return out;
    const QString chosen = box.boxDrive().left(2);
    // Setting the box to the drive in use (as the steps below do) changes nothing.
    if (chosen.compare(store.MasterDrv, Qt::CaseInsensitive) == 0) return out;
    // No change while a set name is being typed, nor while an editor works on a set: its saves
    // go to the library of the master drive, which would be another drive's under it. The
    // box goes back to the drive in use.
    if (list.view().nameBoxVisible || screen.kmkEditorShown || screen.itemEditorShown) {
        box.setBoxDrive(store.MasterDrv);
        out.action = DriveChange::Restored;
        return out;
    }

    const QString prev = store.MasterDrv;
    const QString prevCopyDrive = list.CopyMotoMstDrv;
    // A pending copy keeps the drive it takes its set from, however often the drive changes.
    const bool copyPending = list.copyLabelShown && list.mode() == SetListMode::CopyPending &&
                             !list.CopyMotoMstDrv.isEmpty();
    if (!copyPending) list.CopyMotoMstDrv = prev;
    auto restore = [&] {
        store.MasterDrv = prev;
        list.CopyMotoMstDrv = prevCopyDrive;
        box.setBoxDrive(prev);
        out.action = DriveChange::Restored;
        return out;
    };

    store.MasterDrv = chosen;
    if (chosen.size() != 2 || chosen.at(1) != QLatin1Char(':') || !plat::driveExists(chosen)) {
        plat::MsgBox(QStringLiteral("ドライブ%1は使えません。").arg(chosen),
                     plat::vbOKOnly | plat::vbExclamation, kDriveTitle);
        return restore();
    }
    const QString lib = LibraryPath(store.MasterDrv);
    if (!plat::dirExists(lib)) {
        const QString q = QStringLiteral("ドライブ") + chosen +
                          QStringLiteral("にﾏｽﾀｰ格納ﾌｫﾙﾀﾞ「\\KDM_siageMaster」がありません。") +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral("新しく、格納ﾌｫﾙﾀﾞを作成してよろしいですか？");
        if (plat::MsgBox(q, plat::vbOKCancel | plat::vbExclamation, kDriveTitle) != plat::vbOK)
            return restore();
        if (const plat::FsResult made = plat::makeDir(lib); !made) {
            plat::MsgBox(plat::withCause(
                             QStringLiteral("ドライブ%1にﾏｽﾀｰ格納ﾌｫﾙﾀﾞ「\\KDM_siageMaster」を作成できませんでした。")
                                 .arg(chosen),
                             made),
                         plat::vbOKOnly | plat::vbExclamation, kDriveTitle);
            return restore();
        }
    }

    core::MasterSets_List(store, st.master);
    OldMasterFolders_Copy(store, st.master);
    plat::Wait().barVisible(false);
    core::MasterDrvFile_Save(store);

    list.hidePanel();
    core::MasterSets_List(store, st.master);
    // The project list is hidden already; its remembered row stays.
    list.ComMaster_Click(st.projects.KojiSelRow);
    list.setHighlightAlways(false);
    out.action = DriveChange::ListShown;
    return out;
}

}  // namespace masters
