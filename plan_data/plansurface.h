#pragma once
// The drawing surface of the plan: one picture (the plan picture or a view window) with its
// user scale in model millimetres, y upwards. The floor is drawn once into a persistent image;
// the screen shows that image and draws only the moving feedback onto it, in XOR.
//
// Implementations: ImageSurface (a QImage, what the screen shows) and RecordingSurface (keeps
// every call, for tests). Drawing code never depends on which one it has. The region engine's
// canvas (plan_geometry::PlanCanvas) reaches the pictures through PicturesCanvas
// (plan_data/primitives.h), which draws on these surfaces.

#include <QLineF>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace plan_data {

// Colours are the plan's colour numbers &HBBGGRR.
constexpr quint32 vbRGB(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

// Line styles by their DrawStyle numbers.
enum LineStyle : int { kSolid = 0, kDot = 2, kDashDot = 3 };

// How a figure is drawn: its colour, its line style, and whether every pixel becomes pixel XOR
// colour (so that drawing the same figure again removes it) instead of the colour.
struct PlanPen {
    quint32 color = 0;
    int style = kSolid;
    bool xorMode = false;
    bool operator==(const PlanPen&) const = default;
};

// A font by the family the screens name ("ＭＳ ゴシック") and its cell height in pixels.
struct PlanFont {
    QString family;
    double pixels = 12;
    bool operator==(const PlanFont&) const = default;
};

// Points of a font size (20 twips) in pixels of the display (15 twips).
constexpr double kPixelsPerPoint = 20.0 / 15.0;

// The plan pictures' background, on which a line drawn in it is erased.
constexpr quint32 kPlanBackground = 0;

class PlanSurface {
public:
    explicit PlanSurface(QSize pixels);
    virtual ~PlanSurface();
    PlanSurface(const PlanSurface&) = delete;
    PlanSurface& operator=(const PlanSurface&) = delete;

    QSize pixelSize() const { return pixels_; }

    // The user scale: the model coordinates of the left and top edges and the model width and
    // height the picture spans (the height is negative when y points upwards).
    void setScale(double left, double top, double width, double height);
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleWidth() const { return width_; }
    double scaleHeight() const { return height_; }
    // Pixels per model unit (negative in y when y points upwards), and a model point in pixels.
    double pixelsPerUnitX() const { return pixels_.width() / width_; }
    double pixelsPerUnitY() const { return pixels_.height() / height_; }
    QPointF toPixel(QPointF p) const
    {
        return {(p.x() - left_) * pixelsPerUnitX(), (p.y() - top_) * pixelsPerUnitY()};
    }
    QPointF toModel(QPointF px) const
    {
        return {px.x() / pixelsPerUnitX() + left_, px.y() / pixelsPerUnitY() + top_};
    }

    // Fills the whole picture with the background.
    virtual void clear() = 0;
    virtual void line(QPointF a, QPointF b, const PlanPen& pen) = 0;
    // Many solid segments in one colour, in copy mode.
    virtual void lines(const std::vector<QLineF>& segments, quint32 color) = 0;
    // The arc of the circle about c from angle `from` anticlockwise to angle `to`, in radians;
    // equal angles draw the whole circle.
    virtual void arc(QPointF c, double r, double from, double to, const PlanPen& pen) = 0;
    virtual void circle(QPointF c, double r, const PlanPen& pen) = 0;
    // The rectangle with the corners a and b.
    virtual void box(QPointF a, QPointF b, const PlanPen& pen) = 0;
    // The inside of a polygon (closed by itself), in copy mode, without its outline.
    virtual void fillPolygon(const std::vector<QPointF>& corners, quint32 color) = 0;
    // Text whose first character cell has its top-left corner at `topLeft`, turned anticlockwise
    // by `angle` degrees about that corner.
    virtual void text(QPointF topLeft, const QString& text, const PlanFont& font, quint32 color,
                      double angle = 0) = 0;
    // Width and height (one line) of a text in model units, both positive.
    virtual QSizeF textSize(const QString& text, const PlanFont& font) const = 0;

private:
    QSize pixels_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 1;
    double height_ = 1;
};

}  // namespace plan_data
