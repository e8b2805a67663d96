#include "plan_data/walldraw.h"

#include "core/numtext.h"
#include "plan_data/pointmath.h"
#include "plan_geometry/crossings.h"

#include <cmath>
#include <functional>
#include <optional>

namespace plan_data {
namespace {

constexpr quint32 kCoreColour = vbRGB(128, 128, 0);

// What the pattern routines of one secondary wall share: the wall, the pictures, the colour.
struct Hatch {
    const PlanPictures& p;
    const WallRec& w;
    quint32 colour;

    void seg(Point a, Point b) const { Yoso_Draw(p, 2, segment(a, b), colour, kSolid); }
    void chain(std::initializer_list<Point> pts) const
    {
        const Point* prev = nullptr;
        for (const Point& q : pts) {
            if (prev) seg(*prev, q);
            prev = &q;
        }
    }
    void circle(Point c, double r) const
    {
        Yoso_Draw(p, 3, KyokaiLine{float(c.x), float(c.y), float(r), 0, 360}, kCoreColour, kSolid);
    }
    void halfCircle(Point c, double r, double startAngle, double sweep) const
    {
        Yoso_Draw(p, 3, KyokaiLine{float(c.x), float(c.y), float(r), float(startAngle), float(sweep)},
                  colour, kSolid);
    }
    // The point d along face 1 from its start (d may be negative).
    Point P(double d) const { return toward(start(w.face1), end(w.face1), d); }
    // The foot of a point on face 2.
    Point foot(Point x) const { return plan_geometry::FootPoint_Get(x, w.face2).value_or(x); }
    Point f1s() const { return start(w.face1); }
    Point f1e() const { return end(w.face1); }
    Point f2s() const { return start(w.face2); }
    Point f2e() const { return end(w.face2); }
    Point cs() const { return start(w.center); }
    Point ce() const { return end(w.center); }
    void outline() const { chain({f1s(), f1e(), f2e(), f2s(), f1s()}); }
};

// How a wall of module m lies along its centre line of length L: n whole modules, the rest r,
// the joint e of the start piece (the two end pieces share the rest) and the number of full
// pieces between the end pieces.
struct Layout {
    long L = 0, n = 0, r = 0, count = 0;
    double e = 0;
};

long wallLength(const WallRec& w)
{
    return std::lround(plan_geometry::Yoso_Nagasa_Text(w.center).metres * 1000);
}

Layout layout(long L, long m)
{
    Layout y;
    y.L = L;
    y.n = L / m;
    y.r = L % m;
    y.e = y.r > 0 ? (y.r + m) / 2.0 : 0;
    y.count = y.r > 0 ? y.n - 1 : y.n;
    return y;
}

// A panel or block wall on an arc has no pattern: its faces and its two end caps.
void arcWallOutline(const Hatch& h)
{
    Yoso_Draw(h.p, Yoso_Kind(h.w.face1), h.w.face1, h.colour, kSolid);
    Yoso_Draw(h.p, Yoso_Kind(h.w.face2), h.w.face2, h.colour, kSolid);
    const auto a = plan_geometry::Yoso_Tanten_Get(h.w.face1), b = plan_geometry::Yoso_Tanten_Get(h.w.face2);
    if (a && b) {
        h.seg(a->start, b->start);
        h.seg(a->end, b->end);
    }
}

// The joints of blocks and hollow panels: a half circle of radius `radius` between two lines
// across the wall, bulging into the piece on whose side it is drawn. `s` is the sweep found at
// the last joint figure; the start-joint figures use it.
struct RoundJoint {
    const Hatch& h;
    double inset;   // from face 1 (or face 2) to the half circle
    double radius;
    double s = 180;

    // The joint at the end X of a piece that starts at pieceStart, both on face 1.
    void atEnd(Point pieceStart, Point X)
    {
        const Point Y = h.foot(X), M = mid(X, Y);
        const Point C = toward(X, Y, inset), D = toward(X, Y, inset + 2 * radius);
        h.seg(X, C);
        const auto arc = plan_geometry::Enko_3Ten_Get(pieceStart, X, Y);
        s = arc && arc->Y2 > 0 ? -180 : 180;
        h.halfCircle(M, radius, plan_geometry::LineAngle_Get(C, M), s);
        h.seg(D, Y);
    }
    // The joint at the start S of a piece, drawn from the face-2 side.
    void atStart(Point S)
    {
        const Point K = h.foot(S), M = mid(K, S);
        const Point C = toward(K, S, inset), D = toward(K, S, inset + 2 * radius);
        h.seg(K, C);
        h.halfCircle(M, radius, plan_geometry::LineAngle_Get(C, M), s);
        h.seg(D, S);
    }
};

// Blocks or hollow panels of module m, pieces m - 20 long with half-round joints: the start
// piece, the full pieces and the end piece, each followed by its hollow cores.
void Jointed_Pieces(const Hatch& h, const Layout& y, double m, RoundJoint& j,
                    const std::function<void(Point A, Point B)>& startCores,
                    const std::function<void(Point S, Point E, Point B, Point K)>& fullCores,
                    const std::function<void(Point K, Point S)>& endCores)
{
    if (y.r > 0) {
        const Point A = h.P(y.e - 10), B = h.foot(A);
        h.seg(h.f1s(), A);
        j.atEnd(h.f1s(), A);
        h.chain({B, h.f2s(), h.f1s()});
        startCores(A, B);
    }
    for (long i = 1; i <= y.count; ++i) {
        const Point S = h.P(y.e + 10 + (i - 1) * m), E = toward(S, h.f1e(), m - 20);
        const Point B = h.foot(E), K = h.foot(S);
        h.seg(S, E);
        j.atEnd(S, E);
        h.seg(B, K);
        j.atStart(S);
        fullCores(S, E, B, K);
    }
    if (y.r > 0) {
        const Point S = h.P(y.e + 10 + y.count * m), K = h.foot(S);
        h.chain({S, h.f1e(), h.f2e(), K});
        j.atStart(S);
        endCores(K, S);
    }
}

void CB_Wall_Draw(const Hatch& h, double t)
{
    const Layout y = layout(wallLength(h.w), 400);
    // Three hollow cores at 300, 200 and 100 from a base point towards a target, each only
    // when the piece is longer than 350, 250, 150.
    auto endCores = [&](Point base, Point to, double length, double r) {
        for (const double d : {300.0, 200.0, 100.0})
            if (length > d + 50) h.circle(toward(base, to, d), r);
    };
    if (y.L <= 400) {
        h.outline();
        endCores(mid(h.f1e(), h.f2e()), h.cs(), y.L, 40);
        return;
    }
    RoundJoint j{h, (t - 80) / 2, 40};
    Jointed_Pieces(
        h, y, 400, j, [&](Point A, Point B) { endCores(mid(A, B), h.cs(), y.e, 30); },
        [&](Point S, Point E, Point B, Point K) {
            h.circle(0.25 * (2 * S + B + K), 30);
            h.circle(mid(S, B), 30);
            h.circle(0.25 * (S + E + 2 * B), 30);
        },
        [&](Point K, Point S) { endCores(mid(K, S), h.ce(), y.e, 30); });
}

void ALC_Wall_Draw(const Hatch& h, double t)
{
    const Layout y = layout(wallLength(h.w), 600);
    if (y.L <= 600) {
        h.outline();
        return;
    }
    if (y.r > 0) {
        const Point A = h.P(y.e - 5), B = h.foot(A);
        const Point C = toward(A, B, t - 20), D = toward(B, h.f2s(), 20);
        h.chain({h.f1s(), A, C, D, h.f2s(), h.f1s()});
    }
    for (long i = 1; i <= y.count; ++i) {
        const Point S = h.P(y.e + 5 + (i - 1) * 600.0), E = toward(S, h.f1e(), 590);
        const Point F = h.foot(E), K = h.foot(S);
        const Point G = toward(E, F, t - 20), H = toward(F, h.f2s(), 20), I = toward(F, h.f2s(), 570);
        const Point J = toward(K, S, 20);
        h.chain({S, E, G, H, I, J, S});
    }
    if (y.r > 0) {
        const Point S = h.P(y.e + 5 + y.count * 600.0), K = h.foot(S);
        const Point N = toward(K, h.f2e(), 20), J = toward(K, S, 20);
        h.chain({S, h.f1e(), h.f2e(), N, J, S});
    }
}

void A_PC_Wall_Draw(const Hatch& h, double t)
{
    const Layout y = layout(wallLength(h.w), 1000);
    // The row of hollow cores from a base point towards the centre line's end, those that fit
    // into `length`.
    auto cores = [&](Point base, double length) {
        for (int j = 1; j <= 11; ++j)
            if (28.0 * (3 * j + 2) < length) {
                Yoso_Draw(h.p, 3,
                          KyokaiLine{float(toward(base, h.ce(), j * 980.0 / 12).x),
                                     float(toward(base, h.ce(), j * 980.0 / 12).y), float(t / 4), 0, 360},
                          kCoreColour, kSolid);
            }
    };
    if (y.L <= 1000) {
        h.outline();
        cores(mid(h.f1s(), h.f2s()), y.L);
        return;
    }
    RoundJoint j{h, t / 4, t / 4};
    Jointed_Pieces(
        h, y, 1000, j, [&](Point, Point) { cores(mid(h.f1s(), h.f2s()), y.e); },
        [&](Point S, Point, Point, Point K) { cores(mid(S, K), 1e9); },
        [&](Point K, Point S) { cores(mid(K, S), y.e); });
}

// Whether two points agree in whole millimetres.
bool sameMm(Point a, Point b) { return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0; }

void Stud_Wall_Draw(const Hatch& h, double pitch, bool channel)
{
    Yoso_Draw(h.p, Yoso_Kind(h.w.face1), h.w.face1, kCoreColour, kSolid);
    Yoso_Draw(h.p, Yoso_Kind(h.w.face2), h.w.face2, kCoreColour, kSolid);
    // A curved wall shows its faces only; a pitch that reads as 0 gives no studs.
    if (h.w.center.R != 0 || pitch <= 0) return;
    const plan_geometry::PlanScale scale = h.p.planScale();
    auto onFace2 = [&](Point q) { return plan_geometry::Yoso_TenOn_CHK(q, h.w.face2, scale); };
    auto footOn1 = [&](Point q) { return plan_geometry::FootPoint_Get(q, h.w.face1).value_or(q); };
    auto stud = [&](Point S) {
        const Point U = toward(S, h.f1e(), 50), U2 = h.foot(U), V2 = h.foot(S);
        if (channel) {
            h.seg(S, U);
            h.seg(U, toward(U, U2, 10));
            h.seg(toward(U2, U, 10), U2);
            h.seg(U2, V2);
            h.seg(V2, S);
        } else {
            h.chain({S, U, U2, V2, S});
            h.seg(S, U2);
        }
    };
    const long L = wallLength(h.w);
    const long n = long(L / pitch);
    const double r = L - n * pitch;
    const double e = r > 0 ? (r + pitch) / 2 : 0;
    if (r > 0) {
        const Point Q = h.foot(h.f1s());
        stud(sameMm(h.f2s(), Q) || onFace2(Q) ? h.f1s() : footOn1(h.f2s()));
    }
    for (long i = 1; i <= n; ++i) stud(h.P(e + (i - 1) * pitch - 25));
    if (r > 0) {
        const Point Q = h.foot(h.f1e());
        if (sameMm(h.f2e(), Q) || onFace2(Q)) {
            stud(toward(h.f1e(), h.f1s(), 50));
        } else {
            const Point Q3 = footOn1(h.f2e());
            stud(toward(Q3, h.f1e(), -50));
        }
    }
}

}  // namespace

void WallList_Draw(const PlanPictures& p, const std::vector<WallRec>& walls, quint32 colour)
{
    std::vector<QLineF> batch;
    batch.reserve(walls.size() * 4);
    auto add = [&](Point a, Point b) { batch.emplace_back(a.x, a.y, b.x, b.y); };
    for (const WallRec& w : walls) {
        if (w.face1.R != 0) {
            Yoso_Draw(p, Yoso_Kind(w.face1), w.face1, colour, kSolid);
            Yoso_Draw(p, Yoso_Kind(w.face2), w.face2, colour, kSolid);
            const auto a = plan_geometry::Yoso_Tanten_Get(w.face1), b = plan_geometry::Yoso_Tanten_Get(w.face2);
            if (a && b) {
                add(a->start, b->start);
                add(a->end, b->end);
            }
            continue;
        }
        add(start(w.face1), end(w.face1));
        if (!w.type.contains(QLatin1Char('V'))) {
            add(start(w.face2), end(w.face2));
            add(end(w.face1), end(w.face2));
            add(start(w.face2), start(w.face1));
        } else {
            auto dotted = [&](Point a, Point b) {
                Yoso_Draw(p, 2, segment(a, b), colour, kDot);
            };
            dotted(start(w.face2), end(w.face2));
            dotted(end(w.face1), end(w.face2));
            dotted(start(w.face2), start(w.face1));
        }
    }
    Lines_GDI_Draw(p, batch, colour);
}

void ClumList_Draw(const PlanPictures& p, const std::vector<TogoClum>& columns, quint32 colour)
{
    std::vector<QLineF> batch;
    for (const TogoClum& c : columns)
        for (const KyokaiLine& s : c.sides) batch.emplace_back(s.X1, s.Y1, s.X2, s.Y2);
    Lines_GDI_Draw(p, batch, colour);
    for (const TogoClum& c : columns)
        if (c.kind == 1) Clum_Mark(p, c, colour);
}

void Clum_Mark(const PlanPictures& p, const TogoClum& column, quint32 colour)
{
    const std::vector<KyokaiLine>& sides = column.sides;
    if (sides.size() < 3) return;
    double minX = 1000000, maxX = -1000000, minY = 1000000, maxY = -1000000;
    for (const KyokaiLine& s : sides) {
        Yoso_Draw(p, 2, s, kPlanBackground, kSolid);
        minX = std::min(minX, double(s.X1));
        maxX = std::max(maxX, double(s.X1));
        minY = std::min(minY, double(s.Y1));
        maxY = std::max(maxY, double(s.Y1));
    }
    const Point c{(maxX + minX) / 2, (minY + maxY) / 2};
    double r = 1000000;
    for (const KyokaiLine& s : sides) {
        const auto f = plan_geometry::FootPoint_Get(c, s);
        if (!f) continue;
        const double d = plan_geometry::Ten_Kyori_Get(c, *f);
        if (r > d) r = std::round(d);
    }
    if (r <= 0 || r >= 1000000) return;
    Yoso_Draw(p, 3, KyokaiLine{float(c.x), float(c.y), float(r), 0, 360}, colour, kSolid);
}

double JnkWall_Number(const QString& code)
{
    if (code.startsWith(QLatin1String("CB"))) return core::NumText_Read(code.mid(2, 10));
    if (code.startsWith(QLatin1String("ALC"))) return core::NumText_Read(code.mid(3, 10));
    if (code.startsWith(QLatin1String("A_PC"))) return core::NumText_Read(code.mid(4, 10));
    if (code.startsWith(QLatin1String("LGS"))) return core::NumText_Read(code.right(3));
    if (code.startsWith(QLatin1String("WD"))) {
        const qsizetype u = code.indexOf(QLatin1Char('_'));
        return u < 0 ? 0 : core::NumText_Read(code.mid(u + 1, 3));
    }
    return 0;
}

double JnkWall_Figures(const WallRec& wall)
{
    // Per piece: a block 6 lines, 2 half circles and 3 cores; an ALC panel 6 lines; a hollow
    // panel 6 lines, 2 half circles and 11 cores; a stud 5 lines.
    const QString& code = wall.type;
    double module = 0, figures = 0;
    if (code.startsWith(QLatin1String("CB")))
        module = 400, figures = 11;
    else if (code.startsWith(QLatin1String("ALC")))
        module = 600, figures = 6;
    else if (code.startsWith(QLatin1String("A_PC")))
        module = 1000, figures = 19;
    else if (code.startsWith(QLatin1String("LGS")) || code.startsWith(QLatin1String("WD")))
        module = JnkWall_Number(code), figures = 5;
    // No pattern: an unknown code, a pitch that reads as 0, a wall on an arc.
    if (!(module > 0) || wall.center.R != 0) return 0;
    const double L = plan_geometry::Ten_Kyori_Get(start(wall.center), end(wall.center));
    if (!(L <= kLongestWall)) return HUGE_VAL;
    return (L / module + 2) * figures;  // the whole modules and the two end pieces or studs
}

void JnkWall_Draw(const PlanPictures& p, const WallRec& wall, quint32 colour, quint32 /*secondColour*/)
{
    const Hatch h{p, wall, colour};
    if (wall.outlineOnly) {
        if (wall.center.R != 0)
            arcWallOutline(h);
        else
            h.outline();
        return;
    }
    const QString& code = wall.type;
    const double number = JnkWall_Number(code);
    const bool panel = code.startsWith(QLatin1String("CB")) || code.startsWith(QLatin1String("ALC")) ||
                       code.startsWith(QLatin1String("A_PC"));
    if (panel && wall.center.R != 0) {
        arcWallOutline(h);
    } else if (code.startsWith(QLatin1String("CB"))) {
        CB_Wall_Draw(h, number);
    } else if (code.startsWith(QLatin1String("ALC"))) {
        ALC_Wall_Draw(h, number);
    } else if (code.startsWith(QLatin1String("A_PC"))) {
        A_PC_Wall_Draw(h, number);
    } else if (code.startsWith(QLatin1String("LGS"))) {
        Stud_Wall_Draw(h, number, true);
    } else if (code.startsWith(QLatin1String("WD"))) {
        Stud_Wall_Draw(h, number, false);
    }
}

}  // namespace plan_data
