/*
 * Lays out the first-order totals table one part at a time. Each part is cut into column pages of
 * 18 item columns, and each column page into room pages. pages() and part() use the same counts,
 * so the progress call can report done_ against total_. onePart() and allParts() count pages into
 * total_ first and then lay each part out. part() draws the heading only on the first room page of
 * each column page, and heading() stores in rowTopY_ the y where later room pages start their
 * rows. Every number is printed through wholeValue into a ten-character field, and the totals row
 * comes from printedColumnTotal.
 */
#include "printing/totals1print.h"

#include "core/numtext.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "printing/sheetprint.h"

#include <algorithm>
#include <optional>

namespace printing {

namespace {

const QString kTitle = QStringLiteral("仕上積算集計表");

// The decimals the end of a value's text gives it on paper (a digit of any script counts).
std::optional<int> printedTag(const QString& value)
{
    // Gives nullopt when the text carries no tag; each caller then supplies its own default (2
    // decimals for the totals row, 4 for room values).
    return core::TaggedValue::tagDecimals(value, core::TagDigits::AnyScript);
}

QString maskOf(int decimals)
{
    // Only 4 and 3 have their own masks; any other count, 2 included, prints with two decimals.
    return decimals == 4 ? QStringLiteral("###0.0000")
                         : decimals == 3 ? QStringLiteral("###0.000") : QStringLiteral("###0.00");
}

// The total printed under a column: the values of rooms 1 to maxRoom added in single precision,
// written with the decimals of the last room whose value is not zero (those of its tag, two
// when its text has none); the column's stored total when no room has a value. Estimators
// check a reprinted table against the copies they handed out before, so the paper keeps this
// total of its own rather than the screen's (double precision, the most decimals of any room).
QString printedColumnTotal(const totals::Syukei1Column& col, int maxRoom)
{
    float sum = 0;
    int decimals = 0;
    // Room 0 is skipped, and the bound stops at the last index Suryo holds, so a column with fewer
    // values than maxRoom adds only the rooms it has. An empty column gives a bound of -1 and adds
    // none.
    for (int r = 1; r <= std::min(maxRoom, int(col.Suryo.size()) - 1); ++r) {
        const QString& v = col.Suryo[size_t(r)];
        const float x = float(core::NumText_Read(v));
        // Rounding back to float after each addition keeps the running sum in single precision
        // throughout.
        sum = float(sum + x);
        // decimals ends as the tag of the last non-zero room. For example, if room 1 has a
        // 3-decimal tag and room 3 is non-zero with no tag, the total prints with two decimals.
        if (x != 0) decimals = printedTag(v).value_or(2);
    }
    // decimals is 0 when no room read as non-zero, or when the last one's tag gives 0; in that
    // case the stored Gokei is printed instead of the sum.
    return decimals ? core::NumText_MaskSingle(sum, maskOf(decimals)) : col.Gokei;
}

}  // namespace

QString wholeValue(const QString& value, int width)
{
    // A value that already fits goes straight to fieldValue. Only an overlong one loses its
    // trailing '_' and spaces before fieldValue handles what remains.
    if (value.size() <= width) return fieldValue(value, width);
    QString v = value;
    while (!v.isEmpty() && (v.back() == u'_' || v.back() == u' ')) v.chop(1);
    return fieldValue(v, width);
}

// Ceiling division by 18: 19 columns give (19 + 17) / 18 = 2 pages. Zero or a negative count still
// gives one page.
int Syukei1ColPages(int cols) { return cols <= 0 ? 1 : (cols + kTotals1Slots - 1) / kTotals1Slots; }

int Syukei1RoomPages(int maxRoom)
{
    if (maxRoom <= kTotals1FirstRooms) return 1;
    // The first page takes 40 rooms and each later page 50. For example, maxRoom 95 gives 1 + (55
    // + 49) / 50 = 3 pages, holding 40, 50 and 5 rooms.
    return 1 + (maxRoom - kTotals1FirstRooms + kTotals1MoreRooms - 1) / kTotals1MoreRooms;
}

Totals1Print::Totals1Print(plat::Printer& printer, Totals1PrintInput input, PageOut* out)
    : pw_(printer, kTotals1GridLines, kTitle, out), in_(std::move(input))
{
    // The measures are taken once, here. T comes from the fp + 4 font; H and the cell width A come
    // from fp + 1. K (28 cells) and C (11 cells) are derived from A, and heading() and rows() read
    // all of them from m_.
    const PageState& st = pw_.state();
    m_.page = st;
    m_.T = 1.2 * pw_.measureAt(st.fp + 4).height;
    const plat::FontMeasure& f1 = pw_.measureAt(st.fp + 1);
    m_.H = f1.height;
    m_.A = f1.charWidth;
    m_.K = 28 * m_.A;
    m_.C = 11 * m_.A;
}

plat::PrintDocument Totals1Print::onePart(int p)
{
    // total_ is assigned rather than added to, so progress inside part() is measured against this
    // part's pages alone.
    total_ = pages(p);
    part(p);
    return pw_.take();
}

plat::PrintDocument Totals1Print::allParts()
{
    // Every part's pages are counted before any part is laid out, so progress is reported against
    // the whole print from the first page on.
    for (int p = 1; p <= core::kPartCount; ++p) total_ += pages(p);
    for (int p = 1; p <= core::kPartCount; ++p) part(p);
    return pw_.take();
}

int Totals1Print::pages(int p) const
{
    const totals::Syukei1Table& t = *in_.table;
    // A table with no columns or no rooms gives zero pages, which matches part() laying nothing
    // out.
    if (t.MaxCol == 0 || t.MaxRoom == 0) return 0;
    return Syukei1ColPages(t.colCount(p)) * Syukei1RoomPages(t.MaxRoom);
}

void Totals1Print::part(int p)
{
    const totals::Syukei1Table& t = *in_.table;
    if (t.MaxCol == 0 || t.MaxRoom == 0) return;
    const int colPages = Syukei1ColPages(t.colCount(p)), roomPages = Syukei1RoomPages(t.MaxRoom);
    // Column pages form the outer loop: each block of 18 columns runs all of its room pages before
    // the next block starts.
    for (int h = 1; h <= colPages; ++h) {
        for (int v = 1; v <= roomPages; ++v) {
            // A stop ends the part before the next page is begun. allParts still calls part() for
            // the remaining parts, and each returns at its first check.
            if (pw_.stopped()) return;
            pw_.newPage();
            // Later room pages start at rowTopY_, which heading() set when this column page's
            // first room page was drawn.
            const double y = v == 1 ? heading(p, h) : rowTopY_;
            rows(p, h, v, y);
            pw_.progress(++done_, total_);
        }
    }
}

// Heading rows: top rule, whether it is thick, the label and the label's y (in H below T).
struct HeadRow {
    double top;
    bool thick;
    const char* label;
    double labelY;
};
// Each entry rules and labels only the room block (0 to K); heading() draws the item columns'
// rules itself.
const HeadRow kHeadRows[] = {
    {0.2, true, "        仕 上 №→", 0.4},
    {1.6, true, "        コード№→", 1.8},
    {3.0, true, "       実 行 科 目", 3.7},
    {5.6, false, "       細       目", 7.0},
    {9.4, false, "        摘     要", 9.6},
    {13.4, false, "        備　　考", 13.6},
    {14.8, false, "        単     位", 15.0},
    {16.2, false, "          統合値", 16.4},
    {17.6, true, "室№  階   室 名 ／合計→", 17.8},
};

double Totals1Print::heading(int p, int h)
{
    const PageState& st = pw_.state();
    const totals::Syukei1Table& t = *in_.table;
    pw_.setLineWidth(st.thick);
    pw_.setFontSize(st.fp + 4);
    const double D4 = pw_.charWidth(), G4 = 2 * D4;
    const int b = core::ByteLen_Get(kTitle);
    // The title box is as wide as the title's byte length plus one character at the fp + 4 width,
    // and 1.2 × two character widths high.
    pw_.box(0, 0, (b + 1) * D4, 1.2 * G4);
    pw_.text(D4 / 2, 1.2 * G4 / 10, kTitle);

    pw_.setFontSize(st.fp + 6);
    const double px = (b + 1) * D4, py = 1.2 * G4;
    // The box is laid out for the widest caption a rename gives (壁見切); a wider one that the
    // project keeps (天井仕上) prints whole at the size that leaves it the same margins.
    const double widest = pw_.textWidth(QStringLiteral("壁見切"));
    // The box is 1.2 × that width wide and 1.3 text heights high, and it sits on the title box's
    // bottom edge (py), just to its right.
    const double bw = 1.2 * widest, bh = 1.3 * pw_.textHeight();
    pw_.box(px, py - bh, px + bw, py);
    pw_.textWithin(px + bw / 2, py - bh / 2 - pw_.textHeight() / 2, widest, in_.posNames[size_t(p - 1)],
                   PageWriter::Align::Centre);

    pw_.setFontSize(st.fp + 4);
    pw_.text(px + bw + 2 * pw_.charWidth(), 0, QStringLiteral("工事名：") + in_.kojiName);

    pw_.setFontSize(st.fp + 1);
    // R is the table's right edge: the room block K plus 18 item columns of width C.
    const double T = m_.T, H = m_.H, K = m_.K, C = m_.C, A = m_.A, R = K + kTotals1Slots * C;
    for (const HeadRow& r : kHeadRows) {
        pw_.setLineWidth(r.thick ? st.thick : st.thin);
        pw_.line(0, T + r.top * H, K, T + r.top * H);
        pw_.text(A / 2, T + r.labelY * H, QString::fromUtf8(r.label));
    }
    pw_.setLineWidth(st.thick);
    pw_.line(0, T + 19.0 * H, K, T + 19.0 * H);
    pw_.line(0, T + 0.2 * H, 0, T + 19.0 * H);
    // Later room pages of this column page begin their rows at this y, the top of the heading
    // block.
    rowTopY_ = T + 0.2 * H;

    pw_.box(K, T + 0.2 * H, R, T + 19.0 * H);
    for (int i = 1; i < kTotals1Slots; ++i) pw_.line(K + i * C, T + 0.2 * H, K + i * C, T + 19.0 * H);
    // These thick rules sit under the number and code rows and above the totals row; the thin
    // rules below divide the remaining heading rows.
    for (double y : {1.6, 17.6, 3.0}) pw_.line(K, T + y * H, R, T + y * H);
    pw_.setLineWidth(st.thin);
    for (double y : {5.6, 9.4, 13.4, 14.8, 16.2}) pw_.line(K, T + y * H, R, T + y * H);

    for (int c = 1; c <= kTotals1Slots; ++c) {
        // n is the column's number within the part: column page h shows columns (h−1)·18+1 to
        // h·18, so h = 2, c = 1 gives n = 19.
        const int n = (h - 1) * kTotals1Slots + c;
        if (n > t.colCount(p)) break;
        const totals::Syukei1Column& col = t.col(p, n);
        // A column without SmkName keeps its ruled slot but prints nothing in it.
        if (col.SmkName.isEmpty()) continue;
        const double x0 = K + (c - 1) * C;
        const QString no = core::threeDigits(n);
        pw_.text(x0 + C / 2 - pw_.textWidth(no) / 2, T + 0.4 * H, no);
        pw_.text(x0 + C / 2 - pw_.textWidth(col.Code) / 2, T + 1.8 * H, col.Code);
        // KmkName gets two lines (kind 2) and no third y; SmkName and Tekiyo may take three.
        cellLines(x0 + A / 2, {T + 3.2 * H, T + 4.4 * H, 0}, col.KmkName, 2);
        cellLines(x0 + A / 2, {T + 5.8 * H, T + 7.0 * H, T + 8.2 * H}, col.SmkName, 3);
        cellLines(x0 + A / 2, {T + 9.6 * H, T + 10.8 * H, T + 12.0 * H}, col.Tekiyo, 3);
        if (!col.Biko.isEmpty()) pw_.text(x0 + A, T + 13.6 * H, col.Biko);
        if (!col.Tani.isEmpty()) pw_.text(x0 + C / 2, T + 15.0 * H, col.Tani);

        const QString togo = in_.togo ? in_.togo(p, n) : QString();
        // Text containing an arrow prints as it is. Otherwise only a value that reads above zero
        // is printed, masked; anything else leaves the 統合値 cell blank.
        if (togo.contains(u'→') || togo.contains(u'←')) {
            pw_.text(x0 + A, T + 16.4 * H, togo);
        } else if (core::NumText_Read(togo) > 0) {
            // A merged value shows four decimals when its text has them, else two.
            const QString mask = printedTag(togo) == 4 ? QStringLiteral("###0.0000") : QStringLiteral("#####0.00");
            pw_.text(x0 + A / 3, T + 16.4 * H, wholeValue(core::NumText_Mask(core::NumText_Read(togo), mask), 10));
        }

        const QString total = printedColumnTotal(col, t.MaxRoom);
        if (!total.isEmpty()) pw_.text(x0 + A / 3, T + 17.8 * H, wholeValue(total, 10));
    }
    // The room rows start at the heading's bottom rule.
    return T + 19.0 * H;
}

// The lines of a heading cell: up to 10 bytes a line; the last line takes the rest, up to 20
// characters, uncut.
void Totals1Print::cellLines(double x, const std::array<double, 3>& ys, const QString& text, int kind)
{
    if (text.isEmpty()) return;
    // Text of at most 10 bytes fits on one line.
    if (core::ByteLen_Get(text) <= 10) {
        pw_.text(x, ys[0], text);
        return;
    }
    const QString l1 = core::ByteFix_Cut(text, 10);
    pw_.text(x, ys[0], l1);
    QString rest = text.mid(l1.size(), 20);
    // Kind 2, or text of at most 20 bytes, ends on the second line. For kind 3 that line is cut to
    // 10 bytes; for kind 2 it keeps up to 20 characters.
    if (kind == 2 || core::ByteLen_Get(text) <= 20) {
        if (kind == 3) rest = core::ByteFix_Cut(rest, 10);
        if (!rest.isEmpty()) pw_.text(x, ys[1], rest);
        return;
    }
    const QString l2 = core::ByteFix_Cut(rest, 10);
    if (!l2.isEmpty()) pw_.text(x, ys[1], l2);
    // The third line takes up to 20 characters after the first two lines, without any byte cut.
    const QString l3 = text.mid(l1.size() + l2.size(), 20);
    if (!l3.isEmpty()) pw_.text(x, ys[2], l3);
}

void Totals1Print::rows(int p, int h, int v, double y)
{
    const PageState& st = pw_.state();
    const totals::Syukei1Table& t = *in_.table;
    const double H = m_.H, K = m_.K, C = m_.C, A = m_.A, R = K + kTotals1Slots * C;
    // Room rows are 4/3 text heights apart.
    const double pitch = 4.0 / 3 * H;
    pw_.setFontSize(st.fp + 1);
    const int slotCount = v == 1 ? kTotals1FirstRooms : kTotals1MoreRooms;
    // first is room page v's first room: page 1 holds 1–40, page 2 holds 41–90, and v = 3 gives 40
    // + 50 + 1 = 91.
    const int first = v == 1 ? 1 : kTotals1FirstRooms + kTotals1MoreRooms * (v - 2) + 1;
    const double x1 = 4 * A, x2 = 9 * A;
    for (int i = 1; i <= slotCount; ++i, y += pitch) {
        const int r = first + i - 1;
        const double top = y - H / 6, bottom = y + pitch;
        pw_.setLineWidth(st.thick);
        // On the first room page the outlines are thick and no top rules are drawn. On later pages
        // every line is thin and each row draws its own top rule.
        if (v >= 2) {
            pw_.setLineWidth(st.thin);
            pw_.line(0, top, R, top);
        }
        pw_.line(R, top, R, bottom);
        pw_.line(0, top, 0, bottom);
        pw_.line(K, top, K, bottom);
        // Only the last slot's bottom rule is thick, which closes the page's table.
        pw_.setLineWidth(i == slotCount ? st.thick : st.thin);
        pw_.line(0, bottom, R, bottom);
        pw_.setLineWidth(st.thin);
        pw_.line(x1, top, x1, bottom);
        pw_.line(x2, top, x2, bottom);
        for (int j = 1; j < kTotals1Slots; ++j) pw_.line(K + j * C, top, K + j * C, bottom);

        pw_.text(A / 2, y + H / 6, core::threeDigits(r));
        if (r <= totals::kSyukeiRooms) {  // slots past the table's rooms show their number only
            if (!t.FLR_NM[size_t(r)].isEmpty()) pw_.text(x1 + A / 2, y + H / 6, t.FLR_NM[size_t(r)]);
            if (!t.RM_NM[size_t(r)].isEmpty()) pw_.text(x2 + A / 2, y + H / 6, t.RM_NM[size_t(r)]);
        }
        for (int c = 1; c <= kTotals1Slots; ++c) {
            const int n = (h - 1) * kTotals1Slots + c;
            if (n > t.colCount(p)) break;
            const std::vector<QString>& values = t.col(p, n).Suryo;
            // A room past the column's values prints nothing. An empty or zero value is skipped
            // too, so those cells stay blank.
            if (r >= int(values.size())) continue;
            const QString& val = values[size_t(r)];
            const float x = float(core::NumText_Read(val));
            if (val.isEmpty() || x == 0) continue;
            // A room value without a tag prints with four decimals, unlike the totals row's
            // default of two.
            const int decimals = printedTag(val).value_or(4);
            pw_.text(K + (c - 1) * C + A / 3, y + H / 6, wholeValue(core::NumText_MaskSingle(x, maskOf(decimals)), 10));
        }
    }
    pw_.setFontSize(st.fp + 2);
    const QString foot = QStringLiteral("一次集計-%1→%2枚目↓%3枚目").arg(in_.posNames[size_t(p - 1)]).arg(h).arg(v);
    // The footer ends two characters short of the grid's width, kGridCells × W. Its length is
    // measured by byte length at the fp + 2 width, and it sits at the y just past the last slot.
    pw_.text(kGridCells * st.W - pw_.charWidth() * (core::ByteLen_Get(foot) + 2), y, foot);
}

}  // namespace printing
