// The readers on the generated sample building.

#include "plan_data/floorsets.h"
#include "plan_data/gridfiles.h"
#include "plan_data/openings.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_data;
using benchgen::kGridX;
using benchgen::kGridY;

TEST(SamplePlan, TitleAndFloors)
{
    PlanDrives d;
    d.writeSample();
    QString name;
    float scale = 150;
    EXPECT_TRUE(T5Tytle_Get(d.t5 + QStringLiteral("\\tytle.t5d"), name, scale).whole());
    EXPECT_EQ(name, QStringLiteral("見本ビル_新築工事"));
    EXPECT_EQ(scale, 100);
    qint16 count = 0;
    FloorNames floors;
    EXPECT_TRUE(KtySyoki_Get(d.t5, count, floors).whole());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(floors[1], QStringLiteral("1F"));
    EXPECT_EQ(floors[2], QStringLiteral("2F"));
    EXPECT_EQ(floors[3], QString());
}

TEST(SamplePlan, FirstFloorSets)
{
    PlanDrives d;
    d.writeSample();
    FloorSets s;
    t5HeimenData_Get(d.t5, d.koji, 1, s);
    EXPECT_TRUE(s.partFiles.isEmpty()) << s.partFiles.join(',').toStdString();

    // Sixteen walls: the deleted record between them (on X3, where the office is two bays
    // wide) is skipped. Each ends at the faces of the columns at its ends.
    ASSERT_EQ(s.WallData.size(), 16u);
    const WallRec& bottom = s.WallData[0];
    EXPECT_EQ(bottom.type, QStringLiteral("W20"));
    EXPECT_EQ(bottom.center, (KyokaiLine{kGridX[0] + 300, kGridY[0], 0, kGridX[1] - 300, kGridY[0]}));
    EXPECT_EQ(bottom.face1, (KyokaiLine{kGridX[0] + 300, kGridY[0] + 100, 0, kGridX[1] - 300, kGridY[0] + 100}));
    EXPECT_EQ(bottom.face2, (KyokaiLine{kGridX[0] + 300, kGridY[0] - 100, 0, kGridX[1] - 300, kGridY[0] - 100}));
    EXPECT_EQ(s.WallData[10].center, (KyokaiLine{kGridX[1], kGridY[0] + 300, 0, kGridX[1], kGridY[1] - 300}));
    EXPECT_EQ(s.WallData[12].center.X1, kGridX[2]);
    EXPECT_EQ(s.WallData[12].center.Y1, kGridY[1] + 300);

    // Floor 1 takes its column file as it stands, the round porch column named with H included.
    ASSERT_EQ(s.TogoClumData.size(), 13u);
    const TogoClum& round = s.TogoClumData[12];
    EXPECT_EQ(round.name, QStringLiteral("PH1"));
    EXPECT_EQ(round.kind, 1);
    EXPECT_EQ(round.sides.size(), 16u);
    const TogoClum& c1 = s.TogoClumData[0];
    ASSERT_EQ(c1.sides.size(), 4u);
    EXPECT_EQ(c1.sides[0], (KyokaiLine{kGridX[0] - 300, kGridY[0] - 300, 0, kGridX[0] + 300, kGridY[0] - 300}));
    EXPECT_EQ(c1.sides[3].X2, c1.sides[0].X1);

    // The quarter circle of the tiles by the entrance, from the hall's bottom face to its left one.
    ASSERT_EQ(s.KyokaiLineT5.size(), 1u);
    EXPECT_EQ(s.KyokaiLineT5[0], (KyokaiLine{kGridX[0] + 100, kGridY[0] + 100, 2000, 0, 90}));
    EXPECT_TRUE(s.KyokaiLineT6.empty());

    ASSERT_EQ(s.JnkWallData.size(), 2u);
    EXPECT_EQ(s.JnkWallData[0].type, QStringLiteral("LGS65_455"));
    EXPECT_EQ(s.JnkWallData[1].type, QStringLiteral("CB150"));
    // The partition runs from wall face to wall face; both faces run the way its centre line runs.
    EXPECT_EQ(s.JnkWallData[0].center, (KyokaiLine{kGridX[2] + 2000, kGridY[1] + 100, 0, kGridX[2] + 2000, kGridY[2] - 100}));
    EXPECT_LT(s.JnkWallData[0].face1.Y1, s.JnkWallData[0].face1.Y2);
    EXPECT_LT(s.JnkWallData[0].face2.Y1, s.JnkWallData[0].face2.Y2);
    ASSERT_EQ(s.JnkDoorData.size(), 1u);
    EXPECT_EQ(JnkDoorWidth_Get(s.JnkDoorData[0]), 800);
    EXPECT_EQ(s.JnkDoorData[0].Drmx, s.JnkWallData[0].center.X1);  // on its partition
}

TEST(SamplePlan, SecondFloorMergesTheColumnsBelow)
{
    PlanDrives d;
    d.writeSample();
    FloorSets s;
    t5HeimenData_Get(d.t5, d.koji, 2, s);
    EXPECT_TRUE(s.partFiles.isEmpty());
    // The twelve columns below (the porch column, named with H, stops at floor 1), then floor 2's
    // own post on Y2; floor 2's columns at the crossings and the wall column fall away.
    QStringList expected;
    for (int i = 0; i < 12; ++i) expected << ((i == 0 || i == 3 || i == 8 || i == 11) ? QStringLiteral("C1") : QStringLiteral("C2"));
    expected << QStringLiteral("C3");
    EXPECT_EQ(names(s.TogoClumData), expected);
    EXPECT_EQ(s.TogoClumData[12].cx, kGridX[1] + 3000);
    // On Y2 the wall of the bay X2-X3 is cut by the post: two walls end at its faces.
    EXPECT_EQ(s.WallData.size(), 16u);
    EXPECT_EQ(s.WallData[13].center.X2, kGridX[1] + 3000 - 250);
    EXPECT_EQ(s.WallData[14].center.X1, kGridX[1] + 3000 + 250);
    EXPECT_EQ(s.JnkWallData.size(), 1u);
    EXPECT_TRUE(s.KyokaiLineT5.empty());  // floor 2 has no file of them
    EXPECT_TRUE(s.JnkDoorData.empty());
}

TEST(SamplePlan, DoorsFindTheirScheduleRowsOrNone)
{
    PlanDrives d;
    d.writeSample();
    std::vector<DoorListRec> schedule;
    std::vector<DoorRec> doors;
    EXPECT_TRUE(DoorList_Get(d.t5, schedule).whole());
    EXPECT_TRUE(DoorDaTaGet(d.t5, 1, doors).whole());
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].key, QStringLiteral("AD001"));
    EXPECT_EQ(schedule[1].item[2], QStringLiteral("アルミ引違い窓"));
    EXPECT_EQ(schedule[1].item[3], QStringLiteral("2"));
    ASSERT_EQ(doors.size(), 5u);
    const double widths[] = {900, 1800, 0, 900, 1800};  // SD 2 has no schedule row
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(DoorWidth_Get(DoorList_Find(schedule, doors[i].Dkigo, doors[i].DNumb)), widths[i]) << i;
    EXPECT_EQ(doors[0].DWy, kGridY[0]);
    EXPECT_TRUE(DoorDaTaGet(d.t5, 2, doors).whole());
    EXPECT_EQ(doors.size(), 1u);
    EXPECT_FALSE(DoorDaTaGet(d.t5, 3, doors).found());
    EXPECT_TRUE(doors.empty());
}

TEST(SamplePlan, GridDimensionsAndBubbles)
{
    PlanDrives d;
    d.writeSample();
    std::vector<ToorisinRec> grid;
    std::vector<SunpoRec> dims;
    std::vector<BallRec> balls;
    EXPECT_TRUE(Toorisin_Read(d.t5, grid).whole());
    EXPECT_TRUE(Sunpo_Read(d.t5, dims).whole());
    EXPECT_TRUE(BaLLData_Get(d.t5, balls).whole());
    ASSERT_EQ(grid.size(), 7u);
    EXPECT_EQ(grid[0].drawKind(), 2);
    EXPECT_EQ(grid[0].e.X1, kGridX[0]);
    ASSERT_EQ(dims.size(), 2u);
    ASSERT_EQ(dims[0].points.size(), 4u);
    EXPECT_EQ(dims[0].points[0].text, QStringLiteral("6000"));
    EXPECT_EQ(dims[0].points[3].text, QString());
    EXPECT_EQ(dims[1].points[0].angle, 90);
    EXPECT_EQ(dims[1].drawKind(), 2);
    ASSERT_EQ(balls.size(), 7u);
    EXPECT_EQ(balls[4].label, QStringLiteral("Y1"));
    EXPECT_EQ(balls[4].Y, kGridY[0]);
}

TEST(SamplePlan, EveryFileIsFoundIgnoringCase)
{
    PlanDrives d;
    d.writeSample();
    const QString dir = d.real(d.t5Rel);
    for (const QString& f : QDir(dir).entryList(QDir::Files))
        ASSERT_TRUE(QFile::rename(dir + '/' + f, dir + '/' + f.toUpper()));
    FloorSets s;
    t5HeimenData_Get(QStringLiteral("d:\\構造データ\\T5D_001_見本ビル"), d.koji, 1, s);
    EXPECT_EQ(s.WallData.size(), 16u);
    EXPECT_EQ(s.TogoClumData.size(), 13u);
    EXPECT_EQ(s.JnkDoorData.size(), 1u);
}

TEST(SamplePlan, AFloorWithoutFilesHoldsOnlyTheColumnsBelow)
{
    PlanDrives d;
    d.writeSample();
    for (int floor : {0, 3}) {
        FloorSets s;
        s.WallData.resize(3);
        s.KyokaiLineT6.resize(2);
        t5HeimenData_Get(d.t5, d.koji, floor, s);
        EXPECT_TRUE(s.WallData.empty() && s.KyokaiLineT5.empty() && s.KyokaiLineT6.empty() &&
                    s.JnkWallData.empty() && s.JnkDoorData.empty());
        EXPECT_TRUE(s.partFiles.isEmpty());
        // Floor 3 stands on floor 2's columns, the wall column among them.
        EXPECT_EQ(s.TogoClumData.size(), floor == 3 ? 14u : 0u);
    }
}

TEST(SamplePlan, FloorShownStartsAtOneOnlyOnAFreshScreen)
{
    struct Case { int screen, cur, shown; } cases[] = {{0, 0, 1}, {0, 3, 0}, {2, 1, 2}, {4, 0, 4}};
    for (const auto& c : cases) {
        int screen = c.screen, cur = c.cur;
        EXPECT_EQ(HeimenFloor_Resolve(screen, cur), c.shown);
        EXPECT_EQ(screen, c.shown);
        EXPECT_EQ(cur, c.shown);
    }
}
