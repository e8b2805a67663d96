// Every report handing its pages to the printer as it lays them out: the pages and their order
// are those of the document laid out whole, the progress climbs to its end, and a report whose
// pages are no longer wanted ends there.
#include "printing/masterprint.h"
#include "printing/sheetprint.h"
#include "printing/totals1print.h"
#include "printing/totals2print.h"

#include "core/records.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Collects the pages handed over and the steps told; refuses pages after `wantPages`.
struct Collect : printing::PageOut {
    // Accepted pages pile up in the order page() receives them. The title is overwritten on every
    // call, so it ends as the last title handed over, and samePages compares that with the whole
    // document's title.
    plat::PrintDocument doc;
    std::vector<std::pair<int, int>> steps;
    // The default cap is 1 << 30, which is 1,073,741,824 pages. Tests lower it to make the
    // collector refuse pages.
    int wantPages = 1 << 30;
    // Counts every call, refused ones included, so a test can see how many pages a report still
    // laid out after being told to stop.
    int offered = 0;
    bool page(const QString& title, plat::PrintPage&& page) override
    {
        ++offered;
        doc.title = title;
        // A page offered once the cap is already reached is counted, then dropped and refused.
        if (int(doc.pages.size()) >= wantPages) return false;
        doc.pages.push_back(std::move(page));
        // The answer turns false on the call that fills the cap. With wantPages 2, the second page
        // is kept and answered false, so the report hears "stop" on its last wanted page rather
        // than one page later.
        return int(doc.pages.size()) < wantPages;
    }
    // Each progress report is kept as a (done, total) pair for the climb checks in the first test.
    void progress(int done, int total) override { steps.emplace_back(done, total); }
};

// Two documents match only when the title, the page count and, page by page and in order, every
// command's kind, text, both corner coordinates, font size and line width agree.
bool samePages(const plat::PrintDocument& a, const plat::PrintDocument& b)
{
    if (a.title != b.title || a.pages.size() != b.pages.size()) return false;
    for (size_t i = 0; i < a.pages.size(); ++i) {
        const auto& x = a.pages[i].cmds;
        const auto& y = b.pages[i].cmds;
        // A page whose command count differs ends the comparison at once, before any field is
        // read.
        if (x.size() != y.size()) return false;
        for (size_t j = 0; j < x.size(); ++j)
            if (x[j].kind != y[j].kind || x[j].text != y[j].text || x[j].x1 != y[j].x1 || x[j].y1 != y[j].y1 ||
                x[j].x2 != y[j].x2 || x[j].y2 != y[j].y2 || x[j].fontSize != y[j].fontSize ||
                x[j].lineWidth != y[j].lineWidth)
                return false;
    }
    return true;
}

// The five part names, in order, are passed to the sheet and first-order totals prints. They are
// also used as second-order row Bui values, chosen by i % 5 in the constructor.
const std::array<QString, 5> kPos = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                     QStringLiteral("壁見切"), QStringLiteral("天井")};

// The four reports on sample data, each laid out with or without an output.
struct Reports {
    // Rooms 1..12 of 120 formula rows in 壁 and an item in 床.
    std::vector<std::shared_ptr<core::KsanGyoData>> rooms;
    // Totals1Print receives this table only through t1.get(), so Reports owns it and must outlive
    // every lay call.
    std::unique_ptr<totals::Syukei1Table> t1 = std::make_unique<totals::Syukei1Table>();
    totals::Syukei2Table t2;
    // Indexed 1..6 like the work items built below; index 0 stays empty.
    std::array<QString, 258> kmkNames;
    std::array<std::array<qint16, 6>, 258> counts{};

    Reports()
    {
        // Twelve sample rooms. Each has 120 formula rows in part 3 and one item row at row 1 of
        // part 1, which gives the sheet print many pages to stream.
        for (int n = 1; n <= 12; ++n) {
            auto d = std::make_shared<core::KsanGyoData>();
            for (int r = 1; r <= 120; ++r) {
                auto& f = d->at(3, r);
                f.GyoSyu = core::kGyoFormula;
                // For room 1, row 1 this gives "2.25*2.70", so the texts change from row to row
                // and room to room.
                f.SmkMeiSiki = QStringLiteral("%1.25*2.70").arg(r + n);
                f.TekiyoAtai = QStringLiteral("%1.00__").arg(r);
            }
            auto& i = d->at(1, 1);
            i.GyoSyu = core::kGyoItem;
            i.SmkMeiSiki = QStringLiteral("ビニル床タイル");
            i.Tani = QStringLiteral("m2");
            rooms.push_back(d);
        }
        // Part p gets 20 * p item columns, from 20 up to 100, so MaxCol ends as 100.
        for (int p = 1; p <= 5; ++p) {
            for (int j = 1; j <= 20 * p; ++j) {
                totals::Syukei1Column c;
                c.KmkName = QStringLiteral("内装");
                c.SmkName = QStringLiteral("品目%1").arg(j);
                c.Tani = QStringLiteral("m2");
                c.Suryo.resize(totals::kSyukeiRooms + 1);
                // Suryo is sized kSyukeiRooms + 1 so that the room number is the index. Rooms
                // 1..100 each hold one value, matching MaxRoom 100.
                for (int r = 1; r <= 100; ++r) c.Suryo[size_t(r)] = QStringLiteral("1.00__");
                t1->cols[size_t(p)].push_back(c);
            }
            t1->MaxCol = std::max(t1->MaxCol, 20 * p);
        }
        t1->MaxRoom = 100;
        // Six work items of 40 rows each. Bui cycles through kPos[1], [2], [3], [4], [0] as i runs
        // 1..5.
        for (int k = 1; k <= 6; ++k) {
            t2.kmk.push_back({QStringLiteral("科目%1").arg(k), {}});
            for (int i = 1; i <= 40; ++i) {
                totals::Syukei2Rec r;
                r.Bui = kPos[size_t(i % 5)];
                r.SmkName = QStringLiteral("品%1").arg(i);
                r.Tani = QStringLiteral("m2");
                r.Kei1 = r.Kei2 = QStringLiteral("1.00__");
                t2.kmk.back().rows.push_back(r);
            }
            kmkNames[size_t(k)] = QStringLiteral("科目%1").arg(k);
            counts[size_t(k)] = {0, 60, 10, 0, 5, 1};
        }
    }

    // Report `which` laid out on `pr` with the output `out` (none: whole).
    plat::PrintDocument lay(int which, plat::Printer& pr, printing::PageOut* out)
    {
        // The numbering follows kNames: 0 is sheets, 1 is first-order totals, 2 is second-order
        // totals, and any other value is the master list.
        switch (which) {
        case 0:
            return printing::SheetPrint(pr, {QStringLiteral("見本"), QStringLiteral("2026/01/05"), kPos},
                                        [this](int n, core::RoomPlateRec& h, core::KsanGyoData& d) {
                                            d.clear();
                                            h = {QStringLiteral("室%1").arg(n), QStringLiteral("1F"), QStringLiteral("1")};
                                            if (n <= int(rooms.size())) d = *rooms[size_t(n - 1)];
                                            return core::RoomUnread();
                                        },
                                        out)
                .allRooms();
        // The empty fourth field is an empty std::function, so no merged values are asked for.
        case 1: return printing::Totals1Print(pr, {QStringLiteral("見本"), kPos, t1.get(), {}}, out).allParts();
        case 2: return printing::Totals2Print(pr, {QStringLiteral("見本"), &t2}, out).allKmk();
        default:
            return printing::MasterPrint(pr,
                                         {QStringLiteral("001"), QStringLiteral("標準"), &kmkNames, &counts,
                                          [](int, masters::MasterParts& parts) {
                                              for (int j = 1; j <= 60; ++j) {
                                                  parts[1][j].SM_Nm = QStringLiteral("品%1").arg(j);
                                                  parts[1][j].TN_I = QStringLiteral("m2");
                                              }
                                          }},
                                         out)
                .allKmk();
        }
    }
};

// Indexed by the same `which` as lay(), so the trace names the report that failed.
const char* const kNames[] = {"calculation sheets", "first-order totals", "second-order totals", "master list"};

}  // namespace

TEST(Streaming, PagesGoOutAsTheyAreLaidOutInTheirOrder)
{
    Reports r;
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(kNames[which]);
        plat::RecordingPrinter pr;
        // Laid out with no output, the report returns every page in one document. More than three
        // pages are required so that streaming has something to show.
        const plat::PrintDocument whole = r.lay(which, pr, nullptr);
        ASSERT_GT(whole.pages.size(), 3u);
        Collect out;
        // The same recording printer is reused. With an output, every page must go to out and the
        // returned document must be empty.
        const plat::PrintDocument rest = r.lay(which, pr, &out);
        EXPECT_TRUE(rest.pages.empty());
        EXPECT_TRUE(samePages(out.doc, whole));
        // The progress climbs, step by step, to its end.
        ASSERT_FALSE(out.steps.empty());
        for (size_t i = 1; i < out.steps.size(); ++i) {
            // done never goes down, and total is the same in every step.
            EXPECT_GE(out.steps[i].first, out.steps[i - 1].first);
            EXPECT_EQ(out.steps[i].second, out.steps[0].second);
        }
        EXPECT_LE(out.steps.back().first, out.steps.back().second);
        // Together with the line above, the last step's done must equal total or total - 1.
        EXPECT_GE(out.steps.back().first, out.steps.back().second - 1);
    }
}

TEST(Streaming, AReportEndsWhenItsPagesAreNoLongerWanted)
{
    Reports r;
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(kNames[which]);
        plat::RecordingPrinter pr;
        const size_t all = r.lay(which, pr, nullptr).pages.size();
        Collect out;
        // With a cap of 2, the collector answers false on the second page it keeps.
        out.wantPages = 2;
        r.lay(which, pr, &out);
        EXPECT_EQ(out.doc.pages.size(), 2u);
        // At most the page in hand when the answer came is laid out and offered after it.
        EXPECT_LE(out.offered, 3);
        // Fewer pages offered than the whole document holds shows that the report really ended
        // early.
        EXPECT_LT(out.offered, int(all));
    }
}
