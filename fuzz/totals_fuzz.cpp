// The readers behind the totals, each with the round trip a user's day makes of it: read,
// write, read again, and the two readings equal. One input carries the second-order totals
// file, the part tab names, the five remembered lists and the files of two rooms:
//   - the second-order file: a table that reads as whole saves, and reads back the same;
//   - the tab names and the remembered lists: what is read is what a save writes back;
//   - the rooms through the first-order totals into a built second-order table, which saves
//     and reads back the same.
// A check that fails aborts, so that the input is kept as a finding.

#include "fuzzfiles.h"

#include "core/posname.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "sheet/combolists.h"
#include "totals/syukei1.h"
#include "totals/syukei2.h"
#include "totals/syukeiscreen.h"

#include <QCoreApplication>

namespace {

const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ファズ\\");
const QString kProgDrv = QStringLiteral("C:");

enum Input : int {
    kSyukei2 = 0,
    kPosName,
    kComboFirst,                                   // the five lists, in ComboId order
    kRoom1Plate = kComboFirst + sheet::kComboLists,  // RoomPlate.t6d, then the five part files
    kRoom2Plate = kRoom1Plate + 1 + core::kPartCount,  // RoomPlate.t6d and 床.T6d
    kInputs = kRoom2Plate + 2,
};

QString real(const QString& winPath) { return *plat::realPath(winPath); }

// The table as it stands after a save: an empty new unit is the unit.
totals::Syukei2Table saved(totals::Syukei2Table t)
{
    for (totals::Syukei2Kmk& k : t.kmk)
        for (totals::Syukei2Rec& r : k.rows)
            if (r.SinTani.isEmpty()) r.SinTani = r.Tani;
    return t;
}

// Saves a table and reads it back: it must save, and read back as it was saved.
void roundTrip(totals::Syukei2Table table, const char* what)
{
    if (totals::Syukei2data_Out(kKoji, table) != core::FileStatus::Ok) fuzz::fault(what);
    totals::Syukei2Table again;
    const totals::Syukei2Read r = totals::Syukei2data_INP(kKoji, again);
    if (r == totals::Syukei2Read::Damaged || again != saved(table)) fuzz::fault(what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzz::driveRoot();
    for (const QString& f : {kKoji + QStringLiteral("Room001"), kKoji + QStringLiteral("Room002"),
                             kProgDrv + QStringLiteral("\\VODudoraRuvuvaz")})
        if (!plat::makePath(f)) fuzz::fault("no folders");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> in = fuzz::files(data, size, kInputs);
    const QString koji = real(kKoji);

    // The second-order file.
    {
        core::SeqReader rd;
        rd.openBytes(in[kSyukei2]);
        totals::Syukei2Table table;
        if (totals::Syukei2data_Parse(rd, table) == totals::Syukei2Read::Read)
            roundTrip(table, "second-order file: read as whole, saved otherwise");
    }

    // The tab names.
    fuzz::place(koji + QStringLiteral("/PosName.T6d"), in[kPosName]);
    const core::PosNames names = core::PosName_Load(kKoji);
    if (core::PosName_Save(kKoji, names) != core::FileStatus::Ok || core::PosName_Load(kKoji) != names)
        fuzz::fault("tab names");

    // The remembered lists, and the unit list as the totals read it.
    for (int i = 0; i < sheet::kComboLists; ++i) {
        const auto id = sheet::ComboId(i);
        const QString path = sheet::comboFilePath(kProgDrv, id);
        fuzz::place(real(path), in[size_t(kComboFirst + i)]);
        if (id == sheet::kComboTNI)
            for (const QString& unit : totals::SyukeiComboList_Load(kProgDrv, sheet::comboFileName(id)))
                if (!core::textStorable(unit)) fuzz::fault("a unit the totals offer cannot be stored");
        const QStringList list = sheet::ComboList_Load(path, id);
        if (sheet::ComboList_Save(path, id, list) != core::FileStatus::Ok || sheet::ComboList_Load(path, id) != list)
            fuzz::fault("remembered list");
    }

    // The rooms, through the first-order totals into a second-order table.
    fuzz::place(koji + QStringLiteral("/Room001/RoomPlate.t6d"), in[kRoom1Plate]);
    for (int p = 1; p <= core::kPartCount; ++p)
        fuzz::place(koji + QStringLiteral("/Room001/") + core::partName(p) + QStringLiteral(".T6d"),
                    in[size_t(kRoom1Plate + p)]);
    fuzz::place(koji + QStringLiteral("/Room002/RoomPlate.t6d"), in[kRoom2Plate]);
    fuzz::place(koji + QStringLiteral("/Room002/") + core::partName(1) + QStringLiteral(".T6d"),
                in[kRoom2Plate + 1]);
    const totals::Syukei1Table first = totals::Syukei1_Make(totals::Syukei1_Read(kKoji), {});
    const totals::Syukei2Source source{first, {}, names};
    roundTrip(totals::Syukei2_Make(source, {}), "rooms to totals");
    return 0;
}
