#include "core/state.h"
#include "masters/masterfiles.h"
#include "support/wait_display.h"
#include "masters/masterindex.h"
#include "masters/stamps.h"
#include "platform/cp932.h"
#include "support/msg_script.h"
#include "support/qt_print.h"
#include "tests/masters/fixture.h"

#include <gtest/gtest.h>

using namespace masters;
using core::FileStatus;

TEST(MasterStore, PartFileIs256LinesOf12ItemsByteExactly)
{
    MasterFixture f;
    QString set = f.makeSet(QStringLiteral("T6M001_内装"), QStringLiteral("内装"),
                            QStringLiteral("202405201030"));
    SaimokuArray rows;
    rows[1] = {QStringLiteral("A-01"), QStringLiteral("ビニル床シート"), QStringLiteral("t=2.5"),
               QStringLiteral("㎡"), QStringLiteral("3500"), QString(), QStringLiteral("12.5"),
               QStringLiteral("ｱﾙｶﾘ"), QStringLiteral("公共")};
    rows[3].TN_ka2 = QStringLiteral("100");
    f.writePart(set, 7, 2, rows);

    QByteArray bytes = f.drives.readBytes(QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk007/巾木/SMKmaster.T6d"));
    const QByteArray empty = "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    QByteArray expected = plat::cp932::encode(QStringLiteral(
        "\"A-01\",\"ビニル床シート\",\"t=2.5\",\"㎡\",\"3500\",\"\",\"12.5\",\"ｱﾙｶﾘ\",\"公共\",\"\",\"\",\"\"\r\n"));
    expected += empty;
    expected += "\"\",\"\",\"\",\"\",\"\",\"100\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    for (int i = 4; i <= 256; ++i) expected += empty;
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.count("\r\n"), 256);
    EXPECT_EQ(bytes.mid(bytes.indexOf("\"t=2.5\"") + 9, 2), QByteArray("\x87\x75"));  // ㎡ in CP932

    // Read back: the unit is normalised only when asked.
    SaimokuArray back;
    ASSERT_EQ(SMKmaster_Read(SMKmasterPath(set, 7, 2), back, false), FileStatus::Ok);
    EXPECT_EQ(back[1], rows[1]);
    EXPECT_EQ(back[3].TN_ka2, QStringLiteral("100"));
    SMKmaster_Read(SMKmasterPath(set, 7, 2), back, true);
    EXPECT_EQ(back[1].TN_I, QStringLiteral("m2"));
}

TEST(MasterStore, SetFolderFollowsTheOpenProjectAndRefusesBadStoredNames)
{
    // The folder is of the state handed in; the shared state plays no part.
    core::resetState();
    core::state().store.MasterDrv = QStringLiteral("C:");
    core::state().master.MasterFolder = QStringLiteral("T6M009_他");
    core::AppState st;
    st.store.MasterDrv = QStringLiteral("E:");
    st.master.MasterFolder = QStringLiteral("T6M004_壁仕上");
    st.project.KojiNo = QStringLiteral("0");
    EXPECT_EQ(SetFolderPath(st), QStringLiteral("E:\\KDM_siageMaster\\T6M004_壁仕上"));
    st.project.KojiNo = QStringLiteral("003");
    st.project.KojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_003_ビル\\");
    EXPECT_EQ(SetFolderPath(st), QStringLiteral("D:\\KDM_siageデータ\\t6d_003_ビル\\T6M004_壁仕上"));
    // An open project without a folder has no set to read or write.
    st.project.KojiFolder.clear();
    EXPECT_EQ(SetFolderPath(st), QString());
    st.project.KojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_003_ビル\\");

    for (const char* bad : {"", "T6M004", "T6M0x4_a", "T6M004-a", "T6M004_..\\..\\x",
                            "T6M004_a/b", "..", "JKkmk001"})
    {
        st.master.MasterFolder = QString::fromUtf8(bad);
        EXPECT_EQ(SetFolderPath(st), QString()) << bad;
    }
    core::resetState();
}

TEST(MasterStore, AProjectIsOpenWhenItsNumberReadsAsNotZero)
{
    const struct {
        const char* kojiNo;
        bool open;
    } cases[] = {
        {"", false}, {"0", false}, {"000", false}, {"  000 ", false}, {"x12", false},
        {"003", true}, {" 003", true}, {"7a", true}, {"512", true},
    };
    for (const auto& c : cases) {
        core::ProjectState p;
        p.KojiNo = QString::fromUtf8(c.kojiNo);
        EXPECT_EQ(ProjectIsOpen(p), c.open) << c.kojiNo;
    }
}

TEST(MasterStore, IndexLoadCountsNamedRowsOfNamedWorkItems)
{
    MasterFixture f;
    QString set = f.makeSet(QStringLiteral("T6M002_基本"), QStringLiteral("基本"),
                            QStringLiteral("2024-05-19"));
    f.makeKmk(set, 1, QStringLiteral("内装"), 1, 3);
    f.makeKmk(set, 3, QStringLiteral("塗装"), 5, 2);
    f.makeKmk(set, 4, QString(), 1, 9);  // no name: not counted, whatever its files hold
    // A row with a code and prices but no name does not count at load.
    SaimokuArray rows;
    rows[1].SM_Nm = QStringLiteral("巾木A");
    rows[2].CD_Nb = QStringLiteral("X1");
    rows[2].TN_ka1 = QStringLiteral("100");
    f.writePart(set, 3, 2, rows);
    // A short part file (two lines) counts only what it holds.
    f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M002_基本/JKkmk003/壁/SMKmaster.T6d"),
                        plat::cp932::encode(QStringLiteral(
                            "\"\",\"壁A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                            "\"\",\"壁B\",\"\",\"\"")));
    f.useSet(QStringLiteral("T6M002_基本"));

    struct P : ScopedWaitDisplay {
        int max = -1, last = -1, shown = 0, hidden = 0;
        void barRange(int, int m) override { max = m; }
        void barValue(int v) override { last = v; }
        void barVisible(bool v) override { v ? ++shown : ++hidden; }
    } prog;
    MasterIndex_Load(core::state());
    EXPECT_EQ(prog.max, 256);
    EXPECT_EQ(prog.last, 256);
    EXPECT_EQ(prog.hidden, 1);

    const auto& m = core::state().master;
    EXPECT_EQ(m.MasterNameRead, QStringLiteral("基本"));
    EXPECT_EQ(m.MasterStamp, QStringLiteral("2024-05-19"));  // as stored
    EXPECT_EQ(m.KmkNameList[1], QStringLiteral("内装"));
    EXPECT_EQ(m.KmkNameList[3], QStringLiteral("塗装"));
    EXPECT_EQ(m.KmkUmuList[1], 1);
    EXPECT_EQ(m.KmkUmuList[2], 0);
    EXPECT_EQ(m.KmkUmuList[4], 0);
    EXPECT_EQ(m.SaimokuCountTbl[1][1], 3);
    EXPECT_EQ(m.SaimokuCountTbl[3][5], 2);
    EXPECT_EQ(m.SaimokuCountTbl[3][2], 1);
    EXPECT_EQ(m.SaimokuCountTbl[3][3], 2);
    EXPECT_EQ(m.SaimokuCountTbl[4][1], 0);
}

TEST(MasterStore, NameCountIsTheCountOfTheRowsReadWhole)
{
    // The index counts names without keeping rows; it counts what reading the rows would.
    MasterFixture f;
    const QString set = f.makeSet(QStringLiteral("T6M001_内装"), QStringLiteral("内装"),
                                  QStringLiteral("202405201030"));
    const QString rel = QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk001/床/SMKmaster.T6d");
    const QByteArray named = plat::cp932::encode(QStringLiteral(
        "\"A\",\"床ｼｰﾄ\",\"\",\"㎡\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    const QByteArray unnamed = "\"B\",\"\",\"x\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    struct Case { QByteArray bytes; int count; } cases[] = {
        {named + unnamed + named, 2},
        {named.repeated(300), 256},                // lines past row 256 are not rows
        {unnamed + "\"C\",\"名\"", 1},            // a last row cut short after its name
        {unnamed + "\"C\"", 0},                    // ... and before it
        {"\"D\",  \"n\" ,\"\"\r\n", 1},            // blanks around a quoted item
        {QByteArray(), 0},
    };
    for (const auto& c : cases) {
        f.drives.writeBytes(rel, c.bytes);
        SaimokuArray rows;
        SMKmaster_Read(SMKmasterPath(set, 1, 1), rows, false);
        EXPECT_EQ(ItemRows_NameCount(rows), c.count) << c.bytes.left(40).constData();
        EXPECT_EQ(SMKmaster_NameCount(SMKmasterPath(set, 1, 1)), c.count)
            << c.bytes.left(40).constData();
    }
    EXPECT_EQ(SMKmaster_NameCount(SMKmasterPath(set, 2, 1)), 0);  // no such file
}

TEST(MasterStore, IndexOfASetWithoutNameOrFolderIsEmpty)
{
    MasterFixture f;
    QString set = f.makeSet(QStringLiteral("T6M001_x"), QString(), QStringLiteral("202401010000"));
    f.makeKmk(set, 1, QStringLiteral("内装"), 1, 3);
    f.useSet(QStringLiteral("T6M001_x"));
    core::state().master.KmkNameList[9] = QStringLiteral("left over");
    MasterIndex_Load(core::state());
    EXPECT_EQ(core::state().master.KmkNameList[1], QString());
    EXPECT_EQ(core::state().master.KmkNameList[9], QString());
    EXPECT_EQ(core::state().master.SaimokuCountTbl[1][1], 0);

    f.useSet(QStringLiteral("T6M009_missing"));
    MasterIndex_Load(core::state());
    EXPECT_EQ(core::state().master.MasterNameRead, QString());
    EXPECT_EQ(core::state().master.MasterStamp, QString());
}

TEST(MasterStore, FiveParts_ReadWithUnitsNormalised)
{
    MasterFixture f;
    QString set = f.makeSet(QStringLiteral("T6M001_a"), QStringLiteral("a"), QString());
    f.makeKmk(set, 2, QStringLiteral("内装"));
    SaimokuArray rows;
    rows[1].SM_Nm = QStringLiteral("扉");
    rows[1].TN_I = QStringLiteral("箇所");
    rows[2].SM_Nm = QStringLiteral("床");
    rows[2].TN_I = QStringLiteral("㎡");
    rows[3].SM_Nm = QStringLiteral("枠");
    rows[3].TN_I = QStringLiteral("ｶ所");
    f.writePart(set, 2, 4, rows);
    f.useSet(QStringLiteral("T6M001_a"));

    MasterParts parts;
    parts[1][5].SM_Nm = QStringLiteral("kept");  // a missing file leaves rows as they were
    Master_1to5_INP(SetFolderPath(core::state()), 2, parts, core::state().sheet.CurBuiName);
    EXPECT_EQ(parts[4][1].TN_I, QStringLiteral("ｶ所"));
    EXPECT_EQ(parts[4][2].TN_I, QStringLiteral("m2"));
    EXPECT_EQ(parts[4][3].TN_I, QStringLiteral("ｶ所"));
    EXPECT_EQ(parts[4][3].SM_Nm, QStringLiteral("枠"));
    EXPECT_EQ(parts[1][5].SM_Nm, QStringLiteral("kept"));
    EXPECT_EQ(core::state().sheet.CurBuiName, QStringLiteral("天井"));
}

TEST(Stamps, ComparedAsTwelveDigitsWhateverTheStoredForm)
{
    struct Case { const char* a; const char* b; int cmp; } cases[] = {
        {"202405201030", "202405191030", 1},
        {"202401011200", "202312312359", 1},   // January of the next year is later
        {"2024-05-20", "202405200000", 0},     // a date text is that day at 00:00
        {"2024-05-20", "202405200001", -1},
        {"202405201030", "2024-05-20", 1},
        {"", "000000000000", 0},
        {"", "2024-05-20", -1},
        {"2024/05/20 10:30", "202405201030", 0},
        {"2024/5/20 10:30", "202405201030", 0},
        {"20240520", "2024-05-20", 0},         // eight digits: the day at 00:00
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stamp_Compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.cmp)
            << c.a << " vs " << c.b;
        EXPECT_EQ(Stamp_Compare(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.cmp);
    }
    EXPECT_EQ(Stamp_Digits(QStringLiteral("2024-05-20")), QStringLiteral("202405200000"));
    EXPECT_EQ(Stamp_Digits(QString()), QStringLiteral("000000000000"));
    EXPECT_EQ(Stamp_Digits(QStringLiteral("202405201030")), QStringLiteral("202405201030"));
    EXPECT_EQ(Stamp_Text(QStringLiteral("202405201030")), QStringLiteral("2024-05-20 10:30"));
    EXPECT_EQ(Stamp_Text(QStringLiteral("2024-05-20")), QStringLiteral("2024-05-20 00:00"));
    // The same digits as the stamp reader of the set files gives.
    for (const char* stored : {"202405201030", "2024-05-20", "", "2024/5/20 10:30", "20240520",
                               "x", "2024-05-20 9:05"}) {
        MasterFixture f;
        f.makeSet(QStringLiteral("T6M001_a"), QStringLiteral("a"), QString::fromUtf8(stored));
        EXPECT_EQ(Stamp_Digits(QString::fromUtf8(stored)),
                  core::MasterStamp_Read(f.lib + QStringLiteral("\\T6M001_a\\MasterName.t6d")))
            << stored;
    }
}

TEST(Stamps, EditStampIsLocalYearToMinute)
{
    MasterFixture f;
    EXPECT_EQ(EditStamp_Now(), QStringLiteral("202405201030"));
    EXPECT_EQ(DateText_Now(), QStringLiteral("2024-05-20"));
    MasterStamp_Touch(core::state().master);
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202405201030"));
}

TEST(MasterStore, SetNamesPassTheFolderNameCheck)
{
    MasterFixture f;
    EXPECT_TRUE(SetName_Accept(QStringLiteral("内装A")));
    EXPECT_TRUE(SetName_Accept(QString(15, QChar(0x58C1))));
    for (const QString& bad : {QString(16, QChar(0x58C1)), QStringLiteral("a\\..\\b"),
                               QStringLiteral("a/b"), QStringLiteral(".."), QString(),
                               QString::fromUtf8("a¥..¥b"), QString::fromUtf8("a‾b")}) {
        MsgScript s;
        s.expect(plat::vbOK);
        EXPECT_FALSE(SetName_Accept(bad)) << bad.toStdString();
    }
}
