// Deleting room 1 of projects of 16, 64 and 256 full rooms from the room list of the
// calculation sheet, in turns with its floor (the same folder removed, the same renames and the
// same scan done plainly). The renames and the scan of the 256-room project are also measured
// alone.

#include "floor.h"
#include "gen_project.h"
#include "sized_projects.h"

#include "core/roomjobs.h"
#include "core/roomstore.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "sheet/heyanolist.h"
#include "sheet/ksansheet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A project of `rooms` full rooms (sized_projects.h), open in the shared state.
struct Project {
    QString koji;
    int rooms;
    explicit Project(int n) : koji(benchgen::sizedProjects().of(n)), rooms(n)
    {
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.master.MasterFolder = benchgen::kSetFolder;
    }
    // Puts a full room 1 back in front of the rooms a delete left.
    void restore() const
    {
        if (core::RoomFolder_Insert(koji, 1, core::noReplaceRename()).status != core::RenumberStatus::Ok)
            std::abort();
        auto rows = std::make_unique<core::KsanGyoData>();
        benchgen::fillRoom(*rows, 1);
        core::DKaz scratch;
        if (core::RoomData_Out(koji, QStringLiteral("001"), QStringLiteral("部屋1"), QStringLiteral("1F"),
                               QStringLiteral("001"), *rows, scratch) != core::FileStatus::Ok)
            std::abort();
    }
};

// The floor of a room delete: in a folder of the same number of room folders of six files
// each, the first room's files and folder removed and every other folder renamed one number
// down; then every room's header and parts read to their first data line, as the scan that
// follows a delete reads them. Puts the folders back (untimed) with reset().
struct PlainDelete {
    std::string base;
    int rooms;
    std::vector<std::string> scan;
    QByteArray empty = plat::cp932::encode(core::partLineText(core::KsanGyoRec()));
    std::vector<QByteArray> bytes;  // room 1's six files
    PlainDelete(const Project& p)
        : base(QFile::encodeName(benchgen::sizedProjects().file(QStringLiteral("plain-delete"))).toStdString()),
          rooms(p.rooms)
    {
        const QString real = *plat::realPath(p.koji) + QLatin1Char('/') + core::roomFolderName(1) + QLatin1Char('/');
        for (const QString& f : names()) {
            QFile in(real + f);
            if (!in.open(QIODevice::ReadOnly)) std::abort();
            bytes.push_back(in.readAll());
        }
        for (int n = 1; n <= core::kRoomCount; ++n)
            for (const QString& f : names()) scan.push_back(folder(n) + "/" + QFile::encodeName(f).toStdString());
        QDir().mkpath(QFile::decodeName(base.c_str()));
        for (int n = 1; n <= rooms; ++n) make(n);
    }
    static QStringList names()
    {
        QStringList n{QStringLiteral("RoomPlate.t6d")};
        for (int p = 1; p <= core::kPartCount; ++p) n << core::partFileName(p);
        return n;
    }
    std::string folder(int n) const { return base + "/" + QFile::encodeName(core::roomFolderName(n)).toStdString(); }
    void make(int n) const
    {
        ::mkdir(folder(n).c_str(), 0777);
        const QStringList f = names();
        for (int i = 0; i < f.size(); ++i) {
            QFile out(QFile::decodeName((folder(n) + "/" + QFile::encodeName(f[i]).toStdString()).c_str()));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes[size_t(i)]) != bytes[size_t(i)].size()) std::abort();
        }
    }
    bool run() const
    {
        for (const QString& f : names())
            if (::unlink((folder(1) + "/" + QFile::encodeName(f).toStdString()).c_str()) != 0) return false;
        if (::rmdir(folder(1).c_str()) != 0) return false;
        for (int n = 2; n <= rooms; ++n)
            if (std::rename(folder(n).c_str(), folder(n - 1).c_str()) != 0) return false;
        benchmark::DoNotOptimize(benchfloor::readToFirstData(scan, empty));
        return true;
    }
    // Room folders 1..rooms again: the last one made anew after the others moved back up.
    void reset() const
    {
        struct stat st{};
        if (::stat(folder(rooms).c_str(), &st) == 0) return;  // as made
        for (int n = rooms - 1; n >= 1; --n) std::rename(folder(n).c_str(), folder(n + 1).c_str());
        make(1);
    }
    ~PlainDelete() { QDir(QFile::decodeName(base.c_str())).removeRecursively(); }
};

// Deleting room 1 from the room list of the calculation sheet: both questions answered, the
// folder removed, the rooms after it renamed one number down, all rooms scanned again, the
// list and the sheet's room refreshed. Between the measured deletes the room is put back (not
// measured), so every delete meets the project's every room.
void BM_DeleteRoom1FromTheList(benchmark::State& s)
{
    const Project p(int(s.range(0)));
    sheet::KsanSheet sheet(core::state());
    sheet.Load();
    sheet.Activate();
    const PlainDelete plain(p);
    // Both questions answered: the whole room, once more yes.
    const plat::MsgHandler previous = plat::setMsgHandler([](const plat::MsgRequest& r) {
        return r.text.contains(QStringLiteral("もう１度")) ? int(plat::vbOK) : int(plat::vbYes);
    });
    int enter = 13;
    sheet.ComRoomNb_KeyDown(enter, 0);
    benchfloor::againstFloor(
        s,
        [&] {
            int k = 46;
            sheet.heyaNo().HeyaNoGrid_KeyDown(k, 0);
        },
        [&] {
            if (!plain.run()) s.SkipWithError("the plain delete failed");
        },
        [&] {
            if (sheet.headers().RM_NM[1] != QStringLiteral("部屋2") || sheet.dKaz()(p.rooms, 1) != 0)
                s.SkipWithError("room 1 not deleted");
            int esc = 27;
            sheet.heyaNo().HeyaNoGrid_KeyDown(esc, 0);
            p.restore();
            sheet.Activate();
            int again = 13;
            sheet.ComRoomNb_KeyDown(again, 0);
            plain.reset();
        });
    plat::setMsgHandler(previous);
}
BENCHMARK(BM_DeleteRoom1FromTheList)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_RenumberAlone(benchmark::State& s)
{
    const Project p(256);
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
    const Project p(256);
    core::RoomHeaders headers;
    core::DKaz dKaz;
    auto rows = std::make_unique<core::KsanGyoData>();
    for (auto _ : s) {
        (void)core::AllRoomPlate_INP(core::state().project.KojiFolder, headers, *rows, dKaz,
                               core::state().sheet.CurBuiName);
        benchmark::DoNotOptimize(dKaz);
    }
}
BENCHMARK(BM_RescanAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
