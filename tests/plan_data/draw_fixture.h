/*
 * Gives each test a plan picture and two window surfaces that record every drawing operation,
 * joined in one PlanPictures with window slot 0 left null, plus helpers that measure a recorded
 * line and compare points within a tolerance.
 */
#pragma once
// The plan picture and two view windows as recording surfaces, in the base view of 1:100.

#include "plan_data/planview.h"
#include "plan_data/recordingsurface.h"
#include "core/screenfit.h"

#include <cmath>

struct RecordedPictures {
    plan_data::ViewState view;
    plan_data::RecordingSurface pic, win1, win2;
    plan_data::PlanPictures p;

    explicit RecordedPictures(float zuScale = 100)
    {
        view.ZuScale = zuScale;
        // The base view must be set before the picture's scale is copied from its ViewLeft,
        // ViewTop, ViewWidth and ViewHeight.
        view.setBaseView();
        p.t5Picture = &pic;
        p.PicWindow = {nullptr, &win1, &win2};
        p.view = &view;
        p.fonts = core::fontSizeSetFor(14);
        pic.setScale(view.ViewLeft, view.ViewTop, view.ViewWidth, view.ViewHeight);
    }
    void clearRecords()
    {
        for (plan_data::RecordingSurface* c : {&pic, &win1, &win2}) c->ops.clear();
    }
};

// Length of a recorded line.
inline double lengthOf(const plan_data::SurfaceOp& op)
{
    return std::hypot(op.points[1].x() - op.points[0].x(), op.points[1].y() - op.points[0].y());
}

inline bool near(QPointF a, QPointF b, double tol = 0.01)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}
