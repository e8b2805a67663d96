#include "plan_geometry/elementlist.h"

#include "plan_geometry/crossings.h"

#include <algorithm>
#include <cmath>

namespace plan_geometry {

namespace {

bool isEmpty(const KyokaiLine& e) { return e == KyokaiLine{}; }

// A box round a segment, widened by a margin far larger than the tolerance of the point test,
// so that two segments whose boxes miss each other cannot overlap or touch.
struct Box {
    double x0, y0, x1, y1;
};

Box boxOf(const KyokaiLine& e)
{
    constexpr double kMargin = 10;
    return {std::min<double>(e.X1, e.X2) - kMargin, std::min<double>(e.Y1, e.Y2) - kMargin,
            std::max<double>(e.X1, e.X2) + kMargin, std::max<double>(e.Y1, e.Y2) + kMargin};
}

bool boxesMeet(const Box& a, const Box& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The segment over the four end points of e and f, keyed by their position along e.
KyokaiLine mergedAlong(const KyokaiLine& e, const KyokaiLine& f)
{
    const double dx = double(e.X2) - e.X1;
    const double dy = double(e.Y2) - e.Y1;
    std::vector<double> key;
    std::vector<float> xs{e.X1, e.X2, f.X1, f.X2};
    std::vector<float> ys{e.Y1, e.Y2, f.Y1, f.Y2};
    for (int i = 0; i < 4; ++i)
        key.push_back(dx * (double(xs[i]) - e.X1) + dy * (double(ys[i]) - e.Y1));
    Yoso_Sort3(key, xs, ys);
    return {xs[0], ys[0], 0, xs[3], ys[3]};
}

}  // namespace

std::optional<std::size_t> Get_NearTen_Index(Point p, const std::vector<Point>& points)
{
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double d = Ten_Kyori_Get(p, points[k]);
        if (!best || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

bool Line_Kasanari_CHK(const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale)
{
    if (!Yoso_Heiko_CHK(a, b) || a.R != 0 || b.R != 0)
        return false;
    return Yoso_TenOn_CHK({a.X1, a.Y1}, b, scale) || Yoso_TenOn_CHK({a.X2, a.Y2}, b, scale)
           || Yoso_TenOn_CHK({b.X1, b.Y1}, a, scale) || Yoso_TenOn_CHK({b.X2, b.Y2}, a, scale);
}

bool Yoso_Kasanari_CHK(const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale)
{
    if (a.R > 0 && b.R > 0) {
        if (std::trunc(double(a.X1) - b.X1) != 0 || std::trunc(double(a.Y1) - b.Y1) != 0)
            return false;
    } else {
        if (a.R != 0 || b.R != 0)
            return false;
        const double da = LineAngle_Get({a.X1, a.Y1}, {a.X2, a.Y2});
        const double db = LineAngle_Get({b.X1, b.Y1}, {b.X2, b.Y2});
        if (!Houkou_Heiko(da, db))
            return false;
    }
    const auto ea = Yoso_Tanten_Get(a);
    const auto eb = Yoso_Tanten_Get(b);
    if (!ea || !eb)
        return false;
    return Yoso_TenOn_CHK(ea->start, b, scale) || Yoso_TenOn_CHK(ea->end, b, scale)
           || Yoso_TenOn_CHK(eb->start, a, scale) || Yoso_TenOn_CHK(eb->end, a, scale);
}

ElementList Line_Kasanari_Merge(ElementList& list, const PlanScale& scale, PlanCanvas* canvas)
{
    const std::size_t n = list.size();
    std::vector<char> absorbed(n, 0);
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i)
        boxes[i] = boxOf(list[i]);

    // One pass lets each live element in turn absorb the others it overlaps. A piece passed
    // over early in a scan may only meet the element once it has grown further on, so passes
    // repeat until one merges nothing: no two segments that overlap or touch remain. Only an
    // element that grew can meet anything new, so a later pass scans only those.
    std::vector<char> scan(n, 1);
    bool merged = true;
    while (merged) {
        merged = false;
        std::vector<char> grew(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            if (!scan[i] || absorbed[i] || list[i].R != 0)
                continue;
            KyokaiLine e = list[i];
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i || absorbed[j] || list[j].R != 0 || !boxesMeet(boxes[i], boxes[j]))
                    continue;
                if (!Line_Kasanari_CHK(e, list[j], scale))
                    continue;
                e = mergedAlong(e, list[j]);
                if (canvas)
                    canvas->Yoso_Draw(kDrawLine, e, kRed, 0);
                absorbed[j] = 1;
                list[i] = e;
                list[j] = KyokaiLine{};
                boxes[i] = boxOf(e);
                grew[i] = 1;
                merged = true;
            }
        }
        scan.swap(grew);
    }
    if (canvas) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!absorbed[i])
                canvas->Yoso_Draw(drawKindOf(list[i]), list[i], kCyan, 0);
        }
    }

    ElementList out;
    for (const KyokaiLine& e : list) {
        if (!isEmpty(e))
            out.push_back(e);
    }
    return out;
}

}  // namespace plan_geometry
