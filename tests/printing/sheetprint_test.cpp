// The page model and the calculation-sheet print on the recording printer.
#include "printing/pagemodel.h"
#include "printing/sheetprint.h"

#include "core/records.h"
#include "core/roomstore.h"
#include "core/texthelpers.h"
#include "support/temp_drives.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using plat::PrintCmd;
using plat::PrintDocument;
using plat::PrintPage;

namespace {

// Rooms held in memory, read as the room store would hand them over.
struct Rooms {
    std::map<int, core::RoomPlateRec> heads;
    std::map<int, std::shared_ptr<core::KsanGyoData>> rows;
    std::map<int, core::RoomUnread> unread;  // files of a room the reader could not read
    core::KsanGyoData& room(int n, const QString& name = QStringLiteral("事務室"),
                            const QString& floor = QStringLiteral("2F"))
    {
        heads[n] = {name, floor, QStringLiteral("1")};
        auto& p = rows[n];
        if (!p) p = std::make_shared<core::KsanGyoData>();
        return *p;
    }
    printing::RoomReader reader()
    {
        return [this](int n, core::RoomPlateRec& h, core::KsanGyoData& d) {
            h = heads.count(n) ? heads[n] : core::RoomPlateRec();
            d.clear();
            if (rows.count(n)) d = *rows[n];
            return unread.count(n) ? unread[n] : core::RoomUnread();
        };
    }
};

void formula(core::KsanGyoData& d, int part, int row, const QString& text, const QString& value = {})
{
    auto& r = d.at(part, row);
    r.GyoSyu = core::kGyoFormula;
    r.SmkMeiSiki = text;
    r.TekiyoAtai = value;
}

void item(core::KsanGyoData& d, int part, int row, const QString& name, const QString& desc = {},
          const QString& unit = QStringLiteral("m2"))
{
    auto& r = d.at(part, row);
    r.GyoSyu = core::kGyoItem;
    r.SmkNo = QStringLiteral("001");
    r.SmkMeiSiki = name;
    r.TekiyoAtai = desc;
    r.Tani = unit;
    r.Zokusei = QStringLiteral("A");
}

printing::SheetPrintInput input()
{
    return {QStringLiteral("見本ビル新築工事"), QStringLiteral("2026/12/14"),
            {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"), QStringLiteral("壁見切"),
             QStringLiteral("天井")}};
}

std::vector<const PrintCmd*> textsOf(const PrintPage& p, const QString& text)
{
    std::vector<const PrintCmd*> out;
    for (const PrintCmd& c : p.cmds)
        if (c.kind == PrintCmd::Text && c.text == text) out.push_back(&c);
    return out;
}

int countText(const PrintDocument& d, const QString& text)
{
    int n = 0;
    for (const PrintPage& p : d.pages) n += int(textsOf(p, text).size());
    return n;
}

bool startsWithOnPage(const PrintPage& p, const QString& prefix)
{
    for (const PrintCmd& c : p.cmds)
        if (c.kind == PrintCmd::Text && c.text.startsWith(prefix)) return true;
    return false;
}

}  // namespace

TEST(PageModel, SetUpTable)
{
    struct Case {
        double w, h, paperW, tpx;
        double S, L, P, fp, W, top;
        int thick, thin;
    };
    const Case cases[] = {
        // the usual landscape area: the font whose line stays below 0.8 P = 115
        {16000, 11500, 16838, 2.4, 11500, 16838, 143.75, 5.7, 57, 718.75, 7, 2},
        // a printer that stayed portrait: S is the width, L the height
        {11500, 16000, 11906, 4.8, 11500, 16000, 143.75, 5.7, 57, 718.75, 3, 1},
        // a small paper on which no size down to 3 points fits: the last size tried
        {8000, 5000, 8391, 15, 5000, 8391, 62.5, 3, 30, 2500 - 70 * 62.5 / 2, 1, 1},
        // a low resolution: no rule thinner than one pixel
        {16000, 11500, 16838, 8, 11500, 16838, 143.75, 5.7, 57, 718.75, 2, 1},
        {16000, 11500, 16838, 32, 11500, 16838, 143.75, 5.7, 57, 718.75, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        plat::RecordingPrinter pr;
        pr.paper = {c.w, c.h, c.paperW, c.tpx};
        const printing::PageState st = printing::pageSetup(pr, 70);
        EXPECT_DOUBLE_EQ(st.S, c.S);
        EXPECT_DOUBLE_EQ(st.L, c.L);
        EXPECT_NEAR(st.P, c.P, 1e-3);
        EXPECT_NEAR(st.fp, c.fp, 1e-9);
        EXPECT_NEAR(st.W, c.W, 1e-9);
        EXPECT_NEAR(st.top, c.top, 1e-2);
        EXPECT_NEAR(st.left, (c.L - 265 * c.W) / 2, 1e-9);
        EXPECT_EQ(st.thick, c.thick);
        EXPECT_EQ(st.thin, c.thin);
    }
}

TEST(PageModel, PageNumberKeepsItsDistanceFromThePrintableBottom)
{
    plat::RecordingPrinter pr;
    pr.paper = {16000, 11500, 16838, 2.4};
    const printing::PageState a4 = printing::pageSetup(pr, 70);
    EXPECT_NEAR(printing::pageNumberY(a4), 10300, 1e-6);
    pr.paper = {23000, 15800, 23811, 2.4};  // A3
    const printing::PageState a3 = printing::pageSetup(pr, 70);
    EXPECT_NEAR(a3.top + printing::pageNumberY(a3), 15800 - (11500 - 718.75 - 10300), 1e-6);
}

TEST(SheetPrint, MeasuresOfTheRun)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const printing::SheetMeasures& m = sp.measures();
    // A4 at 600 dpi: S = 11226, P = 140.325, the line below 112.26
    EXPECT_NEAR(m.page.fp, 5.6, 1e-9);
    EXPECT_NEAR(m.H, 112, 1e-9);
    EXPECT_NEAR(m.H1, 92, 1e-9);
    EXPECT_NEAR(m.itemRow, 1.4 * 112 + 92, 1e-3);
    EXPECT_NEAR(m.otherRow, 1.2 * 112, 1e-3);
    EXPECT_NEAR(m.limit, 11226 - 2000, 1e-3);
    EXPECT_EQ(m.rowsPerPage, 64);
    EXPECT_EQ(m.page.thick, 7);
    EXPECT_EQ(m.page.thin, 2);
}

TEST(SheetPrint, PageHeadAndColumns)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    auto& d = rooms.room(7);
    item(d, 1, 1, QStringLiteral("ビニル床タイル"), QStringLiteral("t=2.0"), QStringLiteral("m2"));
    formula(d, 1, 2, QStringLiteral("3.60*2.40"), QStringLiteral("8.64__"));
    formula(d, 3, 1, QStringLiteral("123456789012*1"), QStringLiteral("123456789012.00__"));
    d.at(3, 1).SikiBiko = QStringLiteral("北面");
    item(d, 5, 1, QStringLiteral("岩綿吸音板"), QString(), QStringLiteral("ヶ所ab"));
    d.at(5, 1).Zokusei = QStringLiteral("B");
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.oneRoom(7);
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& p = doc.pages[0];
    const auto& st = sp.measures().page;
    const double W = st.W, W4 = (st.fp + 4) * 10;
    auto at = [&](const QString& t) {
        auto v = textsOf(p, t);
        EXPECT_EQ(v.size(), 1u) << t.toStdString();
        return v.empty() ? PrintCmd() : *v[0];
    };
    EXPECT_NEAR(at(QStringLiteral("仕上積算計算書")).x1 - st.left, W4 / 2, 1e-9);
    EXPECT_NEAR(at(QStringLiteral("工事名：見本ビル新築工事")).x1 - st.left, 19 * W4, 1e-9);
    const PrintCmd day = at(QStringLiteral("積算年月日：2026/12/14"));
    EXPECT_NEAR(day.x1 - st.left, 265 * W - 22 * W4, 1e-9);
    const double captionX[] = {25, 77, 131, 182, 236};
    const char* captions[] = {"床", "巾木", "壁", "壁見切", "天井"};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(at(QString::fromUtf8(captions[k])).x1 - st.left, captionX[k] * W, 1e-9);
    EXPECT_EQ(at(QStringLiteral("部屋№【007】階[2F]《事務室》 倍数=1")).fontSize, st.fp + 4);

    // columns: part k starts at 53 W (k - 1)
    EXPECT_NEAR(at(QStringLiteral("ビニル床タイル")).x1 - st.left, 9.5 * W, 1e-9);
    EXPECT_NEAR(at(QStringLiteral("[A       ]")).x1 - st.left, 38.5 * W, 1e-9);
    EXPECT_NEAR(at(QStringLiteral("  m2")).x1 - st.left, 47.5 * W, 1e-9);
    const PrintCmd desc = at(QStringLiteral("t=2.0"));
    EXPECT_NEAR(desc.x1 - st.left, 10.5 * W, 1e-9);
    EXPECT_NEAR(desc.fontSize, st.fp - 1, 1e-9);
    EXPECT_NEAR(at(QStringLiteral("        8.64__")).x1 - st.left, 38.5 * W, 1e-9);
    EXPECT_NEAR(at(QStringLiteral("北面")).x1 - st.left, 106 * W + 0.5 * W, 1e-9);
    // a value too wide for its 14 characters is a field of "*", never a cut number
    EXPECT_NEAR(at(QString(14, QLatin1Char('*'))).x1 - st.left, 106 * W + 38.5 * W, 1e-9);
    // an item without a description shows "- -"; a unit too wide keeps its first 4 bytes
    EXPECT_NEAR(at(QStringLiteral("- -")).x1 - st.left, 212 * W + 10.5 * W, 1e-9);
    EXPECT_EQ(at(QStringLiteral("ヶ所")).x1 - st.left, 212 * W + 47.5 * W);
    // the page number ends at the grid's right edge
    const PrintCmd no = at(QStringLiteral("-1-"));
    EXPECT_NEAR(no.x1 - st.left, 265 * W - 3 * W4, 1e-9);
    EXPECT_NEAR(no.y1 - st.top, printing::pageNumberY(st), 1e-9);
}

TEST(SheetPrint, RuleWidths)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    formula(rooms.room(1), 2, 1, QStringLiteral("1+1"), QStringLiteral("2.00__"));
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.oneRoom(1);
    const auto& st = sp.measures().page;
    int thick = 0, thin = 0;
    for (const PrintCmd& c : doc.pages[0].cmds) {
        if (c.kind == PrintCmd::Text) continue;
        const double x = c.x1 - st.left;
        const double cell = std::fmod(x / st.W + 1e-6, 53);
        if (c.kind == PrintCmd::Line && c.x1 == c.x2 && (std::abs(cell - 9) < 1e-3 || std::abs(cell - 38) < 1e-3)) {
            EXPECT_EQ(c.lineWidth, st.thin);
            ++thin;
        } else {
            EXPECT_EQ(c.lineWidth, st.thick);
            ++thick;
        }
    }
    EXPECT_EQ(thin, 20);   // frame and stubs: two per column
    EXPECT_EQ(thick, 2 + 4 + 1 + 6 + 6 + 1);  // boxes, band rules, room rule, frame, stubs, closing rule
}

TEST(SheetPrint, EmptyRoomGivesOnePageWithItsHead)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    rooms.room(5);
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.oneRoom(5);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(countText(doc, QStringLiteral("仕上積算計算書")), 1);
    EXPECT_EQ(countText(doc, QStringLiteral("-1-")), 1);
    EXPECT_FALSE(startsWithOnPage(doc.pages[0], QStringLiteral("部屋№")));
}

TEST(SheetPrint, AllRoomsInOrderSkippingEmptyOnesWithPlaceholders)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    formula(rooms.room(3, QString(), QString()), 1, 1, QStringLiteral("2*3"), QStringLiteral("6.00__"));
    rooms.room(2);
    formula(rooms.room(1), 4, 2, QStringLiteral("1*1"), QStringLiteral("1.00__"));
    const auto before = rooms.heads;
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.allRooms();
    ASSERT_EQ(doc.pages.size(), 1u);
    std::vector<QString> heads;
    for (const PrintCmd& c : doc.pages[0].cmds)
        if (c.text.startsWith(QStringLiteral("部屋№"))) heads.push_back(c.text);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0], QStringLiteral("部屋№【001】階[2F]《事務室》 倍数=1"));
    EXPECT_EQ(heads[1], QStringLiteral("部屋№【003】階[--]《部屋名なし》 倍数=1"));
    EXPECT_EQ(rooms.heads[3].RM_NM, QString());  // placeholders exist only on paper
    EXPECT_EQ(rooms.heads.size(), before.size());
}

TEST(SheetPrint, NothingToPrintGivesOnePage)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.allRooms();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(countText(doc, QStringLiteral("-1-")), 1);
}

// Every row with text prints exactly once, whatever the page breaks.
TEST(SheetPrint, PageBreaksNeverLoseOrRepeatARow)
{
    struct Case {
        const char* what;
        std::array<int, 6> formulas;  // formula rows per part
        std::array<int, 6> items;     // item rows per part, after the formulas
        int pages;
    };
    const Case cases[] = {
        {"256 rows in every part", {0, 256, 256, 256, 256, 256}, {0, 0, 0, 0, 0, 0}, 4},
        {"a long part beside a short last one", {0, 131, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 40}, 3},
        {"the first part ends early", {0, 10, 200, 0, 0, 60}, {0, 0, 0, 0, 0, 0}, 4},
        {"a short room", {0, 3, 0, 5, 0, 1}, {0, 2, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::RecordingPrinter pr;
        Rooms rooms;
        auto& d = rooms.room(9);
        for (int k = 1; k <= 5; ++k) {
            int r = 1;
            for (int i = 0; i < c.formulas[k]; ++i, ++r)
                formula(d, k, r, QStringLiteral("f%1_%2").arg(k).arg(r));
            for (int i = 0; i < c.items[k]; ++i, ++r)
                item(d, k, r, QStringLiteral("i%1_%2").arg(k).arg(r), QStringLiteral("d"));
        }
        printing::SheetPrint sp(pr, input(), rooms.reader());
        const PrintDocument doc = sp.oneRoom(9);
        EXPECT_EQ(int(doc.pages.size()), c.pages);
        for (int k = 1; k <= 5; ++k)
            for (int r = 1; r <= c.formulas[k] + c.items[k]; ++r)
                EXPECT_EQ(countText(doc, d.at(k, r).SmkMeiSiki), 1) << d.at(k, r).SmkMeiSiki.toStdString();
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            const PrintPage& p = doc.pages[i];
            // page head, room head (continued from the second page on) and the page number
            EXPECT_EQ(textsOf(p, QStringLiteral("仕上積算計算書")).size(), 1u);
            EXPECT_EQ(textsOf(p, QStringLiteral("部屋№【009】階[2F]《事務室") +
                                     (i ? QStringLiteral("(つづき)") : QString()) + QStringLiteral("》 倍数=1"))
                          .size(),
                      1u);
            EXPECT_EQ(textsOf(p, QStringLiteral("-%1-").arg(i + 1)).size(), 1u);
            // nothing of the body below the page number
            for (const PrintCmd& cmd : p.cmds)
                if (cmd.kind == PrintCmd::Text && cmd.fontSize < sp.measures().page.fp + 1)
                    EXPECT_LT(cmd.y1, sp.measures().page.top + printing::pageNumberY(sp.measures().page));
        }
    }
}

TEST(SheetPrint, FinishedPartPrintsNothingOnAContinuedPage)
{
    plat::RecordingPrinter pr;
    Rooms rooms;
    auto& d = rooms.room(1);
    formula(d, 1, 1, QStringLiteral("only"));
    for (int r = 1; r <= 100; ++r) formula(d, 2, r, QStringLiteral("g%1").arg(r));
    printing::SheetPrint sp(pr, input(), rooms.reader());
    const PrintDocument doc = sp.oneRoom(1);
    ASSERT_EQ(doc.pages.size(), 2u);
    // part 1 ran down with blank rows on page 1 only; page 2 has column 2's rows
    EXPECT_EQ(countText(doc, QStringLiteral("only")), 1);
    EXPECT_TRUE(startsWithOnPage(doc.pages[1], QStringLiteral("g100")));
    const auto W = sp.measures().page.W, left = sp.measures().page.left;
    for (const PrintCmd& c : doc.pages[1].cmds)
        if (c.kind == PrintCmd::Text && c.fontSize == sp.measures().page.fp)
            EXPECT_GE(c.x1 - left, 53 * W) << c.text.toStdString();
}

namespace {

plat::FsResult linkAt(const QString& path) { return plat::FsResult::failure(plat::FsCause::SymLink, path); }

// The x of the first text of a page that is `text`, -1 when none.
double xOf(const PrintPage& p, const QString& text)
{
    const auto found = textsOf(p, text);
    return found.empty() ? -1 : found.front()->x1;
}

}  // namespace

// A room file that is there but could not be read never prints as empty: an unread part prints
// in its own column that it was not printed and which file, an unread header prints that the
// name cannot be read instead of the placeholders, and a room whose whole folder could not be
// read prints its head and five such lines though it gave no rows. The print keeps each room
// for the screen's message.
TEST(SheetPrint, WhatCouldNotBeReadPrintsAsSuchNeverAsEmpty)
{
    const QString folder = QStringLiteral("D:\\p\\Room002");
    struct Case {
        const char* what;
        bool header;
        std::vector<int> parts;
        bool wallRow;      // room 2 gives a wall row
        const char* head;  // the room head printed
    };
    const Case cases[] = {
        {"floor", false, {1}, true, "部屋№【002】階[2F]《事務室》 倍数=1"},
        {"header", true, {}, true, "部屋№【002】階[？]《部屋名を読めません》 倍数=？"},
        {"folder", true, {1, 2, 3, 4, 5}, false, "部屋№【002】階[？]《部屋名を読めません》 倍数=？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rooms rooms;
        formula(rooms.room(1), 1, 1, QStringLiteral("1*1"), QStringLiteral("1.00__"));
        core::KsanGyoData& two = rooms.room(2);
        if (c.header) rooms.heads[2] = core::RoomPlateRec();  // an unread header stays empty
        if (c.wallRow) formula(two, 3, 1, QStringLiteral("2.40*3.60"), QStringLiteral("8.64__"));
        core::RoomUnread& u = rooms.unread[2];
        if (c.header) u.header = linkAt(folder + QStringLiteral("\\RoomPlate.t6d"));
        for (int p : c.parts) u.parts[size_t(p)] = linkAt(folder + QLatin1Char('\\') + core::partFileName(p));
        plat::RecordingPrinter pr;
        printing::SheetPrint sp(pr, input(), rooms.reader());
        const PrintDocument doc = sp.allRooms();
        ASSERT_EQ(doc.pages.size(), 1u);
        const PrintPage& page = doc.pages[0];
        EXPECT_EQ(countText(doc, QString::fromUtf8(c.head)), 1);
        EXPECT_EQ(countText(doc, printing::kUnreadPartText), int(c.parts.size()));
        const double column = 53 * sp.measures().page.W;
        for (int p : c.parts) {
            const double x = xOf(page, core::partFileName(p));
            EXPECT_GE(x, column * (p - 1)) << p;
            EXPECT_LT(x, column * p) << p;
        }
        EXPECT_EQ(countText(doc, QStringLiteral("2.40*3.60")), c.wallRow ? 1 : 0);
        EXPECT_EQ(countText(doc, QStringLiteral("部屋名なし")), 0);
        ASSERT_EQ(sp.unread().size(), 1u);
        EXPECT_EQ(sp.unread().begin()->first, 2);
        // Nothing of the room was written back: the print's notes are on paper only.
        EXPECT_EQ(rooms.rows[2]->at(1, 1).SikiBiko, QString());
    }
}

TEST(SheetPrint, TheMessageAfterThePrintNamesEachRoomWhatWasNotPrintedAndEveryFile)
{
    core::RoomsUnread unread;
    unread[2].parts[1] = linkAt(QStringLiteral("D:\\p\\Room002\\床.T6d"));
    unread[2].parts[3] = plat::FsResult::fromErrno(EACCES, QStringLiteral("D:\\p\\Room002\\壁.T6d"));
    for (int room = 10; room < 40; ++room)
        unread[room].header = linkAt(QStringLiteral("D:\\p\\Room%1\\RoomPlate.t6d").arg(room, 3, 10, QLatin1Char('0')));
    const QString text = printing::SheetPrint_UnreadMessage(unread, input().posNames);
    EXPECT_TRUE(text.contains(QStringLiteral("部屋002：床、壁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(linkAt(QStringLiteral("D:\\p\\Room002\\床.T6d")).failureLine()));
    EXPECT_TRUE(text.contains(QStringLiteral("アクセスが拒否されました 「D:\\p\\Room002\\壁.T6d」")));
    EXPECT_TRUE(text.contains(printing::kUnreadPartText));
    EXPECT_TRUE(text.contains(printing::kUnreadHeadText));
    EXPECT_TRUE(text.contains(QStringLiteral("部屋027：部屋名・階・倍数")));
    EXPECT_FALSE(text.contains(QStringLiteral("部屋028")));
    EXPECT_TRUE(text.contains(QStringLiteral("ほか 12 件")));
    EXPECT_EQ(printing::SheetPrint_UnreadMessage({}, input().posNames), QString());
}

// Through the room store: a link in place of room 2's floor file is not read through, though
// it points at the room's own rows.
TEST(SheetPrint, ALinkInPlaceOfAPartFileIsNotReadThroughAndIsTold)
{
    TempDrives drives;
    const QString koji = QStringLiteral("D:\\p\\");
    QDir().mkpath(drives.real(QStringLiteral("D/p")));
    auto data = std::make_unique<core::KsanGyoData>();
    item(*data, 1, 1, QStringLiteral("ビニル床タイル"), QStringLiteral("3.0"));
    formula(*data, 1, 2, QStringLiteral("3.0*4.0"), QStringLiteral("12.00__"));
    formula(*data, 3, 1, QStringLiteral("2.40*3.60"), QStringLiteral("8.64__"));
    core::DKaz dKaz;
    ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("002"), QStringLiteral("事務室"), QStringLiteral("2F"),
                                 QStringLiteral("1"), *data, dKaz),
              core::FileStatus::Ok);
    const QString file = drives.real(QStringLiteral("D/p/Room002/床.T6d"));
    const QString aside = drives.root() + QStringLiteral("/floor.T6d");
    ASSERT_TRUE(QFile::rename(file, aside));
    ASSERT_TRUE(QFile::link(aside, file));
    plat::RecordingPrinter pr;
    printing::SheetPrint sp(pr, input(), printing::roomStoreReader(koji));
    const PrintDocument doc = sp.oneRoom(2);
    EXPECT_EQ(countText(doc, QStringLiteral("部屋№【002】階[2F]《事務室》 倍数=1")), 1);
    EXPECT_EQ(countText(doc, QStringLiteral("ビニル床タイル")), 0);
    EXPECT_EQ(countText(doc, QStringLiteral("3.0*4.0")), 0);
    EXPECT_EQ(countText(doc, printing::kUnreadPartText), 1);
    EXPECT_EQ(countText(doc, QStringLiteral("2.40*3.60")), 1);
    ASSERT_EQ(sp.unread().count(2), 1u);
    const plat::FsResult& why = sp.unread().at(2).parts[1];
    EXPECT_EQ(why.cause(), plat::FsCause::SymLink);
    EXPECT_EQ(why.path(), QStringLiteral("D:\\p\\Room002\\床.T6d"));
    EXPECT_TRUE(QFileInfo(file).isSymLink());
}
