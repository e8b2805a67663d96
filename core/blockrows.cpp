#include "core/blockrows.h"

#include "core/numtext.h"
#include "platform/cp932.h"

#include <algorithm>

namespace core {
namespace {

const QString kKei = QStringLiteral("(計)");
const QString kBaiKei = QStringLiteral("倍計");

// Reads one part's rows; rows outside 0..257 read as empty.
struct PartView {
    const KsanGyoData& d;
    int j;
    int kind(int r) const
    {
        return (r >= 0 && r < KsanGyoData::kRows) ? d.at(j, r).GyoSyu : 0;
    }
    const QString& text(int r) const
    {
        static const QString none;
        return (r >= 0 && r < KsanGyoData::kRows) ? d.at(j, r).SmkMeiSiki : none;
    }
    bool isOpen(int r) const { return kind(r) == kGyoFormula && text(r).isEmpty(); }
    // Moves up from r while the row above is of the given kind.
    int runTop(int r, int k) const
    {
        while (r > 1 && kind(r - 1) == k) --r;
        return r;
    }
    // Walking up from r over item rows (0 when r is 0).
    int itemTop(int r) const { return r <= 0 ? 0 : runTop(r, kGyoItem); }
};

// The total search and what follows it, shared by the row under an open row and by a
// formula, (計) or (倍計) row.
void totalSearch(const PartView& v, int g, BlockRange& b)
{
    for (int i = b.SikiSttGyo; i <= kRowCount; ++i) {
        if (v.isOpen(i + 1)) break;
        if (v.text(i + 1).contains(kKei)) {
            b.SikiEndGyo = i;
            b.KeiGyo = i + 1;
            b.BaiKeiGyo = i + 2;
            break;
        }
    }
    b.SmkEndGyo = b.SikiSttGyo - 1;
    b.SmkSttGyo = v.itemTop(b.SmkEndGyo);
    if (b.SikiEndGyo == 0) {
        for (int i = g + 1; i <= kRowCount; ++i) {
            if (v.text(i + 1).isEmpty()) {
                b.SikiEndGyo = i;
                break;
            }
        }
    }
}

}  // namespace

BlockRange Block_Range_Get(const KsanGyoData& rows, int j, int Gyo, int gridCol)
{
    BlockRange b;
    if (j < 1 || j > kPartCount || Gyo < 1 || Gyo > kRowCount) return b;
    const PartView v{rows, j};
    const int g = Gyo;

    // An open row with no text under it.
    if (v.isOpen(g) && v.text(g + 1).isEmpty()) {
        for (int r = g; r >= 1; --r) {
            if (v.kind(r) == kGyoItem) {
                b.SmkEndGyo = r;
                break;
            }
        }
        b.SmkSttGyo = v.itemTop(b.SmkEndGyo);
        b.SikiSttGyo = b.SmkEndGyo + 1;
        b.SikiEndGyo = g - 1;
        if (gridCol == 3) {
            b.KeiGyo = g;
            b.BaiKeiGyo = g + 1;
        }
        return b;
    }
    // The row under an open row.
    if (g > 1 && v.isOpen(g - 1) && v.kind(g) == kGyoEmpty) {
        b.SikiSttGyo = v.runTop(g - 1, kGyoFormula);
        totalSearch(v, g, b);
        return b;
    }
    // A formula, (計) or (倍計) row.
    if (v.kind(g) == kGyoFormula && !v.text(g).isEmpty()) {
        b.SikiSttGyo = v.runTop(g, kGyoFormula);
        totalSearch(v, g, b);
        return b;
    }
    // An item row.
    if (v.kind(g) == kGyoItem) {
        b.SmkSttGyo = v.runTop(g, kGyoItem);
        int e = g;
        while (e < kRowCount && v.kind(e + 1) == kGyoItem) ++e;
        b.SmkEndGyo = e;
        const int s = e + 1;
        if (!v.text(s).isEmpty() && v.kind(s) != kGyoItem) {
            b.SikiSttGyo = s;
            int f = s;
            while (f < kRowCount && v.kind(f + 1) == kGyoFormula) ++f;
            b.SikiEndGyo = f;
            for (int i = b.SikiSttGyo; i <= b.SikiEndGyo; ++i) {
                if (v.text(i).contains(kBaiKei)) {
                    b.BaiKeiGyo = i;
                    b.KeiGyo = i - 1;
                    b.SikiEndGyo = i - 2;
                    break;
                }
            }
        }
        return b;
    }
    // An empty row.
    if (v.kind(g) == kGyoEmpty && v.text(g).isEmpty()) {
        const int p = g - 1;
        if (v.kind(p) == kGyoItem && !v.text(p).isEmpty()) {
            b.SmkEndGyo = p;
            b.SmkSttGyo = v.itemTop(p);
        } else if (v.kind(p) == kGyoFormula && v.text(p).indexOf(kBaiKei, 1) >= 1) {
            // under a registered block: nothing
        } else if (v.kind(p) == kGyoFormula && !v.text(p).isEmpty()) {
            int s = p;
            while (s > 1 && (v.kind(s - 1) == kGyoItem || v.kind(s - 1) == kGyoFormula)) --s;
            b.SmkSttGyo = s;
            b.SikiSttGyo = s;
            if (v.kind(s) != kGyoItem) b.SmkEndGyo = s - 1;
        }
        return b;
    }
    // Anything else.
    return b;
}

BlockRange RegisteredBlock_Range_Get(const KsanGyoData& rows, int j, int Gyo)
{
    BlockRange b;
    if (j < 1 || j > kPartCount || Gyo < 1 || Gyo > kRowCount) return b;
    const PartView v{rows, j};
    if (v.kind(Gyo) != kGyoFormula) return b;
    // Up over the block's formula rows, never into the (倍計) row of a block above.
    int first = Gyo;
    while (first > 1 && v.kind(first - 1) == kGyoFormula && !v.text(first - 1).contains(kBaiKei))
        --first;
    // Down to the run's (倍計) row: the first one, so a block below is never taken in.
    int last = first;
    while (!v.text(last).contains(kBaiKei)) {
        if (last >= kRowCount || v.kind(last + 1) != kGyoFormula) return b;
        ++last;
    }
    if (last < Gyo || last - 2 < first || !v.text(last - 1).contains(kKei)) return b;
    b.SikiSttGyo = first;
    b.SikiEndGyo = last - 2;
    b.KeiGyo = last - 1;
    b.BaiKeiGyo = last;
    if (v.kind(first - 1) == kGyoItem) {
        b.SmkEndGyo = first - 1;
        b.SmkSttGyo = v.itemTop(first - 1);
    }
    return b;
}

std::vector<int> BaiKei_ReCalcPart(KsanGyoData& d, int j, const QString& by, int gridCol)
{
    std::vector<int> out;
    if (j < 1 || j > kPartCount) return out;
    const double a = NumText_Read(by);
    const PartView v{d, j};
    int g = 1;
    while (g <= kRowCount) {
        const BlockRange b = Block_Range_Get(d, j, g, gridCol);
        // Only registered blocks: their (計) and (倍計) rows carry their texts.
        if (b.complete() && b.BaiKeiGyo <= kRowCount && b.KeiGyo == b.BaiKeiGyo - 1 &&
            v.text(b.KeiGyo).contains(kKei) && v.text(b.BaiKeiGyo).contains(kBaiKei)) {
            const QString K = d.at(j, b.KeiGyo).TekiyoAtai;
            KsanGyoRec& bai = d.at(j, b.BaiKeiGyo);
            bai.SmkMeiSiki = baiKeiText(K, by);
            const TaggedValue k = TaggedValue::read(K);
            const QString B = TaggedValue{k.value * a, k.decimals}.text();
            bai.TekiyoAtai = B;
            for (int i = b.SmkSttGyo; i <= b.SmkEndGyo; ++i) d.at(j, i).Suryo = B;
            out.push_back(b.BaiKeiGyo);
        }
        // Past the block's (倍計) row, but always forward: kind-2 rows under a (倍計)
        // row report the block above them.
        g = std::max(b.BaiKeiGyo, g) + 1;
    }
    return out;
}

QString keiText() { return QString(23, QLatin1Char(' ')) + kKei + QLatin1Char('='); }

QString baiKeiText(const QString& sum, const QString& multiplier)
{
    const QString s = sum + QStringLiteral("×") + multiplier + kBaiKei + QLatin1Char('=');
    const int pad = kTotalTextBytes - plat::cp932::byteLen(s);
    return QString(pad > 0 ? pad : 0, QLatin1Char(' ')) + s;
}

}  // namespace core
