#include "start/startup.h"

#include "core/mergedmasterfiles.h"
#include "core/state.h"
#include "start/datafolder.h"
#include "start/scan.h"
#include "core/settings.h"
#include "platform/atomicfile.h"
#include "platform/msgbox.h"

namespace start {

void MasterLibrary_ClearAside()
{
    const QStringList left = plat::settleAsides(core::LibraryPath(core::state().store.MasterDrv));
    if (left.isEmpty()) return;
    plat::MsgBox(QStringLiteral("以前の書き戻しで残ったマスターデータを削除できませんでした。\r\n%1\r\n"
                                "フォルダの書き込み禁止の設定を確認して下さい。")
                     .arg(left.join(QStringLiteral("\r\n"))),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("仕上積算 ﾏｽﾀｰﾃﾞｰﾀ"));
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
    if (services.oldDataFolderRename) services.oldDataFolderRename();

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
