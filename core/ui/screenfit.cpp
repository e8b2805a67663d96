/*
 * Sizes screens to the display and places them, taking font sizes from the shared state or from a
 * screen's height. The FontSizeSet overload does the work; the eleven-float overload only copies
 * its result out. fontsOf falls back to the same height rule when no fit has run.
 */
#include "core/ui/screenfit.h"

#include "core/screenfit.h"
#include "platform/ui/metrics.h"

#include <QWidget>

#include <cmath>

namespace core::ui {

void ScreenFit_FontSet(QWidget* form, FontSizeSet& sizes, float& width, float& height)
{
    using namespace plat::ui;
    const ScreenFitSize req =
        screenFitRequest(screenWidthTw(), screenHeightTw(), twipsPerPixelX());
    setHeightTw(form, req.height);
    setWidthTw(form, req.width);
    // The height as the form reports it (rounded to whole pixels) decides the sizes.
    sizes = fontSizeSetFor(fontBaseSize(heightTw(form)));
    width = static_cast<float>(widthTw(form));
    height = static_cast<float>(heightTw(form));
}

void ScreenFit_FontSet(QWidget* form, float& FontSize_M6, float& FontSize_M5,
                       float& FontSize_M4, float& FontSize_M3, float& FontSize_M2,
                       float& FontSize_M1, float& FontSize_0, float& FontSize_P2,
                       float& FontSize_P4, float& FontSize_P5, float& FontSize_P6,
                       float& width, float& height)
{
    FontSizeSet s;
    ScreenFit_FontSet(form, s, width, height);
    FontSize_M6 = s.FontSize_M6;
    FontSize_M5 = s.FontSize_M5;
    FontSize_M4 = s.FontSize_M4;
    FontSize_M3 = s.FontSize_M3;
    FontSize_M2 = s.FontSize_M2;
    FontSize_M1 = s.FontSize_M1;
    FontSize_0 = s.FontSize_0;
    FontSize_P2 = s.FontSize_P2;
    FontSize_P4 = s.FontSize_P4;
    FontSize_P5 = s.FontSize_P5;
    FontSize_P6 = s.FontSize_P6;
}

void StartFormLeft_Place(QWidget* form, float width)
{
    using namespace plat::ui;
    const float left = state().StartFormLeft;
    // A stored left of 0 means none was kept. The halving is integer: a display of 19200 twips and
    // a width of 9601 give 9599 / 2 = 4799.
    setLeftTw(form, left != 0 ? double(left) : double(std::llround(screenWidthTw() - width) / 2));
}

double AboveCentreTop(float height)
{
    using namespace plat::ui;
    // With a display of 14400 twips, a height of 9000 and 15 twips per pixel: 5400 / 2 - 210 =
    // 2490.
    return double(std::llround(screenHeightTw() - height) / 2) - 14.0 * twipsPerPixelY();
}

FontSizeSet fontsOf(const QWidget* screen)
{
    const FontSizeSet& f = state().fonts;
    // A FontSize_0 above 0 marks the state's set as filled by a fit; a null screen measures as
    // height 0.
    if (f.FontSize_0 > 0) return f;
    return fontSizeSetFor(fontBaseSize(screen ? plat::ui::heightTw(screen) : 0));
}

}  // namespace core::ui
