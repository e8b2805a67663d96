/*
 * Keeps every drawing call as a CanvasOp appended to ops in call order, and draws nothing, so
 * tests can inspect what a routine drew. Each op holds its kind, its pen and the call's points and
 * values. Batched segments become one op each and are counted in batchCalls. Text sizes come from
 * the CP932 byte length, not from fonts.
 */
#include "plan_data/recordingcanvas.h"

#include "platform/cp932.h"

#include <cmath>

namespace plan_data {
namespace {

// Ops that take no pen, such as Clear, get a default PlanPen.
CanvasOp make(CanvasOp::Kind kind, const PlanPen& pen = {})
{
    CanvasOp op;
    op.kind = kind;
    op.pen = pen;
    return op;
}

}  // namespace

void RecordingCanvas::clear() { ops.push_back(make(CanvasOp::Clear)); }

void RecordingCanvas::line(QPointF a, QPointF b, const PlanPen& pen)
{
    CanvasOp op = make(CanvasOp::Line, pen);
    op.points = {a, b};
    ops.push_back(op);
}

// batchCalls rises once per call, even for an empty list. Each segment is stored as a solid Line
// op marked batched.
void RecordingCanvas::lines(const std::vector<QLineF>& segments, quint32 color)
{
    ++batchCalls;
    for (const QLineF& s : segments) {
        CanvasOp op = make(CanvasOp::Line, PlanPen{color});
        op.points = {s.p1(), s.p2()};
        op.batched = true;
        ops.push_back(op);
    }
}

void RecordingCanvas::arc(QPointF c, double r, double from, double to, const PlanPen& pen)
{
    CanvasOp op = make(CanvasOp::Arc, pen);
    op.points = {c};
    op.r = r;
    op.from = from;
    op.to = to;
    ops.push_back(op);
}

void RecordingCanvas::circle(QPointF c, double r, const PlanPen& pen)
{
    CanvasOp op = make(CanvasOp::Circle, pen);
    op.points = {c};
    op.r = r;
    ops.push_back(op);
}

void RecordingCanvas::box(QPointF a, QPointF b, const PlanPen& pen)
{
    CanvasOp op = make(CanvasOp::Box, pen);
    op.points = {a, b};
    ops.push_back(op);
}

void RecordingCanvas::fillPolygon(const std::vector<QPointF>& corners, quint32 color)
{
    CanvasOp op = make(CanvasOp::Fill, PlanPen{color});
    op.points = corners;
    ops.push_back(op);
}

void RecordingCanvas::text(QPointF topLeft, const QString& text, const PlanFont& font, quint32 color,
                           double angle)
{
    CanvasOp op = make(CanvasOp::Text, PlanPen{color});
    op.points = {topLeft};
    op.text = text;
    op.font = font;
    op.angle = angle;
    ops.push_back(op);
}

// Each CP932 byte is half the pixel size wide, so two half-width characters and one full-width
// character (4 bytes) at 20 pixels are 40 pixels wide. Both sides are then divided by the absolute
// pixels per unit.
QSizeF RecordingCanvas::textSize(const QString& text, const PlanFont& font) const
{
    const double w = plat::cp932::byteLen(text) * font.pixels / 2;
    return {w / std::abs(pixelsPerUnitX()), font.pixels / std::abs(pixelsPerUnitY())};
}

std::vector<CanvasOp> RecordingCanvas::where(const std::function<bool(const CanvasOp&)>& keep) const
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : ops)
        if (keep(op)) out.push_back(op);
    return out;
}

std::vector<CanvasOp> RecordingCanvas::ofKind(CanvasOp::Kind kind) const
{
    return where([kind](const CanvasOp& op) { return op.kind == kind; });
}

std::vector<CanvasOp> RecordingCanvas::inColor(quint32 color) const
{
    return where([color](const CanvasOp& op) { return op.pen.color == color; });
}

std::vector<QString> RecordingCanvas::texts() const
{
    std::vector<QString> out;
    for (const CanvasOp& op : ops)
        if (op.kind == CanvasOp::Text) out.push_back(op.text);
    return out;
}

// Pairs each XOR op with the next unpaired op equal in every field, and fails on any op left
// without a partner. A, B, A, B gives true; A, A, A gives false; no XOR ops at all gives true.
bool RecordingCanvas::xorBalanced() const
{
    std::vector<const CanvasOp*> xs;
    for (const CanvasOp& op : ops)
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
