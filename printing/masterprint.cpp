/*
 * Lays out the master-list print on a PageWriter. allKmk walks work items 1..256 and skips those
 * without rows; kmkTable draws one work item as heading, band, rows and closing rule. A row that
 * would start below rowLimit makes the table close with its rule, number the page when numbered,
 * and go on on a new page at topY_ under a continuation heading. topY_ is set by the first band of
 * each table. pageNo_ counts numbered pages. Each drawing step reads and advances pw_.Y, so the
 * steps must run in this order.
 */
#include "printing/masterprint.h"

#include "core/records.h"
#include "core/texthelpers.h"

#include <algorithm>
#include <memory>

namespace printing {

namespace {

const QString kTitle = QStringLiteral("仕上積算　マスターデータ");
constexpr double kColumn = 53;
constexpr double kPartNameX[] = {25, 77, 131, 182, 236};

}  // namespace

MasterPrint::MasterPrint(plat::Printer& printer, MasterPrintInput input, PageOut* out)
    : pw_(printer, kMasterGridLines, kTitle, out), in_(std::move(input))
{
}

double MasterPrint::rowHeight() const
{
    // measureAt fills a cache and so is not const; the cast lets this const query reach it.
    auto& pw = const_cast<PageWriter&>(pw_);
    // e is twice the single-byte width at fp, one double-byte cell; the sum matches how far
    // itemRow advances Y.
    const double fp = pw_.state().fp, e = 2 * pw.measureAt(fp).charWidth;
    return e / 5 + e + pw.measureAt(fp - 1).height;
}

int MasterPrint::itemRows(int k) const
{
    // Outside 1..256 there are no rows; otherwise the count is the largest over all parts, since
    // each row shows one item of every part side by side.
    if (k < 1 || k > 256) return 0;
    int n = -1000;
    for (int p = 1; p <= core::kPartCount; ++p) n = std::max(n, int((*in_.counts)[size_t(k)][size_t(p)]));
    return n;
}

plat::PrintDocument MasterPrint::allKmk()
{
    // Page numbers restart at 1 for each run, as pageNumber increments before printing.
    pageNo_ = 0;
    pw_.newPage();
    // Stops early once the PageOut refuses pages; progress reports k−1 of 256 before each work
    // item.
    for (int k = 1; k <= 256 && !pw_.stopped(); ++k) {
        pw_.progress(k - 1, 256);
        if (itemRows(k) <= 0) continue;
        kmkTable(k, true);
        // A table ending below kmkLimit gets its page number and the next work item starts a fresh
        // page; otherwise the next table follows on the same page.
        if (pw_.Y > kmkLimit()) {
            pageNumber();
            pw_.newPage();
        }
    }
    // Only a page with something drawn gets a number, so no blank numbered page is sent.
    if (pw_.pageStarted()) pageNumber();
    return pw_.take();
}

plat::PrintDocument MasterPrint::oneKmk(int k)
{
    pw_.newPage();
    // Without rows nothing is drawn, so the pending page is never made and take returns no pages.
    if (itemRows(k) > 0) kmkTable(k, false);
    return pw_.take();
}

void MasterPrint::kmkTable(int k, bool numbered)
{
    const int n = itemRows(k);
    kmkHeading(k);
    auto parts = std::make_unique<masters::MasterParts>();
    // When read is unset, the rows print from default-constructed parts.
    if (in_.read) in_.read(k, *parts);
    for (int j = 1; j <= n && !pw_.stopped(); ++j) {
        // Checked before each row, so a row starts only above rowLimit; the broken table is
        // closed, and the new page resumes at topY_, set by this table's first band.
        if (pw_.Y > rowLimit()) {
            closingRule();
            if (numbered) pageNumber();
            pw_.newPage();
            pw_.Y = topY_;
            tuzukiHeading(k);
        }
        itemRow(j, *parts);
    }
    closingRule();
    // One text line at fp separates this table from the next.
    pw_.Y += pw_.measureAt(pw_.state().fp).height;
}

void MasterPrint::pageNumber()
{
    ++pageNo_;
    const PageState& st = pw_.state();
    pw_.setFontSize(st.fp + 2);
    const QString text = QStringLiteral("-%1-").arg(pageNo_);
    // Right-aligned to the grid's right edge: for "-3-" x is the grid width less 3 cells at fp+2.
    pw_.text(kGridCells * st.W - pw_.charWidth() * core::ByteLen_Get(text), 0, text);
}

void MasterPrint::kmkHeading(int k)
{
    const PageState& st = pw_.state();
    const double Y0 = pw_.Y;
    pw_.setLineWidth(st.thick);
    pw_.setFontSize(st.fp + 4);
    double a = pw_.charWidth(), b = 2 * a;
    const int n = core::ByteLen_Get(kTitle);
    // The title box is the title's byte length plus one cell wide at fp+4, and 1.2 double-byte
    // cells high.
    pw_.box(0, Y0, (n + 1) * a, Y0 + 1.2 * b);
    pw_.text(a / 2, Y0 + 1.2 * b / 10, kTitle);
    pw_.setFontSize(st.fp + 3);
    // Starts two cells right of the title box, with its bottom on the box's bottom edge.
    pw_.text((n + 3) * a, Y0 + 1.2 * b - pw_.textHeight(),
             QStringLiteral("[ﾏｽﾀｰ名称：№") + in_.masterNo + in_.masterName + QStringLiteral("]"));
    pw_.setFontSize(st.fp + 4);
    a = pw_.charWidth();
    b = 2 * a;
    const double W = st.W;
    // The work-item box spans cells 106 to 159, and its text is centred on 132.5, their midpoint.
    pw_.box(106 * W, Y0, 159 * W, Y0 + 1.2 * b);
    const QString box = QStringLiteral("科目=№") + core::threeDigits(k) + QLatin1Char(':') + (*in_.kmkNames)[size_t(k)];
    pw_.text(132.5 * W - pw_.textWidth(box) / 2, Y0 + b / 10, box);
    pw_.Y = Y0 + 1.2 * b + b / 5;
    band(true);
}

void MasterPrint::tuzukiHeading(int k)
{
    const PageState& st = pw_.state();
    const double Y0 = pw_.Y;
    pw_.setFontSize(st.fp + 4);
    const double b = 2 * pw_.charWidth();
    pw_.setFontSize(st.fp + 2);
    pw_.text(0, Y0 + b / 10,
             QStringLiteral("№") + core::threeDigits(k) + QLatin1Char(':') + (*in_.kmkNames)[size_t(k)] +
                 QStringLiteral("つづき"));
    pw_.Y = Y0 + 1.2 * b + b / 5;
    band(false);
}

void MasterPrint::band(bool first)
{
    const PageState& st = pw_.state();
    const double W = st.W, P = st.P, Y1 = pw_.Y;
    pw_.setFontSize(st.fp + 3);
    // d is a double-byte cell at fp+3; the band is the part-name row, 1.3·d high, plus one line
    // pitch P for the column headings.
    const double d = 2 * pw_.charWidth(), H = 1.3 * d + P;
    pw_.setLineWidth(st.thick);
    // The four cells left of the grid hold the row-number column.
    pw_.box(-4 * W, Y1, 0, Y1 + H);
    pw_.box(0, Y1, kGridCells * W, Y1 + H);
    if (first) topY_ = 1.2 * d + d / 5;
    for (int p = 1; p <= core::kPartCount; ++p) {
        const double c = kColumn * W * (p - 1);
        pw_.setFontSize(st.fp + 3);
        pw_.text(kPartNameX[p - 1] * W, Y1 + d / 5, core::partName(p));
        pw_.setLineWidth(st.thick);
        // Parts are 53 cells apart; no rule follows the last part, whose right edge is the box's
        // side.
        if (p < core::kPartCount) pw_.line(kColumn * W * p, Y1, kColumn * W * p, Y1 + H);
        pw_.setFontSize(st.fp);
        const double ly = Y1 + 1.3 * d + P / 10;
        pw_.text(c + 2 * W, ly, QStringLiteral("ｺｰﾄﾞ№"));
        if (first) pw_.text(c + 26 * W, ly, QStringLiteral("細 目／摘 要"));
        else pw_.text(c + 22 * W, ly, QStringLiteral("細  目"));
        pw_.text(c + 42 * W, ly, QStringLiteral("備考"));
        pw_.text(c + 48.75 * W, ly, QStringLiteral("単位"));
        pw_.setLineWidth(st.thin);
        // Thin rules at 10.5, 39 and 48.5 cells into each part divide code, item, note and unit,
        // at the same places verticalRules draws them in every row.
        for (double x : {10.5, 39.0, 48.5}) pw_.line(c + x * W, Y1 + 1.3 * d, c + x * W, Y1 + 1.3 * d + P);
    }
    pw_.setFontSize(st.fp);
    pw_.text(-2 * W - pw_.textWidth(QStringLiteral("№")) / 2, Y1 + P + d / 5, QStringLiteral("№"));
    pw_.setLineWidth(st.thin);
    pw_.line(0, Y1 + 1.3 * d, kGridCells * W, Y1 + 1.3 * d);
    pw_.Y = Y1 + H;
}

void MasterPrint::verticalRules(double y, double length)
{
    const PageState& st = pw_.state();
    const double W = st.W;
    pw_.setLineWidth(st.thick);
    pw_.line(-4 * W, y, -4 * W, y + length);
    // i runs up to kPartCount so the grid's right edge is drawn as well: 5 parts × 53 cells = 265.
    for (int i = 0; i <= core::kPartCount; ++i) pw_.line(kColumn * W * i, y, kColumn * W * i, y + length);
    pw_.setLineWidth(st.thin);
    for (int p = 0; p < core::kPartCount; ++p)
        for (double x : {10.5, 39.0, 48.5}) pw_.line((kColumn * p + x) * W, y, (kColumn * p + x) * W, y + length);
}

void MasterPrint::itemRow(int j, const masters::MasterParts& parts)
{
    const PageState& st = pw_.state();
    const double W = st.W, Yr = pw_.Y;
    const double e = 2 * pw_.measureAt(st.fp).charWidth, t = pw_.measureAt(st.fp - 1).height;
    verticalRules(Yr, 2.4 * e);
    pw_.setFontSize(st.fp);
    pw_.text(-3.5 * W, Yr + e / 5, core::threeDigits(j));
    // Each field is fixed to its byte width with ByteFix_Pad, and a field that is blank after that
    // draws nothing.
    auto put = [&](double x, double y, const QString& text, int bytes) {
        const QString t = core::ByteFix_Pad(text, bytes);
        if (!t.trimmed().isEmpty()) pw_.text(x, y, t);
    };
    for (int p = 1; p <= core::kPartCount; ++p) {
        const core::SaimokuMasterRec& r = parts[size_t(p)][j];
        const double c = kColumn * W * (p - 1);
        pw_.setFontSize(st.fp);
        put(c + 0.5 * W, Yr + e / 5, r.CD_Nb, 10);
        put(c + 11 * W, Yr + e / 5, r.SM_Nm, 30);
        put(c + 39.5 * W, Yr + e / 5, r.ZK_sei, 8);
        put(c + 49 * W, Yr + e / 5, r.TN_I, 4);
        pw_.setFontSize(st.fp - 1);
        // The summary goes on a second line at fp−1 and shows as ----- when empty.
        put(c + 12 * W, Yr + e / 5 + e, r.TK_Yo.isEmpty() ? QStringLiteral("-----") : r.TK_Yo, 30);
    }
    pw_.setFontSize(st.fp);
    // The row advances by e/5 + e + t, the same height rowHeight reports.
    pw_.Y = Yr + e / 5 + e + t;
}

void MasterPrint::closingRule()
{
    const PageState& st = pw_.state();
    const double W = st.W, Yc = pw_.Y;
    // s is a fifth of a double-byte cell at fp: the column rules run that far, then thick rules
    // close the number column and the grid.
    const double s = 2 * pw_.measureAt(st.fp).charWidth / 5;
    verticalRules(Yc, s);
    pw_.Y = Yc + s;
    pw_.setLineWidth(st.thick);
    pw_.line(-4 * W, pw_.Y, 0, pw_.Y);
    pw_.line(0, pw_.Y, kGridCells * W, pw_.Y);
}

}  // namespace printing
