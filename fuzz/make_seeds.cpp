// Writes the seed inputs of the fuzz targets into a folder: plan/ (the sample building's
// floors, each laid into the files of floor 2) and totals/ (a saved second-order table, tab
// names, remembered lists and the first block of each part of two rooms, as the program
// writes them), each with the inputs that once found something (fuzz/found/<target>).
//   make_seeds <folder>

#include "fuzzfiles.h"

#include "gen_plan.h"
#include "gen_project.h"

#include "core/posname.h"
#include "core/roomstore.h"
#include "sheet/combolists.h"
#include "totals/syukei2.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

QByteArray bytesOf(const QString& winPath)
{
    // plat::realPath maps a Windows-style path to the file actually used; when it yields nothing,
    // or the file will not open, the result is an empty byte array rather than a failure.
    const auto real = plat::realPath(winPath);
    if (!real) return {};
    QFile f(*real);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool save(const QString& path, const std::vector<QByteArray>& files)
{
    // fuzz::input packs the files into the single-input layout the targets split with fuzz::files.
    // Truncate lets a rerun replace an older seed, and success needs every byte written.
    QFile f(path);
    const QByteArray all = fuzz::input(files);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(all) == all.size();
}

// The plan target's files for one floor of the sample building (in plan_fuzz.cpp's order).
std::vector<QByteArray> planFloor(const QString& t5, const QString& own, int floor)
{
    // Each structural file is read from the sample building's folder `t5`.
    auto f = [&](const QString& name) { return bytesOf(plat::joinPath(t5, name)); };
    // Two-digit floor number, as in the file names: floor 2 gives "02".
    const QString nn = QStringLiteral("%1").arg(floor, 2, 10, QLatin1Char('0'));
    // The floor below has the same two-digit form, and floor 1 uses itself. Floor 1 reads
    // TogoCLUM01 twice; floor 2 reads TogoCLUM01, then TogoCLUM02.
    const QString below = QStringLiteral("%1").arg(floor > 1 ? floor - 1 : 1, 2, 10, QLatin1Char('0'));
    // The last entry is the finishing project's own boundary-line file, read from `own` rather
    // than from `t5`.
    return {f(QStringLiteral("tytle.t5d")),
            f(QStringLiteral("KtySyoki.t5d")),
            f(QStringLiteral("Line.t5d")),
            f(QStringLiteral("Snpo.t5d")),
            f(QStringLiteral("Ball.t5d")),
            f(QStringLiteral("Doorlist.t5d")),
            f(QStringLiteral("Wall") + nn + QStringLiteral(".t5d")),
            f(QStringLiteral("JnkWall") + nn + QStringLiteral(".t5d")),
            f(QStringLiteral("KyoKaiSen") + nn + QStringLiteral(".t5d")),
            f(QStringLiteral("TogoCLUM") + below + QStringLiteral(".t5d")),
            f(QStringLiteral("TogoCLUM") + nn + QStringLiteral(".t5d")),
            f(QStringLiteral("Door") + nn + QStringLiteral(".t5d")),
            f(QStringLiteral("jnkDoor") + nn + QStringLiteral(".t5d")),
            bytesOf(own)};
}

bool planSeeds(const QString& out)
{
    // The structural folder receives the generated sample plan, and the koji folder receives floor
    // 1's own boundary lines.
    const QString t5 = QStringLiteral("D:\\構造\\t5d_001_見本"), koji = QStringLiteral("D:\\工事\\");
    // Nothing is saved unless both the sample plan and the koji folder exist.
    if (!benchgen::writeSamplePlan(t5) || !plat::makePath(koji)) return false;
    core::SeqWriter w;
    // The own boundary-line file is written record by record through the program's writer. The
    // status of commit is checked, so a write that does not complete stops the seeds.
    if (w.open(koji + QStringLiteral("KyoKaiSen01.t6d")) != core::FileStatus::Ok) return false;
    w.write({2});
    w.write({8000.0f, 8000.0f, 0.0f, 14000.0f, 8000.0f});
    w.write({11000.0f, 11000.0f, 1500.0f, 0.0f, 360.0f});
    if (w.commit() != core::FileStatus::Ok) return false;
    QDir().mkpath(out);
    // Floor 1 gets the boundary file just written. Floor 2 passes an empty path, so its last file
    // is empty bytes.
    return save(out + QStringLiteral("/sample_floor1"), planFloor(t5, koji + QStringLiteral("KyoKaiSen01.t6d"), 1)) &&
           save(out + QStringLiteral("/sample_floor2"), planFloor(t5, QString(), 2));
}

bool totalsSeeds(const QString& out)
{
    // Every file below goes through the program's own savers and is read back, so the seed bytes
    // are exactly what the program writes.
    const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_見本\\");
    // This is the same program-drive folder the totals target creates at initialise.
    if (!plat::makePath(koji) || !plat::makePath(QStringLiteral("C:\\VODudoraRuvuvaz"))) return false;
    std::vector<QByteArray> files;

    totals::Syukei2Table table;
    totals::Syukei2Kmk k;
    k.name = QStringLiteral("内装工事");
    totals::Syukei2Rec r;
    r.Bui = QStringLiteral("床");
    r.SmkName = QStringLiteral("ビニル床タイル");
    r.Tekiyo = QStringLiteral("t=2.0 300角");
    r.Tani = QStringLiteral("m2");
    r.Kei1 = r.Kei2 = QStringLiteral("17.28__");
    r.HenkanSiki = QStringLiteral("*1.05");
    r.KeikaSiki = QStringLiteral("(001)        8.64\r(002)        8.64");
    // Two identical rows under one work item give the second-order reader more than one record to
    // parse.
    k.rows = {r, r};
    table.kmk = {k};
    // The second-order table goes first, matching the target's kSyukei2 slot.
    files.push_back(totals::Syukei2data_Bytes(table));

    core::PosNames names{QStringLiteral("床仕上"), QStringLiteral("巾木"), QStringLiteral("壁"),
                         QStringLiteral("見切"), QStringLiteral("天井")};
    if (core::PosName_Save(koji, names) != core::FileStatus::Ok) return false;
    // The tab names are saved through PosName_Save and read back from their path, so the seed
    // holds the saved form.
    files.push_back(bytesOf(core::PosName_Path(koji)));

    // There is one list per ComboId, in ComboId order, matching the target's kComboFirst slots.
    const QStringList lists[sheet::kComboLists] = {
        {QStringLiteral("1F"), QStringLiteral("地下1階")}, {QStringLiteral("m2"), QStringLiteral("ｶ所")},
        {QStringLiteral("事務室")}, {QStringLiteral("北面"), QStringLiteral("開口部")}, {QStringLiteral("2")}};
    for (int i = 0; i < sheet::kComboLists; ++i) {
        const QString path = sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(i));
        if (sheet::ComboList_Save(path, sheet::ComboId(i), lists[i]) != core::FileStatus::Ok) return false;
        files.push_back(bytesOf(path));
    }

    // Two rooms as the benchmarks fill them: every part a run of whole item blocks.
    auto rows = std::make_unique<core::KsanGyoData>();
    core::DKaz dKaz;
    // Both rooms are filled into the same buffer in turn. threeDigits makes the room numbers "001"
    // and "002", which become the Room001 and Room002 folders read below.
    for (int room = 1; room <= 2; ++room) {
        benchgen::fillRoom(*rows, room);
        if (core::RoomData_Out(koji, core::threeDigits(room), QStringLiteral("事務室"), QStringLiteral("2F"),
                               QStringLiteral("2"), *rows, dKaz) != core::FileStatus::Ok)
            return false;
    }
    const QString room1 = koji + QStringLiteral("Room001\\"), room2 = koji + QStringLiteral("Room002\\");
    // A part file's first block (two item rows, six formula rows, (計) and (倍計)): the rest
    // adds nothing for the fuzzer but length.
    auto part = [](const QString& path) {
        const QByteArray all = bytesOf(path);
        qsizetype end = 0;
        // Each pass moves end just past the next CRLF. After ten lines, all.left(end) keeps the
        // two item rows, six formula rows and the two total rows, each ending in CRLF.
        for (int line = 0; line < 10 && end >= 0; ++line) end = all.indexOf("\r\n", end) + 2;
        return all.left(end);
    };
    files.push_back(bytesOf(room1 + QStringLiteral("RoomPlate.t6d")));
    // Room 1 gives its plate and then every part, in partName order. Room 2 gives only its plate
    // and part 1, matching the target's kRoom1Plate and kRoom2Plate slots.
    for (int p = 1; p <= core::kPartCount; ++p) files.push_back(part(room1 + core::partName(p) + QStringLiteral(".T6d")));
    files.push_back(bytesOf(room2 + QStringLiteral("RoomPlate.t6d")));
    files.push_back(part(room2 + core::partName(1) + QStringLiteral(".T6d")));
    QDir().mkpath(out);
    return save(out + QStringLiteral("/project"), files);
}

// The inputs kept in fuzz/found/<target>, copied as they are.
bool foundSeeds(const QString& out, const QString& target)
{
    // A found folder that does not exist lists no files, so the copy simply succeeds with nothing
    // copied.
    const QDir found(QStringLiteral(SIAGE_FUZZ_FOUND) + QLatin1Char('/') + target);
    for (const QString& name : found.entryList(QDir::Files)) {
        const QString to = out + QLatin1Char('/') + target + QLatin1Char('/') + name;
        // QFile::copy refuses to overwrite an existing file, so an older copy is removed first.
        QFile::remove(to);
        if (!QFile::copy(found.filePath(name), to)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    // This is called before any D: or C: path is made or mapped, as the fuzz targets do in their
    // initialise.
    fuzz::driveRoot();
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The generated seeds come first because they create out/plan and out/totals, into which the
    // found inputs are copied. The first failure stops the rest.
    if (!planSeeds(out + QStringLiteral("/plan")) || !totalsSeeds(out + QStringLiteral("/totals")) ||
        !foundSeeds(out, QStringLiteral("plan")) || !foundSeeds(out, QStringLiteral("totals"))) {
        std::fprintf(stderr, "make_seeds: the seeds could not be written\n");
        return 1;
    }
    return 0;
}
