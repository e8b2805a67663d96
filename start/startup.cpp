#include "start/startup.h"

#include "core/mergedmasterfiles.h"
#include "core/ownnames.h"
#include "core/state.h"
#include "start/datafolder.h"
#include "start/scan.h"
#include "core/settings.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/userdelete.h"
#include "start/project.h"

namespace start {
namespace {

// Tells the user of what deletes cut short left aside in a folder and the start could not
// remove: each folder with why, and what to do. `kind` names what was deleted.
void tellDeleteRemains(const std::vector<plat::DeleteRemains>& left, const QString& kind, const QString& title)
{
    if (left.empty()) return;
    const QChar CR(u'\r');
    QString text = QStringLiteral("前回、削除が途中で止まった") + kind + QStringLiteral("の残りを削除できませんでした。") + CR;
    for (const plat::DeleteRemains& r : left)
        text += QStringLiteral("  ") + r.path + CR + QStringLiteral("  ") + r.why.failureLine() + CR;
    text += CR + plat::userDeleteRemedy(left.front().why) + CR +
            QStringLiteral("次に起動するときに、もう一度削除します。");
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

}  // namespace

void DataFolder_ClearDeleteRemains(const QString& dataPath)
{
    tellDeleteRemains(plat::clearDeleteRemains(dataPath, QStringLiteral("t6d_???_*")), QStringLiteral("工事フォルダ"),
                      projectTitle());
}

void MasterLibrary_ClearAside()
{
    const QString library = core::LibraryPath(core::state().store.MasterDrv);
    plat::AsidesSettled settled;
    const plat::OwnNames& own = core::Library_OwnNames();
    QStringList left = plat::settleAsides(library, own, &settled);
    // The copy a write-back makes before its swap, and the shadows of set edits: never a set.
    const QString fresh = plat::joinPath(library, plat::newSetName());
    if (plat::dirExists(fresh) && !plat::deleteTree(fresh, library, plat::newSetName())) left << fresh;
    plat::clearLeftovers(library, own);
    // What a set delete cut short left aside is told apart: it is no write-back's.
    tellDeleteRemains(plat::clearDeleteRemains(library, QStringLiteral("T6M???_*")), QStringLiteral("マスターデータ"),
                      QStringLiteral("仕上積算 ﾏｽﾀｰﾃﾞｰﾀ"));
    if (left.isEmpty() && settled.restored.isEmpty() && settled.dropped.isEmpty()) return;
    const QString CRLF = QStringLiteral("\r\n");
    const auto paths = [&](const QStringList& folders) {
        QStringList out;
        for (const QString& f : folders) out << QStringLiteral("  ") + plat::joinPath(library, f);
        return out.join(CRLF) + CRLF;
    };
    QString text;
    if (!settled.restored.isEmpty() || !settled.dropped.isEmpty())
        text += QStringLiteral("前回、マスターデータの書き戻しが途中で止まっていました。") + CRLF;
    if (!settled.restored.isEmpty())
        text += QStringLiteral("書き戻す前のマスターデータに戻しました（書き戻しはされていません）。") + CRLF +
                paths(settled.restored);
    if (!settled.dropped.isEmpty())
        text += QStringLiteral("書き戻しは済んでいたため、書き戻す前のマスターデータを削除しました。") + CRLF +
                paths(settled.dropped);
    if (!left.isEmpty())
        text += QStringLiteral("以前の書き戻しで残ったマスターデータを削除できませんでした。") + CRLF +
                left.join(CRLF) + CRLF + QStringLiteral("フォルダの書き込み禁止の設定を確認して下さい。");
    plat::MsgBox(text.endsWith(CRLF) ? text.chopped(2) : text,
                 plat::vbOKOnly | (left.isEmpty() ? plat::vbInformation : plat::vbExclamation),
                 QStringLiteral("仕上積算 ﾏｽﾀｰﾃﾞｰﾀ"));
}

QString dataDriveGoneText(const QString& gonePath, const QString& fallBackPath)
{
    const QChar CR(u'\r');
    return QStringLiteral("データのドライブ ") + gonePath.left(2).toUpper() + QStringLiteral(" が見つかりません。") + CR +
           QStringLiteral("（設定されているデータフォルダ：") + gonePath + QStringLiteral("）") + CR + CR +
           QStringLiteral("楓丸仕上データのフォルダを選んで下さい。") + CR +
           QStringLiteral("選ばないときは ") + fallBackPath + QStringLiteral(" を使います。");
}

QString dataDriveGoneTitle() { return QStringLiteral("仕上積算 ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ"); }

ChoiceResult DataDrive_Gone(const StartServices& services)
{
    core::StoreState& s = core::state().store;
    const QString gone = s.DataPath;
    // What the next start uses too, once the settings files are deleted.
    s.DataDrv = s.ProgDrv;
    s.DataFolder = core::defaultDataFolder();
    s.DataPath = s.DataDrv + s.DataFolder;
    plat::MsgBox(dataDriveGoneText(gone, s.DataPath), plat::vbOKOnly + plat::vbExclamation, dataDriveGoneTitle());
    core::DataDrvFrd_Delete();  // a file that stays is reported; the choice opens all the same
    return DataFolder_Check(services);
}

void StartUp_DataSet(const StartServices& services)
{
    core::StoreState& s = core::state().store;
    core::StoreSettings_Read();
    core::MasterLibrary_Make();
    MasterLibrary_ClearAside();

    if (services.listMasterSets) services.listMasterSets();
    if (services.oldMasterFolderConvert) services.oldMasterFolderConvert();
    // Listed again: the converted sets join the list, and a repeated set number moves on.
    if (services.listMasterSets) services.listMasterSets();
    // The chosen folder has been converted and scanned by the choice; the old data folder of
    // the program drive must not take its place for this run.
    if (!plat::driveExists(s.DataDrv) && DataDrive_Gone(services) == ChoiceResult::Listed) return;
    if (services.oldDataFolderRename) services.oldDataFolderRename();
    // Before the lists are read: what a delete cut short left stands aside, never listed, and
    // goes now.
    DataFolder_ClearDeleteRemains(s.DataPath);

    if (services.oldKojiFolderConvert && !services.oldKojiFolderConvert(s.DataPath)) {
        // A settings file that stays has been reported; another folder is asked for all the same.
        core::DataDrvFrd_Delete();
        DataFolder_Check(services);
    }
    SijiDrvSiageFile_Open(s.DataPath, services);
}

Activation StartFrm_Activate(const StartServices& services)
{
    if (!core::state().store.DataPath.isEmpty()) return Activation::OpenProject;
    if (!core::ProgDrv_Set()) return Activation::EndProgram;
    // No totals screen of this run is open yet: merged master files found now were left by a
    // run that ended with the totals open or while it wrote them.
    (void)core::MasterDMY_ClearLeft(core::state().store.ProgDrv);
    StartUp_DataSet(services);
    // No rounding place is chosen until a calculation sheet sets one.
    core::state().sheet.RoundKeta = 0;
    return Activation::ProjectList;
}

}  // namespace start
