#include "fittings/tategu.h"
#include "platform/cp932.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace fittings;

namespace {

const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_テスト工事\\");
const QString kFileRel = QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/TateguDat.t6d");

QByteArray emptyLines(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += "\"\",\"\",\"\",\"\",\"\"\r\n";
    return b;
}

QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

}  // namespace

TEST(TateguFile, NewProjectSavesTwoHundredFiftySixEmptyLines)
{
    TempDrives drives;
    drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/tytle.T6d"), "x");
    TateguTable t;
    ASSERT_EQ(TateguDat_Load(t, kKoji), core::FileStatus::MissingFile);
    EXPECT_EQ(t.usedCount(), 0);
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(drives.readBytes(kFileRel), emptyLines(256));
}

TEST(TateguFile, WritesByteExactlyAndReadsBack)
{
    TempDrives drives;
    drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/tytle.T6d"), "x");
    TateguTable t;
    TateguRec& r1 = t.at(1);
    r1.建具名 = QStringLiteral("AW-1");
    r1.TYP = QStringLiteral("1");
    r1.面積計算式 = QStringLiteral("1.8*2.0");
    r1.周長計算式 = QStringLiteral("(1.8+2.0)*2");
    r1.底辺計算式 = QStringLiteral("1.8");
    r1.Sunpo[0] = QStringLiteral("1.8");  // working values are not saved
    t.at(3).建具名 = QStringLiteral("SD2扉");
    t.at(256).建具名 = QStringLiteral("Z");
    t.at(256).TYP = QStringLiteral("5");
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);

    QByteArray expected = sjis(QStringLiteral("\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n"));
    expected += emptyLines(1);
    expected += sjis(QStringLiteral("\"SD2扉\",\"\",\"\",\"\",\"\"\r\n"));
    expected += emptyLines(252);
    expected += "\"Z\",\"5\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(drives.readBytes(kFileRel), expected);

    TateguTable back;
    back.at(7).建具名 = QStringLiteral("stale");  // loading replaces the whole table
    ASSERT_EQ(TateguDat_Load(back, kKoji), core::FileStatus::Ok);
    r1.Sunpo[0].clear();
    EXPECT_EQ(back, t);
}

TEST(TateguFile, ShortFileFillsTheRowsPresent)
{
    TempDrives drives;
    QByteArray b;
    for (int i = 1; i <= 10; ++i)
        b += QStringLiteral("\"N%1\",\"7\",\"1.0*2.0/2\",\"\",\"1.0\"\r\n").arg(i).toLatin1();
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    int damaged = -1;
    ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(t.usedCount(), 10);
    EXPECT_EQ(t.at(10).建具名, QStringLiteral("N10"));
    EXPECT_EQ(t.at(10).面積計算式, QStringLiteral("1.0*2.0/2"));
    EXPECT_FALSE(t.at(11).inUse());
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(drives.readBytes(kFileRel).count("\r\n"), 256);
}

TEST(TateguFile, DamagedLinesLeaveTheirRowEmptyAndTheRestIsRead)
{
    TempDrives drives;
    QByteArray b;
    b += "\"A1\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\",\"1.0\"\r\n";  // 1 sound
    b += "\"A2\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\"\r\n";           // 2 four items
    b += "\"A3\",\"1\",\"1.0*1.0\",\"(1.0+1.\r\n";                  // 3 cut inside a string
    b += "\"A4\",\"1\",\"1,5\",x,\"\",\"1.0\"\r\n";                 // 4 six items
    b += "\r\n";                                                    // 5 blank line
    b += "\"\",\"3\",\"9*9\",\"\",\"\"\n";                          // 6 no name, LF only
    b += "\"A7\",\"2\",\"\",\"\",\"\"\r";                           // 7 sound, CR only
    b += "\"A8\",\"8\",\"\",\"\",\"0.45*2\"";                       // 8 sound, no line end
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    int damaged = 0;
    ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
    EXPECT_EQ(damaged, 4);
    EXPECT_EQ(t.at(1).底辺計算式, QStringLiteral("1.0"));
    for (int row : {2, 3, 4, 5, 6}) EXPECT_EQ(t.at(row), TateguRec()) << row;
    EXPECT_EQ(t.at(7).建具名, QStringLiteral("A7"));
    EXPECT_EQ(t.at(7).TYP, QStringLiteral("2"));
    EXPECT_EQ(t.at(8).底辺計算式, QStringLiteral("0.45*2"));
    EXPECT_EQ(t.usedCount(), 3);
}

TEST(TateguFile, LinesPastTheLastRowAreIgnored)
{
    TempDrives drives;
    QByteArray b = emptyLines(256) + "\"EXTRA\",\"1\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    ASSERT_EQ(TateguDat_Load(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(t.usedCount(), 0);
}

TEST(TateguFile, SaveWithoutAProjectFolderFailsAndWritesNothing)
{
    TempDrives drives;
    TateguTable t;
    t.at(1).建具名 = QStringLiteral("AW-1");
    EXPECT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::MissingPath);
    EXPECT_EQ(TateguDat_Save(t, QString()), core::FileStatus::MissingPath);
    EXPECT_TRUE(drives.readBytes(kFileRel).isEmpty());
}

TEST(TateguTable, FindsNamesExactlyAndSkipsTheAskingRow)
{
    TateguTable t;
    t.at(7).建具名 = QStringLiteral("AW-1");
    EXPECT_EQ(t.findName(QStringLiteral("AW-1")), 7);
    EXPECT_EQ(t.findName(QStringLiteral("AW-1"), 7), 0);
    EXPECT_EQ(t.findName(QStringLiteral("aw-1")), 0);
    EXPECT_EQ(t.findName(QStringLiteral("AW-1 ")), 0);
    EXPECT_EQ(t.findName(QString()), 0);
}
