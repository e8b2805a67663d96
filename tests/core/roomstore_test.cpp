#include "core/roomstore.h"

#include "core/state.h"
#include "platform/cp932.h"
#include "support/temp_drives.h"
#include "support/wait_display.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <unistd.h>

#include "platform/atomicfile.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"
#include "support/tmpfs_mount.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>

#include <sys/resource.h>

using namespace core;

namespace {

// The sheet's wait display, recording what the store does with its bar.
struct FakeSheet : ScopedWaitDisplay {
    QStringList log;
    void barPlace(double w, double h, double l, double t) override
    {
        log << QStringLiteral("place %1 %2 %3 %4").arg(w).arg(h).arg(l).arg(t);
    }
    void barRange(int lo, int hi) override { log << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void barValue(int v) override { log << QStringLiteral("value %1").arg(v); }
    void barVisible(bool v) override { log << QStringLiteral("visible %1").arg(v ? 1 : 0); }
    plat::WaitMeasures barMeasures() const override { return {12000, 9000, 300}; }
};

const QString kProjectRel = QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事");
const QString kProject = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_テスト工事\\");
const QByteArray kEmptyLine = "0,\"***\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

KsanGyoRec itemRow(const char* name, const char* unit)
{
    KsanGyoRec r;
    r.GyoSyu = 1;
    r.KmkNo = QStringLiteral("001");
    r.KmkMei = S("内装");
    r.SmkNo = QStringLiteral("003");
    r.SmkMeiSiki = S(name);
    r.TekiyoAtai = QStringLiteral("H=60");
    r.Tani = S(unit);
    r.Tanka1 = QStringLiteral("850");
    r.Suryo = QStringLiteral("12.50__");
    return r;
}

KsanGyoRec formulaRow(const char* heading, const char* formula, const char* value)
{
    KsanGyoRec r;
    r.GyoSyu = 2;
    r.SikiBiko = S(heading);
    r.SmkMeiSiki = S(formula);
    r.TekiyoAtai = S(value);
    return r;
}

class RoomStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetState();
        QDir().mkpath(t.real(kProjectRel));
        state().project.KojiFolder = kProject;
        rows = std::make_unique<KsanGyoData>();
    }
    // The project folder the room store is given: the open project's.
    static const QString& koji() { return state().project.KojiFolder; }
    QByteArray fileBytes(const QString& relInProject) const
    {
        return t.readBytes(kProjectRel + QLatin1Char('/') + relInProject);
    }
    void writeFile(const QString& relInProject, const QByteArray& bytes) const
    {
        t.writeBytes(kProjectRel + QLatin1Char('/') + relInProject, bytes);
    }
    // Room 12 saved from the filled sheet, as the old room of the failure tests.
    void saveRoom12()
    {
        fillSheet(*rows);
        ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("012"), QStringLiteral("事務室"),
                               QStringLiteral("1F"), QStringLiteral("002"), *rows, dKaz),
                  FileStatus::Ok);
    }
    // Every file of a folder with its bytes, to compare a folder before and after.
    QStringList filesOf(const QString& rel) const
    {
        QStringList out;
        for (const QString& f : QDir(t.real(rel)).entryList(QDir::Files, QDir::Name))
            out << f + QLatin1Char('=') + QString::fromLatin1(t.readBytes(rel + QLatin1Char('/') + f).toHex());
        return out;
    }
    // A sheet with data in every part, the units still to be normalised.
    void fillSheet(KsanGyoData& d) const
    {
        d.at(1, 1) = itemRow("ビニル床タイル", "㎡");
        d.at(1, 2) = formulaRow("北側", "3.6*2.4", "8.64__");
        d.at(1, 3) = formulaRow("", "                       (計)=", "8.64__");
        d.at(2, 1) = itemRow("ｿﾌﾄ巾木", "箇所");
        d.at(2, 2) = formulaRow("北面", "3.6*2", "7.20__");
        d.at(2, 2).Tani = QStringLiteral("m");
        d.at(3, 10) = itemRow("ＰＢ　ｔ＝１２．５", "m2");
        d.at(3, 10).Tanka2 = QStringLiteral("900");
        d.at(3, 10).Tanka3 = QStringLiteral("950");
        d.at(3, 10).Zokusei = S("属性");
        d.at(3, 10).Konkyo = S("根拠");
        d.at(4, 200) = formulaRow("見出しだけ", "", "");
        d.at(5, 256) = itemRow("岩綿吸音板", "ヶ所");
    }

    TempDrives t;
    FakeSheet sheet;
    KsanGyoDataPtr rows;
    DKaz dKaz;
};

QByteArray goldenSkirtingFile()
{
    QByteArray b = "1,\"***\",\"001\",\"\x93\xe0\x91\x95\",\"003\",\"\xbf\xcc\xc4\x8b\xd0\x96\xd8\","
                   "\"H=60\",\"\xb6\x8f\x8a\",\"850\",\"\",\"\",\"\",\"\",\"12.50__\"\r\n"
                   "2,\"\x96\x6b\x96\xca***\",\"\",\"\",\"\",\"3.6*2\",\"7.20__\",\"m\",\"\",\"\","
                   "\"\",\"\",\"\",\"\"\r\n";
    for (int i = 3; i <= 256; ++i) b += kEmptyLine;
    return b;
}

}  // namespace

TEST_F(RoomStore, SavedRoomReadsBackEqualWithGoldenBytes)
{
    fillSheet(*rows);
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("事務室"), S("1F"),
                           QStringLiteral("002"), *rows, dKaz),
              FileStatus::Ok);

    // Six files in a three-digit room folder, nothing else.
    QStringList files = QDir(t.real(kProjectRel + QStringLiteral("/Room012"))).entryList(QDir::Files);
    files.sort();
    QStringList expected{QStringLiteral("RoomPlate.t6d"), S("天井.T6d"), S("壁.T6d"),
                         S("壁見切.T6d"), S("巾木.T6d"), S("床.T6d")};
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(fileBytes(QStringLiteral("Room012/RoomPlate.t6d")),
              plat::cp932::encode(S("\"事務室\",\"1F\",\"002\"\r\n")));
    EXPECT_EQ(fileBytes(S("Room012/巾木.T6d")), goldenSkirtingFile());
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(fileBytes(QStringLiteral("Room012/") + partFileName(p)).count("\r\n"), 256) << p;

    // The caller's rows carry the normalised units, and every part that holds data is flagged.
    EXPECT_EQ(rows->at(1, 1).Tani, QStringLiteral("m2"));
    EXPECT_EQ(rows->at(2, 1).Tani, S("ｶ所"));
    EXPECT_EQ(rows->at(5, 256).Tani, S("ｶ所"));
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(dKaz(12, p), 1) << p;
    EXPECT_EQ(dKaz(11, 1) + dKaz(13, 1), 0);

    auto back = std::make_unique<KsanGyoData>();
    QString name, floor, mult;
    DKaz readFlags;
    (void)RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *back, readFlags);
    EXPECT_EQ(name, S("事務室"));
    EXPECT_EQ(floor, QStringLiteral("1F"));
    EXPECT_EQ(mult, QStringLiteral("002"));
    for (int p = 0; p < KsanGyoData::kParts; ++p)
        for (int r = 0; r < KsanGyoData::kRows; ++r)
            ASSERT_EQ(back->at(p, r), rows->at(p, r)) << "part " << p << " row " << r;
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(readFlags(12, p), 1) << p;
}

TEST_F(RoomStore, WholeRoomSaveStepsTheProgressBar)
{
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), QString(), QString(), QString(),
                           *rows, dKaz),
              FileStatus::Ok);
    EXPECT_EQ(sheet.log, (QStringList{QStringLiteral("place 6000 300 3000 4500"),
                                      QStringLiteral("range 0 5"), QStringLiteral("value 0"),
                                      QStringLiteral("visible 1"), QStringLiteral("value 1"),
                                      QStringLiteral("value 2"), QStringLiteral("value 3"),
                                      QStringLiteral("value 4"), QStringLiteral("value 5"),
                                      QStringLiteral("visible 0")}));
}

TEST_F(RoomStore, EmptySheetSavesSixFilesOf256EmptyRows)
{
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("012"), QString(), QString(), QString(),
                           *rows, dKaz),
              FileStatus::Ok);
    QByteArray empty;
    for (int i = 0; i < 256; ++i) empty += kEmptyLine;
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(fileBytes(QStringLiteral("Room012/") + partFileName(p)), empty) << p;
    EXPECT_EQ(fileBytes(QStringLiteral("Room012/RoomPlate.t6d")), QByteArray("\"\",\"\",\"\"\r\n"));
    for (int p = 0; p <= 5; ++p) EXPECT_EQ(dKaz(12, p), 0);
}

TEST_F(RoomStore, OnePartSaveWritesHeaderAndThatPartOnly)
{
    fillSheet(*rows);
    state().sheet.CurBuiName = S("床");
    ASSERT_EQ(RoomBuiData_Out(koji(), QStringLiteral("012"), 2, S("廊下"), S("2F"),
                              QStringLiteral("001"), *rows, dKaz, state().sheet.CurBuiName),
              FileStatus::Ok);
    EXPECT_EQ(state().sheet.CurBuiName, S("巾木"));
    EXPECT_EQ(fileBytes(S("Room012/巾木.T6d")), goldenSkirtingFile());
    EXPECT_EQ(fileBytes(QStringLiteral("Room012/RoomPlate.t6d")),
              plat::cp932::encode(S("\"廊下\",\"2F\",\"001\"\r\n")));
    EXPECT_EQ(QDir(t.real(kProjectRel + QStringLiteral("/Room012"))).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(rows->at(2, 1).Tani, S("ｶ所"));   // that part's units are normalised
    EXPECT_EQ(rows->at(1, 1).Tani, S("㎡"));     // other parts are left alone
    EXPECT_EQ(dKaz(12, 2), 1);
    EXPECT_EQ(dKaz(12, 1), 0);
}

TEST_F(RoomStore, HeadingOnlyPartIsFlaggedByTheWholeRoomSaveOnly)
{
    rows->at(4, 200) = formulaRow("見出しだけ", "", "");
    ASSERT_EQ(RoomBuiData_Out(koji(), QStringLiteral("003"), 4, QString(), QString(), QString(),
                              *rows, dKaz, state().sheet.CurBuiName),
              FileStatus::Ok);
    EXPECT_EQ(dKaz(3, 4), 0);
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("003"), QString(), QString(), QString(),
                           *rows, dKaz),
              FileStatus::Ok);
    EXPECT_EQ(dKaz(3, 4), 1);
}

TEST_F(RoomStore, MissingRoomReadsEmptyAndLeavesFlags)
{
    fillSheet(*rows);
    rows->at(0, 0).SmkMeiSiki = QStringLiteral("x");
    rows->at(3, 257) = itemRow("spare", "m");
    dKaz(12, 1) = 1;
    dKaz(40, 3) = 1;
    const DKaz before = dKaz;
    QString name = QStringLiteral("old"), floor = QStringLiteral("old"), mult = QStringLiteral("9");
    (void)RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *rows, dKaz);
    EXPECT_EQ(name, QString());
    EXPECT_EQ(floor, QString());
    EXPECT_EQ(mult, QString());
    const KsanGyoRec empty;
    for (int p = 0; p < KsanGyoData::kParts; ++p)
        for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(rows->at(p, r), empty);
    EXPECT_EQ(dKaz.flag, before.flag);
}

TEST_F(RoomStore, ReaderTakesShortOldAndOddlyCasedFiles)
{
    // Header spelled in another case; part 1 short, with an old-form line and a unit to
    // normalise; part 2 longer than 256 lines; part 3 only non-counting fields.
    writeFile(QStringLiteral("Room005/ROOMPLATE.T6D"), plat::cp932::encode(S("\"倉庫\",\"B1\",\"1\"\r\n")));
    writeFile(S("Room005/床.T6d"),
              plat::cp932::encode(S("1,\"\",\"001\",\"内装\",\"002\",\"床ﾀｲﾙ\",\"摘要\",\"箇所\",\"1200\",\"属\",\"根\",\"3.00__\"\r\n"
                                    "2,\"h***\",\"\",\"\",\"\",\"1+2\",\"3.00__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")));
    QByteArray longFile;
    for (int i = 1; i <= 257; ++i)
        longFile += (i == 257 ? QByteArray("2,\"***\",\"\",\"\",\"\",\"after\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")
                              : kEmptyLine);
    writeFile(S("Room005/巾木.T6d"), longFile);
    writeFile(S("Room005/壁.T6d"),
              "2,\"***\",\"001\",\"\",\"002\",\"\",\"\",\"\",\"\",\"t2\",\"t3\",\"\",\"\",\"1.00__\"\r\n");

    QString name, floor, mult;
    (void)RoomData_INP(koji(), QStringLiteral("005"), name, floor, mult, *rows, dKaz);
    EXPECT_EQ(name, S("倉庫"));
    EXPECT_EQ(mult, QStringLiteral("1"));
    EXPECT_EQ(rows->at(1, 1).SmkMeiSiki, S("床ﾀｲﾙ"));
    EXPECT_EQ(rows->at(1, 1).Tani, S("ｶ所"));
    EXPECT_EQ(rows->at(1, 1).Tanka2, QString());
    EXPECT_EQ(rows->at(1, 2).SikiBiko, QStringLiteral("h"));
    EXPECT_EQ(rows->at(1, 3), KsanGyoRec());
    EXPECT_EQ(rows->at(2, 256), KsanGyoRec());  // the 257th line is not read
    EXPECT_EQ(rows->at(2, 257), KsanGyoRec());
    EXPECT_EQ(rows->at(3, 1).Tanka3, QStringLiteral("t3"));
    EXPECT_EQ(dKaz(5, 1), 1);
    EXPECT_EQ(dKaz(5, 2), 0);
    EXPECT_EQ(dKaz(5, 3), 0);
}

TEST_F(RoomStore, ARoomReadIntoTheRowsOfAnotherReadsAsIntoFreshRows)
{
    // The rows keep their storage from room to room; nothing of the room read before stays.
    fillSheet(*rows);
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("事務室"), S("1F"), QStringLiteral("002"),
                           *rows, dKaz),
              FileStatus::Ok);
    auto other = std::make_unique<KsanGyoData>();
    other->at(1, 1) = itemRow("別の部屋の長い細目名", "m");
    other->at(1, 1).SikiBiko = S("見出し");
    other->at(3, 10).Tanka3 = QStringLiteral("123456");
    other->at(4, 200) = formulaRow("残る見出し", "1+2+3+4", "10.00__");
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("013"), S("倉庫"), QString(), QStringLiteral("001"),
                           *other, dKaz),
              FileStatus::Ok);

    auto fresh = std::make_unique<KsanGyoData>();
    QString name, floor, mult;
    (void)RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *fresh, dKaz);
    auto reused = std::make_unique<KsanGyoData>();
    (void)RoomData_INP(koji(), QStringLiteral("013"), name, floor, mult, *reused, dKaz);
    const KsanGyoRec kept = reused->at(4, 200);  // a holder that shares the texts of a row
    (void)RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *reused, dKaz);
    EXPECT_EQ(name, S("事務室"));
    for (int p = 0; p < KsanGyoData::kParts; ++p)
        for (int r = 0; r < KsanGyoData::kRows; ++r)
            ASSERT_EQ(reused->at(p, r), fresh->at(p, r)) << "part " << p << " row " << r;
    EXPECT_EQ(kept.SikiBiko, S("残る見出し"));
}

TEST_F(RoomStore, TheTotalsReadTheItemRowsOfEachPartAsTheSheetReadsThem)
{
    fillSheet(*rows);
    rows->at(3, 10).Tani = S("㎡");
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("事務室"), S("1F"), QStringLiteral("002"),
                           *rows, dKaz),
              FileStatus::Ok);
    // Part 2 of room 12 breaks off at a damaged line after its first row.
    writeFile(S("Room012/巾木.T6d"),
              fileBytes(S("Room012/巾木.T6d")).replace("2,\"\x96\x6b\x96\xca***\"", "x,\"\x96\x6b\x96\xca***\""));
    auto sheetRows = std::make_unique<KsanGyoData>();
    QString name, floor, mult;
    (void)RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *sheetRows, dKaz);

    TextPool pool;
    RoomPlateRec header;
    std::vector<std::pair<int, KsanGyoRec>> got;
    RoomUnread unread;
    EXPECT_EQ(RoomItems_Read(kProject, 12, header,
                             [&got](int p, KsanGyoRec& r) { got.emplace_back(p, r); }, unread, &pool),
              FileStatus::Ok);
    EXPECT_FALSE(unread.any());
    EXPECT_EQ(header.RM_NM, S("事務室"));
    EXPECT_EQ(header.BySu, QStringLiteral("002"));
    std::vector<std::pair<int, int>> expectedRows{{1, 1}, {2, 1}, {3, 10}, {5, 256}};
    ASSERT_EQ(got.size(), expectedRows.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const auto [p, row] = expectedRows[i];
        KsanGyoRec want = sheetRows->at(p, row);
        want.SikiBiko.clear();
        want.KmkNo.clear();
        want.SmkNo.clear();
        EXPECT_EQ(got[i].first, p);
        EXPECT_EQ(got[i].second, want) << p << " " << row;
    }
    EXPECT_EQ(got[2].second.Tani, QStringLiteral("m2"));

    // A room without a folder reads nothing.
    header = RoomPlateRec();
    got.clear();
    EXPECT_EQ(RoomItems_Read(kProject, 13, header, [&got](int p, KsanGyoRec& r) { got.emplace_back(p, r); }, unread),
              FileStatus::MissingPath);
    EXPECT_FALSE(unread.any());
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(header.RM_NM, QString());
    EXPECT_EQ(RoomItems_Read(kProject, 321, header, [](int, KsanGyoRec&) {}, unread), FileStatus::MissingPath);
}

TEST_F(RoomStore, RoomNumbersOutsideTheProjectAreRefused)
{
    fillSheet(*rows);
    for (const char* no : {"000", "257", "abc", ""}) {
        EXPECT_NE(RoomData_Out(koji(), QString::fromLatin1(no), QString(), QString(),
                               QString(), *rows, dKaz),
                  FileStatus::Ok)
            << no;
        EXPECT_NE(RoomBuiData_Out(koji(), QString::fromLatin1(no), 1, QString(), QString(),
                                  QString(), *rows, dKaz, state().sheet.CurBuiName),
                  FileStatus::Ok)
            << no;
        QString n, f, m;
        auto other = std::make_unique<KsanGyoData>();
        (void)RoomData_INP(koji(), QString::fromLatin1(no), n, f, m, *other, dKaz);
    }
    EXPECT_NE(RoomBuiData_Out(koji(), QStringLiteral("001"), 6, QString(), QString(), QString(),
                              *rows, dKaz, state().sheet.CurBuiName),
              FileStatus::Ok);
    EXPECT_EQ(dKaz.flag, DKaz().flag);
    EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(RoomStore, FailedSaveReportsAndLeavesTheOldRoomWhole)
{
    ASSERT_NO_FATAL_FAILURE(saveRoom12());
    const QString roomRel = kProjectRel + QStringLiteral("/Room012");
    auto snapshot = [&] { return filesOf(roomRel); };
    const QStringList before = snapshot();

    auto changed = std::make_unique<KsanGyoData>();
    changed->at(1, 1) = itemRow("変更後", "m2");
    namespace fs = std::filesystem;
    for (const QString& rel : {QString(), QStringLiteral("D"), QStringLiteral("D/KDM_siageデータ"), kProjectRel})
        fs::permissions(t.real(rel).toStdString(), fs::perms(0755));
    fs::permissions(t.real(roomRel).toStdString(), fs::perms(0555));
    {
        AsOrdinaryUser user;
        EXPECT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("別名"), QString(),
                               QString(), *changed, dKaz),
                  FileStatus::WriteFailed);
        EXPECT_EQ(RoomBuiData_Out(koji(), QStringLiteral("012"), 1, S("別名"), QString(), QString(),
                                  *changed, dKaz, state().sheet.CurBuiName),
                  FileStatus::WriteFailed);
    }
    fs::permissions(t.real(roomRel).toStdString(), fs::perms(0755));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(sheet.log.last(), QStringLiteral("visible 0"));

    // One part that cannot be replaced (a folder stands in its place): no other file of the
    // room is replaced either.
    QFile::remove(t.real(roomRel + S("/壁.T6d")));
    QDir().mkdir(t.real(roomRel + S("/壁.T6d")));
    const QStringList withoutWall = snapshot();
    EXPECT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("別名"), QString(), QString(),
                           *changed, dKaz),
              FileStatus::WriteFailed);
    EXPECT_EQ(snapshot(), withoutWall);
}

TEST_F(RoomStore, AFullDiskWhileSavingLeavesTheOldRoomWhole)
{
    ASSERT_NO_FATAL_FAILURE(saveRoom12());
    const QString roomRel = kProjectRel + QStringLiteral("/Room012");
    auto snapshot = [&] { return filesOf(roomRel); };
    const QStringList before = snapshot();

    // The ceiling part grows past what the "disk" takes, while the parts before it fit: the
    // write fails only once the floor to wall-trim files are written.
    auto changed = std::make_unique<KsanGyoData>();
    for (int row = 1; row <= kRowCount; ++row)
        changed->at(5, row) = itemRow("天井仕上げ天井仕上げ天井仕上げ天井仕上げ天井仕上げ天井仕上げ天井仕上げ天井仕上げ", "m2");
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileStatus saved = RoomData_Out(koji(), QStringLiteral("012"), S("別名"),
                                          QString(), QString(), *changed, dKaz);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(saved, FileStatus::WriteFailed);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RoomStore, RoomFolderThatCannotBeMadeIsReported)
{
    state().project.KojiFolder = QStringLiteral("D:\\消えたデータ\\t6d_002_x\\");
    fillSheet(*rows);
    EXPECT_EQ(RoomData_Out(koji(), QStringLiteral("001"), QString(), QString(), QString(),
                           *rows, dKaz),
              FileStatus::MissingPath);
    EXPECT_EQ(RoomBuiData_Out(koji(), QStringLiteral("001"), 1, QString(), QString(), QString(),
                              *rows, dKaz, state().sheet.CurBuiName),
              FileStatus::MissingPath);
    EXPECT_FALSE(QFileInfo::exists(t.real(S("D/消えたデータ"))));
    // The whole-room save passes over parts whose folder is missing: no flag, rows untouched.
    EXPECT_EQ(rows->at(2, 1).Tani, S("箇所"));
    EXPECT_EQ(dKaz(1, 2), 0);
}

// The project folder moved away while its room was open: neither save makes it again (a folder
// with one room and no title file would be no project), and the folder it moved to is left
// alone. Back in its place, a room that never had a folder gets one.
TEST_F(RoomStore, AProjectFolderThatHasGoneIsNotMadeAgain)
{
    ASSERT_NO_FATAL_FAILURE(saveRoom12());
    const QString movedRel = QStringLiteral("D/KDM_siageデータ/移動先");
    ASSERT_TRUE(QDir().rename(t.real(kProjectRel), t.real(movedRel)));
    const QStringList moved = filesOf(movedRel + QStringLiteral("/Room012"));
    for (int part : {0, 1, 5}) {
        SCOPED_TRACE(part);
        const FileStatus s =
            part == 0 ? RoomData_Out(koji(), QStringLiteral("001"), S("別名"), QString(), QString(), *rows, dKaz)
                      : RoomBuiData_Out(koji(), QStringLiteral("001"), part, S("別名"), QString(), QString(), *rows,
                                        dKaz, state().sheet.CurBuiName);
        EXPECT_EQ(s, FileStatus::MissingPath);
        EXPECT_FALSE(QFileInfo::exists(t.real(kProjectRel)));
    }
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/KDM_siageデータ"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{S("移動先")});
    EXPECT_EQ(filesOf(movedRel + QStringLiteral("/Room012")), moved);

    ASSERT_TRUE(QDir().rename(t.real(movedRel), t.real(kProjectRel)));
    EXPECT_EQ(RoomBuiData_Out(koji(), QStringLiteral("001"), 1, S("別名"), QString(), QString(), *rows, dKaz,
                              state().sheet.CurBuiName),
              FileStatus::Ok);
    EXPECT_EQ(fileBytes(QStringLiteral("Room001/RoomPlate.t6d")), plat::cp932::encode(S("\"別名\",\"\",\"\"\r\n")));
}

// A room folder holds a read-only folder of the user's with a photo in it, and a link to a
// read-only folder elsewhere: every save, the first and each after it, goes through and leaves
// nothing beside the room; the folder keeps its mode and the photo its bytes, and the link
// stays a link to its target, which keeps its mode and files.
TEST_F(RoomStore, TheUsersReadOnlyFolderAndLinkInTheRoomStayAsTheyWereAndStopNoSave)
{
    namespace fs = std::filesystem;
    const QString photoRel = S("Room001/写真/photo.jpg");
    const QByteArray photo("\xff\xd8 photo bytes");
    const std::string outside = t.real(QStringLiteral("D/共有先")).toStdString();
    const std::string link = t.real(kProjectRel + S("/Room001/共有")).toStdString();
    const auto mode = [](const std::string& p) { return int(fs::symlink_status(p).permissions()); };
    for (const int part : {0, 1}) {  // the whole room, one part
        SCOPED_TRACE(part);
        QDir(t.real(kProjectRel)).removeRecursively();
        QDir(QString::fromStdString(outside)).removeRecursively();
        QDir().mkpath(t.real(kProjectRel));
        fillSheet(*rows);
        ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), S("前"), QString(), QString(), *rows, dKaz), FileStatus::Ok);
        writeFile(photoRel, photo);
        t.writeBytes(QStringLiteral("D/共有先/図面.pdf"), "drawing");
        fs::create_directory_symlink(outside, link);
        OrdinaryUserTree owned(t.root());
        fs::permissions(t.real(kProjectRel + S("/Room001/写真")).toStdString(), fs::perms(0555));
        fs::permissions(outside, fs::perms(0555));
        for (const char* name : {"一回目", "二回目"}) {
            FileStatus saved = FileStatus::WriteFailed;
            {
                AsOrdinaryUser user;
                saved = part == 0 ? RoomData_Out(koji(), QStringLiteral("001"), S(name), QString(), QString(), *rows, dKaz)
                                  : RoomBuiData_Out(koji(), QStringLiteral("001"), part, S(name), QString(), QString(),
                                                    *rows, dKaz, state().sheet.CurBuiName);
            }
            EXPECT_EQ(saved, FileStatus::Ok) << name;
            EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("Room001")}) << name;
            EXPECT_EQ(fileBytes(photoRel), photo) << name;
            EXPECT_EQ(mode(t.real(kProjectRel + S("/Room001/写真")).toStdString()), 0555) << name;
            EXPECT_TRUE(fs::is_symlink(link)) << name;
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(link, ec).string(), outside) << name;
            EXPECT_EQ(mode(outside), 0555) << name;
            EXPECT_EQ(t.readBytes(QStringLiteral("D/共有先/図面.pdf")), QByteArray("drawing")) << name;
            RoomPlateRec head;
            EXPECT_EQ(RoomPlate_Read(koji(), 1, head), FileStatus::Ok);
            EXPECT_EQ(head.RM_NM, S(name));
        }
        auto back = std::make_unique<KsanGyoData>();
        QString name, floor, bySu;
        (void)RoomData_INP(koji(), QStringLiteral("001"), name, floor, bySu, *back, dKaz);
        EXPECT_EQ(back->at(1, 1).SmkMeiSiki, S("ビニル床タイル"));
    }
}

// An entry of the room that a save cannot take into the room's new folder makes the save fail
// naming the entry and why, whichever save it is; the room stays whole as it was, nothing is
// left beside it, and the entry is untouched: a file of another owner that the user may not
// read, another file system mounted inside the room (never entered).
TEST_F(RoomStore, AnEntryTheSaveCannotTakeIsNamedAndTheRoomStaysWhole)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user and to mount";
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* entry;  // below Room001
        plat::FsCause cause;
    };
    const Case cases[] = {
        {"a file the user may not read", "他人.txt", plat::FsCause::AccessDenied},
        {"a file system mounted inside", "共有", plat::FsCause::MountPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(t.real(kProjectRel)).removeRecursively();
        QDir().mkpath(t.real(kProjectRel));
        fillSheet(*rows);
        ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), S("前"), QString(), QString(), *rows, dKaz), FileStatus::Ok);
        const std::string entry = t.real(kProjectRel + S("/Room001/") + S(c.entry)).toStdString();
        OrdinaryUserTree owned(t.root());
        std::optional<TmpfsMount> mount;
        if (c.cause == plat::FsCause::MountPoint) {
            ASSERT_TRUE(fs::create_directory(entry));
            mount.emplace(QString::fromStdString(entry));
            if (!mount->ok()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": this machine refuses the mount\n";
                continue;
            }
            writeFile(S("Room001/共有/f.txt"), "shared");
            writeFile(S("Room001/共有/sub/g.txt"), "sub");
            fs::permissions(entry + "/sub", fs::perms(0555));
        } else {
            writeFile(S("Room001/他人.txt"), "another's");
            fs::permissions(entry, fs::perms(0600));
        }
        const auto before = t.treeBytes(kProjectRel);
        for (const int part : {0, 1}) {
            plat::FsResult why;
            FileStatus saved = FileStatus::Ok;
            {
                AsOrdinaryUser user;
                saved = part == 0 ? RoomData_Out(koji(), QStringLiteral("001"), S("後"), QString(), QString(), *rows,
                                                 dKaz, &why)
                                  : RoomBuiData_Out(koji(), QStringLiteral("001"), part, S("後"), QString(), QString(),
                                                    *rows, dKaz, state().sheet.CurBuiName, &why);
            }
            EXPECT_EQ(saved, FileStatus::WriteFailed) << part;
            EXPECT_EQ(why.cause(), c.cause) << part;
            EXPECT_EQ(why.path(), kProject + S("Room001\\") + S(c.entry)) << part;
            EXPECT_EQ(t.treeBytes(kProjectRel), before) << part;
            EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("Room001")}) << part;
        }
        if (mount) EXPECT_EQ(int(fs::status(entry + "/sub").permissions()), 0555);
    }
}

// A symbolic link of the user's in place of one of the room's own files, or of the room's
// folder: a save that writes there fails naming the link and why, writes nothing through it
// and leaves the room, the link and what it points to as they were, save after save. A save
// that does not write the linked file goes through and keeps the link.
TEST_F(RoomStore, ALinkInPlaceOfAFileOfTheRoomIsNamedAndNothingIsWrittenThroughIt)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* entry;  // in the project folder, moved elsewhere and linked to there
        int part;           // the part a save of one part writes
        bool partFails;     // whether that save writes there
    };
    const Case cases[] = {
        {"Room001/RoomPlate.t6d", 3, true},
        {"Room001/床.T6d", 1, true},
        {"Room001/床.T6d", 3, false},
        {"Room001", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / part " + std::to_string(c.part));
        QDir(t.real(kProjectRel)).removeRecursively();
        QDir(t.real(QStringLiteral("D/別の場所"))).removeRecursively();
        QDir().mkpath(t.real(QStringLiteral("D/別の場所")));
        QDir().mkpath(t.real(kProjectRel));
        fillSheet(*rows);
        ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), S("前"), QString(), QString(), *rows, dKaz), FileStatus::Ok);
        const std::string link = t.real(kProjectRel + QLatin1Char('/') + S(c.entry)).toStdString();
        const std::string outside = t.real(QStringLiteral("D/別の場所/元")).toStdString();
        fs::rename(link, outside);
        fs::create_symlink(outside, link);
        auto before = t.treeBytes(kProjectRel);
        const auto outsideBefore = t.treeBytes(QStringLiteral("D/別の場所"));
        const QString linkWin = kProject + S(c.entry).replace(QLatin1Char('/'), QLatin1Char('\\'));

        for (const bool whole : {true, false, true, false}) {
            SCOPED_TRACE(whole ? "whole room" : "one part");
            plat::FsResult why;
            const FileStatus saved =
                whole ? RoomData_Out(koji(), QStringLiteral("001"), S("後"), QString(), QString(), *rows, dKaz, &why)
                      : RoomBuiData_Out(koji(), QStringLiteral("001"), c.part, S("後"), QString(), QString(), *rows,
                                        dKaz, state().sheet.CurBuiName, &why);
            if (whole || c.partFails) {
                EXPECT_NE(saved, FileStatus::Ok);
                EXPECT_EQ(why.cause(), plat::FsCause::SymLink);
                EXPECT_EQ(why.path(), linkWin);
                EXPECT_EQ(t.treeBytes(kProjectRel), before);
            } else {
                EXPECT_EQ(saved, FileStatus::Ok) << why.failureLine().toStdString();
                RoomPlateRec head;
                EXPECT_EQ(RoomPlate_Read(koji(), 1, head), FileStatus::Ok);
                EXPECT_EQ(head.RM_NM, S("後"));
                before = t.treeBytes(kProjectRel);
            }
            EXPECT_TRUE(fs::is_symlink(link));
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(link, ec).string(), outside);
            EXPECT_EQ(t.treeBytes(QStringLiteral("D/別の場所")), outsideBefore);
            EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("Room001")});
        }
    }
}

// Files and folders of the user's named like the program's temporary entries, in a folder of
// the user's or beside the room's files, are carried into every new tree with their bytes;
// only what the program itself left where it writes (a temporary file of its exact form beside
// the room's files) goes.
TEST_F(RoomStore, TheUsersEntriesNamedLikeTheProgramsTemporaryOnesAreKept)
{
    fillSheet(*rows);
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), S("前"), QString(), QString(), *rows, dKaz), FileStatus::Ok);
    const std::map<QString, QByteArray> users = {
        {S("写真/~siage_p.jpg"), "\xff\xd8 photo"},
        {S("写真/~Siage_メモ.txt"), "memo"},
        {S("写真/~SIAGE_old/f.txt"), "old photo"},
        {S("写真/~siage_p.jpg.Ab12Cd"), "a photo named oddly"},
        {S("~siage_new_控え/f.txt"), "kept aside by the user"},
        {S("~SIAGE_RoomPlate.t6d.Ab12Cd"), "the user's, by its case"},
    };
    for (const auto& [rel, bytes] : users) writeFile(S("Room001/") + rel, bytes);
    const QString leftover = S("Room001/~siage_RoomPlate.t6d.Xy34Zw");  // what a killed save left
    writeFile(leftover, "half a file");
    for (const int part : {0, 2, 0}) {
        SCOPED_TRACE(part);
        plat::FsResult why;
        const FileStatus saved = part == 0 ? RoomData_Out(koji(), QStringLiteral("001"), S("後"), QString(), QString(),
                                                          *rows, dKaz, &why)
                                           : RoomBuiData_Out(koji(), QStringLiteral("001"), part, S("後"), QString(),
                                                             QString(), *rows, dKaz, state().sheet.CurBuiName, &why);
        EXPECT_EQ(saved, FileStatus::Ok) << why.failureLine().toStdString();
        for (const auto& [rel, bytes] : users) EXPECT_EQ(fileBytes(S("Room001/") + rel), bytes) << rel.toStdString();
        EXPECT_FALSE(QFileInfo::exists(t.real(kProjectRel + QLatin1Char('/') + leftover)));
        EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Room001")});
    }
}

// A room save keeps the user's files named like a temporary file of the program's when the name
// is no file the program writes there: "~siage_見積.backup" in the room, "~siage_工程.abcdef"
// and a folder "~siage_写真" at the top of the project. What killed saves left of the room's
// own files and of the project's goes, whichever part the save writes.
TEST_F(RoomStore, ARoomSaveKeepsTheUsersFilesNamedLikeTemporaryOnes)
{
    fillSheet(*rows);
    ASSERT_EQ(RoomData_Out(koji(), QStringLiteral("001"), S("前"), QString(), QString(), *rows, dKaz), FileStatus::Ok);
    const std::map<QString, QByteArray> users = {
        {S("Room001/~siage_見積.backup"), "estimate"},
        {S("Room001/~siage_RoomPlate.t6d.bak1234"), "the user's copy"},  // seven characters
        {S("~siage_工程.abcdef"), "schedule"},
        {S("~siage_写真/a.jpg"), "\xff\xd8 photo"},
        {S("~siage_kept_Room003/memo.txt"), "kept by a room job"},
    };
    const QStringList left = {S("Room001/~siage_床.T6d.abc123"), S("Room001/~siage_天井.T6d.XYZ789"),
                              S("~siage_tytle.T6d.Ab12Cd"), S("~siage_new_Room002/RoomPlate.t6d")};
    for (const int part : {2, 0}) {
        SCOPED_TRACE(part);
        for (const auto& [rel, bytes] : users) writeFile(rel, bytes);
        for (const QString& rel : left) writeFile(rel, "half a file");
        plat::FsResult why;
        const FileStatus saved = part == 0 ? RoomData_Out(koji(), QStringLiteral("001"), S("後"), QString(), QString(),
                                                          *rows, dKaz, &why)
                                           : RoomBuiData_Out(koji(), QStringLiteral("001"), part, S("後"), QString(),
                                                             QString(), *rows, dKaz, state().sheet.CurBuiName, &why);
        EXPECT_EQ(saved, FileStatus::Ok) << why.failureLine().toStdString();
        for (const auto& [rel, bytes] : users) EXPECT_EQ(fileBytes(rel), bytes) << rel.toStdString();
        for (const QString& rel : left)
            EXPECT_FALSE(QFileInfo::exists(t.real(kProjectRel + QLatin1Char('/') + rel))) << rel.toStdString();
    }
}

// The room's old entries hold a folder of another owner, which the user may neither change nor
// empty: the save goes through and says once which folder stays and why. The next save goes
// through without a word, leaving that folder as it stands and nothing new beside the room.
TEST_F(RoomStore, OldEntriesThatCannotBeRemovedAreToldOnceAndBlockNoLaterSave)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_NO_FATAL_FAILURE(saveRoom12());
    writeFile(S("Room012/他人/f.txt"), "another's");
    OrdinaryUserTree owned(t.root());
    const std::string other = t.real(kProjectRel + S("/Room012/他人")).toStdString();
    ASSERT_EQ(::lchown(other.c_str(), 0, 0), 0);
    ASSERT_EQ(::lchown((other + "/f.txt").c_str(), 0, 0), 0);
    std::filesystem::permissions(other, std::filesystem::perms(0555));
    const QString left = kProject + QStringLiteral("~siage_new_Room012");
    {
        AsOrdinaryUser user;
        MsgScript s;
        s.expect(plat::vbOK, left);
        EXPECT_EQ(RoomData_Out(koji(), QStringLiteral("012"), S("一回目"), QString(), QString(), *rows, dKaz),
                  FileStatus::Ok);
        ASSERT_EQ(s.shown.size(), 1u);
        EXPECT_TRUE(s.shown[0].text.contains(S("保存は済みましたが"))) << s.shown[0].text.toStdString();
        EXPECT_TRUE(s.shown[0].text.contains(
            plat::FsResult::failure(plat::FsCause::AccessDenied, left + S("\\他人\\f.txt")).failureLine()))
            << s.shown[0].text.toStdString();
        EXPECT_EQ(s.shown[0].style, plat::vbOKOnly | plat::vbExclamation);
        EXPECT_EQ(RoomBuiData_Out(koji(), QStringLiteral("012"), 1, S("二回目"), QString(), QString(), *rows, dKaz,
                                  state().sheet.CurBuiName),
                  FileStatus::Ok);
        EXPECT_EQ(s.shown.size(), 1u);
    }
    EXPECT_EQ(QDir(t.real(kProjectRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("Room012"), QStringLiteral("~siage_new_Room012")}));
    RoomPlateRec head;
    EXPECT_EQ(RoomPlate_Read(koji(), 12, head), FileStatus::Ok);
    EXPECT_EQ(head.RM_NM, S("二回目"));
    EXPECT_EQ(fileBytes(S("Room012/他人/f.txt")), QByteArray("another's"));
    std::filesystem::permissions(t.real(kProjectRel + S("/~siage_new_Room012/他人")).toStdString(),
                                 std::filesystem::perms(0755));
}

// A project of rooms that the scans treat differently.
class RoomScan : public RoomStore {
protected:
    void SetUp() override
    {
        RoomStore::SetUp();
        const QByteArray header = plat::cp932::encode(S("\"部屋\",\"1F\",\"001\"\r\n"));
        const QByteArray dataRow =
            plat::cp932::encode(S("1,\"***\",\"001\",\"内装\",\"001\",\"床\",\"\",\"m2\",\"\",\"\",\"\",\"\",\"\",\"1.00__\"\r\n"));
        QByteArray fifthRowData;
        for (int i = 1; i <= 4; ++i) fifthRowData += kEmptyLine;
        fifthRowData += dataRow;
        // Room 1: data on row 1 of every part.
        writeFile(QStringLiteral("Room001/RoomPlate.t6d"), header);
        for (int p = 1; p <= 5; ++p) writeFile(QStringLiteral("Room001/") + partFileName(p), dataRow);
        // Room 2: header in another case; part 1 data on row 5, part 3 an old-form line, part 4
        // a heading only, part 5 only non-counting fields.
        writeFile(QStringLiteral("Room002/roomplate.T6D"), plat::cp932::encode(S("\"会議室\",\"2F\",\"003\"\r\n")));
        writeFile(S("Room002/床.T6d"), fifthRowData);
        writeFile(S("Room002/壁.T6d"), plat::cp932::encode(S("1,\"\",\"001\",\"内装\",\"002\",\"壁紙\",\"\",\"m2\",\"\",\"\",\"\",\"\"\r\n")));
        writeFile(S("Room002/壁見切.T6d"), plat::cp932::encode(S("2,\"見出し***\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")));
        writeFile(S("Room002/天井.T6d"), "0,\"***\",\"001\",\"\",\"002\",\"\",\"\",\"\",\"\",\"5\",\"6\",\"\",\"\",\"9.00__\"\r\n");
        // Room 3: header only.
        writeFile(QStringLiteral("Room003/RoomPlate.t6d"), plat::cp932::encode(S("\"空室\",\"3F\",\"001\"\r\n")));
        // Room 4: part files without a header.
        writeFile(S("Room004/床.T6d"), dataRow);
        // Room 6: a row kind that cannot be read stops the scan of that part before the data
        // on the next row; a file cut inside its first line is never looked at.
        writeFile(QStringLiteral("Room006/RoomPlate.t6d"), header);
        writeFile(S("Room006/床.T6d"), "x,\"***\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n" + dataRow);
        writeFile(S("Room006/巾木.T6d"), "1,\"***\",\"001\",\"x\"");
        // Room 256, its folder spelled in another case: the last room counts.
        writeFile(QStringLiteral("ROOM256/RoomPlate.t6d"), header);
        writeFile(S("ROOM256/天井.T6d"), fifthRowData);
    }
    void expectProjectFlags(const DKaz& d) const
    {
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(d(1, p), 1) << p;
        EXPECT_EQ(d(2, 1), 1);
        EXPECT_EQ(d(2, 2), 0);
        EXPECT_EQ(d(2, 3), 1);
        EXPECT_EQ(d(2, 4), 1);
        EXPECT_EQ(d(2, 5), 0);
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(d(3, p), 0);
            EXPECT_EQ(d(4, p), 0);
            EXPECT_EQ(d(6, p), 0);
        }
        EXPECT_EQ(d(256, 5), 1);
    }
    void expectHeaders(const RoomHeaders& h) const
    {
        EXPECT_EQ(h.RM_NM[1], S("部屋"));
        EXPECT_EQ(h.RM_NM[2], S("会議室"));
        EXPECT_EQ(h.BySu[2], QStringLiteral("003"));
        EXPECT_EQ(h.FLR_NM[3], QStringLiteral("3F"));
        EXPECT_EQ(h.RM_NM[4], QString());
        EXPECT_EQ(h.RM_NM[5], QString());
        EXPECT_EQ(h.RM_NM[256], S("部屋"));
        EXPECT_EQ(h.RM_NM[0], QString());
    }
    QStringList expectedScanLog() const
    {
        QStringList l{QStringLiteral("range 0 256"), QStringLiteral("value 0"),
                      QStringLiteral("place 6000 300 3000 4300"), QStringLiteral("visible 1")};
        for (int n = 1; n <= 256; ++n) l << QStringLiteral("value %1").arg(n);
        l << QStringLiteral("visible 0");
        return l;
    }
};

TEST_F(RoomScan, ActivationScanAddsFlagsAndKeepsRows)
{
    RoomHeaders h;
    h.RM_NM[5] = QStringLiteral("stale");
    dKaz(9, 2) = 1;  // an earlier flag stays
    state().sheet.CurBuiName = S("壁");
    (void)Get_All_Room_BuiDataALU(koji(), h, dKaz);
    expectHeaders(h);
    expectProjectFlags(dKaz);
    EXPECT_EQ(dKaz(9, 2), 1);
    EXPECT_EQ(state().sheet.CurBuiName, S("壁"));
    EXPECT_EQ(sheet.log, expectedScanLog());
}

TEST_F(RoomScan, RoomScanClearsEverythingFirst)
{
    RoomHeaders h;
    h.RM_NM[5] = QStringLiteral("stale");
    dKaz(9, 2) = 1;
    rows->at(5, 200) = itemRow("stale", "m");
    (void)AllRoomPlate_INP(koji(), h, *rows, dKaz, state().sheet.CurBuiName);
    expectHeaders(h);
    expectProjectFlags(dKaz);
    EXPECT_EQ(dKaz(9, 2), 0);
    EXPECT_EQ(rows->at(5, 200), KsanGyoRec());
    EXPECT_EQ(state().sheet.CurBuiName, S("天井"));
    EXPECT_EQ(sheet.log, expectedScanLog());

    // The room reader still reads the rows of the room without a header.
    QString n, f, m;
    (void)RoomData_INP(koji(), QStringLiteral("004"), n, f, m, *rows, dKaz);
    EXPECT_EQ(rows->at(1, 1).SmkMeiSiki, S("床"));
    EXPECT_EQ(dKaz(4, 1), 1);
    // It also reads past a row kind it cannot read, where the scans stop.
    (void)RoomData_INP(koji(), QStringLiteral("006"), n, f, m, *rows, dKaz);
    EXPECT_EQ(rows->at(1, 2).SmkMeiSiki, S("床"));
    EXPECT_EQ(dKaz(6, 1), 1);
}

// A file of a room that is there but cannot be read is told by every reader, naming it, and is
// never read as an empty part or a blank header; a missing one still reads as empty.
TEST_F(RoomStore, AFileThatCannotBeReadIsToldByEveryReaderAndNeverReadAsEmpty)
{
    saveRoom12();
    const QString room = kProjectRel + QStringLiteral("/Room012");
    const QString elsewhere = t.real(QStringLiteral("D/elsewhere"));
    QDir().mkpath(elsewhere);
    // Each case puts a link of the user's in place of one entry of room 12.
    struct Case {
        const char* entry;      // in the room folder ("" for the folder itself)
        bool header;            // whether the header is unread
        std::array<bool, 6> parts;
        const char* named;      // the entry each failure names
    } cases[] = {
        {"RoomPlate.t6d", true, {false, false, false, false, false, false}, "Room012\\RoomPlate.t6d"},
        {"床.T6d", false, {false, true, false, false, false, false}, "Room012\\床.T6d"},
        {"", true, {false, true, true, true, true, true}, "Room012"},
    };
    for (const Case& c : cases) {
        const QString entry = c.entry[0] ? room + QLatin1Char('/') + S(c.entry) : room;
        const QString aside = elsewhere + QStringLiteral("/held");
        ASSERT_TRUE(QDir().rename(t.real(entry), aside)) << c.entry;
        ASSERT_TRUE(QFile::link(aside, t.real(entry))) << c.entry;
        const QString named = kProject + S(c.named);

        QString name, floor, mult;
        auto back = std::make_unique<KsanGyoData>();
        DKaz flags;
        const RoomUnread unread = RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *back, flags);
        EXPECT_TRUE(unread.any()) << c.entry;
        EXPECT_EQ(!unread.header.ok(), c.header) << c.entry;
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(unread.part(p), c.parts[size_t(p)]) << c.entry << p;
            // An unread part holds nothing and flags nothing; the others read as saved.
            if (unread.part(p)) {
                EXPECT_FALSE(back->partHoldsData(p)) << c.entry << p;
                EXPECT_EQ(flags(12, p), 0) << c.entry << p;
                EXPECT_EQ(unread.parts[size_t(p)].path(), named);
            } else {
                EXPECT_EQ(flags(12, p), 1) << c.entry << p;
            }
        }
        if (c.header) EXPECT_EQ(unread.header.path(), named);
        EXPECT_EQ(name, c.header ? QString() : S("事務室")) << c.entry;
        EXPECT_EQ(unread.lines(), QStringList{S("原因：シンボリックリンクを通したファイル操作はできません 「") + named + S("」")})
            << c.entry;

        // The totals' reader hands over nothing of an unread part and names it.
        RoomPlateRec header;
        RoomUnread items;
        QList<int> partsTaken;
        EXPECT_EQ(RoomItems_Read(koji(), 12, header, [&](int p, KsanGyoRec&) { partsTaken << p; }, items),
                  c.entry[0] ? FileStatus::Ok : FileStatus::Unreadable);
        EXPECT_EQ(items.lines(), unread.lines()) << c.entry;
        // (壁見切 holds a heading only: no item row to take.)
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(partsTaken.contains(p), !c.parts[size_t(p)] && p != 4) << c.entry << p;

        // The scans tell the room, and list no header for it when its header is unread.
        RoomHeaders h;
        DKaz scanned;
        const RoomsUnread rooms = Get_All_Room_BuiDataALU(koji(), h, scanned);
        ASSERT_EQ(rooms.size(), 1u) << c.entry;
        EXPECT_EQ(rooms.begin()->first, 12);
        EXPECT_EQ(rooms.begin()->second.lines(), unread.lines());
        EXPECT_EQ(h.RM_NM[12], c.header ? QString() : S("事務室"));

        // The one-file readers say Unreadable and why.
        plat::FsResult why;
        EXPECT_EQ(RoomPlate_Read(koji(), 12, header, &why), c.header ? FileStatus::Unreadable : FileStatus::Ok);
        EXPECT_EQ(why.ok(), !c.header);
        EXPECT_EQ(RoomPart_ReadRows(koji(), 12, 1, [](KsanGyoRec&) {}, &why),
                  c.parts[1] ? FileStatus::Unreadable : FileStatus::Ok);
        EXPECT_EQ(why.path(), c.parts[1] ? named : QString());

        ASSERT_TRUE(QFile::remove(t.real(entry)));
        ASSERT_TRUE(QDir().rename(aside, t.real(entry)));
    }
    // Missing files read as empty and are not told.
    ASSERT_TRUE(QFile::remove(t.real(room + S("/床.T6d"))));
    ASSERT_TRUE(QFile::remove(t.real(room + S("/RoomPlate.t6d"))));
    QString name, floor, mult;
    EXPECT_FALSE(RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *rows, dKaz).any());
    EXPECT_FALSE(RoomData_INP(koji(), QStringLiteral("099"), name, floor, mult, *rows, dKaz).any());
}

// The saves of a room read with files that could not be read leave each such file as it
// stands when the save comes: a link stays the same link, and a file the user put in its place
// meanwhile keeps its bytes. The other files are written and flag their parts; a save that
// keeps every file it would write changes nothing.
TEST_F(RoomStore, SavesLeaveTheFilesThatCouldNotBeReadAsTheyStand)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* entry;  // in room 12's folder ("" for the folder itself), linked to elsewhere
        bool mended;        // the user has put the file itself in place of the link before the save
        int part;           // the part a one-part save writes
    };
    const Case cases[] = {
        {"RoomPlate.t6d", false, 1}, {"RoomPlate.t6d", true, 1}, {"床.T6d", false, 1},
        {"床.T6d", true, 1},         {"床.T6d", true, 3},        {"", false, 2},
    };
    for (const Case& c : cases) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::string(c.entry) + (c.mended ? " mended" : " a link") +
                         (whole ? " whole room" : " part " + std::to_string(c.part)));
            QDir(t.real(kProjectRel)).removeRecursively();
            QDir(t.real(QStringLiteral("D/elsewhere"))).removeRecursively();
            QDir().mkpath(t.real(QStringLiteral("D/elsewhere")));
            QDir().mkpath(t.real(kProjectRel));
            saveRoom12();
            const QString rel = kProjectRel + QStringLiteral("/Room012") + (c.entry[0] ? QLatin1Char('/') + S(c.entry) : QString());
            const std::string entry = t.real(rel).toStdString();
            const std::string outside = t.real(QStringLiteral("D/elsewhere/held")).toStdString();
            fs::rename(entry, outside);
            fs::create_symlink(outside, entry);
            const auto outsideBefore = t.treeBytes(QStringLiteral("D/elsewhere"));

            QString name, floor, mult;
            auto shown = std::make_unique<KsanGyoData>();
            DKaz flags;
            const RoomUnread unread = RoomData_INP(koji(), QStringLiteral("012"), name, floor, mult, *shown, flags);
            ASSERT_TRUE(unread.any());
            // The user mends the file: the same bytes as before, and a name of their own.
            QByteArray mendedBytes;
            if (c.mended) {
                fs::remove(entry);
                mendedBytes = t.readBytes(QStringLiteral("D/elsewhere/held"));
                if (c.entry == std::string("RoomPlate.t6d")) mendedBytes = plat::cp932::encode(S("\"会議室\",\"2F\",\"003\"\r\n"));
                t.writeBytes(rel, mendedBytes);
            }
            // What the sheet shows of the readable parts is changed and saved; the unread ones
            // show empty.
            shown->at(3, 20) = formulaRow("追加", "1+1", "2.00__");
            DKaz saved;
            const FileStatus s =
                whole ? RoomData_Out(koji(), QStringLiteral("012"), name, floor, QStringLiteral("001"), *shown, saved,
                                     nullptr, unread)
                      : RoomBuiData_Out(koji(), QStringLiteral("012"), c.part, name, floor, QStringLiteral("001"),
                                        *shown, saved, state().sheet.CurBuiName, nullptr, unread);
            EXPECT_EQ(s, FileStatus::Ok);
            if (c.mended) {
                EXPECT_FALSE(fs::is_symlink(entry));
                EXPECT_EQ(t.readBytes(rel), mendedBytes);
            } else {
                EXPECT_TRUE(fs::is_symlink(entry));
                std::error_code ec;
                EXPECT_EQ(fs::read_symlink(entry, ec).string(), outside);
            }
            EXPECT_EQ(t.treeBytes(QStringLiteral("D/elsewhere")), outsideBefore);
            // A kept part flags nothing; a written one holds what was saved.
            for (int p = 1; p <= 5; ++p)
                if (unread.part(p)) EXPECT_EQ(saved(12, p), 0) << p;
            const bool wallWritten = !unread.part(3) && (whole || c.part == 3);
            if (c.entry[0] && (c.mended || !unread.part(3))) {
                auto back = std::make_unique<KsanGyoData>();
                DKaz scratch;
                QString n2, f2, m2;
                (void)RoomData_INP(koji(), QStringLiteral("012"), n2, f2, m2, *back, scratch);
                EXPECT_EQ(back->at(3, 20).SikiBiko, wallWritten ? S("追加") : QString());
            }
        }
    }
}

TEST_F(RoomStore, ScansOfAProjectWithoutRooms)
{
    RoomHeaders h;
    dKaz(7, 1) = 1;
    state().sheet.CurBuiName = S("壁見切");
    (void)AllRoomPlate_INP(koji(), h, *rows, dKaz, state().sheet.CurBuiName);
    EXPECT_EQ(dKaz.flag, DKaz().flag);
    EXPECT_EQ(state().sheet.CurBuiName, S("壁見切"));
    for (int n = 0; n <= 256; ++n) EXPECT_TRUE(h.RM_NM[n].isEmpty() && h.FLR_NM[n].isEmpty() && h.BySu[n].isEmpty());
    h.BySu[3] = QStringLiteral("2");
    (void)Get_All_Room_BuiDataALU(koji(), h, dKaz);
    EXPECT_EQ(h.BySu[3], QString());
}

TEST(LastGyo, HighestUsedRowOverTheParts)
{
    auto d = std::make_unique<KsanGyoData>();
    std::array<int, 6> last{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(LastGyo_Get(last, *d), 0);
    EXPECT_EQ(last, (std::array<int, 6>{}));

    d->at(2, 40).Suryo = QStringLiteral("1.00__");  // a quantity alone counts
    d->at(2, 41).KmkMei = QStringLiteral("x");      // these do not
    d->at(2, 42).Tanka1 = QStringLiteral("x");
    d->at(2, 43).Zokusei = QStringLiteral("x");
    d->at(2, 44).Konkyo = QStringLiteral("x");
    d->at(2, 45).GyoSyu = 2;
    d->at(4, 7).SmkNo = QStringLiteral("001");
    d->at(0, 250).SmkMeiSiki = QStringLiteral("x");  // part 0 is not looked at
    EXPECT_EQ(LastGyo_Get(last, *d), 40);
    EXPECT_EQ(last, (std::array<int, 6>{0, 0, 40, 0, 7, 0}));

    d->at(5, 256).SikiBiko = QStringLiteral("h");
    EXPECT_EQ(LastGyo_Get(last, *d), 256);
    EXPECT_EQ(last[5], 256);
}
