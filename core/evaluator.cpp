#include "core/evaluator.h"

#include "core/numtext.h"
#include "platform/msgbox.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace core {
namespace {

const QString& errorText()
{
    static const QString s = QStringLiteral("ERROR");
    return s;
}

const QString& resultMask()
{
    static const QString s = QStringLiteral("##########.##########");
    return s;
}

constexpr char16_t kDeduction = u'▲';
constexpr char16_t kRoot = u'√';
constexpr char16_t kNotFormula = u'≦';

void showError()
{
    plat::MsgBox(sikiErrorText(), plat::vbOKOnly | plat::vbCritical, sikiErrorTitle());
}

bool isDigitOrPoint(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// A number text cut to n characters; the cut never falls inside the whole digits, which would
// change the value tenfold, so a longer whole part is kept entire.
QString cutKeepingWhole(const QString& t, qsizetype n)
{
    qsizetype whole = t.indexOf(u'.');
    if (whole < 0) whole = t.size();
    return t.left(std::max(n, whole));
}

// A pitch in metres. A pitch over 1 is in millimetres: its metre text is cut to four
// characters (300 -> .3, 455 -> .455, 1365 -> 1.36).
double pitchMetres(double b)
{
    if (b > 1) return NumText_Read(cutKeepingWhole(NumText_Plain(b / 1000).mid(1), 4));
    return b;
}

// The number of pitches over a span: the whole part, plus one for a rest of 0.01 or more.
double pitchCount(double span, double pitch)
{
    double n = std::trunc(span / pitch);
    if (std::fabs(span - n * pitch) >= 0.01) n += 1;
    return n;
}

// A pitch count written with all its digits.
QString countText(double n) { return NumText_Mask(n, QStringLiteral("0")); }

// The text of a root written into a formula: six characters of its plain text, never in
// exponent form (which would read as an operator) and never losing whole digits.
QString rootText(double root)
{
    QString p = NumText_Plain(root).mid(1);
    if (p.contains(u'E')) p = NumText_Mask(root, resultMask());
    return cutKeepingWhole(p, 6);
}

// The entries of a text without brackets: number and operator entries that alternate (entry 0
// is a number, odd entries are operators), kept end to end in one buffer. A "+" or "-" at the
// very start, or right after an operator, is the sign of the number that follows. Characters
// other than digits, the point and the operators are skipped.
struct Entries {
    std::string buf;
    std::vector<qsizetype> off;  // entry i is buf[off[i], off[i + 1])

    size_t count() const { return off.size() - 1; }
    char first(size_t i) const { return buf[size_t(off[i])]; }
    QLatin1StringView text(size_t i) const
    {
        return QLatin1StringView(buf.data() + off[i], off[i + 1] - off[i]);
    }

    template <typename View>
    void split(View t)
    {
        buf.clear();
        off.assign(1, 0);
        const qsizetype n = t.size();
        for (qsizetype j = 0; j < n; ++j) {
            const char16_t c = unit(t, j);
            if (j == 0 && (c == u'+' || c == u'-')) {
                buf.push_back(char(c));
            } else if ((c >= u'0' && c <= u'9') || c == u'.') {
                buf.push_back(char(c));
            } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'@') {
                const bool openEmpty = off.back() == qsizetype(buf.size());
                if ((c == u'+' || c == u'-') && off.size() > 1 && openEmpty) {
                    buf.push_back(char(c));
                } else {
                    off.push_back(qsizetype(buf.size()));
                    buf.push_back(char(c));
                    off.push_back(qsizetype(buf.size()));
                }
            }
        }
        off.push_back(qsizetype(buf.size()));
    }

    static char16_t unit(QStringView t, qsizetype j) { return t[j].unicode(); }
    static char16_t unit(std::string_view t, qsizetype j) { return char16_t(uchar(t[size_t(j)])); }
};

// The checks made before every operation: a text ending in "*", "/", "@", "D" or "d", or whose
// first "/" or first "@" is followed by a text that reads as 0, cannot be evaluated.
template <typename View, typename Sub>
bool refused(View t, Sub after)
{
    const auto last = Entries::unit(t, t.size() - 1);
    if (last == u'*' || last == u'/' || last == u'@' || last == u'D' || last == u'd') return true;
    for (char16_t op : {u'/', u'@'}) {
        for (qsizetype p = 0; p < qsizetype(t.size()); ++p) {
            if (Entries::unit(t, p) != op) continue;
            bool overflow = false;
            if (NumText_Read(after(p + 1), overflow) == 0) return true;
            break;
        }
    }
    return false;
}

QString flatCalc(const QString& raw)
{
    if (raw.isEmpty()) return QString();
    // The first pass reads the text as given; every later one reads the joined entries, which
    // hold only digits, points and operators.
    if (refused(QStringView(raw), [&](qsizetype p) { return QStringView(raw).mid(p); }))
        return errorText();
    Entries e;
    e.split(QStringView(raw));
    if (e.count() == 1) return raw;

    std::string t;
    // Every pass removes one operator, so the passes are bounded by the number of entries.
    for (size_t pass = e.count() + 2; pass > 0; --pass) {
        size_t at = 0;
        for (char op : {'@', '/', '*', '-', '+'}) {
            for (size_t i = 1; i < e.count(); i += 2) {
                if (e.first(i) == op) {
                    at = i;
                    break;
                }
            }
            if (at) break;
        }
        bool overflowA = false, overflowB = false;
        const double a = NumText_Read(e.text(at - 1), overflowA);
        const double b = NumText_Read(e.text(at + 1), overflowB);
        if (overflowA || overflowB) return errorText();

        QString s;
        double v = 0;
        switch (e.first(at)) {
        case '@': {
            if (b < 0) return errorText();
            const double pitch = pitchMetres(b);
            if (!(pitch > 0)) return errorText();
            const double n = pitchCount(std::fabs(a), pitch);
            if (!std::isfinite(n)) return errorText();
            s = countText(n);
            if (a <= 0) s.prepend(u'-');
            break;
        }
        case '/':
            if (b == 0) return errorText();
            v = a / b;
            break;
        case '*': v = a * b; break;
        case '-': v = NumText_Read(NumText_Plain(a - b)); break;
        default: v = NumText_Read(NumText_Plain(a + b)); break;
        }
        if (s.isEmpty()) {
            if (!std::isfinite(v)) return errorText();
            s = NumText_Mask(v, resultMask());
        }

        // The entries joined, the operation's three replaced by its result.
        t.assign(e.buf, 0, size_t(e.off[at - 1]));
        for (QChar c : s) t.push_back(char(c.unicode()));
        t.append(e.buf, size_t(e.off[at + 2]), std::string::npos);
        const size_t pm = t.find("+-");
        if (pm != std::string::npos) t.erase(pm, 1);

        const std::string_view tv(t);
        if (refused(tv, [&](qsizetype p) {
                return QLatin1StringView(t.data() + p, qsizetype(t.size()) - p);
            }))
            return errorText();
        e.split(tv);
        if (e.count() == 1) return QString::fromLatin1(t.data(), qsizetype(t.size()));
    }
    return errorText();
}

// A root sign directly before a number ("√9", "√2.5") takes that number as its bracket.
void bracketBareRoots(QString& w)
{
    if (!w.contains(kRoot)) return;
    QString out;
    out.reserve(w.size() + 8);
    const qsizetype n = w.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += w[i];
        if (w[i] != kRoot) continue;
        qsizetype j = i + 1;
        if (j < n && (w[j] == u'+' || w[j] == u'-')) ++j;
        qsizetype k = j;
        while (k < n && isDigitOrPoint(w[k])) ++k;
        if (k == j) continue;
        out += u'(';
        out += QStringView(w).mid(i + 1, k - i - 1);
        out += u')';
        i = k - 1;
    }
    w = std::move(out);
}

}  // namespace

QString sikiErrorText() { return QStringLiteral("計算式が正確ではありません｡"); }

QString sikiErrorTitle() { return QStringLiteral("計算式入力エラー"); }

void FlatSiki_Calc(const QString& text, QString& result) { result = flatCalc(text); }

void PitchSum_Expand(QString& text)
{
    if (!text.contains(u'@')) return;
    std::vector<QString> spans;
    std::vector<double> pitches;
    QStringView t = text;
    // Every term moves past a "+", so the terms are bounded by the text's length.
    while (true) {
        bool overflow = false;
        const double start = NumText_Read(t, overflow);
        const QString span = cutKeepingWhole(NumText_Plain(start).mid(1), 5);
        if (NumText_Read(span) == 0) return;
        const double pitch = NumText_Read(t.mid(t.indexOf(u'@') + 1), overflow);
        // A pitch of 0 or below is no pitch; the operation itself reports it.
        if (!(pitch > 0) || overflow) return;
        spans.push_back(span);
        pitches.push_back(pitch);
        const qsizetype plus = t.indexOf(u'+');
        if (plus < 0) break;
        t = t.mid(plus + 1);
        if (!t.contains(u'@')) break;
    }
    if (spans.size() < 2) return;

    QString out;
    for (size_t i = 0; i < spans.size(); ++i) {
        const double n = pitchCount(NumText_Read(spans[i]), pitchMetres(pitches[i]));
        if (!std::isfinite(n)) return;
        out += countText(n);
        out += u'+';
    }
    out += u'1';
    text = std::move(out);
}

void KeisanSiki_Eval(QString& formula, QString& result)
{
    result.clear();
    if (formula.contains(kNotFormula)) return;
    QString f = formula;
    f.remove(u' ');
    if (f.isEmpty()) return;
    formula = f;
    if (f.size() > kSikiMaxLength) {
        showError();
        result = errorText();
        return;
    }

    // Labels are dropped, a leading "-(" becomes "-1*(", a leading "▲" is taken off (the value
    // is negated at the end). Each rule works on the whole formula; the last one that applies
    // decides.
    QString w = f;
    auto dropLabel = [&](QStringView label) {
        const qsizetype p = f.indexOf(label);
        if (p >= 0) w = f.left(p) + f.mid(f.indexOf(u'=') + 1);
    };
    dropLabel(u"面積=");
    dropLabel(u"周長=");
    if (f.startsWith(QLatin1StringView("-("))) w = QStringLiteral("-1*(") + f.mid(2);
    if (f.startsWith(kDeduction)) w = f.mid(1);
    dropLabel(u"捨ｺﾝ面積=");

    if (w.count(u'(') != w.count(u')')) {
        showError();
        return;
    }

    // Each pass removes a bracket, a "--" or a bare root, or ends.
    for (qsizetype pass = 4 * w.size() + 16; pass > 0; --pass) {
        bracketBareRoots(w);
        const qsizetype close = w.indexOf(u')');
        if (close >= 0) {
            const qsizetype open = close > 0 ? w.lastIndexOf(u'(', close - 1) : -1;
            if (open < 0) {  // a ")" before any "("
                showError();
                result = errorText();
                return;
            }
            QString inner = w.mid(open + 1, close - open - 1);
            PitchSum_Expand(inner);
            QString r = flatCalc(inner);
            if (r == errorText()) {
                showError();
                result = r;
                return;
            }
            QString before = w.left(open);
            if (before.endsWith(kRoot)) {
                before.chop(1);
                bool overflow = false;
                const double x = NumText_Read(r, overflow);
                if (x < 0 || overflow) {
                    showError();
                    result = errorText();
                    return;
                }
                r = rootText(std::sqrt(x));
            }
            w = before + r + w.mid(close + 1);
            continue;
        }
        const qsizetype dd = w.indexOf(QLatin1StringView("--"));
        if (dd >= 0) {
            w[dd] = u'+';
            w[dd + 1] = u' ';
            continue;
        }
        const QString r = flatCalc(w);
        bool overflow = false;
        const double value = NumText_Read(r, overflow);
        if (r == errorText() || overflow) {
            showError();
            result = errorText();
            return;
        }
        if (value > 9999999) {
            showError();
            result = r;
            return;
        }
        result = f.startsWith(kDeduction) ? NumText_Plain(-value) : r;
        return;
    }
    showError();
    result = errorText();
}

}  // namespace core
