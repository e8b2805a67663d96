/*
 * Carries out the start screen's two-click project copy and its twice-confirmed project delete.
 * KojiCopy_Start records the source in KojiCopyState and turns copy mode on. The next list click
 * reaches KojiCopy_Target through KojiList_Click, and copies into the clicked slot when it is
 * empty. Copy mode ends after the copy whether it succeeded or failed. KojiData_Delete deletes the
 * slot's folder after two OK answers and ends any pending copy. Copy and delete both end with
 * rescan, which reads the data folder again and empties the wait display's hint.
 */
#include "start/copydelete.h"

#include "core/ownnames.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/doevents.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"
#include "platform/treecopy.h"
#include "platform/userdelete.h"
#include "start/project.h"
#include "start/projectfolder.h"
#include "start/projectlist.h"
#include "start/scan.h"

namespace start {
namespace {

// Joins the failure message and the note that the list is read again.
const QChar CR(u'\r');
constexpr int kNameStart = 9;  // the name part of "\t6d_NNN_name" (characters 10 on)
// Fifty characters from index 9 give characters 10 to 59 of CopyMotoFolder.
constexpr int kNameChars = 50;

void rescan(const core::AppState& s, const StartServices& services)
{
    SijiDrvSiageFile_Open(s.store.DataPath, services);
    plat::Wait().hintCaption(QString());
}

}  // namespace

// The question texts use the three-digit slot number and the "\"-prefixed folder name.
QString deleteAskText(int row, const QString& folder)
{
    return QStringLiteral("データ №") + core::threeDigits(row) + QStringLiteral(" [") + folder +
           QStringLiteral("] を削除します。");
}

QString deleteAskAgainText(int row, const QString& folder)
{
    return QStringLiteral("もう一度確認します。№") + core::threeDigits(row) + QStringLiteral(" [") +
           folder + QStringLiteral("]  を削除します。");
}

QString deleteAskTitle() { return QStringLiteral("仕上積算データ削除"); }
QString deleteAskAgainTitle() { return QStringLiteral("データ削除確認！！"); }

CopyStart KojiCopy_Start(const core::AppState& s, int row, KojiCopyState& cs)
{
    // Any earlier source is cleared first. An empty slot then returns started = false and leaves
    // `active` as it was.
    cs.CopyMotoFolder.clear();
    cs.CopyMotoPath.clear();
    const QString folder = KojiSlot_Folder(row);
    if (folder.isEmpty()) return CopyStart{};
    // A leading "\" lets CopyMotoPath + CopyMotoFolder form the source path in KojiCopy_Target.
    cs.CopyMotoFolder = QLatin1Char('\\') + plat::nameOf(folder);
    cs.CopyMotoPath = s.store.DataPath;
    cs.active = true;
    return CopyStart{true, cs.CopyMotoFolder.mid(kNameStart, kNameChars),
                     s.projects.KojiDayList[row]};
}

CopyOutcome KojiCopy_Target(const core::AppState& s, int row, KojiCopyState& cs, const StartServices& services)
{
    if (!cs.active || row < 1 || row > kKojiSlots) return CopyOutcome::NotInCopyMode;
    // A taken slot returns before copy mode ends, so the user can pick another slot.
    if (KojiSlot_InUse(row)) return CopyOutcome::SlotTaken;

    plat::WaitDisplay& w = plat::Wait();
    w.barUnderHint();
    plat::DoEvents();
    // The bar shows 3 and then 9, and DoEvents gives it the chance to paint before the copy and
    // after it.
    w.barValue(3);
    w.barVisible(true);

    const QString dataPath = s.store.DataPath;
    const QString source = cs.CopyMotoPath + cs.CopyMotoFolder;
    // The name comes from a folder on the disk: cut and checked before it names a new one.
    const std::optional<QString> part = ProjectFolderPart(cs.CopyMotoFolder.mid(kNameStart, kNameChars));
    // A name that fails the check gives an empty part.
    const QString name = KojiFolder_Name(row, part.value_or(QString()));
    // A name that cannot be a folder's copies nothing.
    const plat::FsResult copied =
        !cs.CopyMotoFolder.isEmpty() && part ? plat::copyTreeNew(source, plat::joinPath(dataPath, name), core::ProjectFolder_OwnNames())
                                             : plat::FsResult::failure(plat::FsCause::BadPath, source);

    w.barValue(9);
    plat::DoEvents();
    w.barVisible(false);
    // Copy mode ends on success and on failure alike.
    cs.CopyMotoFolder.clear();
    cs.active = false;
    if (!copied)
        plat::MsgBox(plat::withCause(copyFailedText(source, plat::joinPath(dataPath, name)), copied),
                     plat::vbOKOnly + plat::vbExclamation, projectTitle());
    rescan(s, services);
    return copied ? CopyOutcome::Copied : CopyOutcome::Failed;
}

ListClick KojiList_Click(const core::AppState& s, int firstSelRow, int lastSelRow, KojiCopyState& cs,
                         const StartServices& services)
{
    ListClick out;
    // The slot buttons work only when exactly one row is selected; in copy mode the first selected
    // row is the target.
    out.buttonsEnabled = firstSelRow == lastSelRow;
    if (cs.active) out.copy = KojiCopy_Target(s, firstSelRow, cs, services);
    return out;
}

DeleteOutcome KojiData_Delete(const core::AppState& s, int row, KojiCopyState& cs, const StartServices& services)
{
    const QString folder = KojiSlot_Folder(row);
    if (folder.isEmpty()) return DeleteOutcome::NoProject;
    const QString shown = QLatin1Char('\\') + plat::nameOf(folder);

    // If either question is not answered OK, nothing is deleted or scanned, and the copy state is
    // left untouched.
    if (plat::MsgBox(deleteAskText(row, shown), plat::vbOKCancel + plat::vbExclamation,
                     deleteAskTitle()) != plat::vbOK)
        return DeleteOutcome::Cancelled;
    if (plat::MsgBox(deleteAskAgainText(row, shown), plat::vbOKCancel + plat::vbCritical,
                     deleteAskAgainTitle()) != plat::vbOK)
        return DeleteOutcome::Cancelled;

    // Only the scanned folder, a direct child of the data folder named as a project folder.
    const QString dataPath = s.store.DataPath;
    // Whole or nothing: the project leaves the list only by stepping aside as a whole.
    const plat::UserDelete deleted = plat::deleteUserTree(folder, dataPath, QStringLiteral("t6d_???_*"));
    // The failure is reported with its cause and a note that the list is read again; the list is
    // scanned either way.
    if (!deleted.result)
        plat::MsgBox(plat::withCause(plat::userDeleteFailedText(QStringLiteral("工事フォルダ 「") + folder + QStringLiteral("」"),
                                                                QStringLiteral("工事一覧"), deleted) +
                                         CR + QStringLiteral("工事一覧を読み直します。"),
                                     deleted.result),
                     plat::vbOKOnly + plat::vbExclamation, projectTitle());
    // The hint is emptied below, which ends a pending copy.
    cs.active = false;
    cs.CopyMotoFolder.clear();
    rescan(s, services);
    return deleted.result ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

}  // namespace start
