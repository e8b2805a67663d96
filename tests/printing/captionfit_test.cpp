// Part captions in the three prints that show them: a caption that fits its place prints as it
// always has; a wider one that a project keeps prints whole at a smaller size inside its place,
// and nothing else on the page moves.
#include "printing/pagemodel.h"
#include "printing/sheetprint.h"
#include "printing/totals1print.h"
#include "printing/totals2print.h"

#include "core/records.h"
#include "core/texthelpers.h"

#include <gtest/gtest.h>

#include <memory>

using plat::PrintCmd;
using plat::PrintPage;

namespace {

enum class Report { Sheet, Totals1, Totals2 };

const char* nameOf(Report r)
{
    return r == Report::Sheet ? "calculation sheet" : r == Report::Totals1 ? "first-order totals" : "second-order totals";
}

// Where part 5's caption stands in a report: the room it has, whether it is centred there.
struct Place {
    double room = 0;
    bool centred = false;
};

// The first page of a report whose part 5 (天井) has the caption `caption`, and its place.
PrintPage pageWith(Report r, const QString& caption, Place& place)
{
    plat::RecordingPrinter pr;
    const std::array<QString, 5> pos = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                        QStringLiteral("壁見切"), caption};
    plat::PrintDocument doc;
    switch (r) {
    case Report::Sheet: {
        auto rows = std::make_shared<core::KsanGyoData>();
        auto& row = rows->at(5, 1);
        row.GyoSyu = core::kGyoFormula;
        row.SmkMeiSiki = QStringLiteral("3.60*2.40");
        row.TekiyoAtai = QStringLiteral("8.64__");
        printing::SheetPrint sp(pr, {QStringLiteral("見本ビル"), QStringLiteral("2026/12/14"), pos},
                                [rows](int n, core::RoomPlateRec& h, core::KsanGyoData& d) -> core::RoomUnread {
                                    h = {QStringLiteral("事務室"), QStringLiteral("2F"), QStringLiteral("1")};
                                    d.clear();
                                    if (n == 1) d = *rows;
                                    return {};
                                });
        // from its left end to half a cell short of the grid's right edge, 265 - 236 - 0.5 cells
        place = {28.5 * sp.measures().page.W, false};
        doc = sp.oneRoom(1);
        break;
    }
    case Report::Totals1: {
        auto t = std::make_unique<totals::Syukei1Table>();
        totals::Syukei1Column c;
        c.Code = QStringLiteral("C-1");
        c.SmkName = QStringLiteral("岩綿吸音板");
        c.Tani = QStringLiteral("m2");
        c.Suryo.resize(totals::kSyukeiRooms + 1);
        c.Suryo[1] = QStringLiteral("1.00__");
        t->cols[5].push_back(c);
        t->MaxCol = 1;
        t->MaxRoom = 1;
        printing::Totals1Print tp(pr, {QStringLiteral("見本ビル"), pos, t.get(), {}});
        // the width the part box is laid out for: 壁見切 at fp + 6
        place = {6 * pr.measure(printing::kReportFont, tp.measures().page.fp + 6).charWidth, true};
        doc = tp.onePart(5);
        break;
    }
    case Report::Totals2: {
        totals::Syukei2Table t;
        totals::Syukei2Rec rec;
        rec.Bui = caption;
        rec.Code = QStringLiteral("C-1");
        rec.SmkName = QStringLiteral("岩綿吸音板");
        rec.Tani = QStringLiteral("m2");
        rec.Kei1 = QStringLiteral("1.00__");
        rec.Kei2 = QStringLiteral("1.00__");
        t.kmk.push_back({QStringLiteral("内装"), {rec}});
        // the 部位 column, from 17 to 23 cells
        place = {6 * pr.measure(printing::kReportFont, printing::kTotals2Size).charWidth, false};
        doc = printing::Totals2Print(pr, {QStringLiteral("見本ビル"), &t}).oneKmk(1);
        break;
    }
    }
    return doc.pages.empty() ? PrintPage() : doc.pages[0];
}

int captionIndex(const PrintPage& p, const QString& caption)
{
    for (size_t i = 0; i < p.cmds.size(); ++i)
        if (p.cmds[i].kind == PrintCmd::Text && p.cmds[i].text == caption) return int(i);
    return -1;
}

// The recording printer's cell and line at a size it took: half an em and one em.
double cellAt(double size) { return size * 10; }
double lineAt(double size) { return size * 20; }

}  // namespace

TEST(CaptionFit, ACaptionWiderThanItsPlacePrintsWholeAndSmallerInsideIt)
{
    struct Case {
        const char* caption;
        bool smaller[3];  // calculation sheet, first-order totals, second-order totals
    };
    const Case cases[] = {
        {"床", {false, false, false}},
        {"壁見切", {false, false, false}},  // the widest a rename gives: 6 bytes
        {"天井仕上", {false, true, true}},
        {"天井仕上げ材", {false, true, true}},
        {"天井仕上げ材岩綿吸音板", {true, true, true}},  // 22 bytes: wider than the sheet's 16
    };
    for (Report r : {Report::Sheet, Report::Totals1, Report::Totals2}) {
        Place place;
        const PrintPage ref = pageWith(r, QStringLiteral("天井"), place);
        const int refAt = captionIndex(ref, QStringLiteral("天井"));
        ASSERT_GE(refAt, 0) << nameOf(r);
        const PrintCmd& base = ref.cmds[size_t(refAt)];
        // where 天井 stands: its left end, or the middle it is centred on; its middle line
        const double baseX = place.centred ? base.x1 + 4 * cellAt(base.fontSize) / 2 : base.x1;
        const double baseMiddle = base.y1 + lineAt(base.fontSize) / 2;
        for (const Case& c : cases) {
            const QString caption = QString::fromUtf8(c.caption);
            SCOPED_TRACE(std::string(nameOf(r)) + ": " + c.caption);
            const PrintPage page = pageWith(r, caption, place);
            ASSERT_EQ(page.cmds.size(), ref.cmds.size());
            const int at = refAt;
            ASSERT_EQ(page.cmds[size_t(at)].text, caption) << "the caption prints whole";
            // nothing else moves, and the size after the caption is the one before it (the
            // first-order footer names the caption and stands right-aligned: it may move)
            for (size_t i = 0; i < page.cmds.size(); ++i) {
                const PrintCmd &a = page.cmds[i], &b = ref.cmds[i];
                if (int(i) == at || b.text.contains(QStringLiteral("天井"))) continue;
                EXPECT_TRUE(a.kind == b.kind && a.text == b.text && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                            a.y2 == b.y2 && a.fontSize == b.fontSize && a.lineWidth == b.lineWidth)
                    << "command " << i << " " << b.text.toStdString();
            }
            const PrintCmd& cmd = page.cmds[size_t(at)];
            const int bytes = core::ByteLen_Get(caption);
            const double width = bytes * cellAt(cmd.fontSize);
            const double left = place.centred ? baseX - width / 2 : baseX;
            EXPECT_DOUBLE_EQ(cmd.x1, left);
            EXPECT_LE(width, place.room);
            const bool smaller = c.smaller[int(r)];
            if (!smaller) {
                EXPECT_EQ(cmd.fontSize, base.fontSize);
                EXPECT_EQ(cmd.y1, base.y1);
            } else {
                EXPECT_LT(cmd.fontSize, base.fontSize);
                EXPECT_GT(bytes * cellAt(cmd.fontSize + 0.1), place.room) << "the largest size that fits";
                EXPECT_NEAR(cmd.y1 + lineAt(cmd.fontSize) / 2, baseMiddle, 1e-9) << "on the same middle line";
            }
        }
    }
}

TEST(CaptionFit, FitSizeIsTheLargestTenthOfAPointThatFits)
{
    plat::RecordingPrinter pr;
    printing::PageWriter pw(pr, 70, QStringLiteral("t"));
    pw.setFontSize(8.75);  // taken as 8.8: a cell of 88 twips
    struct Case {
        const char* text;
        double room, size;
    };
    const Case cases[] = {
        {"壁見切", 6 * 88, 8.8},         // fits exactly: the size it has
        {"", 0, 8.8},                     // nothing to fit
        {"天井仕上", 6 * 88, 6.6},       // 8 cells of 66 fill the room exactly
        {"天井仕上", 6 * 88 - 1, 6.5},
        {"天井仕上げ材", 6 * 88, 4.4},
        {"天井", 1, 0.1},                 // no size fits: the least there is, never none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(pw.fitSize(QString::fromUtf8(c.text), c.room), c.size, 1e-9);
        EXPECT_NEAR(pw.fontSize(), 8.8, 1e-9);  // measuring leaves the size as it was
    }
}
