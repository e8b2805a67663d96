#include "start/startup.h"

#include "core/state.h"
#include "start/datafolder.h"
#include "start/scan.h"
#include "core/settings.h"

namespace start {

void StartUp_DataSet(const StartServices& services)
{
    core::StoreState& s = core::state().store;
    core::StoreSettings_Read();
    core::MasterLibrary_Make();

    if (services.listMasterSets) services.listMasterSets();
    if (services.oldMasterFolderConvert) services.oldMasterFolderConvert();
    // Listed again: the converted sets join the list, and a repeated set number moves on.
    if (services.listMasterSets) services.listMasterSets();
    if (services.oldDataFolderRename) services.oldDataFolderRename();

    if (services.oldKojiFolderConvert && !services.oldKojiFolderConvert(s.DataPath)) {
        core::DataDrvFrd_Delete();
        DataFolder_Check(services);
    }
    SijiDrvSiageFile_Open(s.DataPath, services);
}

Activation StartFrm_Activate(const StartServices& services)
{
    if (!core::state().store.DataPath.isEmpty()) return Activation::OpenProject;
    if (!core::ProgDrv_Set()) return Activation::EndProgram;
    StartUp_DataSet(services);
    // No rounding place is chosen until a calculation sheet sets one.
    core::state().sheet.RoundKeta = 0;
    return Activation::ProjectList;
}

}  // namespace start
