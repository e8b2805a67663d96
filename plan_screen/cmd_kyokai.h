#pragma once
// What the boundary-line commands share: their names, the lines they keep from one command to
// the next (provisional lines, their crossings, the real lines drawn since), their colours,
// the write of the own boundary lines, the rectangle test, and their registration with the
// plan screen.

#include "plan_screen/planscreen.h"

#include <QString>

#include <cmath>
#include <memory>
#include <vector>

namespace plan_screen {

using plan_geometry::KyokaiLine;
using plan_geometry::Point;

QString kyokaiDrawName();     // "境界線作図"
QString kyokaiRealName();     // "境界実線作図"
QString kyokaiCopyName();     // "平行コピー"
QString kyokaiPickDelName();  // "境界線要素削除"
QString kyokaiAreaDelName();  // "境界線矩囲削除"

// Capacities: provisional lines (仮線) of one drawing, their crossings (交点), solid lines (実線), elements (要素) copied at once.
inline constexpr int kKariLineCapacity = 256;
inline constexpr int kKariKoutenCapacity = 1024;
inline constexpr int kJissenLineCapacity = 1024;
inline constexpr int kOwnLineCapacity = 1024;
inline constexpr int kCopyYosoCapacity = 256;

// Colours of the boundary-line commands (&HBBGGRR).
inline constexpr quint32 kOwnLineColour = 0x808000;     // own lines, as the plan draws them
inline constexpr quint32 kSelectedColour = 0x800000;    // a line selected for copying
inline constexpr quint32 kKariLineColour = 0x800000;    // provisional lines
inline constexpr quint32 kRealLineColour = 0xFFFF00;    // a real line not yet added
inline constexpr quint32 kGridColour = 0x0000FF;        // grid lines, dash-dot
inline constexpr quint32 kRedXor = 0x0000FF;            // rubber lines, marks, construction line
inline constexpr quint32 kPerpendicularColour = 0x808080;

// The working sets of boundary-line drawing. They outlive the command that fills them: a
// cancel or another command leaves them, and the next 実線終了 adds the real lines and empties
// them all.
struct KyokaiWork {
    std::vector<KyokaiLine> KariLine;    // provisional lines, at most 256
    std::vector<Point> KariKouten;       // their crossings, at most 1024
    std::vector<KyokaiLine> JissenLine;  // real lines drawn since 境界仮線終了, at most 1024
    // The real line in progress: its start point once the first crossing is clicked, and after
    // a click on a provisional arc through that point the arc it runs along (centre, radius,
    // the start point's angle and the sweep towards the click, whose sign is its turning way).
    bool startHeld = false;
    Point start;
    std::optional<KyokaiLine> arc;
};

// An XOR figure on the plan picture: shown since a drawing of the floor, so that removing it
// draws it once more only while it is really there.
struct XorShown {
    bool shown = false;
    int drawing = 0;
    bool on(const PlanScreen& s) const { return shown && drawing == s.drawCount(); }
    void set(const PlanScreen& s)
    {
        shown = true;
        drawing = s.drawCount();
    }
    void clear() { shown = false; }
};

// Two points within 1 mm in both directions: the differences cut to whole millimetres are 0.
inline bool Ten_Onaji(Point a, Point b) { return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0; }

// A line in XOR in a colour and line style, on the plan picture and the open view windows.
void XorLine_Draw(const plan_data::PlanPictures& p, Point a, Point b, quint32 colour, int style);

// Writes `lines` as the own boundary lines of the floor shown, replacing its file whole. When
// the file is written the lines become the screen's set; when it cannot be, the estimator is
// told, the set stays as the file still holds it, and false comes back.
bool KyoKaiSenFile_Save(PlanScreen& s, const std::vector<KyokaiLine>& lines);

// A refusal of the boundary-line commands: a message box with the text and title.
void Kyokai_Refuse(const QString& text, const QString& title);

// Whether an element (kind 1 point, 2 segment, 3 arc) lies inside the rectangle of two
// opposite corners: a point inside or on the border within the pick tolerance; a segment with
// both ends inside; an arc with both ends inside that crosses no side.
bool WakuCHK(Point c1, Point c2, int kind, const KyokaiLine& e, const plan_geometry::PlanScale& scale);

// Registers 境界線作図, 境界実線作図, 平行コピー, 境界線要素削除 and 境界線矩囲削除 with the screen;
// they share one KyokaiWork for the life of the screen, which comes back.
std::shared_ptr<KyokaiWork> registerKyokaiCommands(PlanScreen& s);

}  // namespace plan_screen
