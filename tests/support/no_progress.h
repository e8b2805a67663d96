#pragma once
// The calculation sheet's progress bar where no screen is: it shows nothing and gives the
// sizes of a 1024 x 768 display.

#include "core/progresssink.h"

struct NoSheetProgress : core::SheetProgress {
    void place(double, double, double, double) override {}
    void setRange(int, int) override {}
    void setValue(int) override {}
    void setVisible(bool) override {}
    double innerWidth() const override { return 15360; }
    double innerHeight() const override { return 11520; }
    double heyaJampLabelHeight() const override { return 300; }
};
