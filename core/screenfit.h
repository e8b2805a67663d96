#pragma once
// The size every screen gives itself from the display, and the eleven font sizes that
// follow from its height.

#include "core/state.h"

namespace core {

struct ScreenFitSize {
    double width = 0;   // twips
    double height = 0;  // twips
};

// The size a screen asks for on a display of the given size in twips. The height is 95% of
// the display height; the width keeps the screen 4:3 from that height (93%, or 97.5% on a
// display exactly 1024 pixels wide), whatever the shape of the display.
ScreenFitSize screenFitRequest(double screenWidthTw, double screenHeightTw, int twipsPerPixelX);

// The base size F from the screen height as the screen reports it after sizing:
// Fix(height / 15 / 50). The 15 is fixed, not the display's twips per pixel.
int fontBaseSize(double formHeightTw);

// The eleven sizes F-6, F-5, F-4, F-3, F-2, F-1, F, F+2, F+4, F+5, F+6.
FontSizeSet fontSizeSetFor(int base);

}  // namespace core
