#pragma once
// The progress bar of the screen that runs a long loop, as the logic sees it. The screens
// implement these with their real controls; tests fake them.

namespace core {

// A progress bar: its place (Control_Move order: width, height, left, top, in twips), its
// range, its value and whether it shows.
struct ProgressSink {
    virtual ~ProgressSink() = default;
    virtual void place(double width, double height, double left, double top) = 0;
    virtual void setRange(int min, int max) = 0;
    virtual void setValue(int value) = 0;
    virtual void setVisible(bool visible) = 0;
};

// The calculation sheet's progress bar together with the sizes the room store places it by.
struct SheetProgress : ProgressSink {
    virtual double innerWidth() const = 0;           // the screen's ScaleWidth, twips
    virtual double innerHeight() const = 0;          // the screen's ScaleHeight, twips
    virtual double heyaJampLabelHeight() const = 0;  // height of the room panel's label
};

}  // namespace core
