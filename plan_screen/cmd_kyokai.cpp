/*
 * Holds what the boundary-line commands share: their names, an XOR line drawn on every open
 * picture, a refusal box, the write of a floor's own boundary lines, and a test of whether an
 * element lies inside a rectangle. The save writes the file first and only then replaces the
 * screen's set, so a failed write leaves both as they were. The rectangle test builds four sides
 * from two corners and asks, side by side, whether a point's foot on that side lies on it.
 * Registration hands one KyokaiWork to the two drawing commands only.
 */
#include "plan_screen/cmd_kyokai.h"

#include "plan_data/floorsets.h"
#include "plan_geometry/crossings.h"
#include "plan_screen/cmd_kyokai_copy.h"
#include "plan_screen/cmd_kyokai_delete.h"
#include "plan_screen/cmd_kyokai_draw.h"
#include "plan_screen/cmd_kyokai_real.h"
#include "platform/msgbox.h"

#include <cmath>

namespace plan_screen {

QString kyokaiDrawName() { return QStringLiteral("境界線作図"); }
QString kyokaiRealName() { return QStringLiteral("境界実線作図"); }
QString kyokaiCopyName() { return QStringLiteral("平行コピー"); }
QString kyokaiPickDelName() { return QStringLiteral("境界線要素削除"); }
QString kyokaiAreaDelName() { return QStringLiteral("境界線矩囲削除"); }

void XorLine_Draw(const plan_data::PlanPictures& p, Point a, Point b, quint32 colour, int style)
{
    const plan_data::PlanPen pen{colour, style, true};
    p.forOpen([&](plan_data::PlanSurface& c, int) { c.line(QPointF(a.x, a.y), QPointF(b.x, b.y), pen); });
}

void Kyokai_Refuse(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

bool KyoKaiSenFile_Save(PlanScreen& s, const std::vector<KyokaiLine>& lines)
{
    const QString folder = s.state().project.KojiFolder;
    const int floor = s.floor().floor;
    // The screen's set is replaced only after the write reports Ok, so on a failed write the set
    // still matches what the file holds.
    if (plan_data::KyoKaiSenFile_Save(folder, floor, lines) == core::FileStatus::Ok) {
        s.KyokaiLineT6() = lines;
        return true;
    }
    // With no folder open there is no file path, so the message names that case instead.
    const QString path = folder.isEmpty() ? QStringLiteral("(工事が開かれていません)") : plan_data::KyoKaiSenT6_Path(folder, floor);
    plat::MsgBox(QStringLiteral("境界線のファイルに書き込めませんでした。\r") + path +
                     QStringLiteral("\r境界線は変わっていません。"),
                 plat::vbOKOnly | plat::vbCritical, QStringLiteral("境界線保存エラー"));
    return false;
}

namespace {

// Whether p lies within the rectangle, its border included within the pick tolerance: its foot
// on each side's line lies on that side.
bool insideWaku(Point p, const KyokaiLine (&sides)[4], const plan_geometry::PlanScale& scale)
{
    // A point counts as inside only when its foot on all four sides lies on that side within the
    // pick tolerance; a side with no foot makes it outside.
    for (const KyokaiLine& side : sides) {
        const std::optional<Point> f = plan_geometry::FootPoint_Get(p, side);
        if (!f || !plan_geometry::Yoso_Hit_CHK(*f, side, scale)) return false;
    }
    return true;
}

}  // namespace

bool WakuCHK(Point c1, Point c2, int kind, const KyokaiLine& e, const plan_geometry::PlanScale& scale)
{
    const float x1 = float(c1.x), y1 = float(c1.y), x2 = float(c2.x), y2 = float(c2.y);
    const KyokaiLine sides[4] = {{x1, y1, 0, x2, y1}, {x2, y1, 0, x2, y2}, {x2, y2, 0, x1, y2}, {x1, y2, 0, x1, y1}};
    switch (kind) {
    case 1:
        return insideWaku(Point{e.X1, e.Y1}, sides, scale);
    case 2:
        return insideWaku(Point{e.X1, e.Y1}, sides, scale) && insideWaku(Point{e.X2, e.Y2}, sides, scale);
    case 3: {
        // Angles are degrees: X2 is the start and Y2 the signed sweep, and one wrap brings the end
        // into 0 to 360 (start 300, sweep 90 -> 390 -> 30; start 10, sweep -40 -> -30 -> 330).
        double end = e.X2 + e.Y2;
        if (end >= 360) end -= 360;
        if (end < 0) end += 360;
        const double a = e.X2 * plan_geometry::kDegToRad, b = end * plan_geometry::kDegToRad;
        const Point s{e.X1 + e.R * std::cos(a), e.Y1 + e.R * std::sin(a)};
        const Point t{e.X1 + e.R * std::cos(b), e.Y1 + e.R * std::sin(b)};
        if (!insideWaku(s, sides, scale) || !insideWaku(t, sides, scale)) return false;
        // An arc that crosses a side bulges out of the rectangle.
        for (const KyokaiLine& side : sides) {
            // For each side the crossing chosen nearest (0,0) is tested, and the arc is refused
            // when that crossing also lies on the arc within the pick tolerance.
            const std::optional<Point> k = plan_geometry::Yoso_Kouten_Near(Point{}, 1, side, e, scale);
            if (k && plan_geometry::Yoso_Hit_CHK(*k, e, scale)) return false;
        }
        return true;
    }
    // Any other kind is never taken by a rectangle.
    default:
        return false;
    }
}

std::shared_ptr<KyokaiWork> registerKyokaiCommands(PlanScreen& s)
{
    // Only the 境界線作図 and 境界実線作図 factories capture this work, so their provisional and real lines
    // carry over from one command object to the next; the copy and delete commands are built
    // without it.
    auto work = std::make_shared<KyokaiWork>();
    s.registerCommand(kyokaiDrawName(), [work](PlanScreen& screen) {
        return std::make_unique<KyokaiSenSakuzu>(screen, work);
    });
    s.registerCommand(kyokaiRealName(), [work](PlanScreen& screen) {
        return std::make_unique<JissenSakuzu>(screen, work);
    });
    s.registerCommand(kyokaiCopyName(), [](PlanScreen& screen) { return std::make_unique<HeikoCopy>(screen); });
    s.registerCommand(kyokaiPickDelName(), [](PlanScreen& screen) { return std::make_unique<YosoSakujyo>(screen); });
    s.registerCommand(kyokaiAreaDelName(), [](PlanScreen& screen) { return std::make_unique<KuiSakujyo>(screen); });
    return work;
}

}  // namespace plan_screen
