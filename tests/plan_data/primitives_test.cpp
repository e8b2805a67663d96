// The drawing primitives and the XOR figures, on recording surfaces and on the image surface.

#include "plan_data/imagesurface.h"
#include "plan_data/primitives.h"

#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plan_data;
using plan_geometry::kDegToRad;

TEST(ArcPieces, SplitAtTheZeroDirection)
{
    struct Case {
        double start, sweep;
        std::vector<std::pair<double, double>> degrees;  // 360 stands for the end of the turn
    };
    const Case cases[] = {
        {300, 90, {{300, 360}, {0, 30}}},
        {30, -90, {{0, 30}, {300, 360}}},
        {0, -90, {{270, 360}}},          // the piece from 0 to 0 is skipped
        {350, 20, {{350, 360}, {0, 10}}},
        {10, -20, {{0, 10}, {350, 360}}},
        {0.5, -20, {{340.5, 360}}},      // the whole-number part of 0.5 is 0
        {45, 90, {{45, 135}}},
        {135, -90, {{45, 135}}},
        {10, 350.0003, {{10, 360}}},     // an end within 0.0005 of 0 ends at 0
        {0, 360, {{0, 0}}},              // equal ends: the whole circle
        {20, 0, {}},
    };
    for (const Case& c : cases) {
        const auto pieces = Arc_Pieces(c.start, c.sweep);
        ASSERT_EQ(pieces.size(), c.degrees.size()) << c.start << " " << c.sweep;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const double to = c.degrees[i].second == 360 ? 6.283 : c.degrees[i].second * kDegToRad;
            EXPECT_NEAR(pieces[i].from, c.degrees[i].first * kDegToRad, 1e-9) << c.start << " " << c.sweep;
            EXPECT_NEAR(pieces[i].to, to, 1e-9) << c.start << " " << c.sweep;
        }
    }
}

TEST(YosoDraw, KindsOnThePictureAndBothWindows)
{
    RecordedPictures r;
    Yoso_Draw(r.p, 2, KyokaiLine{0, 0, 0, 1000, 500}, 0xFF, kDot);
    // A radius makes an arc whatever the kind says.
    Yoso_Draw(r.p, 2, KyokaiLine{0, 0, 100, 300, 90}, 0xFF, kSolid);
    Yoso_Draw(r.p, 1, KyokaiLine{1000, 2000, 0, 0, 0}, 0xFF, kDot);
    for (RecordingSurface* c : {&r.pic, &r.win1, &r.win2}) {
        ASSERT_EQ(c->ops.size(), 5u);  // the view windows are drawn on whether open or not
        EXPECT_EQ(c->ops[0].kind, SurfaceOp::Line);
        EXPECT_EQ(c->ops[0].pen.style, kDot);
        EXPECT_EQ(c->ops[1].kind, SurfaceOp::Arc);
        EXPECT_EQ(c->ops[2].kind, SurfaceOp::Arc);
        // The cross is half a sheet millimetre each way, always solid.
        EXPECT_TRUE(near(c->ops[3].points[0], QPointF(950, 1950)));
        EXPECT_TRUE(near(c->ops[3].points[1], QPointF(1050, 2050)));
        EXPECT_EQ(c->ops[3].pen.style, kSolid);
    }
}

TEST(YosoDraw, FullCircleEndsSolid)
{
    RecordedPictures r;
    Yoso_Draw(r.p, 3, KyokaiLine{500, 500, 200, 0, 360}, 0xFF, kDot);
    ASSERT_EQ(r.pic.ops.size(), 2u);
    EXPECT_EQ(r.pic.ops[0].kind, SurfaceOp::Circle);
    EXPECT_EQ(r.pic.ops[0].pen.style, kDot);
    EXPECT_EQ(r.pic.ops[1].kind, SurfaceOp::Arc);
    EXPECT_EQ(r.pic.ops[1].pen.style, kSolid);
    EXPECT_EQ(r.pic.ops[1].from, r.pic.ops[1].to);
}

TEST(LineArcList, EverySegmentInOneBatchArcsOneByOne)
{
    RecordedPictures r;
    std::vector<KyokaiLine> list;
    for (int i = 0; i < 1024; ++i) list.push_back(i % 4 == 3 ? KyokaiLine{float(i), 0, 50, 0, 90}
                                                            : KyokaiLine{float(i), 0, 0, float(i), 100});
    LineArcList_Draw(r.p, 0x808000, list);
    EXPECT_EQ(r.pic.batchCalls, 1);
    // All 768 segments come through, more than the 1000-segment batch of old would suggest.
    EXPECT_EQ(r.pic.where([](const SurfaceOp& op) { return op.batched; }).size(), 768u);
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Arc).size(), 256u);
}

TEST(Texts, CentredAndSizedByTheMagnification)
{
    RecordedPictures r;
    r.view.ZoomRate = 4;
    r.view.WinZoom[1] = 1.5;
    Moji_Center_Draw(r.p, 1000, 2000, QStringLiteral("X1"), 3, 0xFFFF);
    ASSERT_EQ(r.pic.ops.size(), 1u);
    const SurfaceOp& t = r.pic.ops[0];
    EXPECT_DOUBLE_EQ(t.font.pixels, 2 * 3 * kPixelsPerPoint);  // √4 × 3 points
    const QSizeF s = r.pic.textSize(t.text, t.font);
    EXPECT_TRUE(near(t.points[0], QPointF(1000 - s.width() / 2, 2000 + s.height() / 2), 1e-6));
    ASSERT_EQ(r.win1.ops.size(), 1u);
    EXPECT_DOUBLE_EQ(r.win1.ops[0].font.pixels, 1.5 * 4 * 3 * kPixelsPerPoint);
    EXPECT_TRUE(r.win2.ops.empty());  // closed

    r.clearRecords();
    r.view.WinZoom[1] = 0;
    // The label of an arc sits at half its sweep; its size follows the magnification only.
    YosoLabel_Print(r.p, KyokaiLine{0, 0, 1000, 0, 90}, QStringLiteral("H300"), 99, 0xFF);
    ASSERT_EQ(r.pic.ops.size(), 1u);
    EXPECT_DOUBLE_EQ(r.pic.ops[0].font.pixels, (4 + 1) * 6 / 2.0 * kPixelsPerPoint);
    const QSizeF ls = r.pic.textSize(QStringLiteral("H300"), r.pic.ops[0].font);
    EXPECT_TRUE(near(r.pic.ops[0].points[0],
                     QPointF(1000 * std::cos(45 * kDegToRad) - ls.width() / 2,
                             1000 * std::sin(45 * kDegToRad) + ls.height() / 2), 0.5));
}

TEST(XorFigures, DrawnTwiceTheyBalance)
{
    RecordedPictures r;
    r.view.WinZoom[2] = 2;
    for (int pass = 0; pass < 2; ++pass) {
        Rubber_Draw(r.p, 1, KyokaiLine{100, 100, 0, 0, 0}, 0xFFFFFF);
        Rubber_Draw(r.p, 2, KyokaiLine{0, 0, 0, 3000, 4000}, 0xFF);
        Rubber_Draw(r.p, 3, KyokaiLine{0, 0, 1000, 350, 20}, 0xFF);
        Rubber_Draw(r.p, 3, KyokaiLine{0, 0, 1000, 0, 360}, 0xFF);
        Rubber_Draw(r.p, 4, KyokaiLine{0, 0, 0, 3000, 4000}, 0xFF00);
        Yajirusi_Xor_Draw(r.p, 0, 0, 5000, 0, 15, 300);
        CircleMark_Draw(r.p, 10, 20, 0xFFFFFF, 50);
        if (pass == 0) {
            EXPECT_FALSE(r.pic.xorBalanced());
            EXPECT_FALSE(r.win2.xorBalanced());
        }
    }
    for (RecordingSurface* c : {&r.pic, &r.win2}) {
        EXPECT_TRUE(c->xorBalanced());
        for (const SurfaceOp& op : c->ops) EXPECT_TRUE(op.pen.xorMode);
    }
    EXPECT_TRUE(r.win1.ops.empty());  // closed windows get no XOR figures
    // The arc across 0° is drawn as two pieces.
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Arc).size(), 4u);
}

TEST(XorFigures, ArrowHeadKeepsItsScreenSize)
{
    for (const float zoom : {1.0f, 4.0f}) {
        RecordedPictures r;
        r.view.ZoomRate = zoom;
        Yajirusi_Xor_Draw(r.p, 0, 0, 5000, 0, 15, 300);
        ASSERT_EQ(r.pic.ops.size(), 4u);
        EXPECT_NEAR(lengthOf(r.pic.ops[1]), 300 / zoom, 1e-6);
        EXPECT_EQ(r.pic.ops[0].pen.color, vbRGB(255, 0, 0));
    }
    RecordedPictures r;
    Yajirusi_Xor_Draw(r.p, 7, 7, 7, 7, 15, 300);
    EXPECT_TRUE(r.pic.ops.empty());
}

TEST(XorFigures, ImageComesBackExactly)
{
    ImageSurface c(QSize(400, 300));
    c.setScale(-1000, 8000, 12000, -9000);
    c.lines({QLineF(0, 0, 9000, 6000), QLineF(0, 6000, 9000, 0)}, 0x808000);
    c.circle(QPointF(4000, 3000), 2000, PlanPen{0xFFFF00});
    const QImage before = c.image().copy();
    ViewState view;
    view.ZuScale = 100;
    PlanPictures p;
    p.t5Picture = &c;
    p.view = &view;
    auto figures = [&] {
        Rubber_Draw(p, 4, KyokaiLine{500, 500, 0, 7000, 5000}, 0xFFFFFF);
        Rubber_Draw(p, 3, KyokaiLine{4000, 3000, 1500, 300, 120}, 0xFF);
        Rubber_Draw(p, 1, KyokaiLine{4000, 3000, 0, 0, 0}, 0xFFFFFF);
        Yajirusi_Xor_Draw(p, 100, 100, 8000, 5000, 15, 300);
        CircleMark_Draw(p, 4000, 3000, 0xFFFFFF, 500);
    };
    figures();
    EXPECT_NE(c.image(), before);
    figures();
    EXPECT_EQ(c.image(), before);
}

TEST(ImageSurface, FiguresOffTheImageLeaveItAsItIsAndFiguresReachingIntoItAreDrawn)
{
    // The image spans x 0..12000 and y 0..9000 of the model (y upwards).
    ImageSurface c(QSize(400, 300));
    c.setScale(0, 9000, 12000, -9000);
    const QImage blank = c.image().copy();
    const PlanPen solid{0xFFFFFF}, xorPen{0xFFFFFF, kSolid, true};
    // Far off every side, at damaged sizes: nothing changes.
    for (const PlanPen& pen : {solid, xorPen}) {
        c.line(QPointF(-5e8, -3e8), QPointF(-2e8, -1e9), pen);
        c.arc(QPointF(1.3e9, 4500), 30, 0, 3.14, pen);
        c.circle(QPointF(6000, -2.2e9), 40, pen);
        c.circle(QPointF(6000, 9100), 40, pen);  // one pixel beyond the top, and its radius
    }
    EXPECT_EQ(c.image(), blank);
    // Each of these has its centre or both ends off the image and crosses it.
    struct Case { const char* what; std::function<void()> draw; };
    const Case cases[] = {
        {"a line across", [&] { c.line(QPointF(-1e9, 4500), QPointF(1e9, 4600), solid); }},
        {"a circle round the image", [&] { c.circle(QPointF(6000, 4500), 7000, solid); }},
        {"an arc from beyond the left edge", [&] { c.arc(QPointF(-500, 4500), 1000, -1.5, 1.5, solid); }},
        {"a circle at the top edge", [&] { c.circle(QPointF(6000, 9010), 40, solid); }},
    };
    for (const Case& k : cases) {
        c.clear();
        k.draw();
        EXPECT_NE(c.image(), blank) << k.what;
    }
}

TEST(RegionFill, OutlineKeptInsideFilled)
{
    ImageSurface c(QSize(200, 200));
    c.setScale(0, 2000, 2000, -2000);
    c.lines({QLineF(0, 1000, 2000, 1000)}, 0x00FF00);  // a hatch line across the region
    ViewState view;
    PlanPictures p;
    p.t5Picture = &c;
    p.view = &view;
    const plan_geometry::Sides square = {{500, 500, 0, 1500, 500}, {1500, 500, 0, 1500, 1500},
                                         {1500, 1500, 0, 500, 1500}, {500, 1500, 0, 500, 500}};
    Ryoiki_Fill(p, square, vbRGB(0, 0, 128), 0);
    const QImage& img = c.image();
    const QPointF inside = c.toPixel(QPointF(1000, 1000)), outside = c.toPixel(QPointF(200, 1000));
    const QPointF edge = c.toPixel(QPointF(500, 800));
    EXPECT_EQ(img.pixel(inside.toPoint()) & 0xFFFFFF, 0u);            // the hatch is blanked
    EXPECT_EQ(img.pixel(outside.toPoint()) & 0xFFFFFF, 0x00FF00u);     // outside untouched
    EXPECT_EQ(img.pixel(edge.toPoint()) & 0xFFFFFF, 0x000080u);        // the dark blue outline
}

TEST(PicturesCanvas, RegionEngineDrawsOnThePictures)
{
    RecordedPictures r;
    r.view.WinZoom[1] = 1;
    PicturesCanvas canvas(r.p);
    plan_geometry::PlanCanvas& c = canvas;
    c.Yoso_Draw(2, KyokaiLine{0, 0, 0, 100, 100}, 0xFF, kDot);
    c.Rubber_Draw(2, KyokaiLine{0, 0, 0, 100, 100}, 0xFF);
    for (RecordingSurface* s : {&r.pic, &r.win1}) {
        ASSERT_EQ(s->ops.size(), 2u);
        EXPECT_EQ(s->ops[0].pen, (PlanPen{0xFF, kDot, false}));
        EXPECT_EQ(s->ops[1].pen, (PlanPen{0xFF, kSolid, true}));
    }
    EXPECT_EQ(r.win2.ops.size(), 1u);  // closed: the element, not the rubber band
}
