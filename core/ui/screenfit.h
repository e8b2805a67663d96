#pragma once
// Fits a screen to the display and computes the eleven font sizes from its height. Every
// screen that lays itself out from the display calls it first in its Load.

#include "core/state.h"

class QWidget;

namespace core::ui {

// Sizes `form` (height, then width, in twips of the display set in platform/ui/metrics.h),
// reads its height back as the form reports it (whole pixels) and derives the sizes from
// it. The last two outputs receive the form's width and height in twips after the fit.
void ScreenFit_FontSet(QWidget* form, float& FontSize_M6, float& FontSize_M5,
                       float& FontSize_M4, float& FontSize_M3, float& FontSize_M2,
                       float& FontSize_M1, float& FontSize_0, float& FontSize_P2,
                       float& FontSize_P4, float& FontSize_P5, float& FontSize_P6,
                       float& width, float& height);

// The same, writing the sizes into a FontSizeSet (normally core::state().fonts).
void ScreenFit_FontSet(QWidget* form, FontSizeSet& sizes, float& width, float& height);

// Places a screen of the given width (twips) where the start screen was last left, or,
// before it ever was, centred across the display.
void StartFormLeft_Place(QWidget* form, float width);
// The Top that puts a screen of the given height 14 pixels above the centre of the display.
double AboveCentreTop(float height);

// The eleven font sizes of the screen: those of the shared state, or, before any screen fit
// ran, those that follow from the screen's height.
FontSizeSet fontsOf(const QWidget* screen);

}  // namespace core::ui
