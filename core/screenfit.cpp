/*
 * Works out the size a screen requests from the display's twips, the base font size from the sized
 * screen's height, and the eleven font sizes derived from that base.
 */
#include "core/screenfit.h"

#include <cmath>

namespace core {

ScreenFitSize screenFitRequest(double screenWidthTw, double screenHeightTw, int twipsPerPixelX)
{
    ScreenFitSize s;
    s.height = screenHeightTw * 0.95;
    s.width = screenHeightTw * 1024 / 768 * 0.93;
    // The comparison is made on the pixel width as a single-precision value.
    const float widthPx = static_cast<float>(screenWidthTw / (twipsPerPixelX > 0 ? twipsPerPixelX : 15));
    // A twips-per-pixel of zero or less counts as 15, so 15360 twips gives 1024 pixels and the
    // wider 97.5% width.
    if (widthPx == 1024.0f) s.width = screenHeightTw * 1024 / 768 * 0.975;
    return s;
}

int fontBaseSize(double formHeightTw)
{
    // E.g. a height of 11250 twips gives 11250 / 15 / 50 = 15.
    return static_cast<int>(std::trunc(formHeightTw / 15 / 50));
}

FontSizeSet fontSizeSetFor(int base)
{
    const float f = static_cast<float>(base);
    FontSizeSet s;
    s.FontSize_M6 = f - 6;
    s.FontSize_M5 = f - 5;
    s.FontSize_M4 = f - 4;
    s.FontSize_M3 = f - 3;
    s.FontSize_M2 = f - 2;
    s.FontSize_M1 = f - 1;
    s.FontSize_0 = f;
    s.FontSize_P2 = f + 2;
    s.FontSize_P4 = f + 4;
    s.FontSize_P5 = f + 5;
    s.FontSize_P6 = f + 6;
    return s;
}

}  // namespace core
