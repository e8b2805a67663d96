#include "masters/masterdrive.h"

#include "core/itemmaster.h"
#include "core/state.h"
#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "masters/settree.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "core/settings.h"

#include <QSet>

namespace masters {
namespace {

const QString kDriveTitle = QStringLiteral("ﾏｽﾀｰ格納ﾌｫﾙﾀ作成");

core::MasterState& master() { return core::state().master; }

QString oldFolderPath(int i)
{
    return core::state().store.MasterDrv + QStringLiteral("\\KDMsiageMSTR_0") + QString::number(i);
}

}  // namespace

QStringList MasterDrive_List()
{
    QStringList out;
    for (const QString& d : plat::driveList()) out << d.toLower();
    return out;
}

void OldMasterFolders_Copy(MasterDriveScreen& screen)
{
    core::ProgressSink* bar = screen.progress();
    if (bar) bar->setRange(0, 9);
    const auto& m = master();
    // Names that stand in the library; a set copied here joins them, so two old folders of
    // one name give one set.
    QSet<QString> names;
    for (int o = 1; o <= m.MasterCount && o < int(m.MasterFolderList.size()); ++o)
        if (SetFolderName_Ok(m.MasterFolderList[o]))
            names.insert(SetFolderSetName(m.MasterFolderList[o], -1));

    for (int i = 1; i <= 9; ++i) {
        const QString old = oldFolderPath(i);
        if (!plat::dirExists(old) || plat::isSymLink(old)) continue;
        screen.showHint(QStringLiteral("しばらくお待ち下さい"));
        if (bar) {
            bar->setValue(i);
            bar->setVisible(true);
        }
        MasterNameRec rec;
        MasterName_Read(old, rec);
        const QString& s = rec.name;
        const QString targetName = QStringLiteral("T6M00") + QString::number(i) + QLatin1Char('_') + s;
        if (s.isEmpty() || !SetFolderName_Ok(targetName) || names.contains(s)) continue;
        const QString target = plat::joinPath(LibraryPath(), targetName);
        if (plat::dirExists(target) || plat::fileExists(target)) continue;
        if (!Library_HasRoom()) break;
        if (SetTree_CopyNew(old, target)) {
            names.insert(s);
        } else {
            plat::MsgBox(QStringLiteral("旧形式のマスターデータ「%1」を常備マスタﾌｫﾙﾀﾞにコピーできませんでした。\r\n%2")
                             .arg(old, target),
                         plat::vbOKOnly | plat::vbExclamation,
                         QStringLiteral("仕上積算マスターデータコピーエラー"));
        }
    }
}

DriveChange MstDriveCNGbox_Change(SetList& list, MasterDriveScreen& screen)
{
    DriveChange out;
    auto& store = core::state().store;
    if (!list.view().panelVisible) return out;
    const QString chosen = screen.boxDrive().left(2);
    // Setting the box to the drive in use (as the steps below do) changes nothing.
    if (chosen.compare(store.MasterDrv, Qt::CaseInsensitive) == 0) return out;
    // No change while a set name is being typed: the box goes back to the drive in use.
    if (list.view().nameBoxVisible) {
        screen.setBoxDrive(store.MasterDrv);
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
        screen.setBoxDrive(prev);
        out.action = DriveChange::Restored;
        return out;
    };

    store.MasterDrv = chosen;
    if (chosen.size() != 2 || chosen.at(1) != QLatin1Char(':') || !plat::driveExists(chosen)) {
        plat::MsgBox(QStringLiteral("ドライブ%1は使えません。").arg(chosen),
                     plat::vbOKOnly | plat::vbExclamation, kDriveTitle);
        return restore();
    }
    const QString lib = LibraryPath();
    if (!plat::dirExists(lib)) {
        const QString q = QStringLiteral("ドライブ") + chosen +
                          QStringLiteral("にﾏｽﾀｰ格納ﾌｫﾙﾀﾞ「\\KDM_siageMaster」がありません。") +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral("新しく、格納ﾌｫﾙﾀﾞを作成してよろしいですか？");
        if (plat::MsgBox(q, plat::vbOKCancel | plat::vbExclamation, kDriveTitle) != plat::vbOK)
            return restore();
        if (!plat::makeDir(lib)) {
            plat::MsgBox(QStringLiteral("ドライブ%1にﾏｽﾀｰ格納ﾌｫﾙﾀﾞ「\\KDM_siageMaster」を作成できませんでした。")
                             .arg(chosen),
                         plat::vbOKOnly | plat::vbExclamation, kDriveTitle);
            return restore();
        }
    }

    core::MasterSets_List();
    OldMasterFolders_Copy(screen);
    if (core::ProgressSink* bar = screen.progress()) bar->setVisible(false);
    core::MasterDrvFile_Save(store.MasterDrv);

    list.hidePanel();
    core::MasterSets_List();
    // The project list is hidden already; its remembered row stays.
    list.ComMaster_Click(core::state().projects.KojiSelRow);
    SetListAccess::view(list).highlightAlways = false;
    out.action = DriveChange::ListShown;
    return out;
}

}  // namespace masters
