#pragma once
// Lists of plan elements and points: gathering candidates, the exchange sort the merge uses,
// the nearest of a list of points, overlap tests of two elements, and the merge of overlapping
// collinear segments of a candidate list. Lists are vectors and grow as needed.
// Conventions as in plan_geometry/elements.h.

#include "plan_geometry/elements.h"
#include "plan_geometry/planhost.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace plan_geometry {

using ElementList = std::vector<KyokaiLine>;

// Appends e to the list.
inline void Yoso_Add(const KyokaiLine& e, ElementList& list) { list.push_back(e); }

// Exchange sort: orders key ascending and moves the two companion lists along with it. For each
// i and each later j, entries i and j change places when key[j] < key[i] (strictly), so equal
// keys are never exchanged with each other. Keys 3, 1, 2 with (a, b, c) give 1, 2, 3 and
// (b, c, a). The companions must be at least as long as the key list.
template <typename K, typename A, typename B>
void Yoso_Sort3(std::vector<K>& key, std::vector<A>& a, std::vector<B>& b)
{
    const std::size_t n = key.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (key[j] < key[i]) {
                std::swap(key[i], key[j]);
                std::swap(a[i], a[j]);
                std::swap(b[i], b[j]);
            }
        }
    }
}

// The index of the point nearest to p (the lowest index among equal distances); nothing for
// an empty list. The list keeps its order.
std::optional<std::size_t> Get_NearTen_Index(Point p, const std::vector<Point>& points);

// Whether a and b are segments on one line that overlap or only touch end to end: parallel
// (Yoso_Heiko_CHK) and an end point of one lies on the other (Yoso_TenOn_CHK). An arc never.
bool Line_Kasanari_CHK(const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale);

// The same for lines or arcs: two segments whose directions are equal or opposite within 1
// degree, or two arcs whose centres are equal within 1 mm in x and y, with an end point of one
// on the other (for arcs the radii then agree within 0.1 mm). A segment and an arc never.
bool Yoso_Kasanari_CHK(const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale);

// Replaces every group of overlapping or touching collinear segments of `list` by one segment
// and returns the cleaned list in the order of the input. Each live element in turn absorbs
// every other live segment it overlaps (Line_Kasanari_CHK, tested against the element as grown
// so far); passes repeat until none merges, so no two segments that overlap or touch remain.
// The grown segment keeps the direction of the element that absorbed the others and runs from
// the lowest to the highest position of the end points along that direction, so no part of
// either is lost wherever the line lies. It stands where that element stood; absorbed entries
// become empty (all five fields 0) in `list`, and empty entries are left out of the result.
// Arcs are kept as they are. With a canvas, every merge is drawn in red and then every element
// of the result in cyan.
ElementList Line_Kasanari_Merge(ElementList& list, const PlanScale& scale,
                                PlanCanvas* canvas = nullptr);

}  // namespace plan_geometry
