// The stacked-item legend: the samples collected from the saved rooms of a project (runs
// closed by a formula row, compared as multisets, reset at empty rows, at most 256), and the
// adoption of a sample at the sheet's cursor.
#include "item_select/legend.h"

#include "core/rows_fixture.h"
#include "sheet/ksansheet.h"
#include "sheet/sheet_project.h"
#include "support/msg_script.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace item_select;
using sheettest::S;

namespace {

// Rows of a part from a compact layout: "i<name>[/<unit>[/<attr>]]" an item row (work item
// 内装), "f" a formula row, "." an empty row; `old` marks the old twelve-item rows in the file.
void put(core::KsanGyoData& d, int part, const QString& layout)
{
    int r = 1;
    for (const QString& t : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        core::KsanGyoRec& x = d.at(part, r++);
        x.clear();
        if (t.startsWith(QLatin1Char('i'))) {
            const QStringList f = t.mid(1).split(QLatin1Char('/'));
            x.GyoSyu = core::kGyoItem;
            x.KmkMei = S("内装");
            x.SmkMeiSiki = f.value(0);
            x.Tani = f.value(1, QStringLiteral("m2"));
            x.Zokusei = f.value(2);
            x.TekiyoAtai = S("摘要");
            x.Tanka1 = QString::number(r * 100);
        } else if (t == QLatin1String("f")) {
            x.GyoSyu = core::kGyoFormula;
            x.SmkMeiSiki = QStringLiteral("1.00");
            x.TekiyoAtai = QStringLiteral("1.00__");
        }
    }
}

std::vector<core::KsanGyoRec> rowsOf(const QString& layout)
{
    auto d = std::make_unique<core::KsanGyoData>();
    put(*d, 1, layout);
    return std::vector<core::KsanGyoRec>(d->rows[1].begin(), d->rows[1].begin() + core::kRowCount + 1);
}

QStringList names(const Sample& s)
{
    QStringList out;
    for (const SampleRow& r : s.rows) out << r.SmkMeiSiki;
    return out;
}

TEST(SampleData, RunsAreClosedByAFormulaRowAndComparedAsMultisets)
{
    struct Case { const char* room1; const char* room2; int samples; };
    const Case cases[] = {
        {"iA iB iC f", "iA iB iC f", 1},        // the same run twice
        {"iA iB iC f", "iC iA iB f", 1},        // in another order
        {"iA iA iB f", "iA iB iB f", 2},        // not the same multiset
        {"iA iB f", "iA iB iC f", 2},           // one more row
        {"iA iB .", "", 0},                     // never closed
        {"iA . iB f", "", 1},                   // an empty row resets the run: iB alone
        {"iA/m2 f", "iA/m f", 2},               // the unit counts
        {"iA/m2/x f", "iA/m2/y f", 2},          // the attribute counts
    };
    for (const Case& c : cases) {
        SampleData d;
        d.addRoom(1, S("一"), rowsOf(QString::fromLatin1(c.room1)));
        d.addRoom(2, S("二"), rowsOf(QString::fromLatin1(c.room2)));
        EXPECT_EQ(d.SampleCount(), c.samples) << c.room1 << " | " << c.room2;
    }
    SampleData d;
    d.addRoom(3, S("三"), rowsOf(QStringLiteral("iA . iB f")));
    ASSERT_EQ(d.SampleCount(), 1);
    EXPECT_EQ(names(d.samples()[0]), QStringList{QStringLiteral("B")});
    EXPECT_EQ(d.samples()[0].roomNo, QStringLiteral("003"));
}

TEST(SampleData, KeepsAtMost256SamplesOfAtMost16Rows)
{
    SampleData d;
    QString layout;
    for (int i = 0; i < 17; ++i) layout += QStringLiteral("iL%1 ").arg(i);
    d.addRoom(1, S("一"), rowsOf(layout + QStringLiteral("f")));
    EXPECT_EQ(d.SampleCount(), 0);
    EXPECT_EQ(d.leftOut(), 1);
    for (int room = 1; room <= 30; ++room) {
        QString l;
        for (int b = 0; b < 10; ++b) l += QStringLiteral("iR%1B%2 f ").arg(room).arg(b);
        d.addRoom(room, S("部屋"), rowsOf(l));
    }
    EXPECT_EQ(d.SampleCount(), kSampleMax);
    EXPECT_EQ(d.leftOut(), 1 + 300 - kSampleMax);
}

TEST(SampleData, CollectedFromTheSavedRoomsOldAndCurrentLines)
{
    sheettest::SheetProject project;
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        put(d, 1, QStringLiteral("iA iB f f . iC f"));
    });
    project.writeRoom(2, S("1F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        put(d, 1, QStringLiteral("iB iA f"));
        put(d, 3, QStringLiteral("iW f"));
    });
    // Room 3 in the older twelve-item lines: kind, heading, then ten items.
    QByteArray old;
    old += "1,\"\",\"001\",\"\xe5\x86\x85\xe8\xa3\x85\",\"001\",\"D\",\"\",\"m2\",\"100\",\"\",\"\",\"\"\r\n";
    old += "2,\"\",\"\",\"\",\"\",\"1.00\",\"1.00__\",\"\",\"\",\"\",\"\",\"\"\r\n";
    for (int i = 3; i <= 256; ++i) old += "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    project.writeRoom(3, S("2F"), S("倉庫"), QStringLiteral("001"));
    project.drives.writeBytes(project.roomRel(3) + S("/床.T6d"), plat::cp932::encode(QString::fromUtf8(old)));
    std::array<QString, core::kRoomCount + 1> roomNames;
    roomNames[1] = S("事務室");
    roomNames[2] = S("会議室");
    roomNames[3] = S("倉庫");
    const SampleData d = Get_Bui_AllData(project.koji, 1, roomNames);
    ASSERT_EQ(d.SampleCount(), 3);
    EXPECT_EQ(d.samples()[0].roomNo, QStringLiteral("001"));
    EXPECT_EQ(names(d.samples()[0]), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(names(d.samples()[1]), QStringList{QStringLiteral("C")});
    EXPECT_EQ(d.samples()[2].roomNo, QStringLiteral("003"));
    EXPECT_EQ(d.samples()[2].roomName, S("倉庫"));
    EXPECT_EQ(names(d.samples()[2]), QStringList{QStringLiteral("D")});
    EXPECT_EQ(d.samples()[2].rows[0].Tanka1, QStringLiteral("100"));
    EXPECT_EQ(Get_Bui_AllData(project.koji, 3, roomNames).SampleCount(), 1);
}

TEST(SampleAdopt, NeedsTheRowsAndThreeMoreEmptyAndWritesOpenItemRows)
{
    SampleData d;
    d.addRoom(1, S("一"), rowsOf(QStringLiteral("iA iB f")));
    const Sample& s = d.samples()[0];
    auto rows = std::make_unique<core::KsanGyoData>();
    rows->at(1, 10).SikiBiko = QString();
    ASSERT_TRUE(SampleAdopt(*rows, 1, 10, s));
    EXPECT_EQ(rows->at(1, 10).GyoSyu, core::kGyoItem);
    EXPECT_EQ(rows->at(1, 10).SmkMeiSiki, QStringLiteral("A"));
    EXPECT_EQ(rows->at(1, 11).SmkMeiSiki, QStringLiteral("B"));
    EXPECT_TRUE(rows->at(1, 11).KmkNo.isEmpty());
    EXPECT_TRUE(rows->at(1, 11).Suryo.isEmpty());
    EXPECT_EQ(rows->at(1, 12).GyoSyu, core::kGyoItem);  // the open row where entry goes on
    EXPECT_TRUE(rows->at(1, 12).SmkMeiSiki.isEmpty());
    // Rows 10..14 must be free; 254 leaves no room for the totals.
    for (int anchor : {12, 9, 254}) {
        auto again = std::make_unique<core::KsanGyoData>(*rows);
        EXPECT_FALSE(SampleAdopt(*again, 1, anchor, s)) << anchor;
        EXPECT_TRUE(again->rows == rows->rows) << anchor;
    }
}

TEST(SampleLines, ShowNameAttributeUnitAndDescriptionInFixedWidths)
{
    SampleRow r{S("内装"), S("ビニル床タイル"), S("t2.0"), S("m2"), {}, {}, {}, S("(A)"), {}};
    EXPECT_EQ(sampleLine1(r), S("内装") + QString(16, u' ') + S("ビニル床タイル") + QString(16, u' ') +
                                  S("[(A)     ]m2  "));
    EXPECT_EQ(sampleLine2(r), QString(20, u' ') + S("t2.0") + QString(26, u' '));
}

}  // namespace

// A part file that is there but cannot be read (a link in its place) gives no runs and is kept
// with why for the legend's message; a header that cannot be read does not skip its room, whose
// part is read as usual. The legend tells before it offers the samples without that room.
TEST(SampleData, APartFileThatCannotBeReadIsKeptAndToldNotTakenForEmpty)
{
    sheettest::SheetProject project;
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"),
                      [](core::KsanGyoData& d) { put(d, 1, QStringLiteral("iA f")); });
    project.writeRoom(2, S("1F"), S("会議室"), QStringLiteral("001"),
                      [](core::KsanGyoData& d) { put(d, 1, QStringLiteral("iX f")); });
    project.writeRoom(3, S("2F"), S("倉庫"), QStringLiteral("001"),
                      [](core::KsanGyoData& d) { put(d, 1, QStringLiteral("iY f")); });
    // The sheet is open before the files become links: only the legend meets them.
    auto sheet = std::make_unique<sheet::KsanSheet>(core::state());
    sheet->Load();
    sheet->Activate();
    const auto linkInPlace = [&](const QString& rel, const QString& asideName) {
        const QString at = project.drives.real(rel), aside = project.drives.root() + QLatin1Char('/') + asideName;
        ASSERT_TRUE(QFile::rename(at, aside));
        ASSERT_TRUE(QFile::link(aside, at));
    };
    linkInPlace(project.roomRel(2) + S("/床.T6d"), QStringLiteral("floor"));
    linkInPlace(project.roomRel(3) + S("/RoomPlate.t6d"), QStringLiteral("plate"));
    std::array<QString, core::kRoomCount + 1> roomNames;
    roomNames[1] = S("事務室");
    roomNames[2] = S("会議室");
    roomNames[3] = S("倉庫");
    const SampleData d = Get_Bui_AllData(project.koji, 1, roomNames);
    ASSERT_EQ(d.SampleCount(), 2);
    EXPECT_EQ(names(d.samples()[0]), QStringList{QStringLiteral("A")});
    EXPECT_EQ(names(d.samples()[1]), QStringList{QStringLiteral("Y")});
    ASSERT_EQ(d.unread().size(), 1u);
    EXPECT_EQ(d.unread()[0].first, 2);
    EXPECT_EQ(d.unread()[0].second.cause(), plat::FsCause::SymLink);
    EXPECT_EQ(d.unread()[0].second.path(), project.koji + S("Room002\\床.T6d"));
    const QString text = Sample_UnreadMessage(d, S("床仕上"), roomNames);
    EXPECT_TRUE(text.contains(S("次の部屋の床仕上のファイルは、ありますが読めませんでした。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("部屋002［会議室］")));
    EXPECT_TRUE(text.contains(d.unread()[0].second.failureLine()));
    // Another part of the same rooms reads whole: nothing to tell.
    EXPECT_TRUE(Get_Bui_AllData(project.koji, 3, roomNames).unread().empty());

    // The hint button: the message, then the legend with the samples that could be read.
    SampleLegend legend;
    MsgScript msg;
    msg.expect(plat::vbOK, S("次の部屋の床のファイル"));
    legend.ComKsan_IFM_Click(*sheet);
    EXPECT_TRUE(msg.shown.at(0).text.contains(S("部屋002［会議室］")));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, S("積層細目凡例"));
    EXPECT_TRUE(legend.shown());
    EXPECT_EQ(legend.data().SampleCount(), 2);
    legend.ComSamplePictureEnd_Click();
}
