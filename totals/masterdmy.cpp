#include "totals/masterdmy.h"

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

}  // namespace

MergedMasters MasterDMY_Build(const QString& kojiFolder, const QString& masterFolder,
                              std::array<bool, 6>* more)
{
    MergedMasters out;
    if (more) more->fill(false);
    const bool usable = core::FolderName_Valid(masterFolder) && !kojiFolder.isEmpty();
    const QString set = plat::joinPath(kojiFolder, masterFolder);
    // The work-item names are the same for every part: read once.
    std::array<QString, 257> kmkNames;
    std::array<bool, 257> kmkFolder{};
    if (usable) {
        for (int k = 1; k <= 256; ++k) {
            const QString kmk = plat::joinPath(set, QStringLiteral("JKkmk") + core::threeDigits(k));
            kmkFolder[k] = plat::dirExists(kmk);
            if (kmkFolder[k])
                core::readStrings(plat::joinPath(kmk, QStringLiteral("KmkName.t6d")), {&kmkNames[k]});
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
            const QString kmk = plat::joinPath(set, QStringLiteral("JKkmk") + core::threeDigits(k));
            core::SeqReader rd;
            if (rd.open(plat::joinPath(plat::joinPath(kmk, core::partName(p)),
                                       QStringLiteral("SMKmaster.T6d"))) != core::FileStatus::Ok)
                continue;
            for (int i = 1; i <= 256; ++i) {
                MasterDMYRec r;
                QString unit;
                // Items that cannot be read stay empty; a row past the end has no name. The
                // last three items are passed over as reads would pass over them.
                const auto shared = [&rd, &pool](QString& target) { return rd.read(target, pool); };
                core::FileStatus st = rd.readAll(r.CD_Nb, r.SM_Nm, r.TK_Yo);
                for (QString* t : {&unit, &r.TN_ka1, &r.TN_ka2, &r.TN_ka3, &r.ZK_sei, &r.KN_ky})
                    if (st == core::FileStatus::Ok) st = shared(*t);
                if (st == core::FileStatus::Ok) rd.skipItems(3);
                r.TN_I = core::normalizeUnit(unit);
                if (r.SM_Nm.isEmpty() || r.TN_I.isEmpty()) {
                    if (rd.atEnd()) break;
                    continue;
                }
                // A row past the part's limit is only told of; the rest is not read.
                if (rows.size() == size_t(kMasterDMYLines)) {
                    if (more) (*more)[p] = true;
                    full = true;
                    break;
                }
                r.BuiNo = p;
                r.KmkMei = kmkNames[k];
                rows.push_back(std::move(r));
            }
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
