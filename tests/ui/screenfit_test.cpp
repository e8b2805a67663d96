/*
 * Checks the screen-fit calculation in two stages. screenFitRequest turns a screen size in twips
 * into a requested form size. ScreenFit_FontSet applies that size to a form, reads the height back
 * after pixel rounding and derives eleven font sizes from it. One table of display cases drives
 * both stages, so each row carries the requested size, the rounded size the form reports and the
 * expected font base. DisplayGuard puts the simulated screen and twips-per-pixel back after the
 * tests that change them.
 */
#include "core/screenfit.h"
#include "core/ui/screenfit.h"
#include "platform/ui/metrics.h"

#include <QWidget>

#include <vector>
#include <gtest/gtest.h>

namespace {

// Restores the display the other tests expect.
struct DisplayGuard {
    // Runs when the test's scope ends, even after a failed ASSERT returns early, so a changed
    // screen size or scale does not carry into later tests.
    ~DisplayGuard()
    {
        plat::ui::setScreenPixels(QSize());
        plat::ui::setTwipsPerPixel(15, 15);
    }
};

struct FitCase {
    int screenW, screenH, tpp;
    // In every row the requested height is 0.95 of the screen height: for example, 768*15 = 11520
    // twips gives 10944.
    double requestedHeight, requestedWidth;  // twips, before rounding to pixels
    // These are the requested sizes rounded to whole pixels: 10944/15 = 729.6 becomes 730 px,
    // which is 10950 twips, and 14976/15 = 998.4 becomes 998 px, which is 14970 twips.
    double height, width;                    // twips, as the form reports them
    // Equals the reported height divided by 750 and truncated: 10950/750 = 14.6 gives 14, and
    // 8760/750 = 11.68 gives 11.
    int base;
};

const FitCase kFitCases[] = {
    {1024, 768, 15, 10944, 14976, 10950, 14970, 14},     // 0.975: exactly 1024 wide
    {1366, 768, 15, 10944, 14284.8, 10950, 14280, 14},   // same height, 0.93 width
    {1024, 600, 15, 8550, 11700, 8550, 11700, 11},
    {1280, 1024, 15, 14592, 19046.4, 14595, 19050, 19},
    {1920, 1080, 15, 15390, 20088, 15390, 20085, 20},    // still 4:3
    {1024, 768, 12, 8755.2, 11980.8, 8760, 11976, 11},   // 120 dots per inch
    // 749.55 pixels requested, 750 reported: F follows the reported height (15, not 14).
    {1024, 789, 15, 11243.25, 15385.5, 11250,
     15390, 15},
};

}  // namespace

TEST(ScreenFit, RequestFollowsTheScreenHeightAndFourToThree)
{
    for (const FitCase& c : kFitCases) {
        const core::ScreenFitSize s = core::screenFitRequest(double(c.screenW) * c.tpp,
                                                             double(c.screenH) * c.tpp, c.tpp);
        EXPECT_NEAR(s.height, c.requestedHeight, 1e-6) << c.screenW << "x" << c.screenH;
        EXPECT_NEAR(s.width, c.requestedWidth, 1e-6) << c.screenW << "x" << c.screenH;
    }
}

TEST(ScreenFit, FormSizeAndFontSizesComeFromTheHeightReadBack)
{
    DisplayGuard guard;
    for (const FitCase& c : kFitCases) {
        // Each case sets its own scale and screen before a fresh form is made; the guard restores
        // both once the loop is done.
        plat::ui::setTwipsPerPixel(c.tpp, c.tpp);
        plat::ui::setScreenPixels(QSize(c.screenW, c.screenH));
        QWidget form;
        core::FontSizeSet sizes;
        float w = 0, h = 0;
        core::ui::ScreenFit_FontSet(&form, sizes, w, h);
        const std::string at = std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
                               " at " + std::to_string(c.tpp);
        EXPECT_FLOAT_EQ(h, float(c.height)) << at;
        EXPECT_FLOAT_EQ(w, float(c.width)) << at;
        const float f = float(c.base);
        // The eleven sizes are offsets from the base with no +1 and no +3 member, so base 14 gives
        // 8 to 13, then 14, 16, 18, 19 and 20.
        const float expected[] = {f - 6, f - 5, f - 4, f - 3, f - 2, f - 1, f, f + 2, f + 4,
                                  f + 5, f + 6};
        const float got[] = {sizes.FontSize_M6, sizes.FontSize_M5, sizes.FontSize_M4,
                             sizes.FontSize_M3, sizes.FontSize_M2, sizes.FontSize_M1,
                             sizes.FontSize_0,  sizes.FontSize_P2, sizes.FontSize_P4,
                             sizes.FontSize_P5, sizes.FontSize_P6};
        for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], expected[i]) << at << " member " << i;
    }
}

TEST(ScreenFit, ThirteenOutputFormAtTheStandardDisplay)
{
    DisplayGuard guard;
    plat::ui::setScreenPixels(QSize(1024, 768));
    QWidget form;
    float m6, m5, m4, m3, m2, m1, f0, p2, p4, p5, p6, w, h;
    // This is the overload with thirteen float outputs. No scale is set here, so the expected 998
    // x 730 pixels are the first table row's 14970 x 10950 twips at 15.
    core::ui::ScreenFit_FontSet(&form, m6, m5, m4, m3, m2, m1, f0, p2, p4, p5, p6, w, h);
    EXPECT_EQ((std::vector<float>{m6, m5, m4, m3, m2, m1, f0, p2, p4, p5, p6}),
              (std::vector<float>{8, 9, 10, 11, 12, 13, 14, 16, 18, 19, 20}));
    EXPECT_EQ(form.width(), 998);
    EXPECT_EQ(form.height(), 730);
}

TEST(ScreenFit, BaseSizeChangesOnlyAcrossMultiplesOf750Twips)
{
    EXPECT_EQ(core::fontBaseSize(10499), 13);
    EXPECT_EQ(core::fontBaseSize(10500), 14);
    EXPECT_EQ(core::fontBaseSize(11249), 14);
    EXPECT_EQ(core::fontBaseSize(11250), 15);
    // A zero height gives a zero base, the same truncation that the other values use.
    EXPECT_EQ(core::fontBaseSize(0), 0);
}
