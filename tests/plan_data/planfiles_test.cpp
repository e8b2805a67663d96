/*
 * Checks the readers of the structural project's general files: the two-digit floor suffix in plan
 * file paths, the title's cleaned name and scale, the floor count and floor names of KtySyoki.t5d,
 * and the screen message naming partly read files. The readers report through ReadReport, whose
 * found(), whole() and partFiles tell a missing file from a short or damaged one. The tests also
 * check which out-values such a file leaves as the caller passed them.
 */
#include "plan_data/planfiles.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_data;

TEST(PlanFiles, FloorSuffixIsTheLastTwoDigits)
{
    // Only the last two digits count and the sign is dropped: 123 gives 23 and -3 gives 03.
    struct Case { int floor; const char* suffix; } cases[] = {
        {1, "01"}, {5, "05"}, {10, "10"}, {12, "12"}, {123, "23"}, {0, "00"}, {-3, "03"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloorSuffix(c.floor), QLatin1String(c.suffix)) << c.floor;
    EXPECT_EQ(PlanFile_Path(QStringLiteral("D:\\a\\t5d_1"), QStringLiteral("Wall"), 3, QStringLiteral(".t5d")),
              QStringLiteral("D:\\a\\t5d_1\\Wall03.t5d"));
}

TEST(PlanFiles, TitleGivesTheCleanedNameAndTheScale)
{
    PlanDrives d;
    // The lower-case path still finds the file written as TYTLE.T5D.
    const QString path = d.t5 + QStringLiteral("\\tytle.t5d");
    struct Case { const char* text; const char* name; float scale; bool whole; } cases[] = {
        {"\"見本ビル\",\"2026/12/14\",1,100\r\n", "見本ビル", 100, true},
        {"\"A棟-増築 工事\",\"\",1,50\r\n", "A棟_増築_工事", 50, true},
        {"\"B棟\",\"\",1,0\r\n", "B棟", 150, true},        // scale 0 keeps the default
        {"\"C棟\",\"x\"\r\n", "C棟", 150, false},          // cut short: the name still counts
        {"\"D棟\",\"x\",abc,200\r\n", "D棟", 150, false},  // unreadable item: reading stops
        {"", "", 150, false},
    };
    for (const auto& c : cases) {
        d.t5File(QStringLiteral("TYTLE.T5D"), QString::fromUtf8(c.text));
        QString name = QStringLiteral("old");
        float scale = 150;
        const ReadReport rep = T5Tytle_Get(path, name, scale);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
        EXPECT_EQ(rep.whole(), c.whole) << c.text;
        EXPECT_EQ(rep.partFiles.isEmpty(), c.whole) << c.text;
    }
    QString name = QStringLiteral("old");
    float scale = 150;
    // A missing title file clears the name but keeps the scale.
    EXPECT_FALSE(T5Tytle_Get(d.t5 + QStringLiteral("\\none\\tytle.t5d"), name, scale).found());
    EXPECT_EQ(name, QString());
    EXPECT_EQ(scale, 150);
}

namespace {
// A KtySyoki.t5d whose items 11, 12 and 13 and floor names are given.
QString syoki(const QString& a, const QString& b, const QString& c, const QStringList& names, int pairs = 25)
{
    // Items count across lines. Eight on the first line and five on the second put a, b and c at
    // items 11 to 13. Each floor pair adds two items, so 25 pairs end at 63, and the fifteen lines
    // after them fill 64 to 78.
    QString t = QStringLiteral("\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n\"0\",\"0\",\"%1\",\"%2\",\"%3\"\r\n")
                    .arg(a, b, c);
    for (int i = 0; i < pairs; ++i)
        t += QStringLiteral("\"%1\",\"3500\"\r\n").arg(i < names.size() ? names[i] : QString());
    if (pairs == 25)
        for (int i = 64; i <= 78; ++i) t += QStringLiteral("\"0\"\r\n");
    return t;
}
}  // namespace

TEST(PlanFiles, FloorCountIsTheSumOfThreeItemsHalvesToEven)
{
    PlanDrives d;
    // 2.5 halves to the even 2. Empty and unreadable items count as 0, so 3.5 + "" + "x" rounds to
    // 4, and " 2F" is read as 2.
    struct Case { const char* a; const char* b; const char* c; int count; } cases[] = {
        {"5", "1", "1", 7}, {"2.5", "0", "0", 2}, {"3.5", "", "x", 4}, {"", "", "", 0},
        {" 2F", "1", "0", 3},
    };
    for (const auto& c : cases) {
        d.t5File(QStringLiteral("KtySyoki.t5d"), syoki(QLatin1String(c.a), QLatin1String(c.b),
                                                      QLatin1String(c.c), {QStringLiteral("1F")}));
        qint16 count = -1;
        FloorNames names;
        EXPECT_TRUE(KtySyoki_Get(d.t5, count, names).whole());
        EXPECT_EQ(count, c.count) << c.a << "+" << c.b << "+" << c.c;
        EXPECT_EQ(names[1], QStringLiteral("1F"));
    }
    // A sum beyond 16 bits leaves the count as it was.
    d.t5File(QStringLiteral("KtySyoki.t5d"), syoki(QStringLiteral("40000"), QString(), QString(), {}));
    qint16 count = 9;
    FloorNames names;
    KtySyoki_Get(d.t5, count, names);
    EXPECT_EQ(count, 9);
}

TEST(PlanFiles, FloorNamesTheFileDoesNotReachKeepTheirTexts)
{
    PlanDrives d;
    FloorNames names;
    qint16 count = 0;
    d.t5File(QStringLiteral("KtySyoki.t5d"),
             syoki(QStringLiteral("3"), QString(), QString(), {QStringLiteral("B1"), QStringLiteral("1F"), QStringLiteral("2F")}));
    ASSERT_TRUE(KtySyoki_Get(d.t5, count, names).whole());
    EXPECT_EQ(count, 3);

    // A short file: the names it holds are read, the others stay, and it reads as damaged.
    d.t5File(QStringLiteral("KtySyoki.t5d"), syoki(QStringLiteral("2"), QString(), QString(), {QStringLiteral("1階")}, 1));
    const ReadReport shortRep = KtySyoki_Get(d.t5, count, names);
    EXPECT_FALSE(shortRep.whole());
    EXPECT_EQ(shortRep.partFiles, QStringList{QStringLiteral("KtySyoki.t5d")});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names[1], QStringLiteral("1階"));
    EXPECT_EQ(names[2], QStringLiteral("1F"));

    // A missing file after another project: no floors, the names stay.
    QFile::remove(d.real(d.t5Rel + QStringLiteral("/KtySyoki.t5d")));
    const ReadReport missing = KtySyoki_Get(d.t5, count, names);
    EXPECT_FALSE(missing.found());
    EXPECT_TRUE(missing.whole());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names[3], QStringLiteral("2F"));
}

TEST(PlanFiles, TheScreenTextNamesThePartlyReadFiles)
{
    // No files, no message.
    EXPECT_EQ(PlanData_PartMessage({}), QString());
    const QString t = PlanData_PartMessage({QStringLiteral("Wall01.t5d"), QStringLiteral("Door01.t5d")});
    EXPECT_TRUE(t.contains(QStringLiteral("読めた所まで")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Wall01.t5d、Door01.t5d")));
}
