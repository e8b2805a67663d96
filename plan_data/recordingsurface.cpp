/*
 * Turns each PlanSurface call into a SurfaceOp appended to ops in call order, with nothing drawn.
 * The filters scan ops from the front and return copies, so later calls leave a result already
 * taken unchanged. lines() splits its batch into single ops while counting the call, and
 * xorBalanced pairs equal XOR ops greedily.
 */
#include "plan_data/recordingsurface.h"

#include "platform/cp932.h"

#include <cmath>

namespace plan_data {
namespace {

// A Clear op carries a default pen.
SurfaceOp make(SurfaceOp::Kind kind, const PlanPen& pen = {})
{
    SurfaceOp op;
    op.kind = kind;
    op.pen = pen;
    return op;
}

}  // namespace

void RecordingSurface::clear() { ops.push_back(make(SurfaceOp::Clear)); }

void RecordingSurface::line(QPointF a, QPointF b, const PlanPen& pen)
{
    SurfaceOp op = make(SurfaceOp::Line, pen);
    op.points = {a, b};
    ops.push_back(op);
}

// Counted even when segments is empty. Each segment is stored as a solid Line op with batched set,
// which is how a batched line differs from one drawn by line().
void RecordingSurface::lines(const std::vector<QLineF>& segments, quint32 color)
{
    ++batchCalls;
    for (const QLineF& s : segments) {
        SurfaceOp op = make(SurfaceOp::Line, PlanPen{color});
        op.points = {s.p1(), s.p2()};
        op.batched = true;
        ops.push_back(op);
    }
}

void RecordingSurface::arc(QPointF c, double r, double from, double to, const PlanPen& pen)
{
    SurfaceOp op = make(SurfaceOp::Arc, pen);
    op.points = {c};
    op.r = r;
    op.from = from;
    op.to = to;
    ops.push_back(op);
}

void RecordingSurface::circle(QPointF c, double r, const PlanPen& pen)
{
    SurfaceOp op = make(SurfaceOp::Circle, pen);
    op.points = {c};
    op.r = r;
    ops.push_back(op);
}

void RecordingSurface::box(QPointF a, QPointF b, const PlanPen& pen)
{
    SurfaceOp op = make(SurfaceOp::Box, pen);
    op.points = {a, b};
    ops.push_back(op);
}

void RecordingSurface::fillPolygon(const std::vector<QPointF>& corners, quint32 color)
{
    SurfaceOp op = make(SurfaceOp::Fill, PlanPen{color});
    op.points = corners;
    ops.push_back(op);
}

void RecordingSurface::text(QPointF topLeft, const QString& text, const PlanFont& font, quint32 color,
                           double angle)
{
    SurfaceOp op = make(SurfaceOp::Text, PlanPen{color});
    op.points = {topLeft};
    op.text = text;
    op.font = font;
    op.angle = angle;
    ops.push_back(op);
}

// Widths count CP932 bytes at half the pixel size each, so "AB" at 20 pixels is 20 pixels wide,
// and one full-width character is also 20. Width and height are then divided by the absolute
// pixels per unit to give model units.
QSizeF RecordingSurface::textSize(const QString& text, const PlanFont& font) const
{
    const double w = plat::cp932::byteLen(text) * font.pixels / 2;
    return {w / std::abs(pixelsPerUnitX()), font.pixels / std::abs(pixelsPerUnitY())};
}

std::vector<SurfaceOp> RecordingSurface::where(const std::function<bool(const SurfaceOp&)>& keep) const
{
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& op : ops)
        if (keep(op)) out.push_back(op);
    return out;
}

std::vector<SurfaceOp> RecordingSurface::ofKind(SurfaceOp::Kind kind) const
{
    return where([kind](const SurfaceOp& op) { return op.kind == kind; });
}

std::vector<SurfaceOp> RecordingSurface::inColor(quint32 color) const
{
    return where([color](const SurfaceOp& op) { return op.pen.color == color; });
}

std::vector<QString> RecordingSurface::texts() const
{
    std::vector<QString> out;
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Text) out.push_back(op.text);
    return out;
}

// Greedy pairing: each unpaired XOR op must find a later unpaired op equal in every field. A, A, B
// fails on B; A, B, B, A succeeds. The work grows with the square of the XOR op count.
bool RecordingSurface::xorBalanced() const
{
    std::vector<const SurfaceOp*> xs;
    for (const SurfaceOp& op : ops)
        if (op.pen.xorMode) xs.push_back(&op);
    std::vector<bool> paired(xs.size(), false);
    for (size_t i = 0; i < xs.size(); ++i) {
        if (paired[i]) continue;
        bool found = false;
        for (size_t j = i + 1; j < xs.size() && !found; ++j)
            if (!paired[j] && *xs[j] == *xs[i]) paired[j] = found = true;
        if (!found) return false;
        paired[i] = true;
    }
    return true;
}

}  // namespace plan_data
