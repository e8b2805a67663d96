#include "core/mergedmasterfiles.h"

#include "core/ownnames.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"

namespace core {
namespace {

QString programFolder(const QString& progDrv) { return progDrv + QStringLiteral("\\VODudoraRuvuvaz"); }

// Removes a file; true when it is gone (or was never there).
bool removed(const QString& path)
{
    const plat::FsResult r = plat::removeFile(path);
    return r || r.cause() == plat::FsCause::NotFound;
}

FileStatus writeJob(const QString& progDrv)
{
    return writeRecordFile(MasterDMY_JobPath(progDrv), {5});
}

}  // namespace

QString MasterDMY_Path(const QString& progDrv, int part)
{
    return programFolder(progDrv) + QStringLiteral("\\MasterDMY0") + QString::number(part) + QStringLiteral(".t6d");
}

QString MasterDMY_JobPath(const QString& progDrv)
{
    return programFolder(progDrv) + QStringLiteral("\\MasterDMYJob.t6d");
}

FileStatus MasterDMY_Commit(const QString& progDrv, const std::array<SeqWriter*, 6>& writers)
{
    FileStatus result = writeJob(progDrv);
    for (int p = 1; p < 6 && result == FileStatus::Ok; ++p) result = writers[size_t(p)]->commit();
    if (result == FileStatus::Ok && !removed(MasterDMY_JobPath(progDrv))) result = FileStatus::WriteFailed;
    // Files of two generations, or five files whose job file stays, are no set to keep.
    if (result != FileStatus::Ok) (void)MasterDMY_Delete(progDrv);
    return result;
}

bool MasterDMY_Delete(const QString& progDrv)
{
    bool any = plat::fileExists(MasterDMY_JobPath(progDrv));
    for (int p = 1; p < 6 && !any; ++p) any = plat::fileExists(MasterDMY_Path(progDrv, p));
    if (!any) return true;
    // A job file that cannot be written does not stop the delete: the files go all the same.
    (void)writeJob(progDrv);
    bool gone = true;
    for (int p = 1; p < 6; ++p) gone = removed(MasterDMY_Path(progDrv, p)) && gone;
    // The job file goes last, and only when all five have gone.
    return gone && removed(MasterDMY_JobPath(progDrv));
}

bool MasterDMY_Whole(const QString& progDrv)
{
    if (plat::fileExists(MasterDMY_JobPath(progDrv))) return false;
    for (int p = 1; p < 6; ++p)
        if (!plat::fileExists(MasterDMY_Path(progDrv, p))) return false;
    return true;
}

bool MasterDMY_ClearLeft(const QString& progDrv)
{
    if (progDrv.isEmpty()) return true;
    plat::clearLeftovers(programFolder(progDrv), ProgramFolder_OwnNames());
    return MasterDMY_Delete(progDrv);
}

}  // namespace core
