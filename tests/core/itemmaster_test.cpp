/*
 * Checks the item-master readers against files written through TempDrives: a path such as C:\set
 * in the calls is backed by the folder C/set. The ItemMaster fixture clears the global state, then
 * points MasterDrv and MasterFolder at a library set. It writes that set's part file and a project
 * copy that lacks the part folder, so CurrentSetFolder(state()) picks between them by whether
 * KojiNo is set. SubFolders drives SubFolderList_Get, which lists numbered folders under a key and
 * renumbers those that share a number. The last test drives SaimokuRows_Read's row-by-row callback
 * directly.
 */
#include "core/itemmaster.h"

#include "core/seqtextfile.h"
#include "core/state.h"
#include "platform/cp932.h"
#include "support/msg_script.h"
#include "support/temp_drives.h"
#include "support/wait_display.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <unistd.h>

#include "support/as_ordinary_user.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Takes the wait display's progress-bar calls and logs each as text, so a test can compare the
// exact sequence the reader made.
struct FakeBar : ScopedWaitDisplay {
    QStringList log;
    void barPlace(double, double, double, double) override { log << QStringLiteral("place"); }
    void barRange(int lo, int hi) override { log << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void barValue(int v) override { log << QStringLiteral("value %1").arg(v); }
    void barVisible(bool v) override { log << QStringLiteral("visible %1").arg(v); }
};

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// One SMKmaster line of twelve strings.
QByteArray masterLine(const char* code, const char* name, const char* desc, const char* unit,
                      const char* tail = "\"\",\"\",\"\"")
{
    // The four given strings, three fixed numbers and two fixed texts make nine. The tail adds
    // three more, and the line is encoded in CP932 with a CRLF ending.
    return plat::cp932::encode(S("\"%1\",\"%2\",\"%3\",\"%4\",\"1000\",\"1100\",\"1200\",\"属\",\"根\",")
                                   .arg(S(code), S(name), S(desc), S(unit)) +
                               S(tail) + QStringLiteral("\r\n"));
}

class ItemMaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever an earlier test left in the global state before the set is chosen.
        resetState();
        // With no project number, these two pick the library set that CurrentSetFolder resolves
        // to.
        state().store.MasterDrv = QStringLiteral("C:");
        state().master.MasterFolder = S("T6M001_標準");
        // Library set: work item 3, part 床, a short file with units to normalise.
        const QString lib = S("C/KDM_siageMaster/T6M001_標準/JKkmk003/");
        t.writeBytes(lib + QStringLiteral("KmkName.t6d"), plat::cp932::encode(S("\"内装\"\r\n")));
        // Five records whose units take the forms checked below. The third record has its own
        // tail, to show that the trailing strings do not shift the next record.
        t.writeBytes(lib + S("床/SMKmaster.T6d"),
                     masterLine("A01", "床ﾀｲﾙ", "300角", "箇所") +
                         masterLine("A02", "長尺シート", "t=2.5", "㎡") +
                         masterLine("A03", "巾木", "H=60", "m2", "\"x\",\"y\",\"z\"") +
                         masterLine("A04", "点検口", "450角", "ｶ所") +
                         masterLine("A05", "目地", "", "ヶ所 "));
        // The project's own copy of the set: work item 3 without its part folders.
        t.writeBytes(S("D/KDM_siageデータ/t6d_001_工事/T6M001_標準/JKkmk003/KmkName.t6d"),
                     plat::cp932::encode(S("\"内装（工事）\"\r\n")));
    }
    TempDrives t;
    FakeBar bar;
    // The first test writes entries 0 and 257 as well as 1..256, to check that the reader clears
    // them too.
    SaimokuMasterData items;
};

}  // namespace

// The stale names at 1, 200 and 257 must all be gone, so the whole table is emptied before the
// file fills it. The bar gets range 0..256 and value 0, and nothing else.
TEST_F(ItemMaster, ReadsTheLibrarySetWithUnitsNormalised)
{
    items[1].SM_Nm = QStringLiteral("stale");
    items[200].SM_Nm = QStringLiteral("stale");
    items[257].SM_Nm = QStringLiteral("stale");
    SaimokuMaster_INP(CurrentSetFolder(state()), 1, 3, items, state().master.KmkNameList,
                      state().sheet.CurBuiName);
    EXPECT_EQ(bar.log, (QStringList{QStringLiteral("range 0 256"), QStringLiteral("value 0")}));
    EXPECT_EQ(state().master.KmkNameList[3], S("内装"));
    EXPECT_EQ(state().sheet.CurBuiName, S("床"));

    EXPECT_EQ(items[1], (SaimokuMasterRec{QStringLiteral("A01"), S("床ﾀｲﾙ"), S("300角"), S("ｶ所"),
                                          QStringLiteral("1000"), QStringLiteral("1100"),
                                          QStringLiteral("1200"), S("属"), S("根")}));
    // 箇所 becomes ｶ所, ㎡ becomes m2, and m2 and ｶ所 stay. ヶ所 with a trailing blank comes back as
    // stored.
    struct Case { int i; const char* unit; } units[] = {
        {1, "ｶ所"}, {2, "m2"}, {3, "m2"}, {4, "ｶ所"}, {5, "ヶ所 "},
    };
    for (const auto& c : units) EXPECT_EQ(items[c.i].TN_I, S(c.unit)) << c.i;
    // The three trailing items of a line are dropped; the next record stays in step.
    EXPECT_EQ(items[4].CD_Nb, QStringLiteral("A04"));
    // Past the end of the short file, and the spare entries, are empty.
    EXPECT_EQ(items[6], SaimokuMasterRec());
    EXPECT_EQ(items[200], SaimokuMasterRec());
    EXPECT_EQ(items[0], SaimokuMasterRec());
    EXPECT_EQ(items[257], SaimokuMasterRec());
}

// With KojiNo set, the project's copy under KojiFolder is read. It has the name file but no part
// folder, so every item is empty while the work item's name is still taken.
TEST_F(ItemMaster, ProjectCopyWithoutPartFolderGivesEmptyItemsButTheName)
{
    state().project.KojiNo = QStringLiteral("001");
    state().project.KojiFolder = S("D:\\KDM_siageデータ\\t6d_001_工事\\");
    items[1].SM_Nm = QStringLiteral("stale");
    SaimokuMaster_INP(CurrentSetFolder(state()), 1, 3, items, state().master.KmkNameList,
                      state().sheet.CurBuiName);
    EXPECT_EQ(items[1], SaimokuMasterRec());
    EXPECT_EQ(state().master.KmkNameList[3], S("内装（工事）"));

    // A name already in the list stays.
    state().project.KojiNo = QString();
    // With KojiNo cleared, the library set is read again, yet the name read above is not replaced.
    SaimokuMaster_INP(CurrentSetFolder(state()), 1, 3, items, state().master.KmkNameList,
                      state().sheet.CurBuiName);
    EXPECT_EQ(state().master.KmkNameList[3], S("内装（工事）"));
    EXPECT_EQ(items[1].CD_Nb, QStringLiteral("A01"));  // the library set, as no project is open
}

// Set names that climb out of the library or are empty, parts 0 and 6, and work items 0 and 257
// must each leave the table empty.
TEST_F(ItemMaster, UnusableSetNamesAndNumbersReadNothing)
{
    struct Case { const char* folder; int part; int kmk; } cases[] = {
        {"..", 1, 3}, {"T6M001_標準\\..\\T6M001_標準", 1, 3}, {"", 1, 3},
        {"T6M001_標準", 0, 3}, {"T6M001_標準", 6, 3}, {"T6M001_標準", 1, 0}, {"T6M001_標準", 1, 257},
    };
    for (const auto& c : cases) {
        state().master.MasterFolder = S(c.folder);
        items[1].SM_Nm = QStringLiteral("stale");
        SaimokuMaster_INP(CurrentSetFolder(state()), c.part, c.kmk, items,
                          state().master.KmkNameList, state().sheet.CurBuiName);
        EXPECT_EQ(items[1], SaimokuMasterRec()) << c.folder << " " << c.part << " " << c.kmk;
    }
    // Checked once after all calls, so none of the refused calls wrote the name of work item 3.
    EXPECT_EQ(state().master.KmkNameList[3], QString());
}

// Twelve digits, year to minute, from the second field of the name file. A missing file, field or
// digit gives twelve zeros, and a date alone gets zeros for the time. Separators and the 年月日 marks
// drop out, single digits are padded, and seconds are cut off.
TEST(MasterStamp, ReadsAsYearMonthDayHourMinute)
{
    TempDrives t;
    struct Case { const char* file; const char* stamp; } cases[] = {
        {nullptr, "000000000000"},                       // no file
        {"\"名前\"\r\n", "000000000000"},                // no stamp
        {"\"名前\",\"\"\r\n", "000000000000"},
        {"\"名前\",\"abc\"\r\n", "000000000000"},
        {"\"名前\",\"20240105\"\r\n", "202401050000"},   // a date alone
        {"\"名前\",\"202401051230\"\r\n", "202401051230"},
        {"\"名前\",\"2024-01-05\"\r\n", "202401050000"},
        {"\"名前\",\"2024/1/5 9:05\"\r\n", "202401050905"},
        {"\"名前\",\"2024/01/05 09:05:33\"\r\n", "202401050905"},
        {"\"名前\",\"2024年1月5日\"\r\n", "202401050000"},
        {"\"名前\",\"20240105123059\"\r\n", "202401051230"},
    };
    for (const auto& c : cases) {
        const QString rel = QStringLiteral("C/set/MasterName.t6d");
        // Removed first, so a row without a file does not find the one the previous row wrote.
        QFile::remove(t.real(rel));
        if (c.file) t.writeBytes(rel, plat::cp932::encode(S(c.file)));
        EXPECT_EQ(MasterStamp_Read(QStringLiteral("C:\\set\\MasterName.t6d")), S(c.stamp))
            << (c.file ? c.file : "(none)");
    }
}

// Only ASCII 0 to 9 are kept; full-width digits go, so １２a3 gives 3.
TEST(SujiOnly, KeepsAsciiDigitsOnly)
{
    struct Case { const char* in; const char* out; } cases[] = {
        {"2024-01-05", "20240105"}, {"１２a3", "3"}, {"", ""}, {"12:34", "1234"}, {"ab", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SujiOnly_Get(S(c.in)), S(c.out)) << c.in;
}

// Gives 1 when another row has the same name, description, attribute and unit, compared exactly,
// and 0 otherwise. The row being edited is passed over, and an empty name, description or unit
// never matches.
TEST(SaimokuDup, SameFourTextsOnAnotherRow)
{
    SaimokuMasterData m;
    m[5] = SaimokuMasterRec{QString(), S("床ﾀｲﾙ"), S("300角"), S("ｶ所"), {}, {}, {}, S(""), {}};
    m[6] = SaimokuMasterRec{QString(), S("巾木"), S("H=60"), S("m"), {}, {}, {}, S("属"), {}};
    struct Case { int row; const char* name; const char* desc; const char* attr; const char* unit; int found; } cases[] = {
        {1, "床ﾀｲﾙ", "300角", "", "ｶ所", 1},
        {5, "床ﾀｲﾙ", "300角", "", "ｶ所", 0},    // only on the row being edited
        {1, "床ﾀｲﾙ", "", "", "ｶ所", 0},         // an empty description never clashes
        {1, "", "300角", "", "ｶ所", 0},
        {1, "床ﾀｲﾙ", "300角", "", "", 0},
        {1, "巾木", "H=60", "属", "m", 1},
        {1, "巾木", "H=60", "", "m", 0},        // the attribute must match too
        {1, "床ﾀｲﾙ", "300角", "", "ｶ所 ", 0},   // exact comparison
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaimokuDup_CHK(c.row, S(c.name), S(c.desc), S(c.attr), S(c.unit), m), c.found)
            << c.row << " " << c.name << " " << c.desc;
}

// lib is the library in the drive form the code takes, while mk and onDisk work on the real folder
// behind it.
class SubFolders : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void mk(const QString& rel) { ASSERT_TRUE(QDir().mkpath(t.real(QStringLiteral("C/KDM_siageMaster/") + rel))); }
    QStringList onDisk() const
    {
        return QDir(t.real(QStringLiteral("C/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Entries 1..count, as entry 0 of the list is not used.
    QStringList listed() const { return QStringList(list.begin() + 1, list.begin() + 1 + count); }
    const QString lib = QStringLiteral("C:\\KDM_siageMaster");
    TempDrives t;
    // Starts at -1, so a call that leaves it unset cannot pass for zero.
    int count = -1;
    FolderList list;
};

// Only names that start with T6M in that case followed by digits are taken, so xT6M009_D,
// t6m009_lower and Old_T6M are not. The second 001 is moved to the lowest number not held. 002 is
// a folder and 003 a file, so it becomes 004, keeping its place in the first listing; the second
// listing is in name order.
TEST_F(SubFolders, ClashingSetIsMovedToTheNextFreeNumber)
{
    for (const char* d : {"T6M001_A", "T6M001_B", "T6M002_C", "xT6M009_D", "t6m009_lower", "Old_T6M"})
        mk(S(d));
    t.writeBytes(QStringLiteral("C/KDM_siageMaster/T6M003_note.txt"), "x");  // a file holds 003
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    EXPECT_EQ(listed(), (QStringList{S("T6M001_A"), S("T6M004_B"), S("T6M002_C")}));
    EXPECT_EQ(onDisk(), (QStringList{S("Old_T6M"), S("T6M001_A"), S("T6M002_C"), S("T6M004_B"),
                                     S("t6m009_lower"), S("xT6M009_D")}));
    // Listing again renames nothing.
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    EXPECT_EQ(listed(), (QStringList{S("T6M001_A"), S("T6M002_C"), S("T6M004_B")}));
    EXPECT_EQ(list[4], QString());
}

TEST_F(SubFolders, KeyIsMatchedAtTheStartOfTheFolderNameOnly)
{
    // The library itself lives under a folder whose name holds the key.
    ASSERT_TRUE(QDir().mkpath(t.real(S("C/T6M_old/KDM_siageMaster/別フォルダ"))));
    ASSERT_TRUE(QDir().mkpath(t.real(S("C/T6M_old/KDM_siageMaster/T6M007_残す"))));
    ASSERT_TRUE(SubFolderList_Get(S("C:\\T6M_old\\KDM_siageMaster"), QStringLiteral("T6M"), count, list));
    EXPECT_EQ(listed(), QStringList{S("T6M007_残す")});
}

// The long name clashes at 001 and is moved to 002 whole on disk, but it is listed cut to 50
// characters. The second listing must not take the cut form and the whole name for two folders.
TEST_F(SubFolders, LongNamesAreListedCutButKeptWholeOnDisk)
{
    const QString longName = QStringLiteral("T6M001_") + QString(60, QChar(0x3042));  // あ…
    mk(QStringLiteral("T6M001_A"));
    mk(longName);
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    const QString moved = QStringLiteral("T6M002_") + QString(60, QChar(0x3042));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("T6M001_A"), moved.left(50)}));
    EXPECT_TRUE(onDisk().contains(moved));
    // A long name alone is not taken for a clash with itself.
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    EXPECT_TRUE(onDisk().contains(moved));
}

// Both folders hold 512, the last number, so neither is renamed, both are listed as they are, and
// the message is scripted.
TEST_F(SubFolders, NoFreeNumberKeepsTheNameAndTellsTheUser)
{
    mk(QStringLiteral("T6M512_A"));
    mk(QStringLiteral("T6M512_B"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("空き番号がない"));
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("T6M512_A"), QStringLiteral("T6M512_B")}));
    EXPECT_EQ(onDisk(), (QStringList{QStringLiteral("T6M512_A"), QStringLiteral("T6M512_B")}));
}

// The library is made read-only and listed as an ordinary user, since a superuser ignores mode
// bits, so renaming T6M001_B fails. Both folders must stay and be listed under their own names.
TEST_F(SubFolders, RefusedRenameLosesNothing)
{
    mk(QStringLiteral("T6M001_A"));
    mk(QStringLiteral("T6M001_B"));
    namespace fs = std::filesystem;
    // The temporary root and C need 0755 so that the ordinary user can reach the library at all.
    for (const QString& rel : {QString(), QStringLiteral("C")})
        fs::permissions(t.real(rel).toStdString(), fs::perms(0755));
    fs::permissions(t.real(QStringLiteral("C/KDM_siageMaster")).toStdString(), fs::perms(0555));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("変更できませんでした"));
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    }
    fs::permissions(t.real(QStringLiteral("C/KDM_siageMaster")).toStdString(), fs::perms(0755));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("T6M001_A"), QStringLiteral("T6M001_B")}));
    EXPECT_EQ(onDisk(), (QStringList{QStringLiteral("T6M001_A"), QStringLiteral("T6M001_B")}));
}

// Names holding * or : are left out of the list and are not renamed, although T6M001_a*b shares
// 001 with T6M001_A.
TEST_F(SubFolders, UnsafeNamesArePassedOver)
{
    mk(QStringLiteral("T6M001_A"));
    mk(QStringLiteral("T6M001_a*b"));
    mk(QStringLiteral("T6M002_x:y"));
    ASSERT_TRUE(SubFolderList_Get(lib, QStringLiteral("T6M"), count, list));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("T6M001_A")});
    EXPECT_EQ(onDisk().size(), 3);  // nothing renamed
}

// A missing folder returns false with count 0. 513 work-item folders exceed the 512 the list
// holds, so a message is expected, count stops at 512 and JKkmk512 is the last entry.
TEST_F(SubFolders, WorkItemFoldersAndLimits)
{
    EXPECT_FALSE(SubFolderList_Get(QStringLiteral("C:\\nowhere"), QStringLiteral("JKkmk"), count, list));
    EXPECT_EQ(count, 0);

    for (int i = 1; i <= 513; ++i) mk(QStringLiteral("T6M001_S/JKkmk%1").arg(i, 3, 10, QLatin1Char('0')));
    t.writeBytes(QStringLiteral("C/KDM_siageMaster/T6M001_S/MasterName.t6d"), "\"S\",\"\"\r\n");
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("512"));
    ASSERT_TRUE(SubFolderList_Get(QStringLiteral("C:\\KDM_siageMaster\\T6M001_S"), QStringLiteral("JKkmk"), count, list));
    EXPECT_EQ(count, 512);
    EXPECT_EQ(list[1], QStringLiteral("JKkmk001"));
    EXPECT_EQ(list[512], QStringLiteral("JKkmk512"));
}

// The one reader of a part master file: rows in file order, a row the end of the file cuts
// short (the row after the last line reads nothing) given as far as it was read and last,
// the reading ended early when the taker says so.
TEST(SaimokuRows, RowsUntilTheFileEndsOrTheTakerStops)
{
    TempDrives t;
    const QString path = S("D:\\SMKmaster.T6d");
    const QByteArray whole = masterLine("A01", "床ｼｰﾄ", "", "㎡");
    // fields is the count the reader reports, nine for a complete record. whole says whether the
    // row ended its line, and the name is the one field compared.
    struct Row { int fields; bool whole; QString name; };
    struct Case { const char* what; QByteArray bytes; int stopAfter; std::vector<Row> rows; } cases[] = {
        {"two whole rows", whole + masterLine("A02", "巾木", "", "m"), 0,
         {{9, true, S("床ｼｰﾄ")}, {9, true, S("巾木")}, {0, false, QString()}}},
        {"a last row cut after its name", whole + "\"B\",\"N\"", 0,
         {{9, true, S("床ｼｰﾄ")}, {2, false, S("N")}}},
        {"a last row cut in its spare items", whole + "\"C\",\"n\",\"\",\"m\",\"\",\"\",\"\",\"\",\"\",\"\"", 0,
         {{9, true, S("床ｼｰﾄ")}, {9, false, S("n")}}},
        {"nothing after the last line", whole, 0, {{9, true, S("床ｼｰﾄ")}, {0, false, QString()}}},
        {"the taker stops", whole + whole + whole, 2, {{9, true, S("床ｼｰﾄ")}, {9, true, S("床ｼｰﾄ")}}},
    };
    for (const Case& c : cases) {
        t.writeBytes(S("D/SMKmaster.T6d"), c.bytes);
        std::vector<SaimokuRowRead> got;
        // The taker returns false to stop. With stopAfter 2 it stops at the second row, so the
        // third whole row is never handed over; with 0 it never stops.
        EXPECT_EQ(SaimokuRows_Read(path, [&](const SaimokuRowRead& r) {
                      got.push_back(r);
                      return c.stopAfter == 0 || int(got.size()) < c.stopAfter;
                  }),
                  FileStatus::Ok)
            << c.what;
        ASSERT_EQ(got.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            // Rows are numbered from 1 in file order.
            EXPECT_EQ(got[i].row, int(i) + 1) << c.what;
            EXPECT_EQ(got[i].fields, c.rows[i].fields) << c.what;
            EXPECT_EQ(got[i].whole, c.rows[i].whole) << c.what;
            EXPECT_EQ(got[i].rec.SM_Nm, c.rows[i].name) << c.what;
        }
    }
    // Units come as stored: normalising them is the caller's choice.
    t.writeBytes(S("D/SMKmaster.T6d"), masterLine("A03", "目地", "", "ヶ所"));
    QString unit;
    SaimokuRows_Read(path, [&](const SaimokuRowRead& r) {
        if (r.row == 1) unit = r.rec.TN_I;
        return true;
    });
    EXPECT_EQ(unit, S("ヶ所"));
    // A missing file is told and gives no row.
    EXPECT_EQ(SaimokuRows_Read(S("D:\\none.T6d"), [](const SaimokuRowRead&) {
                  ADD_FAILURE() << "a row of a missing file";
                  return true;
              }),
              FileStatus::MissingFile);
}
