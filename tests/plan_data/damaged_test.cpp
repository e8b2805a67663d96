// Files cut short, files that hold less than they announce, and unreadable items.

#include "plan_data/floorsets.h"
#include "plan_data/gridfiles.h"
#include "plan_data/openings.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_data;

namespace {
QString wallRecord(int presence, const char* type, float y)
{
    return QStringLiteral("1,%1,\"%2\"\r\n8000,%3,0,26000,%3\r\n8000,%4,0,26000,%4\r\n8000,%5,0,26000,%5\r\n\"Fc24\",\"\"\r\n")
        .arg(presence).arg(QString::fromUtf8(type)).arg(y).arg(y + 100).arg(y - 100);
}
}  // namespace

TEST(DamagedPlanFiles, WallsWithPresenceZeroAreSkipped)
{
    PlanDrives d;
    d.t5File(QStringLiteral("Wall01.t5d"), wallRecord(1, "W1", 6000) + wallRecord(0, "W2", 7000) + wallRecord(2, "W3", 8000));
    std::vector<WallRec> walls;
    EXPECT_TRUE(WallData_Get(d.t5, 1, walls).whole());
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].type, QStringLiteral("W1"));
    EXPECT_EQ(walls[1].type, QStringLiteral("W3"));
}

TEST(DamagedPlanFiles, ACutWallReadsZeroWhereTheFileEndsNotTheWallBefore)
{
    PlanDrives d;
    QString t = wallRecord(1, "W1", 6000) + wallRecord(1, "W2", 9000);
    t.truncate(t.lastIndexOf(QStringLiteral("8000,9100")));  // the second wall has only its centre line
    d.t5File(QStringLiteral("JnkWall01.t5d"), t);
    std::vector<WallRec> walls;
    const ReadReport rep = JnkWallData_Get(d.t5, 1, walls);
    EXPECT_TRUE(rep.damaged);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("JnkWall01.t5d")});
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[1].type, QStringLiteral("W2"));
    EXPECT_EQ(walls[1].center, (KyokaiLine{8000, 9000, 0, 26000, 9000}));
    EXPECT_EQ(walls[1].face1, KyokaiLine{});
    EXPECT_EQ(walls[1].face2, KyokaiLine{});

    // An unreadable number ends the reading; its wall is not taken.
    t = wallRecord(1, "W1", 6000) + wallRecord(1, "W2", 9000) + wallRecord(1, "W3", 12000);
    t.replace(QStringLiteral("8000,9100,0"), QStringLiteral("8000,9100,O"));
    d.t5File(QStringLiteral("JnkWall01.t5d"), t);
    EXPECT_TRUE(JnkWallData_Get(d.t5, 1, walls).damaged);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].type, QStringLiteral("W1"));
}

TEST(DamagedPlanFiles, BoundaryLinesHoldOnlyWhatTheFileHolds)
{
    PlanDrives d;
    struct Case {
        const char* what;
        const char* text;
        std::vector<KyokaiLine> lines;
        bool whole;
    } cases[] = {
        {"whole", "2\r\n1,2,0,3,4\r\n5,6,100,0,90\r\n", {{1, 2, 0, 3, 4}, {5, 6, 100, 0, 90}}, true},
        {"announces more", "3\r\n1,2,0,3,4\r\n", {{1, 2, 0, 3, 4}}, false},
        {"last line cut", "2\r\n1,2,0,3,4\r\n5,6", {{1, 2, 0, 3, 4}, {5, 6, 0, 0, 0}}, false},
        {"unreadable number", "3\r\n1,2,0,3,4\r\n5,x,0,1,1\r\n7,7,0,8,8\r\n", {{1, 2, 0, 3, 4}}, false},
        {"a second whole block replaces the first", "1\r\n1,2,0,3,4\r\n1\r\n9,9,0,8,8\r\n", {{9, 9, 0, 8, 8}}, true},
        {"a second block that is not whole replaces nothing", "1\r\n1,2,0,3,4\r\n5000\r\n9,9,0,8,8\r\n",
         {{1, 2, 0, 3, 4}}, false},
        {"negative count", "-2\r\n1,2,0,3,4\r\n", {}, false},
        {"empty set", "0\r\n", {}, true},
        {"empty file", "", {}, true},
    };
    for (const Case& c : cases) {
        d.t5File(QStringLiteral("KyoKaiSen01.t5d"), QString::fromLatin1(c.text));
        std::vector<KyokaiLine> lines = {{7, 7, 7, 7, 7}};
        const ReadReport rep = KyoKaiSenT5_Get(d.t5, 1, lines);
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(rep.whole(), c.whole) << c.what;
    }
    // More than the set holds: the first 1024 are kept and the rest reported.
    QString t = QStringLiteral("1100\r\n");
    for (int i = 0; i < 1100; ++i) t += QStringLiteral("%1,0,0,1,1\r\n").arg(i);
    d.t5File(QStringLiteral("KyoKaiSen01.t5d"), t);
    std::vector<KyokaiLine> lines;
    const ReadReport rep = KyoKaiSenT5_Get(d.t5, 1, lines);
    ASSERT_EQ(lines.size(), 1024u);
    EXPECT_EQ(lines.back().X1, 1023);
    EXPECT_EQ(rep.dropped, 76);
    EXPECT_FALSE(rep.damaged);
}

TEST(DamagedPlanFiles, FittingsAndOpeningsAreNotMadeUp)
{
    PlanDrives d;
    d.t5File(QStringLiteral("Door01.t5d"),
             QStringLiteral("4\r\n1,2,3,4,\"AD\",\"1\",\"\"\r\n5,6,7,8,\"XX\",\"9\",\"\"\r\n9,9,9,9,\"YY\"\r\n"));
    std::vector<DoorRec> doors;
    const ReadReport rep = DoorDaTaGet(d.t5, 1, doors);
    EXPECT_TRUE(rep.damaged);
    ASSERT_EQ(doors.size(), 3u);  // the fourth is announced only
    EXPECT_EQ(doors[2].Dkigo, QStringLiteral("YY"));
    EXPECT_EQ(doors[2].DNumb, QString());  // not the "9" of the fitting before

    // Fittings whose keys are in no row get the empty row, whatever came before them.
    d.t5File(QStringLiteral("Doorlist.t5d"),
             QStringLiteral("3\r\n") + QStringLiteral("\"AD\",\"001\",\"\",1") + QStringLiteral(",\"\"").repeated(3) +
                 QStringLiteral(",\"900\"") + QStringLiteral(",\"\"").repeated(45) + QStringLiteral("\r\n") +
                 QStringLiteral("\"AD\",\"001\",\"\",2") + QStringLiteral(",\"\"").repeated(3) +
                 QStringLiteral(",\"700\"") + QStringLiteral(",\"\"").repeated(45) + QStringLiteral("\r\n"));
    std::vector<DoorListRec> rows;
    EXPECT_TRUE(DoorList_Get(d.t5, rows).damaged);  // three announced, two held
    ASSERT_EQ(rows.size(), 2u);
    struct Case { const char* symbol; const char* number; double width; } cases[] = {
        {"AD", "1", 900},      // the first of two rows with the same key
        {"XX", "9", 0},
        {"YY", "", 0},
        {"AD", "0001", 900},   // cut to its last three digits
        {"AD", "1001", 900},
        {"ad", "001", 0},      // case counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoorWidth_Get(DoorList_Find(rows, QLatin1String(c.symbol), QLatin1String(c.number))), c.width)
            << c.symbol << c.number;

    d.t5File(QStringLiteral("jnkDoor02.t5d"),
             QStringLiteral("2\r\n9000,11000,9000,11900,\"LD\",\"1\",\"\",\"片開き\",\"0.9\",\"2.0\",\"\",\"\",\"\",\"\"\r\n"));
    std::vector<JnkDoorRec> ops;
    EXPECT_TRUE(JnkDoorData_Get(d.t5, 2, ops).damaged);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(JnkDoorWidth_Get(ops[0]), 900);
    EXPECT_EQ(ops[0].jDtp, QStringLiteral("片開き"));
}

TEST(DamagedPlanFiles, DimensionsAndBubblesCutShort)
{
    PlanDrives d;
    d.t5File(QStringLiteral("Snpo.t5d"),
             QStringLiteral("2,0,0,0,100,0,0\r\n3\r\n0,0,0,-5,0,5,\"50\",0,20,10\r\n50,0,50,-5,50,5,\"50\",0,70,10\r\n"));
    std::vector<SunpoRec> dims;
    EXPECT_TRUE(Sunpo_Read(d.t5, dims).damaged);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].points.size(), 2u);

    d.t5File(QStringLiteral("Ball.t5d"), QStringLiteral("1,2,\"X1\",0,0,0,0,0,0,0\r\n3,4,\"X2\"\r\n"));
    std::vector<BallRec> balls;
    EXPECT_TRUE(BaLLData_Get(d.t5, balls).damaged);
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[1].label, QStringLiteral("X2"));

    // A grid line written as a line with R > 0 is drawn as an arc; a negative-R dimension
    // is a point marker.
    d.t5File(QStringLiteral("Line.t5d"), QStringLiteral("2,0,0,500,0,90,0\r\n1,5,5,0,5,5,0\r\n"));
    std::vector<ToorisinRec> grid;
    EXPECT_TRUE(Toorisin_Read(d.t5, grid).whole());
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].drawKind(), 3);
    EXPECT_EQ(grid[1].drawKind(), 1);
    d.t5File(QStringLiteral("Snpo.t5d"), QStringLiteral("2,0,0,-1,0,0,0\r\n0\r\n"));
    Sunpo_Read(d.t5, dims);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].drawKind(), 1);
}

// Every file of the sample cut at every length and with bytes overwritten: the readers never
// crash, never hold more than their sets do, and whatever they take before the cut is what
// the whole file gives.
TEST(DamagedPlanFiles, EveryCutOfTheSampleReadsAPrefix)
{
    PlanDrives d;
    d.writeSample();
    FloorSets full;
    t5HeimenData_Get(d.t5, d.koji, 1, full);

    // Reads one file of floor 1 and checks what it gave against the whole file's set.
    auto check = [&](const QString& f, qsizetype n) {
        const std::string where = f.toStdString() + " cut at " + std::to_string(n);
        auto prefix = [&](const auto& part, const auto& all) {
            ASSERT_LE(part.size(), all.size()) << where;
            for (size_t i = 0; i + 1 < part.size(); ++i) ASSERT_TRUE(part[i] == all[i]) << where;
        };
        FloorSets s;
        ReadReport rep;
        if (f.startsWith(QLatin1String("Wall"))) {
            rep = WallData_Get(d.t5, 1, s.WallData);
            prefix(s.WallData, full.WallData);
        } else if (f.startsWith(QLatin1String("JnkWall"))) {
            rep = JnkWallData_Get(d.t5, 1, s.JnkWallData);
            prefix(s.JnkWallData, full.JnkWallData);
        } else if (f.startsWith(QLatin1String("TogoCLUM"))) {
            rep = TogoClumData_Get(d.t5, 1, s.TogoClumData);
            prefix(s.TogoClumData, full.TogoClumData);
            // Fewer columns than the count announces are reported.
            if (n > 4 && s.TogoClumData.size() < full.TogoClumData.size()) ASSERT_TRUE(rep.damaged) << where;
        } else if (f.startsWith(QLatin1String("KyoKaiSen"))) {
            rep = KyoKaiSenT5_Get(d.t5, 1, s.KyokaiLineT5);
            prefix(s.KyokaiLineT5, full.KyokaiLineT5);
            if (n > 3 && s.KyokaiLineT5.size() < full.KyokaiLineT5.size()) ASSERT_TRUE(rep.damaged) << where;
        } else {
            rep = JnkDoorData_Get(d.t5, 1, s.JnkDoorData);
            ASSERT_LE(s.JnkDoorData.size(), 1u);
        }
        ASSERT_EQ(rep.whole(), rep.partFiles.isEmpty()) << where;
    };
    const QStringList files = {QStringLiteral("Wall01.t5d"), QStringLiteral("TogoCLUM01.t5d"),
                               QStringLiteral("KyoKaiSen01.t5d"), QStringLiteral("JnkWall01.t5d"),
                               QStringLiteral("jnkDoor01.t5d")};
    for (const QString& f : files) {
        const QByteArray whole = d.t5Bytes(f);
        // Every length through the first 600 bytes (several whole records of each file), then
        // every 7th.
        for (qsizetype n = 0; n < whole.size(); n += n < 600 ? 1 : 7) {
            d.setT5Bytes(f, whole.left(n));
            check(f, n);
        }
        // Overwritten bytes: one in every 7, a different one each pass.
        for (int pass = 0; pass < 7; ++pass) {
            QByteArray bad = whole;
            for (qsizetype i = pass; i < bad.size(); i += 7) bad[i] = "x,\"\r\n9-"[(i / 7) % 7];
            d.setT5Bytes(f, bad);
            FloorSets s;
            t5HeimenData_Get(d.t5, d.koji, 1, s);
            ASSERT_LE(s.WallData.size(), size_t(kWallCapacity));
            ASSERT_LE(s.TogoClumData.size(), size_t(kColumnCapacity));
        }
        d.setT5Bytes(f, whole);
    }
    // Floor 2 merges against a cut floor 1 without trouble.
    const QByteArray below = d.t5Bytes(QStringLiteral("TogoCLUM01.t5d"));
    d.setT5Bytes(QStringLiteral("TogoCLUM01.t5d"), below.left(below.size() / 2));
    FloorSets s;
    t5HeimenData_Get(d.t5, d.koji, 2, s);
    EXPECT_TRUE(s.partFiles.contains(QStringLiteral("TogoCLUM01.t5d")));
    EXPECT_GE(s.TogoClumData.size(), 1u);
}
