#include "plan_data/plansurface.h"

namespace plan_data {

PlanSurface::PlanSurface(QSize pixels)
    : pixels_(pixels.width() > 0 && pixels.height() > 0 ? pixels : QSize(1, 1)),
      width_(pixels_.width()),
      height_(pixels_.height())
{
}

PlanSurface::~PlanSurface() = default;

void PlanSurface::setScale(double left, double top, double width, double height)
{
    // A scale of no extent would map everything to infinity; such a call keeps the old scale.
    if (width == 0 || height == 0) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

}  // namespace plan_data
