/*
 * Lays out the calculation sheet through a PageWriter and returns the laid-out document. The
 * constructor derives every row height and the page limit from the writer's page state. allRooms
 * and oneRoom reset page numbering, draw the page head, then call block per room. block reads the
 * room, lays its five parts side by side, and frames them. When a part still holds text past the
 * limit, block numbers the page, opens a new one and repeats the room head. Rooms with unreadable
 * files collect in unread_ for SheetPrint_UnreadMessage.
 */
#include "printing/sheetprint.h"

#include "core/roomstore.h"
#include "core/texthelpers.h"

#include <algorithm>
#include <memory>

namespace printing {

namespace {
const QString kTitle = QStringLiteral("仕上積算計算書");
constexpr double kColumn = 53;  // cells of one part column
}  // namespace

RoomReader roomStoreReader(const QString& kojiFolder)
{
    // Each room gets its own DKaz, dropped once RoomData_INP returns; only the header and rows
    // reach the caller.
    return [kojiFolder](int room, core::RoomPlateRec& head, core::KsanGyoData& rows) {
        auto dKaz = std::make_unique<core::DKaz>();
        return core::RoomData_INP(kojiFolder, core::threeDigits(room), head.RM_NM, head.FLR_NM, head.BySu,
                                  rows, *dKaz);
    };
}

QString SheetPrint_UnreadMessage(const core::RoomsUnread& unread,
                                 const std::array<QString, core::kPartCount>& posNames)
{
    // An empty result lets the screen tell whether anything needs to be reported.
    if (unread.empty()) return QString();
    constexpr int kMaxFiles = 20;
    QStringList lines;
    lines << QStringLiteral("印刷で、次のファイルは、ありますが読めませんでした。");
    // A first pass over every room decides which explanation lines appear; each appears once,
    // however many rooms share it.
    bool part = false, header = false;
    for (const auto& [room, u] : unread) {
        header = header || !u.header.ok();
        for (int p = 1; p <= core::kPartCount; ++p) part = part || u.part(p);
    }
    if (part)
        lines << QStringLiteral("読めない部位は空欄にせず、用紙に「") + kUnreadPartText + QStringLiteral("」と記しました。");
    if (header)
        lines << QStringLiteral("読めない部屋名は、用紙に「") + kUnreadHeadText + QStringLiteral("」と記しました。");
    // named and more run through every room's call rather than restarting per room, so the file
    // limit spans the whole message.
    int named = 0, more = 0;
    for (const auto& [room, u] : unread)
        core::RoomUnread_Describe(lines, room, QString(), u, QStringLiteral("部屋名・階・倍数"), posNames, kMaxFiles,
                                  named, more);
    if (more > 0) lines << QStringLiteral("　ほか %1 件").arg(more);
    lines << QStringLiteral("ファイルを読めるようにしてから、印刷し直して下さい。");
    return lines.join(QLatin1Char('\r'));
}

QString fieldValue(const QString& value, int width)
{
    // Examples: fieldValue("12345", 4) gives "****" and fieldValue("12", 4) gives "  12".
    if (value.size() > width) return QString(width, QLatin1Char('*'));
    return QString(width - value.size(), QLatin1Char(' ')) + value;
}

SheetPrint::SheetPrint(plat::Printer& printer, SheetPrintInput input, RoomReader reader, PageOut* out)
    : pw_(printer, kSheetGridLines, kTitle, out), in_(std::move(input)), reader_(std::move(reader))
{
    const PageState& st = pw_.state();
    m_.page = st;
    m_.H = pw_.measureAt(st.fp).height;
    m_.H1 = pw_.measureAt(st.fp - 1).height;
    // An item row holds its main line plus a second line at fp - 1, which oneRow draws at Y + 1.2
    // H.
    m_.itemRow = float(1.4 * m_.H + m_.H1);
    m_.otherRow = float(1.2 * m_.H);
    m_.limit = float(st.S - 2000);
    const double U = pw_.measureAt(st.fp + 4).height;
    m_.bodyTop = 2.5 * U + 1.4 * U;
    // The +1 counts the row that crosses the limit, since block checks the limit only after
    // drawing a row. Example: limit 10000, bodyTop 1000, otherRow 300 gives 30 + 1 = 31.
    m_.rowsPerPage = m_.limit < m_.bodyTop ? 1 : int((m_.limit - m_.bodyTop) / m_.otherRow) + 1;
}

double SheetPrint::rowHeight(const core::KsanGyoRec& row) const
{
    return row.GyoSyu == core::kGyoItem ? m_.itemRow : m_.otherRow;
}

plat::PrintDocument SheetPrint::allRooms()
{
    // Numbering restarts with each document; pageNumber increments before printing, so the first
    // page is 1.
    pageNo_ = 0;
    pageHead();
    // A stop is seen only between rooms; progress counts rooms, not pages.
    for (int room = 1; room <= core::kRoomCount && !pw_.stopped(); ++room) {
        block(room);
        pw_.progress(room, core::kRoomCount);
    }
    // Numbers the last page; pages broken inside a block are numbered in block.
    pageNumber();
    return pw_.take();
}

plat::PrintDocument SheetPrint::oneRoom(int room)
{
    pageNo_ = 0;
    pageHead();
    block(room);
    pageNumber();
    return pw_.take();
}

void SheetPrint::pageHead()
{
    pw_.newPage();
    const PageState& st = pw_.state();
    pw_.setLineWidth(st.thick);
    pw_.setFontSize(st.fp + 4);
    const double U = pw_.textHeight(), W4 = pw_.charWidth(), W = st.W;
    const int n = core::ByteLen_Get(kTitle);
    // The title box is n + 1 character widths wide and the title starts half a width in, leaving
    // half a width on each side.
    pw_.box(0, 0, (n + 1) * W4, 1.2 * U);
    pw_.text(W4 / 2, 1.2 * U / 10, kTitle);
    const double y = 1.2 * U - pw_.textHeight();
    pw_.text((n + 5) * W4, y, QStringLiteral("工事名：") + in_.kojiName);
    const QString day = QStringLiteral("積算年月日：") + in_.sekiDay;
    // Right-aligned to the grid's edge by the date's byte length times the character width.
    pw_.text(kGridCells * W - core::ByteLen_Get(day) * W4, y, day);
    pw_.box(0, 1.2 * U, kGridCells * W, 2.5 * U);
    // A caption has the room up to half a cell short of the rule on its right; one wider than
    // that (a project may keep long captions) prints smaller rather than over the rule and the
    // next caption.
    static const double captionX[] = {25, 77, 131, 182, 236};
    // Example: the first caption starts at cell 25 and may take 53 - 25 - 0.5 = 27.5 cells.
    for (int k = 0; k < core::kPartCount; ++k)
        pw_.textWithin(captionX[k] * W, 1.4 * U, (kColumn * (k + 1) - captionX[k] - 0.5) * W, in_.posNames[k]);
    for (int i = 1; i < core::kPartCount; ++i) pw_.line(kColumn * W * i, 1.2 * U, kColumn * W * i, 2.5 * U);
    pw_.Y = 2.5 * U;
}

void SheetPrint::roomHead(int room, const core::RoomPlateRec& head, bool headUnread, bool continued)
{
    // A header that could not be read is not an empty one: no placeholder stands for it.
    const QString unknown = QStringLiteral("？");
    const QString floor = headUnread ? unknown : head.FLR_NM.isEmpty() ? QStringLiteral("--") : head.FLR_NM;
    // An unread header takes priority over an empty name, so an unreadable room never shows as
    // nameless.
    QString name = headUnread ? kUnreadHeadText : head.RM_NM.isEmpty() ? QStringLiteral("部屋名なし") : head.RM_NM;
    if (continued) name += QStringLiteral("(つづき)");
    const QString line = QStringLiteral("部屋№【") + core::threeDigits(room) + QStringLiteral("】階[") +
                         floor + QStringLiteral("]《") + name + QStringLiteral("》 倍数=") +
                         (headUnread ? unknown : head.BySu);
    const PageState& st = pw_.state();
    pw_.setFontSize(st.fp + 4);
    const double H4 = pw_.textHeight();
    pw_.text(st.W / 2, pw_.Y + H4 / 5, line);
    pw_.Y += 1.4 * H4;
    pw_.setLineWidth(st.thick);
    pw_.line(0, pw_.Y, kGridCells * st.W, pw_.Y);
}

void SheetPrint::oneRow(const core::KsanGyoRec& row, int part)
{
    const double W = pw_.state().W, H = m_.H;
    // Part k's column starts 53 (k - 1) cells in, for example part 3 at 106 cells; its rules fall
    // at 9 and 38 cells.
    const double x0 = kColumn * W * (part - 1), y = pw_.Y + H / 5;
    if (!row.SikiBiko.isEmpty()) pw_.text(x0 + 0.5 * W, y, core::ByteFix_Cut(row.SikiBiko, 10));
    if (!row.SmkMeiSiki.isEmpty()) pw_.text(x0 + 9.5 * W, y, core::ByteFix_Cut(row.SmkMeiSiki, 30));
    if (row.GyoSyu == core::kGyoItem) {
        pw_.text(x0 + 38.5 * W, y, QStringLiteral("[") + core::ByteFix_Pad(row.Zokusei, 8) + QStringLiteral("]"));
        if (!row.Tani.isEmpty()) {
            const QString unit = core::ByteFix_Cut(row.Tani, 4);
            pw_.text(x0 + 47.5 * W, y, QString(4 - core::ByteLen_Get(unit), QLatin1Char(' ')) + unit);
        }
        // The second line is drawn smaller, and the font goes back to fp for the rows that follow.
        pw_.setFontSize(pw_.state().fp - 1);
        pw_.text(x0 + 10.5 * W, pw_.Y + 1.2 * H,
                 row.TekiyoAtai.isEmpty() ? QStringLiteral("- -") : row.TekiyoAtai);
        pw_.setFontSize(pw_.state().fp);
    } else if (row.GyoSyu == core::kGyoFormula && !row.TekiyoAtai.isEmpty()) {
        pw_.text(x0 + 38.5 * W, y, fieldValue(row.TekiyoAtai, 14));
    }
    // Uses the same height that block summed for T, so the drawn rows match the precomputed end
    // rows.
    pw_.Y += rowHeight(row);
}

void SheetPrint::block(int room)
{
    core::RoomPlateRec head;
    auto rows = std::make_unique<core::KsanGyoData>();
    const core::RoomUnread unread = reader_(room, head, *rows);
    // Only rooms with something unread are kept, keyed by room number.
    if (unread.any()) unread_[room] = unread;
    // A part that could not be read holds no row; on paper it says so in its first row, so
    // that it is never taken for an empty part (the print's own copy: nothing is written).
    for (int k = 1; k <= core::kPartCount; ++k) {
        if (!unread.part(k)) continue;
        core::KsanGyoRec& note = rows->at(k, 1);
        note = core::KsanGyoRec();
        note.GyoSyu = core::kGyoFormula;
        note.SikiBiko = core::partFileName(k);
        note.SmkMeiSiki = kUnreadPartText;
    }
    std::array<int, core::KsanGyoData::kParts> last{};
    // A room whose header could not be read prints its head even without rows: it is there.
    if (core::LastGyo_Get(last, *rows) == 0 && !unread.any()) return;

    // Each part runs down to the block height T: its rows with text, then blank rows until
    // its height passes T (the tallest part ends with one blank row).
    std::array<int, 6> endRow{}, next{};
    std::array<double, 6> e{};
    double T = 0;
    for (int k = 1; k <= core::kPartCount; ++k) {
        // Heights are summed in float in both loops, so the tallest part's sum equals T exactly.
        float h = 0;
        for (int r = 1; r <= last[k]; ++r) h += float(rowHeight(rows->at(k, r)));
        T = std::max(T, double(h));
    }
    // For the tallest part, a reaches T exactly on its last text row, so the next row makes a > T.
    // That part then ends with one blank row.
    for (int k = 1; k <= core::kPartCount; ++k) {
        float a = 0;
        int r = 1;
        for (; r <= core::kRowCount; ++r) {
            a += float(rowHeight(rows->at(k, r)));
            if (a > T) break;
        }
        // If no row makes a exceed T, r ends at kRowCount + 1 and is clamped to the last row.
        endRow[k] = std::min(r, core::kRowCount);
        next[k] = 1;
    }

    const bool headUnread = !unread.header.ok();
    roomHead(room, head, headUnread, false);
    for (;;) {
        // Every part starts at the same top and runs down independently; e keeps each part's
        // bottom for frame.
        const double top = pw_.Y;
        pw_.setFontSize(pw_.state().fp);
        for (int k = 1; k <= core::kPartCount; ++k) {
            pw_.Y = top;
            while (next[k] <= endRow[k]) {
                oneRow(rows->at(k, next[k]), k);
                ++next[k];
                // The check comes after drawing, so the row that crosses the limit is still
                // printed, and next[k] already points at the following row.
                if (pw_.Y > m_.limit) break;
            }
            e[k] = pw_.Y;
        }
        frame(e, top);
        endLine();
        bool textLeft = false;
        // Only rows with text force a continuation page; blank padding rows left over are dropped.
        for (int k = 1; k <= core::kPartCount; ++k) textLeft = textLeft || next[k] <= last[k];
        if (!textLeft) return;
        pageNumber();
        pageHead();
        roomHead(room, head, headUnread, true);
    }
}

void SheetPrint::frame(const std::array<double, 6>& e, double top)
{
    const PageState& st = pw_.state();
    const double W = st.W;
    // Only e[1..5] count; e[0] is never set.
    const double B = *std::max_element(e.begin() + 1, e.end());
    // Moves a fifth of a row below the lowest part; endLine draws its short rules down from this
    // y.
    pw_.Y = B + m_.H / 5;
    pw_.setLineWidth(st.thick);
    for (int i = 0; i <= core::kPartCount; ++i) pw_.line(kColumn * W * i, top, kColumn * W * i, B);
    pw_.setLineWidth(st.thin);
    for (int i = 0; i < core::kPartCount; ++i) {
        pw_.line(kColumn * W * i + 9 * W, top, kColumn * W * i + 9 * W, B);
        pw_.line(kColumn * W * i + 38 * W, top, kColumn * W * i + 38 * W, B);
    }
    pw_.setLineWidth(st.thick);
}

void SheetPrint::endLine()
{
    const PageState& st = pw_.state();
    // endLine extends each column rule by d = P / 5 and closes the block with a full-width line.
    const double W = st.W, Y = pw_.Y, d = st.P / 5;
    pw_.setLineWidth(st.thin);
    for (int i = 0; i < core::kPartCount; ++i) {
        pw_.line(kColumn * W * i + 9 * W, Y, kColumn * W * i + 9 * W, Y + d);
        pw_.line(kColumn * W * i + 38 * W, Y, kColumn * W * i + 38 * W, Y + d);
    }
    pw_.setLineWidth(st.thick);
    for (int i = 0; i <= core::kPartCount; ++i) pw_.line(kColumn * W * i, Y, kColumn * W * i, Y + d);
    pw_.line(0, Y + d, kGridCells * W, Y + d);
    pw_.Y = Y + d;
}

void SheetPrint::pageNumber()
{
    ++pageNo_;
    // The font is saved and restored because this is also called inside block, between rows and
    // the next page head.
    const double keep = pw_.fontSize();
    const PageState& st = pw_.state();
    pw_.setFontSize(st.fp + 4);
    const QString text = QStringLiteral("-%1-").arg(pageNo_);
    pw_.text(kGridCells * st.W - core::ByteLen_Get(text) * pw_.charWidth(), pageNumberY(st), text);
    pw_.setFontSize(keep);
}

}  // namespace printing
