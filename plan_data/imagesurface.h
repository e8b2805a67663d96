#pragma once
// The plan picture as the screen shows it: a persistent image (32-bit RGB, background black)
// drawn with one-pixel lines, no smoothing, so that an XOR figure drawn twice leaves every pixel
// as it was. Fonts are asked for by the names the screens use; the program's font substitutes
// turn them into the IPA fonts.

#include "plan_data/plansurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <memory>

namespace plan_data {

class ImageSurface : public PlanSurface {
public:
    explicit ImageSurface(QSize pixels);
    ~ImageSurface() override;

    // The picture as drawn so far (ends any drawing in progress).
    const QImage& image();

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

    // The Qt font for a plan font (kept with its metrics, so that a floor's thousands of texts
    // share a few).
    const QFont& qfont(const PlanFont& font) const;

private:
    QPainter& painter();
    void use(const PlanPen& pen);
    // Whether a figure within this box of pixels leaves every pixel of the image as it is: a
    // damaged element far off the sheet is not drawn at all, so that it costs nothing.
    bool missesImage(const QRectF& pixels) const;

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    PlanPen current_;
    bool penSet_ = false;
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
    };
    const FontEntry& entry(const PlanFont& font) const;
    mutable QHash<QString, FontEntry> fonts_;
};

}  // namespace plan_data
