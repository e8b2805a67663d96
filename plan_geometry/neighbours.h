#pragma once
// Helpers of the region search around a click: one crossing of two elements, all distinct
// crossings of an element with a list, the listed neighbours of a point along an element, and
// the exchange sort of crossings by distance. Conventions as in plan_geometry/elements.h; two
// points are the same point when they differ by less than 1 mm in x and in y.

#include "plan_geometry/crossings.h"
#include "plan_geometry/elementlist.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace plan_geometry {

// Whether a and b are the same point: both differences truncate to 0.
bool Ten_Onaji(Point a, Point b);

// One crossing of a and b (Yoso_Kouten with the mode): the only one, or of two the one strictly
// nearer to `ref` (the first on a tie, distances taken on the points rounded to single).
std::optional<Point> Kouten_Select(int mode, Point ref, const KyokaiLine& a, const KyokaiLine& b,
                                   const PlanScale& scale);

// Whether p is the same point as one of the list.
bool Ten_Sonzai_CHK(Point p, const std::vector<Point>& list);

// The distinct crossings (Yoso_Kouten with the mode) of e with every candidate, in the order
// found; a crossing that is the same point as one already listed is left out. A candidate on
// e's line or circle gives none.
std::vector<Point> Yoso_KoutenList_Get(int mode, const KyokaiLine& e, const ElementList& candidates,
                                       const PlanScale& scale);

// The listed points nearest to g on either side of it along an element. Points that are the
// same point as g lie on neither side and are passed over. A side without a listed point has
// no neighbour.
struct Neighbours {
    std::optional<Point> a;
    std::optional<Point> b;
};

// Straight case: `a` is the nearest point on the side of the first listed point (other than g
// itself), `b` the nearest on the other side; sides are told by the position along the line
// through g and that first point (the listed points lie on one line through g).
// Example: g (0, 0) and (-300, 0), (200, 0), (-100, 0), (500, 0): a (-100, 0), b (200, 0).
Neighbours Sen_RinsetuTen_Get(Point g, const std::vector<Point>& list);

// Along e: a segment as above; an arc gives `b`, the nearest listed point ahead of g in e's
// turning direction, and `a`, the nearest behind it (both taken onto the circle at their
// directions). Nothing for an empty list or R < 0.
Neighbours Yoso_RinsetuTen_Get(Point g, const std::vector<Point>& list, const KyokaiLine& e);

// Exchange sort of a list by a key: for each i and each later j, entries i and j change places
// when key(j) < key(i) (strictly). Keys (3, 1, 1) of entries (1, 2, 3) give (2, 3, 1).
template <typename T, typename Key>
void Kyori_Sort(std::vector<T>& list, Key key)
{
    const std::size_t n = list.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (key(list[j]) < key(list[i]))
                std::swap(list[i], list[j]);
        }
    }
}

}  // namespace plan_geometry
