/*
 * Resets the plan view to the base framing at ZuScale, magnification 1, no pan.
 */
#include "plan_data/planview.h"

namespace plan_data {

void ViewState::setBaseView()
{
    const float s = ZuScale;
    ViewWidth = 317 * s;
    ViewHeight = -224 * s;
    ViewLeft = -32 * s;
    ViewTop = 209.5f * s;
    ZoomRate = 1;
    ZuOrgX = 0;
    ZuOrgY = 0;
}

}  // namespace plan_data
