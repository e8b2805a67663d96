#pragma once
// A surface that keeps every call instead of drawing, so that tests can check what a drawing
// routine drew: which figures, where, in which colour, style and mode. Text sizes are measured
// without fonts: a half-width character is half the cell height wide, a full-width one the
// whole height, and one line is the cell height high.

#include "plan_data/plansurface.h"

#include <functional>

namespace plan_data {

struct SurfaceOp {
    enum Kind { Clear, Line, Arc, Circle, Box, Fill, Text };
    Kind kind = Clear;
    PlanPen pen;
    std::vector<QPointF> points;  // line: a, b; arc and circle: centre; box: a, b; fill: corners
    double r = 0;                 // arc, circle
    double from = 0, to = 0;      // arc, radians
    QString text;                 // text
    PlanFont font;                // text
    double angle = 0;             // text, degrees
    bool batched = false;         // a line that came in a batch of lines

    bool operator==(const SurfaceOp&) const = default;
};

class RecordingSurface : public PlanSurface {
public:
    explicit RecordingSurface(QSize pixels = QSize(1268, 896)) : PlanSurface(pixels) {}

    std::vector<SurfaceOp> ops;
    int batchCalls = 0;  // calls of lines()

    void clear() override;
    void line(QPointF a, QPointF b, const PlanPen& pen) override;
    void lines(const std::vector<QLineF>& segments, quint32 color) override;
    void arc(QPointF c, double r, double from, double to, const PlanPen& pen) override;
    void circle(QPointF c, double r, const PlanPen& pen) override;
    void box(QPointF a, QPointF b, const PlanPen& pen) override;
    void fillPolygon(const std::vector<QPointF>& corners, quint32 color) override;
    void text(QPointF topLeft, const QString& text, const PlanFont& font, quint32 color,
              double angle) override;
    QSizeF textSize(const QString& text, const PlanFont& font) const override;

    // The operations that match a test, in order.
    std::vector<SurfaceOp> where(const std::function<bool(const SurfaceOp&)>& keep) const;
    std::vector<SurfaceOp> ofKind(SurfaceOp::Kind kind) const;
    std::vector<SurfaceOp> inColor(quint32 color) const;
    std::vector<QString> texts() const;
    // Whether the XOR figures cancel out: every XOR operation occurs an even number of times.
    bool xorBalanced() const;
};

}  // namespace plan_data
