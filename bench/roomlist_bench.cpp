// Deleting room 1 of a maximal project (256 rooms of five full parts) from the room list of
// the calculation sheet: both questions answered, the folder removed, the 255 rooms after it
// renamed one number down, all rooms scanned again, the list and the sheet's room refreshed.
// Between the measured deletes the room is put back (not measured), so every delete meets 256
// rooms. The renames and the scan are also measured alone.

#include "gen_project.h"

#include "core/roomjobs.h"
#include "core/roomstore.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "sheet/heyanolist.h"
#include "sheet/ksansheet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <cstdlib>

namespace {

struct Project {
    QTemporaryDir root;
    QString koji;
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        koji = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"), 1);
        if (koji.isEmpty()) std::abort();
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.master.MasterFolder = benchgen::kSetFolder;
    }
    // Puts a full room 1 back in front of the 255 rooms a delete left.
    void restore()
    {
        if (core::RoomFolder_Insert(koji, 1, core::noReplaceRename()).status != core::RenumberStatus::Ok)
            std::abort();
        auto rows = std::make_unique<core::KsanGyoData>();
        benchgen::fillRoom(*rows, 1);
        core::DKaz scratch;
        if (core::RoomData_Out(core::state().project.KojiFolder, QStringLiteral("001"),
                               QStringLiteral("部屋1"), QStringLiteral("1F"), QStringLiteral("001"),
                               *rows, scratch) != core::FileStatus::Ok)
            std::abort();
    }
};

Project& project()
{
    static Project p;
    return p;
}

void BM_DeleteRoom1FromTheList(benchmark::State& s)
{
    Project& p = project();
    sheet::KsanSheet sheet(core::state());
    sheet.Load();
    sheet.Activate();
    // Both questions answered: the whole room, once more yes.
    const plat::MsgHandler previous = plat::setMsgHandler([](const plat::MsgRequest& r) {
        return r.text.contains(QStringLiteral("もう１度")) ? int(plat::vbOK) : int(plat::vbYes);
    });
    for (auto _ : s) {
        s.PauseTiming();
        int enter = 13;
        sheet.ComRoomNb_KeyDown(enter, 0);
        int k = 46;
        s.ResumeTiming();
        sheet.heyaNo().HeyaNoGrid_KeyDown(k, 0);
        s.PauseTiming();
        if (sheet.headers().RM_NM[1] != QStringLiteral("部屋2") || sheet.dKaz()(256, 1) != 0)
            s.SkipWithError("room 1 not deleted");
        int esc = 27;
        sheet.heyaNo().HeyaNoGrid_KeyDown(esc, 0);
        p.restore();
        sheet.Activate();
        s.ResumeTiming();
    }
    plat::setMsgHandler(previous);
}
BENCHMARK(BM_DeleteRoom1FromTheList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RenumberAlone(benchmark::State& s)
{
    Project& p = project();
    for (auto _ : s) {
        if (core::RoomFolder_Delete(p.koji, 1, core::noReplaceRename()).status != core::RenumberStatus::Ok)
            s.SkipWithError("delete failed");
        s.PauseTiming();
        p.restore();
        s.ResumeTiming();
    }
}
BENCHMARK(BM_RenumberAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RescanAlone(benchmark::State& s)
{
    Project& p = project();
    core::RoomHeaders headers;
    core::DKaz dKaz;
    auto rows = std::make_unique<core::KsanGyoData>();
    for (auto _ : s) {
        core::AllRoomPlate_INP(core::state().project.KojiFolder, headers, *rows, dKaz,
                               core::state().sheet.CurBuiName);
        benchmark::DoNotOptimize(dKaz);
    }
}
BENCHMARK(BM_RescanAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
