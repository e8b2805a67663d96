// The sheet frame, the grid, fittings and openings, and whole floors of the sample building
// (recorded, and rendered to PNG files in the build folder through the image surface).

#include "plan_data/floordraw.h"
#include "plan_data/imagesurface.h"
#include "platform/ui/metrics.h"

#include "draw_fixture.h"
#include "plan_fixture.h"

#include <QCoreApplication>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace plan_data;

namespace {

// Pens the assertions pick out: yellow for dimension texts and bubbles, grey for the lines of a
// fitting's leaf and white for its two jambs.
constexpr quint32 kYellow = vbRGB(255, 255, 0);
constexpr quint32 kGrey = vbRGB(128, 128, 128);
constexpr quint32 kWhite = 0xFFFFFF;

// A straight wall along y from x1 to x2, with its centre line and two faces t/2 either side and
// each line's third value 0; wallX(0, 3000, 0, 200) has faces at y = 100 and y = -100.
WallRec wallX(float x1, float x2, float y, float t)
{
    return WallRec{QStringLiteral("RC200"), {x1, y, 0, x2, y}, {x1, y + t / 2, 0, x2, y + t / 2},
                   {x1, y - t / 2, 0, x2, y - t / 2}};
}

}  // namespace

TEST(SheetFrame, ScaleTexts)
{
    EXPECT_EQ(ZuScale_Text(150), QStringLiteral("1/150"));
    EXPECT_EQ(ZuScale_Text(1250), QStringLiteral("1/125"));  // cut to five characters
    EXPECT_EQ(ZuScale_Text(50), QStringLiteral("1/50"));
}

TEST(SheetFrame, FrameBorderAndTitleBlock)
{
    RecordedPictures r(150);
    r.view.ZoomRate = 0;
    Zumen_Waku_Draw(r.p, QStringLiteral("見本ビル"));
    EXPECT_EQ(r.view.ZoomRate, 1);  // set before anything uses it
    EXPECT_EQ(r.pic.ops[0].kind, SurfaceOp::Clear);
    EXPECT_TRUE(r.win1.ops.empty());  // closed windows are neither cleared nor drawn
    const auto boxes = r.pic.ofKind(SurfaceOp::Box);
    ASSERT_EQ(boxes.size(), 3u);
    // The outer box's far corner is the 260 by 195 millimetre sheet times the scale: (39000,
    // 29250) in model units.
    EXPECT_TRUE(near(boxes[0].points[1], QPointF(260 * 150, 195 * 150)));
    EXPECT_EQ(boxes[1].pen, (PlanPen{0x00FFFF, kDot}));
    // The dotted cyan box starts 22 and 7.5 sheet millimetres outside the origin, which is (-3300,
    // -1125) at 1:150.
    EXPECT_TRUE(near(boxes[1].points[0], QPointF(-22 * 150, -7.5 * 150)));
    EXPECT_EQ(r.pic.texts(), (std::vector<QString>{QStringLiteral(" 工事名称"), QStringLiteral("見本ビル"),
                                                   QStringLiteral(" 縮 尺"), QStringLiteral("1/150")}));
    // The title block's columns end at the frame's right edge; the texts hang from its top.
    const auto texts = r.pic.ofKind(SurfaceOp::Text);
    const PlanFont f = texts[3].font;
    EXPECT_DOUBLE_EQ(f.pixels, r.p.fonts.FontSize_M6 * kPixelsPerPoint);
    // texts[3] is the scale text, and its right end lands on 260 × 150 = 39000.
    EXPECT_NEAR(texts[3].points[0].x() + r.pic.textSize(QStringLiteral("1/150"), f).width(), 260 * 150, 1e-6);
    EXPECT_NEAR(texts[3].points[0].y(), r.pic.textSize(QStringLiteral("縮尺"), f).height(), 1e-6);
    EXPECT_EQ(texts[1].pen.color, 0xFFFFFFu);
    EXPECT_EQ(texts[0].pen.color, 0xC0C0C0u);
}

TEST(SheetFrame, PanAppliedOnceAndWindowsDrawnWithTheirFont)
{
    RecordedPictures r(100);
    r.view.ZuOrgX = 500;
    r.view.ZuOrgY = -300;
    r.view.WinZoom[2] = 2;
    const float left = r.view.ViewLeft, top = r.view.ViewTop;
    // The first draw shifts the picture's scale by the pan, to ViewLeft + 500 and ViewTop − 300.
    Zumen_Waku_Draw(r.p, QString());
    EXPECT_EQ(r.pic.scaleLeft(), left + 500);
    EXPECT_EQ(r.pic.scaleTop(), top - 300);
    // With the pan back at zero, a second draw leaves the scale where the first draw put it.
    r.view.ZuOrgX = r.view.ZuOrgY = 0;
    r.clearRecords();
    Zumen_Waku_Draw(r.p, QString());
    EXPECT_EQ(r.pic.scaleLeft(), left + 500);
    ASSERT_EQ(r.win2.ofKind(SurfaceOp::Text).size(), 4u);
    // Window 2's texts use the M5 size times its zoom of 2, in points turned to pixels.
    EXPECT_DOUBLE_EQ(r.win2.ofKind(SurfaceOp::Text)[0].font.pixels, r.p.fonts.FontSize_M5 * 2 * kPixelsPerPoint);
}

TEST(Grid, DimensionTextsBetweenPointsOnly)
{
    RecordedPictures r;
    r.view.ZoomRate = 2;
    r.view.WinZoom[1] = 1.5;
    // Three points at x = 0, 6000 and 12000 on a dimension line at y = -1000. Each carries its
    // text, an angle of 22.25 and a text position 2700 past the point at y = -900.
    SunpoRec dim{2, {0, -1000, 0, 12000, -1000}, 0, {}};
    for (int i = 0; i < 3; ++i)
        dim.points.push_back({0, 0, 6000.0f * i, -1200, 6000.0f * i, -600, QStringLiteral("6000"), 22.25f,
                              6000.0f * i + 2700, -900});
    Sunpo_Draw(r.p, dim);
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Line).size(), 4u);  // the dimension line and three extension lines
    const auto texts = r.pic.ofKind(SurfaceOp::Text);
    ASSERT_EQ(texts.size(), 2u);  // the last point's text is never shown
    EXPECT_EQ(texts[0].font.pixels, 12);  // 6 × ZoomRate pixels
    EXPECT_NEAR(texts[0].angle, 22.2, 1e-9);  // 222.5 tenths round to the even 222
    EXPECT_EQ(texts[0].pen.color, kYellow);
    // The second point's text sits at 6000 + 2700 = 8700, y = -900.
    EXPECT_TRUE(near(texts[1].points[0], QPointF(8700, -900)));
    ASSERT_EQ(r.win1.ofKind(SurfaceOp::Text).size(), 2u);
    EXPECT_EQ(r.win1.ofKind(SurfaceOp::Text)[0].font.pixels, 18);  // 6 × 2 × 1.5
    // Window 2, whose zoom this test does not set, is expected to draw the lines but no texts.
    EXPECT_TRUE(r.win2.ofKind(SurfaceOp::Text).empty());
    EXPECT_EQ(r.win2.ofKind(SurfaceOp::Line).size(), 4u);  // lines reach every window

    RecordedPictures m;
    // This record's line has -1 as its third value, and its single point has no position. It is
    // expected to draw as a cross with one extension line and no text.
    SunpoRec marker{2, {100, 200, -1, 0, 0}, 0, {{0, 0, 0, 0, 0, 10, QStringLiteral("x"), 0, 0, 0}}};
    Sunpo_Draw(m.p, marker);
    EXPECT_EQ(m.pic.ofKind(SurfaceOp::Line).size(), 3u);  // a cross of two lines and one extension line
    EXPECT_TRUE(m.pic.texts().empty());
}

TEST(Grid, BubblesKeepTheirSizeInModelUnits)
{
    RecordedPictures r(100);
    // Zoom rate 4 grows the label's font but not the circle, which stays 1.5 sheet millimetres ×
    // 100 = 150 model units.
    r.view.ZoomRate = 4;
    Ball_Draw(r.p, 5000, 7000, QStringLiteral("X1"), kYellow);
    const auto circles = r.pic.ofKind(SurfaceOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].r, 150);  // 1.5 sheet millimetres
    const auto texts = r.pic.ofKind(SurfaceOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("X1"));
    EXPECT_DOUBLE_EQ(texts[0].font.pixels, 2 * 3 * 4 * kPixelsPerPoint);  // √4 × 3 × ZoomRate points
}

TEST(Fittings, InTheMiddleOfAStraightWall)
{
    RecordedPictures r;
    const std::vector<WallRec> walls = {wallX(0, 3000, 0, 200)};
    // The door stands at (1500, 0), in the middle of the 3000-long, 200-thick wall, and is drawn
    // 900 wide.
    const TateguDrawn d = TateguOneHeimenDraw(r.p, walls, DoorRec{1500, 0, 1500, 900, "AD", "1", ""}, 900);
    EXPECT_TRUE(d.onWall);
    EXPECT_TRUE(d.resetEditCmd);
    EXPECT_NEAR(std::abs(d.piece.X2 - d.piece.X1), 900, 1e-3);
    const auto grey = r.pic.inColor(kGrey), white = r.pic.inColor(kWhite);
    ASSERT_EQ(grey.size(), 3u);
    // Each of the three grey leaf lines spans the whole 900 width.
    for (const SurfaceOp& op : grey) EXPECT_NEAR(lengthOf(op), 900, 1e-3);
    ASSERT_EQ(white.size(), 2u);
    // The two white jambs cross the wall's 200 thickness at 1500 ± 450, that is at x 1050 and
    // 1950.
    for (const SurfaceOp& op : white) {
        EXPECT_NEAR(lengthOf(op), 200, 1e-3);
        EXPECT_NEAR(std::abs(op.points[0].x() - 1500), 450, 1e-3);
    }
    // The label joins the kind and the number.
    EXPECT_EQ(r.pic.texts(), std::vector<QString>{QStringLiteral("AD1")});
}

TEST(Fittings, PastTheStartOfTheFaceMovedBack)
{
    RecordedPictures r;
    const std::vector<WallRec> walls = {wallX(0, 3000, 0, 200)};
    const TateguDrawn d = TateguOneHeimenDraw(r.p, walls, DoorRec{100, 0, 100, 900, "AD", "1", ""}, 900);
    // 350 beyond the start; moved by 45, 90, 135, 180: in all 450.
    EXPECT_NEAR(std::min(d.piece.X1, d.piece.X2), 100, 1e-3);
    EXPECT_NEAR(std::max(d.piece.X1, d.piece.X2), 1000, 1e-3);
}

TEST(Fittings, EmptyWidthArcWallAndNoWall)
{
    RecordedPictures r;
    const std::vector<WallRec> walls = {wallX(0, 3000, 0, 200)};
    // With a width of 0, both jambs are drawn at the door's own x, 1500.
    TateguOneHeimenDraw(r.p, walls, DoorRec{1500, 0, 1500, 900, "SD", "2", ""}, 0);
    const auto white = r.pic.inColor(kWhite);
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(white[0].points, white[1].points);  // the two jambs fall together

    RecordedPictures a;
    const std::vector<WallRec> arcs = {
        {QStringLiteral("RC"), {0, 0, 5000, 0, 90}, {0, 0, 5100, 0, 90}, {0, 0, 4900, 0, 90}}};
    // s ≈ 3535.5, so (s, s) lies 5000 from the origin at 45 degrees.
    const float s = float(std::sqrt(0.5) * 5000);
    const TateguDrawn d = TateguOneHeimenDraw(a.p, arcs, DoorRec{s, s, 0, 0, "AW", "3", ""}, 1000);
    EXPECT_FALSE(d.resetEditCmd);
    EXPECT_EQ(a.pic.inColor(kGrey).size(), 3u);
    for (const SurfaceOp& op : a.pic.inColor(kGrey)) EXPECT_EQ(op.kind, SurfaceOp::Arc);
    // The piece's X2 plus half its Y2 is expected to come to 45, the angle of (s, s) seen from the
    // origin.
    EXPECT_NEAR(d.piece.X2 + d.piece.Y2 / 2, 45, 0.01);

    RecordedPictures n;
    // The point (1500, 4000) is far off the wall, whose faces lie at y ±100, so only the label is
    // drawn.
    const TateguDrawn none = TateguOneHeimenDraw(n.p, walls, DoorRec{1500, 4000, 0, 0, "AD", "9", ""}, 900);
    EXPECT_FALSE(none.onWall);
    EXPECT_EQ(n.pic.texts(), std::vector<QString>{QStringLiteral("AD9")});
    EXPECT_EQ(n.pic.ops.size(), 1u);
}

TEST(Openings, InPlaceFilledBlack)
{
    RecordedPictures r;
    const std::vector<WallRec> jnk = {wallX(0, 3000, 0, 100)};
    JnkDoorRec o;
    o.Drmx = 1500;
    o.jDkg = QStringLiteral("LD");
    o.jDnb = QStringLiteral("1");
    // The width text 0.9 gives a 900-wide opening: the fill spans 1500 ± 450, from 1050 to 1950.
    o.Snp[0] = QStringLiteral("0.9");
    EXPECT_TRUE(OneKaikoHeimenDraw(r.p, jnk, o));
    const auto fills = r.pic.ofKind(SurfaceOp::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].pen.color, 0u);
    double minX = 1e9, maxX = -1e9;
    for (const QPointF& q : fills[0].points) minX = std::min(minX, q.x()), maxX = std::max(maxX, q.x());
    EXPECT_NEAR(minX, 1050, 1e-3);
    EXPECT_NEAR(maxX, 1950, 1e-3);
    EXPECT_EQ(r.pic.inColor(vbRGB(0, 0, 128)).size(), 8u);  // the outline, before and after the fill
    // An opening that is already on the face is drawn without any XOR step.
    EXPECT_TRUE(r.pic.where([](const SurfaceOp& op) { return op.pen.xorMode; }).empty());
    EXPECT_EQ(r.pic.texts(), std::vector<QString>{QStringLiteral("LD1")});
}

TEST(Openings, PastTheEndMovedBackInXorSteps)
{
    RecordedPictures r;
    const std::vector<WallRec> jnk = {wallX(0, 3000, 0, 100)};
    JnkDoorRec o;
    o.Drmx = 2700;
    o.Snp[0] = QStringLiteral("0.9");
    int events = 0;
    // The hook counts the events the draw lets through while it moves the opening.
    r.p.doEvents = [&] { ++events; };
    OneKaikoHeimenDraw(r.p, jnk, o);
    // 150 beyond the end, moved back in steps of 45: after four steps (180) on the face.
    EXPECT_EQ(events, 2 * 4);
    EXPECT_TRUE(r.pic.xorBalanced());
    // Each of the four steps draws its XOR figure and erases it again, five operations each time:
    // 40 in all, and they balance out.
    EXPECT_EQ(r.pic.where([](const SurfaceOp& op) { return op.pen.xorMode; }).size(), 4u * 2 * (1 + 4));
    // The placement point moved inside the outline, which now spans 2070 to 2970.
    EXPECT_GT(o.Drmx, 2070);
    EXPECT_LT(o.Drmx, 2970);
    EXPECT_GT(o.Drmy, -50);
    EXPECT_LT(o.Drmy, 50);
    const auto fill = r.pic.ofKind(SurfaceOp::Fill);
    ASSERT_EQ(fill.size(), 1u);
    double maxX = -1e9;
    for (const QPointF& q : fill[0].points) maxX = std::max(maxX, q.x());
    // The filled outline now ends at 2970, 30 short of the wall's end.
    EXPECT_NEAR(maxX, 2970, 1e-3);
}

TEST(Openings, OnNoStraightSecondaryWall)
{
    RecordedPictures r;
    const std::vector<WallRec> jnk = {
        {QStringLiteral("LGS"), {0, 0, 5000, 0, 90}, {0, 0, 5050, 0, 90}, {0, 0, 4950, 0, 90}}};
    JnkDoorRec o;
    o.Drmx = 5000;
    o.jDkg = QStringLiteral("LD");
    // On an arc secondary wall nothing but the label is drawn, yet the call still reports true.
    EXPECT_TRUE(OneKaikoHeimenDraw(r.p, jnk, o));
    EXPECT_EQ(r.pic.ops.size(), 1u);  // only the label
}

namespace {

// Writes the generated sample structural project, then points the floor at it and at the finishing
// project for the given floor number.
struct SampleFloor : PlanDrives {
    PlanFloor f;
    explicit SampleFloor(int floor)
    {
        writeSample();
        f.t5KojiFolder = t5;
        f.kojiFolder = koji;
        f.t5KojiName = QStringLiteral("見本ビル_新築工事");
        f.floor = floor;
    }
};

}  // namespace

TEST(Floor, SampleFirstFloorRecorded)
{
    SampleFloor s(1);
    RecordedPictures r(100);
    int events = 0;
    r.p.doEvents = [&] { ++events; };
    // The draw also loads the floor's walls and doors into s.f, which the counts below read
    // afterwards.
    const HeimenDrawn d = t5HeimenDraw(r.p, s.f);
    EXPECT_TRUE(d.partFiles.isEmpty()) << d.partFiles.join(',').toStdString();
    EXPECT_TRUE(d.resetEditCmd);
    EXPECT_EQ(r.pic.ops[0].kind, SurfaceOp::Clear);
    EXPECT_TRUE(r.pic.xorBalanced());
    const auto texts = r.pic.texts();
    for (const char* t : {"X1", "X4", "Y3", "6000", "5000", "AD1", "AW001", "SD2", "LD1", "1/100"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(t)), texts.end()) << t;
    // Grid lines dash-dot red; walls in the structure colour; the opening filled.
    EXPECT_EQ(r.pic.where([](const SurfaceOp& op) { return op.pen.style == kDashDot; }).size(), 7u);
    EXPECT_FALSE(r.pic.inColor(kStructureColour).empty());
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Fill).size(), 1u);
    EXPECT_EQ(s.f.sets.WallData.size(), 16u);
    EXPECT_EQ(s.f.DoorData.size(), 5u);
    EXPECT_GT(events, 7 + 2 + 7);  // once per grid record at least
}

TEST(Floor, NoFilesShowsSheetAndNothingElse)
{
    PlanDrives d;
    PlanFloor f;
    f.t5KojiFolder = d.t5;
    f.kojiFolder = d.koji;
    RecordedPictures r(100);
    const HeimenDrawn h = t5HeimenDraw(r.p, f);
    // With no files there is nothing to edit, and only the sheet's three boxes and four texts are
    // recorded.
    EXPECT_FALSE(h.resetEditCmd);
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Box).size(), 3u);
    EXPECT_EQ(r.pic.texts().size(), 4u);
    EXPECT_TRUE(r.pic.where([](const SurfaceOp& op) { return op.pen.color == kStructureColour; }).empty());
}

TEST(Floor, JapaneseTextUsesTheIpaGothic)
{
    // Font substitutes must be installed before the Gothic font is resolved.
    plat::ui::installFontSubstitutes();
    ImageSurface c(QSize(100, 100));
    EXPECT_EQ(QFontInfo(c.qfont(GothicFont(9))).family(), QStringLiteral("IPAGothic"));
}

// Renders floors 1 and 2 of the sample building as the plan picture shows them at the base
// view, to sample_floor1.png and sample_floor2.png beside the test program.
TEST(Floor, SampleFloorsRendered)
{
    plat::ui::installFontSubstitutes();
    for (const int floor : {1, 2}) {
        SampleFloor s(floor);
        ViewState view;
        view.ZuScale = 100;
        view.setBaseView();
        ImageSurface pic(QSize(1268, 896));
        PlanPictures p;
        p.t5Picture = &pic;
        p.view = &view;
        p.fonts = core::fontSizeSetFor(14);
        t5HeimenDraw(p, s.f);
        const QImage& img = pic.image();
        // Something of the structure is on the black picture.
        int structure = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0x008080) ++structure;
        EXPECT_GT(structure, 2000) << floor;
        const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/sample_floor%1.png").arg(floor);
        ASSERT_TRUE(img.save(out)) << out.toStdString();
        // The middle of the building at four times the size, to look at the secondary walls.
        s.f.sets = FloorSets();
        view.ZoomRate = 4;
        // A quarter of the base extent: 317 × 100 / 4 = 7925 wide and -224 × 100 / 4 = -5600 high.
        view.ViewWidth = 317 * 100 / 4.0f;
        view.ViewHeight = -224 * 100 / 4.0f;
        view.ViewLeft = floor == 1 ? 18500 : 11000;
        view.ViewTop = floor == 1 ? 13500 : 14000;
        t5HeimenDraw(p, s.f);
        ASSERT_TRUE(pic.image().save(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/sample_floor%1_zoom4.png").arg(floor)));
    }
}
