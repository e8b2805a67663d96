// What a floor of a real building holds: a damaged coordinate or pitch, or a file of more grid
// lines than a building has, cannot make a redraw run for minutes. Elements past the bounds are
// drawn as their outlines or left out, and their files are reported as read in part.

#include "plan_data/floordraw.h"
#include "plan_data/gridfiles.h"
#include "plan_data/openings.h"
#include "plan_data/walldraw.h"

#include "draw_fixture.h"
#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_data;

namespace {

// One secondary-wall record of a straight wall 100 thick from (x1, y) to (x2, y).
QString jnkWall(const char* code, double x1, double x2, double y)
{
    auto line = [](double a, double b, double yy) {
        return QStringLiteral("%1,%2,0,%3,%2\r\n").arg(a, 0, 'f', 0).arg(yy, 0, 'f', 0).arg(b, 0, 'f', 0);
    };
    return QStringLiteral("1,1,\"%1\"\r\n").arg(QString::fromLatin1(code)) + line(x1, x2, y) +
           line(x1, x2, y + 50) + line(x1, x2, y - 50) + QStringLiteral("\"\",\"\"\r\n");
}

}  // namespace

TEST(PlanBounds, ASecondaryWallLongerThanABuildingIsDrawnAsItsOutline)
{
    struct Case {
        const char* what;
        QString record;
        bool outline;
        size_t lines;  // what the wall draws on the plan picture
    };
    const Case cases[] = {
        // a damaged end point: about 1.35e9 mm of studs at a pitch of 455
        {"stud wall", jnkWall("LGS65_455", 8000, 1350000000, 6000), true, 4},
        // a damaged start point of a block wall (its pieces, joints and cores)
        {"block wall", jnkWall("CB150", 2232767000, 14000, 6000), true, 4},
        {"panel wall", jnkWall("A_PC60", -3.0e38, 14000, 6000), true, 4},
        {"a pitch that reads as a tenth of a millimetre", jnkWall("LGS65_0.1", 8000, 14000, 6000), true, 4},
        {"a real stud wall", jnkWall("LGS65_455", 8000, 26000, 6000), false, 0},
        {"a real block wall", jnkWall("CB150", 8000, 10000, 6000), false, 0},
    };
    for (const Case& c : cases) {
        PlanDrives d;
        d.t5File(QStringLiteral("JnkWall01.t5d"), c.record);
        std::vector<WallRec> walls;
        const ReadReport rep = JnkWallData_Get(d.t5, 1, walls);
        ASSERT_EQ(walls.size(), 1u) << c.what;
        EXPECT_EQ(walls[0].outlineOnly, c.outline) << c.what;
        EXPECT_EQ(rep.whole(), !c.outline) << c.what;
        EXPECT_EQ(rep.partFiles, c.outline ? QStringList{QStringLiteral("JnkWall01.t5d")} : QStringList()) << c.what;
        RecordedPictures r;
        JnkWall_Draw(r.p, walls[0], kStructureColour, kSecondJnkColour);
        if (c.outline) {
            EXPECT_EQ(r.pic.ops.size(), c.lines) << c.what;
            EXPECT_EQ(r.pic.ofKind(SurfaceOp::Line).size(), c.lines) << c.what;
        } else {
            EXPECT_GT(r.pic.ops.size(), 4u) << c.what;
        }
    }
}

TEST(PlanBounds, TheWallsPastWhatAFloorHoldsKeepOnlyTheirOutlines)
{
    // Stud walls of 100 m at a pitch of 455, each some 1100 figures: the first 90 fit.
    const double perWall = (100000.0 / 455 + 2) * 5;
    const int fit = int(kJnkWallFigureCapacity / perWall);
    QString text;
    for (int i = 0; i < 120; ++i) text += jnkWall("LGS65_455", 0, 100000, 1000.0 * i);
    PlanDrives d;
    d.t5File(QStringLiteral("JnkWall02.t5d"), text);
    std::vector<WallRec> walls;
    const ReadReport rep = JnkWallData_Get(d.t5, 2, walls);
    ASSERT_EQ(walls.size(), 120u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(walls[size_t(i)].outlineOnly, i >= fit) << i;
    EXPECT_EQ(rep.dropped, 120 - fit);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("JnkWall02.t5d")});
    EXPECT_EQ(PlanData_PartMessage(rep.partFiles),
              QStringLiteral("図面ファイルが壊れているか多すぎるため、読めた所までを表示しています：JnkWall02.t5d"));
}

TEST(PlanBounds, GridLinesAndDimensionsPastWhatABuildingHasAreLeftOut)
{
    PlanDrives d;
    QString lines, dims;
    for (int i = 0; i < kToorisinCapacity + 10; ++i) lines += QStringLiteral("2,%1,0,0,%1,9000,0\r\n").arg(i * 100);
    for (int i = 0; i < kSunpoCapacity + 3; ++i) dims += QStringLiteral("2,0,%1,0,9000,%1,0\r\n0\r\n").arg(i * 100);
    d.t5File(QStringLiteral("Line.t5d"), lines);
    d.t5File(QStringLiteral("Snpo.t5d"), dims);
    std::vector<ToorisinRec> grid;
    ReadReport rep = Toorisin_Read(d.t5, grid);
    EXPECT_EQ(grid.size(), size_t(kToorisinCapacity));
    EXPECT_EQ(rep.dropped, 10);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("Line.t5d")});
    std::vector<SunpoRec> sunpo;
    rep = Sunpo_Read(d.t5, sunpo);
    EXPECT_EQ(sunpo.size(), size_t(kSunpoCapacity));
    EXPECT_EQ(rep.dropped, 3);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("Snpo.t5d")});
}

TEST(PlanBounds, AFloorOfDamagedWallsAndOpeningsDrawsWhatItHoldsAndSaysSo)
{
    // Floor 2 of the sample building with a damaged stud wall and block wall among its
    // secondary walls, and more fittings and openings than a floor holds, each of a width of
    // about a million metres sitting on a real stud wall.
    PlanDrives d;
    d.writeSample();
    d.t5File(QStringLiteral("JnkWall02.t5d"), jnkWall("LGS65_455", 8000, 26000, 6000) +
                                                  jnkWall("LGS65_455", 8000, 1350000000, 9000) +
                                                  jnkWall("CB150", 2232767000, 14000, 12000));
    const int announced = kDoorCapacity + 60, held = kDoorCapacity + 40;
    QString doors = QString::number(announced) + QStringLiteral("\r\n");
    QString openings = doors;
    for (int i = 0; i < held; ++i) {
        const int x = 8000 + 40 * i;
        doors += QStringLiteral("%1,6000,%1,6100,\"AD\",\"1\",\"\"\r\n").arg(x);
        openings += QStringLiteral("%1,6000,%1,6100,\"LD\",\"%2\",\"\",\"片開き\",\"999999\",\"2.0\","
                                   "\"\",\"\",\"\",\"\"\r\n")
                        .arg(x)
                        .arg(i);
    }
    d.t5File(QStringLiteral("Door02.t5d"), doors);
    d.t5File(QStringLiteral("jnkDoor02.t5d"), openings);

    PlanFloor f;
    f.t5KojiFolder = d.t5;
    f.kojiFolder = d.koji;
    f.floor = 2;
    RecordedPictures r(100);
    int events = 0;
    r.p.doEvents = [&] { ++events; };
    const HeimenDrawn drawn = t5HeimenDraw(r.p, f);

    ASSERT_EQ(f.sets.JnkWallData.size(), 3u);
    EXPECT_FALSE(f.sets.JnkWallData[0].outlineOnly);
    EXPECT_TRUE(f.sets.JnkWallData[1].outlineOnly);
    EXPECT_TRUE(f.sets.JnkWallData[2].outlineOnly);
    EXPECT_EQ(f.DoorData.size(), size_t(kDoorCapacity));
    EXPECT_EQ(f.sets.JnkDoorData.size(), size_t(kDoorCapacity));
    for (const char* name : {"JnkWall02.t5d", "Door02.t5d", "jnkDoor02.t5d"})
        EXPECT_TRUE(drawn.partFiles.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(f.sets.JnkDoorData.back().jDnb, QString::number(kDoorCapacity - 1));
    // Each opening is filled once after at most ten steps back onto its wall, shown and
    // removed again: nothing is left of the steps, and no figure count follows the width.
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Fill).size(), size_t(kDoorCapacity));
    EXPECT_TRUE(r.pic.xorBalanced());
    EXPECT_LE(events, 2 * (2 + 2 * 2 * 10) * (kDoorCapacity + 1) + 1000);
}
