#pragma once
// The plan view (which part of the model the plan picture and the two view windows show) and
// the pictures every plan drawing routine draws on.

#include "core/state.h"
#include "plan_data/plansurface.h"
#include "plan_geometry/elements.h"

#include <array>
#include <functional>

namespace plan_data {

// The shared state of the plan view (ViewState).
struct ViewState {
    float ZuScale = 150;  // drawing scale denominator
    float ZoomRate = 0;   // magnification of the plan picture; 0 = not set, the next frame makes it 1
    float ZuOrgX = 0;     // pan offset added once by the next frame drawing
    float ZuOrgY = 0;  // the drawing's (図) origin, y
    // The scale the next frame drawing gives the plan picture (the base view of 1:150 until
    // the screen sets its own).
    float ViewWidth = 317 * 150;
    float ViewHeight = -224 * 150;
    float ViewLeft = -32 * 150;
    float ViewTop = 209.5f * 150;
    std::array<float, 3> WinZoom{};  // view windows 1 and 2; 0 = closed

    // The base view: the whole sheet border with a margin round it, magnification 1.
    void setBaseView();
};

// The plan picture, the two view windows (null where the screen has none) and the state that
// the drawing routines read.
struct PlanPictures {
    PlanSurface* t5Picture = nullptr;
    std::array<PlanSurface*, 3> PicWindow{};  // [1] and [2]
    ViewState* view = nullptr;
    core::FontSizeSet fonts;            // the screen's font sizes (the frame uses F-6 and F-5)
    std::function<void()> doEvents;     // lets pending window events run; none in tests

    bool winOpen(int w) const { return PicWindow[w] && view->WinZoom[w] != 0; }
    float zoomRate() const { return view->ZoomRate == 0 ? 1 : view->ZoomRate; }
    plan_geometry::PlanScale planScale() const { return {view->ZuScale, zoomRate()}; }
    void events() const
    {
        if (doEvents) doEvents();
    }
    // f(surface, w) for the plan picture (w = 0) and each open view window.
    template <typename F>
    void forOpen(F&& f) const
    {
        if (t5Picture) f(*t5Picture, 0);
        for (int w = 1; w <= 2; ++w)
            if (winOpen(w)) f(*PicWindow[w], w);
    }
};

}  // namespace plan_data
