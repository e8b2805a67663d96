/*
 * Prints the second-order totals, one work item after another, all sharing one running y, prnY.
 * KMK_onlyPrint advances prnY and pageBreak resets it. allKmk passes the same prnY from item to
 * item so each table follows on from the last, while oneKmk starts at 0. A page ends when prnY
 * passes limit_, which is fixed from the printable short side. pageBreak keeps the pen width and
 * calls pageStart, which reapplies the table font and refreshes W_, the cell width every x is
 * measured in.
 */
#include "printing/totals2print.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "printing/totals1print.h"

namespace printing {

namespace {

const QString kTitle = QStringLiteral("仕上積算２次集計表");

// The rule positions of the table, in cells.
constexpr double kRules[] = {0, 5, 17, 23, 54, 85, 92, 103, 122, 129, 140, 147, 164, 175};

struct Heading {
    const char* text;
    double x;
};
// x is the caption's position in cells, just right of its column's left rule.
const Heading kHeadings[] = {
    {"№", 2},         {"コードNo", 8},    {"部位", 18},       {"細 目 名 称", 32},      {"摘  要", 67},
    {"単位", 87},      {"1次集計値", 94},  {"変   換   式", 106}, {"新単位", 123},         {"変換後数値", 130},
    {"移動先", 141},   {"経 過 計 算 式", 149}, {"2次集計値", 165},
};

}  // namespace

double totals2Limit(double printableShortSide)
{
    constexpr double a4Short = 11500, a4Limit = 9700;
    // limit = side − (11500 − 800 − 9700) − 800 = side − 1800, so a side of 11500 gives 9700.
    return printableShortSide - (a4Short - kTotals2Top - a4Limit) - kTotals2Top;
}

QStringList Syukei2_KeikaEntries(const QString& keika)
{
    QStringList out;
    qsizetype p = keika.indexOf(u'(');
    while (p >= 0) {
        const qsizetype next = keika.indexOf(u'(', p + 1);
        // Each entry runs from one '(' to just before the next. Text before the first '(' is
        // dropped, and a string with no '(' gives an empty list. For example, "(a) (b)" gives
        // "(a)" and "(b)" once trailing spaces are chopped.
        QString e = keika.mid(p, next < 0 ? -1 : next - p);
        e.remove(u'\r');
        e.remove(u'\n');
        while (e.endsWith(u' ')) e.chop(1);
        out << e;
        p = next;
    }
    return out;
}

QString Syukei2_PrintTitle(int kmk, const QString& name)
{
    // 7 gives "07" and 123 gives "123".
    const QString no = kmk < 100 ? QStringLiteral("%1").arg(kmk, 2, 10, QLatin1Char('0')) : QString::number(kmk);
    return QStringLiteral("仕上積算 №") + no + QLatin1Char(' ') + name + QStringLiteral(" ２次集計表");
}

Totals2Print::Totals2Print(plat::Printer& printer, Totals2PrintInput input, PageOut* out)
    : pw_(printer, 70, kTitle, out), in_(std::move(input))
{
    pw_.setOrigin(kTotals2Left, kTotals2Top);
    // limit_ is fixed for the whole print from the printable area's short side S.
    limit_ = totals2Limit(pw_.state().S);
    const plat::FontMeasure& m10 = pw_.measureAt(kTotals2TitleSize);
    W10_ = m10.charWidth;
    H10_ = m10.height;
    Hr_ = pw_.measureAt(kTotals2Size).height;
}

plat::PrintDocument Totals2Print::oneKmk(int k)
{
    // A k out of range gives an empty document without starting a page.
    if (k >= 1 && k <= in_.table->count()) {
        pw_.newPage();
        double prnY = 0;
        KMK_onlyPrint(k, prnY);
    }
    return pw_.take();
}

plat::PrintDocument Totals2Print::allKmk()
{
    pw_.newPage();
    double prnY = 0;
    const int n = in_.table->count();
    // A stop ends the run between work items; progress counts items, not pages.
    for (int k = 1; k <= n && !pw_.stopped(); ++k) {
        KMK_onlyPrint(k, prnY);
        pw_.progress(k, n);
    }
    return pw_.take();
}

void Totals2Print::pageStart()
{
    pw_.setFontSize(kTotals2Size);
    W_ = pw_.charWidth();
}

// A page ends: the next one is made by what is drawn on it, so a run that ends here sends no
// empty page.
void Totals2Print::pageBreak(double& prnY)
{
    prnY = 0;
    // The pen width is carried across the page change so that rules after the break keep their
    // weight.
    const int pen = pw_.lineWidth();
    pw_.newPage();
    pw_.setLineWidth(pen);
    pageStart();
}

void Totals2Print::ruleAcross(double y) { pw_.line(0, y, kTotals2Width * W_, y); }

void Totals2Print::rowRules(double y)
{
    pw_.setLineWidth(pw_.state().thin);
    // Every rule, the outer edges included, is drawn thin from y down one heading height (1.2 ×
    // H10_).
    for (double x : kRules) pw_.line(x * W_, y, x * W_, y + 1.2 * H10_);
}

void Totals2Print::rowText(int i, const totals::Syukei2Rec& r, double y, bool withKeika)
{
    pw_.setFontSize(kTotals2Size);
    auto put = [&](double x, const QString& t) {
        if (!t.isEmpty()) pw_.text(x * W_, y, t);
    };
    put(1, core::threeDigits(i));
    put(6, r.Code);
    // 部位 fills its column with a caption of 6 bytes; a wider one the project keeps (天井仕上)
    // prints smaller rather than over the rule and into 細目名称.
    if (!r.Bui.isEmpty()) pw_.textWithin(17 * W_, y, (23 - 17) * W_, r.Bui);
    put(24, r.SmkName);
    put(55, r.Tekiyo);
    put(87, r.Tani);
    // Values go through wholeValue into 10-character fields; empty ones are skipped before
    // formatting.
    if (!r.Kei1.isEmpty()) put(93, wholeValue(r.Kei1, 10));
    put(104, r.HenkanSiki);
    put(125, r.SinTani);
    if (!r.HenkanAtai.isEmpty()) put(129, wholeValue(r.HenkanAtai, 10));
    put(141, r.Idosaki);
    if (withKeika) {
        QString k = r.KeikaSiki;
        k.remove(u'\r');
        k.remove(u'\n');
        put(147.2, k);
    }
    if (!r.Kei2.isEmpty()) put(165, wholeValue(r.Kei2, 10));
}

void Totals2Print::KMK_onlyPrint(int k, double& prnY)
{
    const PageState& st = pw_.state();
    const totals::Syukei2Kmk& kmk = in_.table->kmk[size_t(k - 1)];
    pageStart();

    // title line
    const QString title = Syukei2_PrintTitle(k, kmk.name);
    const int L = core::ByteLen_Get(title);
    pw_.setLineWidth(st.thick);
    pw_.setFontSize(kTotals2TitleSize);
    // The title box is as wide as the title's byte length plus two characters at 10 points.
    pw_.box(0, prnY, (L + 2) * W10_, prnY + 1.2 * H10_);
    pw_.text(W10_ / 2, prnY + 1.2 * H10_ / 10, title);
    pw_.text((L + 2) * W10_, prnY, QStringLiteral(" 工事名：") + in_.kojiName);
    prnY += H10_ + H10_ / 5;
    pw_.setFontSize(kTotals2Size);

    // column heading
    for (const Heading& h : kHeadings) pw_.text(h.x * W_, prnY + H10_ / 10, QString::fromUtf8(h.text));
    pw_.setLineWidth(st.thick);
    pw_.box(0, prnY, kTotals2Width * W_, prnY + 1.2 * H10_);
    pw_.setLineWidth(st.thin);
    for (size_t i = 1; i + 1 < std::size(kRules); ++i)
        pw_.line(kRules[i] * W_, prnY, kRules[i] * W_, prnY + 1.2 * H10_);
    prnY += 1.2 * H10_;
    const int rows = int(kmk.rows.size());
    // The heading stays on this page. If it ended past the limit, the rows begin on a new page,
    // under a rule across only when there are rows.
    if (prnY > limit_) {
        pageBreak(prnY);
        if (rows > 0) ruleAcross(prnY);
    }

    for (int i = 1; i <= rows; ++i) {
        const totals::Syukei2Rec& r = kmk.rows[size_t(i - 1)];
        const QStringList entries = Syukei2_KeikaEntries(r.KeikaSiki);
        const int n = int(entries.size());
        // Zero or one entry: the row takes one line of 1.2 × H10_, with the 経過計算式 printed whole in
        // its column.
        if (n <= 1) {
            rowText(i, r, prnY + H10_ / 5, true);
            rowRules(prnY);
            prnY += 1.2 * H10_;
        } else {
            const int middle = (n + 1) / 2;
            for (int j = 1; j <= n; ++j) {
                if (j == middle) rowText(i, r, prnY + H10_ / 5, false);
                pw_.text(147.2 * W_, prnY + H10_ / 5, entries[j - 1]);
                rowRules(prnY);
                prnY += 1.2 * Hr_;
                // A row going on past the page's end continues on the next page without a rule
                // above its first line there.
                if (j < n && prnY > limit_) {
                    ruleAcross(prnY);
                    pageBreak(prnY);
                }
            }
        }
        // Each row is closed by a rule across. If that leaves prnY past the limit, the next row
        // starts on a new page, opened by a rule unless this was the last row.
        ruleAcross(prnY);
        if (prnY > limit_) {
            pageBreak(prnY);
            if (i < rows) ruleAcross(prnY);  // the top of the table on the new page
        }
    }
    // A gap of 1.1 × Hr_ separates this table from the next work item's title.
    prnY += Hr_ + Hr_ / 10;
}

}  // namespace printing
