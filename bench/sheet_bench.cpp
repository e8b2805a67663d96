// The calculation sheet on projects of 16, 64 and 256 full rooms, each in turns with its floor
// (floor.h): its activation (headers and data flags of every room, the first room, the
// reference room, the fittings names and the five remembered lists, the part 床 filled into its
// grid) against the same files read as far as the activation reads them; the Enter that stores
// a formula row of a registered block (evaluated, totalled again, shown) against the formula
// evaluated and the block summed and shown in the grid plainly; 次室 and 前室 (the part on
// screen saved, the other room read, its grid filled) against the same files written and read;
// a part-tab switch; the work-item panel; the stacked-item legend.

#include "floor.h"
#include "gen_project.h"
#include "sized_projects.h"

#include "core/evaluator.h"
#include "core/numtext.h"
#include "core/state.h"
#include "formula_aids/calcpad.h"
#include "formula_aids/ui/calcpicture.h"
#include "platform/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"
#include "sheet/combolists.h"
#include "item_select/legend.h"
#include "item_select/ui/itempictures.h"
#include "masters/masterfiles.h"
#include "sheet/ui/frmkdmsiagekeisan.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString kSheet = QString::fromLatin1(frmKDMsiageKeisan::kName);

// The projects with full remembered lists in the program folder.
struct Project {
    QString koji;
    explicit Project(int rooms) : koji(benchgen::sizedProjects().of(rooms))
    {
        static bool lists = false;
        if (!lists) {
            lists = true;
            for (int i = 0; i < sheet::kComboLists; ++i) {
                QStringList list;
                for (int k = 1; k <= 200; ++k) list << QStringLiteral("履歴%1").arg(k);
                sheet::ComboList_Save(sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(i)),
                                      sheet::ComboId(i), list);
            }
        }
    }
    void setState() const
    {
        core::resetState();
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.project.KojiName = benchgen::kProjectName;
        st.store.ProgDrv = QStringLiteral("C:");
        st.master.MasterFolder = benchgen::kSetFolder;
    }
    // The real path of a file of the project, also of one that is not there.
    QString real(const QString& rel) const
    {
        return *plat::realPath(koji) + QLatin1Char('/') + rel;
    }
    std::string realStd(const QString& rel) const { return QFile::encodeName(real(rel)).toStdString(); }
    // The files the activation reads whole: the tab names, the fittings, room 1 twice (the
    // room on the sheet and the reference room) and the five remembered lists.
    std::vector<std::string> activationWholeFiles() const
    {
        std::vector<std::string> files{realStd(QStringLiteral("PosName.T6d")), realStd(QStringLiteral("TateguDat.t6d"))};
        for (int twice = 0; twice < 2; ++twice) {
            files.push_back(realStd(core::roomFolderName(1) + QStringLiteral("/RoomPlate.t6d")));
            for (int p = 1; p <= core::kPartCount; ++p)
                files.push_back(realStd(core::roomFolderName(1) + QLatin1Char('/') + core::partFileName(p)));
        }
        for (int i = 0; i < sheet::kComboLists; ++i)
            files.push_back(QFile::encodeName(*plat::realPath(sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(i))))
                                .toStdString());
        return files;
    }
    // The files the scan of every room reads to their first data line: each room's header and
    // its five parts, for all 256 room numbers (a room that is not there is a failed open).
    std::vector<std::string> scanFiles() const
    {
        std::vector<std::string> files;
        for (int room = 1; room <= core::kRoomCount; ++room) {
            const QString folder = core::roomFolderName(room) + QLatin1Char('/');
            files.push_back(realStd(folder + QStringLiteral("RoomPlate.t6d")));
            for (int p = 1; p <= core::kPartCount; ++p) files.push_back(realStd(folder + core::partFileName(p)));
        }
        return files;
    }
};

// The bytes of a part line of an empty row, as the files hold it.
QByteArray emptyPartLine() { return plat::cp932::encode(core::partLineText(core::KsanGyoRec())); }

frmKDMsiageKeisan* showSheet()
{
    plat::ui::FormManager& forms = plat::ui::forms();
    if (!forms.isRegistered(kSheet)) forms.registerForm(kSheet, [] { return new frmKDMsiageKeisan; });
    return qobject_cast<frmKDMsiageKeisan*>(forms.Show(kSheet));
}

// The sheet on a 1024 × 768 screen, moved to `room` and shown as the user sees it.
frmKDMsiageKeisan* showSheetOnRoom(int room)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    sheet->logic().HeyaJump(room);
    sheet->sync();
    return sheet;
}

void closeSheet()
{
    plat::ui::forms().reset();
    QCoreApplication::processEvents();
}

// The sheet becoming the active screen again (the screen exists, as when the plan screen
// hands back): everything of the activation, the grid of 床 filled. Its floor reads the same
// files as far as the activation reads them: room 1, the reference room, the lists and the
// other small files whole, every room's header and parts to their first data line.
void BM_SheetActivate(benchmark::State& s, const QSize& screen)
{
    const Project pj(int(s.range(0)));
    pj.setState();
    plat::ui::setScreenPixels(screen);
    frmKDMsiageKeisan* sheet = showSheet();
    const std::vector<std::string> whole = pj.activationWholeFiles(), scan = pj.scanFiles();
    const QByteArray empty = emptyPartLine();
    benchfloor::againstFloor(
        s,
        [&] {
            sheet->Activate();
            benchmark::DoNotOptimize(sheet->KsanGrid[0]->TextMatrix(256, 2));
        },
        [&] {
            benchmark::DoNotOptimize(benchfloor::readSplit(whole, true));
            benchmark::DoNotOptimize(benchfloor::readToFirstData(scan, empty));
        });
    if (sheet->KsanGrid[0]->TextMatrix(255, 2).isEmpty()) s.SkipWithError("grid not filled");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK_CAPTURE(BM_SheetActivate, at1024x768, QSize(1024, 768))
    ->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_SheetActivate, at1920x1080, QSize(1920, 1080))
    ->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

// 仕上げ計算書 from nothing: the screen made and laid out, then activated.
void BM_SheetLoadAndActivate(benchmark::State& s)
{
    const Project pj(256);
    pj.setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    for (auto _ : s) {
        benchmark::DoNotOptimize(showSheet());
        s.PauseTiming();
        closeSheet();
        pj.setState();
        s.ResumeTiming();
    }
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_SheetLoadAndActivate)->Unit(benchmark::kMillisecond);

// The Enter that stores a formula row: in room 128, part 床, the calculator open on formula row
// 3 of the first block (a registered block: item rows 1 and 2, formula rows 3 to 8, (計) and
// (倍計)), a formula typed, then Enter: evaluated, stored, the block registered again and shown.
// Its floor does the same work plainly: the formula evaluated, the block's values summed and
// multiplied, the row's cells, the two total rows and the two item rows' quantities set in the
// grid.
void BM_EnterStoresFormulaRow(benchmark::State& s)
{
    const Project pj(256);
    pj.setState();
    frmKDMsiageKeisan* sheet = showSheetOnRoom(128);
    plat::ui::FlexGrid* grid = sheet->KsanGrid[0];
    const int row = 3;
    int turn = 0;
    const auto formula = [&] { return QStringLiteral("(1.%1+0.30)*2.45").arg(10 + turn % 80); };
    sheet->logic().openCalcPadAt(row, formula());
    sheet->sync();
    QCoreApplication::processEvents();
    if (!sheet->CalcPicture->isVisible()) {
        s.SkipWithError("the calculator did not open");
        closeSheet();
        return;
    }
    QComboBox* line = sheet->CalcPicture->CalcDspCombo;
    const core::KsanGyoData& rows = sheet->logic().rows();
    benchfloor::againstFloor(
        s,
        [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(line, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(line, &release);
        },
        [&] {
            QString f = formula(), value;
            core::KeisanSiki_Eval(f, value);
            grid->setTextMatrix(row, 2, f);
            grid->setTextMatrix(row, 3, value);
            double sum = 0;
            for (int r = 3; r <= 8; ++r) sum += core::NumText_Read(r == row ? value : rows.at(1, r).TekiyoAtai);
            const QString kei = QString::number(sum, 'f', 2) + QStringLiteral("__");
            const QString bai = QString::number(sum * 2, 'f', 2) + QStringLiteral("__");
            grid->setTextMatrix(9, 3, kei);
            grid->setTextMatrix(10, 3, bai);
            grid->setTextMatrix(1, 3, bai);
            grid->setTextMatrix(2, 3, bai);
        },
        [&] {
            // The next formula typed into the calculator's line.
            ++turn;
            sheet->calcPad().CalcDspCombo_Change(formula());
            line->setEditText(formula());
        });
    if (!rows.at(1, 10).SmkMeiSiki.contains(QStringLiteral("倍計"))) s.SkipWithError("the block lost its total");
    if (rows.at(1, row).SmkMeiSiki.isEmpty()) s.SkipWithError("no formula stored");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_EnterStoresFormulaRow)->Unit(benchmark::kMicrosecond)->UseManualTime();

// 次室 and 前室 in turn between rooms 128 and 129: the part on screen saved, the other room
// read, its grid filled. Its floor writes the same two files (the header and the part), pushed
// to disk and renamed into place, and reads and decodes the other room's six files.
void BM_NextRoom(benchmark::State& s)
{
    const Project pj(256);
    pj.setState();
    frmKDMsiageKeisan* sheet = showSheetOnRoom(128);
    const auto roomFiles = [&](int room) {
        const QString folder = core::roomFolderName(room) + QLatin1Char('/');
        std::vector<std::string> files{pj.realStd(folder + QStringLiteral("RoomPlate.t6d"))};
        for (int p = 1; p <= core::kPartCount; ++p) files.push_back(pj.realStd(folder + core::partFileName(p)));
        return files;
    };
    // The floor's writes go to files of their own beside the rooms.
    std::vector<std::string> saved;
    std::vector<QByteArray> savedBytes;
    for (const std::string& f : roomFiles(128)) {
        QFile in(QFile::decodeName(f.c_str()));
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        savedBytes.push_back(in.readAll());
        saved.push_back(f + ".floor-copy");
        if (saved.size() == 2) break;  // the header and 床
    }
    const std::vector<std::string> reads[2] = {roomFiles(129), roomFiles(128)};
    bool forward = true;
    benchfloor::againstFloor(
        s, [&] { (forward ? sheet->ComRoomAto : sheet->ComRoomMae)->click(); },
        [&] {
            if (!benchfloor::writeFlushRename(saved, savedBytes)) s.SkipWithError("floor write failed");
            benchmark::DoNotOptimize(benchfloor::readSplit(reads[forward ? 0 : 1], true));
        },
        [&] { forward = !forward; });
    if (sheet->logic().room() != 128 && sheet->logic().room() != 129) s.SkipWithError("room lost");
    for (const std::string& f : saved) std::remove(f.c_str());
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_NextRoom)->Unit(benchmark::kMillisecond)->UseManualTime();

// A part-tab switch: the part left saved, the new part's grid filled.
void BM_TabSwitch(benchmark::State& s)
{
    const Project pj(256);
    pj.setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    int tab = 0;
    for (auto _ : s) {
        tab = (tab + 1) % sheet::kTabs;
        sheet->SiageTab->setTab(tab);
    }
    if (sheet->logic().currentTab() != tab) s.SkipWithError("tab not switched");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

// The work-item panel opened on the sheet and shown (its 256 rows filled). With `recount`
// every opening reads the work-item names and counts the items of part 床 of all 256 work
// items again, as the first opening on a sheet does; without, the counts read once serve
// every later opening. Measured in turns with its floor: the 256 name files and the 256 part
// files of 床 read whole and split into lines.
void BM_WorkItemPanelOpen(benchmark::State& s, bool recount)
{
    const Project pj(256);
    pj.setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    item_select::ui::ItemPictures& panels = sheet->itemPanels();
    QStringList files;
    const QString set = pj.koji + benchgen::kSetFolder;
    for (int k = 1; k <= 256; ++k)
        files << masters::KmkNamePath(set, k) << masters::SMKmasterPath(set, k, 1);
    const auto real = benchfloor::realPaths(files);
    benchfloor::againstFloor(
        s,
        [&] {
            if (recount) panels.logic().forgetCounts();
            panels.logic().open(sheet->logic());
            sheet->sync();
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(real, false)); },
        [&] {
            sheet->logic().itemPanelClosed(false);
            sheet->sync();
        });
    if (panels.logic().count(256, 1) != 256) s.SkipWithError("work item 256 not counted");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK_CAPTURE(BM_WorkItemPanelOpen, counting, true)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_WorkItemPanelOpen, counted, false)->Unit(benchmark::kMillisecond)->UseManualTime();

// The stacked-item legend over every room: each room's header and part 床 read and its item
// runs collected, beside its floor (the same files read whole, split and decoded; for all 256
// room numbers, a room that is not there a failed open).
void BM_LegendCollect(benchmark::State& s)
{
    const int roomCount = int(s.range(0));
    const Project pj(roomCount);
    pj.setState();
    std::array<QString, core::kRoomCount + 1> names;
    std::vector<std::string> real;
    for (int room = 1; room <= core::kRoomCount; ++room) {
        if (room <= roomCount) names[size_t(room)] = QStringLiteral("部屋%1").arg(room);
        const QString folder = core::roomFolderName(room) + QLatin1Char('/');
        real.push_back(pj.realStd(folder + QStringLiteral("RoomPlate.t6d")));
        real.push_back(pj.realStd(folder + core::partFileName(1)));
    }
    int samples = 0;
    benchfloor::againstFloor(
        s, [&] { samples = item_select::Get_Bui_AllData(pj.koji, 1, names).SampleCount(); },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(real, true)); });
    s.counters["samples"] = samples;
    if (samples == 0) s.SkipWithError("no sample found");
}
BENCHMARK(BM_LegendCollect)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }
