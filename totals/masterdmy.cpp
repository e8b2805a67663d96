#include "totals/masterdmy.h"

#include "core/itemmaster.h"
#include "core/records.h"
#include "core/title.h"
#include "platform/drives.h"
#include "platform/waitdisplay.h"

#include <memory>

namespace totals {
namespace {

void writeRecord(core::SeqWriter& w, const MasterDMYRec& r)
{
    w.write({r.CD_Nb, r.BuiNo, r.KmkMei, r.SM_Nm, r.TK_Yo, r.ZK_sei, r.TN_I, r.TN_ka1, r.TN_ka2,
             r.TN_ka3, r.KN_ky});
}

// Why the file at `path`, found unreadable a moment ago, cannot be read, naming it. Asked only
// after a failure, so the reading of every readable file costs nothing more.
plat::FsResult unreadableWhy(const QString& path)
{
    core::SeqReader probe;
    if (probe.open(path) == core::FileStatus::Ok) probe.readWhole();  // fills failure()
    return probe.failure().ok() ? plat::FsResult::failure(plat::FsCause::Other, path) : probe.failure();
}

}  // namespace

MergedMasters MasterDMY_Build(const QString& kojiFolder, const QString& masterFolder,
                              std::array<bool, 6>* more, std::vector<plat::FsResult>* unread)
{
    MergedMasters out;
    if (more) more->fill(false);
    if (unread) unread->clear();
    const auto tell = [unread](const plat::FsResult& why) {
        if (unread && !why.ok()) unread->push_back(why);
    };
    const bool usable = core::FolderName_Valid(masterFolder) && !kojiFolder.isEmpty();
    const QString set = plat::joinPath(kojiFolder, masterFolder);
    // The work-item names are the same for every part: read once.
    std::array<QString, 257> kmkNames;
    std::array<bool, 257> kmkFolder{};
    if (usable) {
        // A link in place of the set or of a work item is no missing folder: it is named. One
        // listing finds what stands under a work item's name.
        const plat::FsResult setStatus = plat::folderStatus(set);
        if (setStatus.cause() == plat::FsCause::SymLink) tell(setStatus);
        for (const plat::DirEntry& e : plat::listEntries(set)) {
            if (e.isDir || e.isFile || !e.name.startsWith(QStringLiteral("JKkmk"), Qt::CaseInsensitive)) continue;
            bool number = false;
            const int k = e.name.mid(5).toInt(&number);
            if (number && e.name.size() == 8 && k >= 1 && k <= 256) tell(plat::folderStatus(core::KmkFolderPath(set, k)));
        }
        for (int k = 1; k <= 256; ++k) {
            kmkFolder[k] = plat::dirExists(core::KmkFolderPath(set, k));
            if (!kmkFolder[k]) continue;
            plat::FsResult why;
            if (core::readStrings(core::KmkNamePath(set, k), {&kmkNames[k]}, &why) == core::FileStatus::Unreadable) {
                kmkNames[k].clear();
                tell(why);
            }
        }
    }
    // Units, prices, attributes and bases repeat from row to row: each is decoded once.
    core::TextPool pool;
    for (int p = 1; p <= core::kPartCount; ++p) {
        plat::Wait().barValue(p);
        if (!usable) continue;
        std::vector<MasterDMYRec>& rows = out[p];
        bool full = false;
        for (int k = 1; k <= 256 && !full; ++k) {
            if (!kmkFolder[k]) continue;
            // Items that cannot be read stay empty; a row without a name or a unit is no item.
            const QString path = core::SMKmasterPath(set, k, p);
            const core::FileStatus read = core::SaimokuRows_Read(
                path,
                [&](const core::SaimokuRowRead& row) {
                    const core::SaimokuMasterRec& m = row.rec;
                    const QString unit = core::normalizeUnit(m.TN_I);
                    if (m.SM_Nm.isEmpty() || unit.isEmpty()) return true;
                    // A row past the part's limit is only told of; the rest is not read.
                    if (rows.size() == size_t(kMasterDMYLines)) {
                        if (more) (*more)[p] = true;
                        full = true;
                        return false;
                    }
                    MasterDMYRec r;
                    r.CD_Nb = m.CD_Nb;
                    r.SM_Nm = m.SM_Nm;
                    r.TK_Yo = m.TK_Yo;
                    r.TN_I = unit;
                    r.TN_ka1 = m.TN_ka1;
                    r.TN_ka2 = m.TN_ka2;
                    r.TN_ka3 = m.TN_ka3;
                    r.ZK_sei = m.ZK_sei;
                    r.KN_ky = m.KN_ky;
                    r.BuiNo = p;
                    r.KmkMei = kmkNames[k];
                    rows.push_back(std::move(r));
                    return true;
                },
                &pool);
            if (read == core::FileStatus::Unreadable) tell(unreadableWhy(path));
        }
    }
    return out;
}

core::FileStatus MasterDMY_Write(const QString& progDrv, const MergedMasters& masters)
{
    std::array<std::unique_ptr<core::SeqWriter>, 6> writers;
    core::FileStatus result = core::FileStatus::Ok;
    for (int p = 1; p <= core::kPartCount && result == core::FileStatus::Ok; ++p) {
        writers[p] = std::make_unique<core::SeqWriter>();
        result = writers[p]->open(MasterDMY_Path(progDrv, p));
        if (result != core::FileStatus::Ok) break;
        const size_t n = std::min<size_t>(masters[p].size(), kMasterDMYLines);
        for (size_t i = 0; i < n; ++i) writeRecord(*writers[p], masters[p][i]);
        result = writers[p]->stage();
    }
    if (result != core::FileStatus::Ok) {
        (void)MasterDMY_Delete(progDrv);
        return result;
    }
    std::array<core::SeqWriter*, 6> staged{};
    for (int p = 1; p <= core::kPartCount; ++p) staged[size_t(p)] = writers[p].get();
    return core::MasterDMY_Commit(progDrv, staged);
}

}  // namespace totals
