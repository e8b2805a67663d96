// The column set of a floor and its merge with the floor below.

#include "plan_data/floorsets.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_data;

namespace {

struct Col {
    const char* name;
    float x, y;
};

// A column file of square 400 columns.
QString columnFile(std::initializer_list<Col> cols, int announced = -1)
{
    QString t = QString::number(announced < 0 ? int(cols.size()) : announced) + QStringLiteral("\r\n");
    for (const Col& c : cols) {
        t += QStringLiteral("\"%1\",1,0,1,%2,%3,400,400\r\n7\r\n4\r\n").arg(QString::fromUtf8(c.name)).arg(c.x).arg(c.y);
        for (int k = 0; k < 4; ++k) t += QStringLiteral("%1,%2,%3,0,%2,%4\r\n").arg(k + 1).arg(c.x).arg(c.y).arg(c.y + 1);
    }
    return t;
}

}  // namespace

TEST(Columns, MergeWithTheFloorBelow)
{
    struct Case {
        const char* what;
        std::initializer_list<Col> below, floor;
        QStringList expected;
    } cases[] = {
        {"the column below stands for one within 500", {{"C1", 0, 0}}, {{"C2", 100, 200}}, {"C1"}},
        {"499.9 is cut to 499", {{"C1", 0, 0}}, {{"C2", 499.9f, 0}}, {"C1"}},
        {"500 is far enough", {{"C1", 0, 0}}, {{"C2", 500, 0}}, {"C1", "C2"}},
        {"H below is not taken but still stands for the column above",
         {{"CH1", 20000, 9000}, {"C1", 8000, 6000}}, {{"C5", 20000, 9100}}, {"C1"}},
        {"lower-case h too", {{"ch", 0, 0}}, {{"C2", 9000, 0}}, {"C2"}},
        {"a wall column of this floor is never taken", {{"C1", 0, 0}}, {{"W1", 9000, 0}, {"w2", 5000, 0}}, {"C1"}},
        {"a wall column below is taken", {{"W1", 0, 0}}, {}, {"W1"}},
        {"the order: below in file order, then this floor", {{"B", 5000, 0}, {"A", 0, 0}},
         {{"Z", 20000, 0}, {"Y", 10000, 0}}, {"B", "A", "Z", "Y"}},
    };
    for (const Case& c : cases) {
        PlanDrives d;
        d.t5File(QStringLiteral("TogoCLUM01.t5d"), columnFile(c.below));
        d.t5File(QStringLiteral("TogoCLUM02.t5d"), columnFile(c.floor));
        std::vector<TogoClum> cols;
        EXPECT_TRUE(TogoClumData_Get(d.t5, 2, cols).whole()) << c.what;
        EXPECT_EQ(names(cols), c.expected) << c.what;
    }
}

TEST(Columns, MissingFilesOfEitherFloor)
{
    PlanDrives d;
    d.t5File(QStringLiteral("TogoCLUM01.t5d"), columnFile({{"C1", 0, 0}, {"CH", 9000, 0}, {"W1", 5000, 0}}));
    d.t5File(QStringLiteral("TogoCLUM03.t5d"), columnFile({{"C1", 0, 0}, {"W3", 5000, 0}, {"H3", 9000, 0}}));
    std::vector<TogoClum> cols;
    // Floor 1 as it stands, W and H names included.
    TogoClumData_Get(d.t5, 1, cols);
    EXPECT_EQ(names(cols), (QStringList{"C1", "CH", "W1"}));
    // Floor 2 without a file: the columns below without H.
    EXPECT_TRUE(TogoClumData_Get(d.t5, 2, cols).whole());
    EXPECT_EQ(names(cols), (QStringList{"C1", "W1"}));
    // Floor 3 without a file below: its own columns not beginning with W.
    TogoClumData_Get(d.t5, 3, cols);
    EXPECT_EQ(names(cols), (QStringList{"C1", "H3"}));
    // Floor 0: none.
    TogoClumData_Get(d.t5, 0, cols);
    EXPECT_TRUE(cols.empty());
}

TEST(Columns, ASideIsAlwaysStraightAndTheOutlineIsKept)
{
    PlanDrives d;
    d.t5File(QStringLiteral("TogoCLUM01.t5d"),
             QStringLiteral("1\r\n\"C1\",1,1,0,9000,7000,600,600\r\n2\r\n1,8700,6700,400,9300,6700\r\n2,9300,6700,0,9300,7300\r\n"));
    std::vector<TogoClum> cols;
    EXPECT_TRUE(TogoClumData_Get(d.t5, 1, cols).whole());
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols[0].kind, 1);
    EXPECT_EQ(cols[0].cx, 9000);
    ASSERT_EQ(cols[0].sides.size(), 2u);
    EXPECT_EQ(cols[0].sides[0], (KyokaiLine{8700, 6700, 0, 9300, 6700}));
}

// A column that the count announces but the file lacks is not made up: an empty column at
// 0,0 would otherwise push out a column of the floor above that stands near the origin.
TEST(Columns, AnAnnouncedColumnTheFileLacksIsNotMadeUp)
{
    PlanDrives d;
    d.t5File(QStringLiteral("TogoCLUM01.t5d"), columnFile({{"C1", 9000, 0}}, 3));
    d.t5File(QStringLiteral("TogoCLUM02.t5d"), columnFile({{"C2", 100, 100}}));
    std::vector<TogoClum> cols;
    const ReadReport rep = TogoClumData_Get(d.t5, 2, cols);
    EXPECT_EQ(names(cols), (QStringList{"C1", "C2"}));
    EXPECT_TRUE(rep.damaged);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("TogoCLUM01.t5d")});
}

TEST(Columns, ACutFileKeepsWhatCameBeforeAndTheCutColumnReadsZero)
{
    PlanDrives d;
    // The second column ends after two of its four sides' first numbers.
    QString t = columnFile({{"C1", 8000, 6000}, {"C2", 14000, 6000}});
    t.truncate(t.lastIndexOf(QStringLiteral("2,14000")) + 5);
    d.t5File(QStringLiteral("TogoCLUM01.t5d"), t);
    std::vector<TogoClum> cols;
    const ReadReport rep = TogoClumData_Get(d.t5, 1, cols);
    EXPECT_TRUE(rep.damaged);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].sides.size(), 4u);
    ASSERT_EQ(cols[1].sides.size(), 2u);  // the sides the file holds, the last one cut short
    EXPECT_EQ(cols[1].sides[1], (KyokaiLine{140, 0, 0, 0, 0}));

    // An unreadable item ends the reading; the column it belongs to is dropped.
    t = columnFile({{"C1", 8000, 6000}, {"C2", 14000, 6000}, {"C3", 20000, 6000}});
    t.replace(QStringLiteral("\"C2\",1,0,1,14000"), QStringLiteral("\"C2\",1,0,1,1x000"));
    d.t5File(QStringLiteral("TogoCLUM01.t5d"), t);
    EXPECT_TRUE(TogoClumData_Get(d.t5, 1, cols).damaged);
    EXPECT_EQ(names(cols), QStringList{"C1"});
}

TEST(Columns, NeverMoreThanTheSetHolds)
{
    PlanDrives d;
    QString t = QStringLiteral("300\r\n");
    for (int i = 0; i < 300; ++i) {
        t += QStringLiteral("\"C%1\",1,0,0,%2,0,400,400\r\n70\r\n").arg(i).arg(1000 * i);
        for (int k = 0; k < 70; ++k) t += QStringLiteral("%1,0,0,0,1,1\r\n").arg(k);
    }
    d.t5File(QStringLiteral("TogoCLUM01.t5d"), t);
    d.t5File(QStringLiteral("TogoCLUM02.t5d"), columnFile({{"X", -5000, -5000}}));
    std::vector<TogoClum> cols;
    ReadReport rep = TogoClumData_Get(d.t5, 1, cols);
    EXPECT_EQ(cols.size(), 256u);
    EXPECT_EQ(cols[255].sides.size(), 64u);
    EXPECT_EQ(rep.dropped, 44 + 256 * 6);
    EXPECT_FALSE(rep.damaged);
    EXPECT_EQ(rep.partFiles, QStringList{QStringLiteral("TogoCLUM01.t5d")});
    // The merge on floor 2 is full with the columns below; floor 2's own one is dropped.
    rep = TogoClumData_Get(d.t5, 2, cols);
    EXPECT_EQ(cols.size(), 256u);
    EXPECT_EQ(cols.back().name, QStringLiteral("C255"));
    EXPECT_TRUE(rep.partFiles.contains(QStringLiteral("TogoCLUM02.t5d")));
}
