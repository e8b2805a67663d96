#pragma once
// The eight door types: which of the dimensions A..F each needs, the checks that keep cuts
// and notches inside the outline, and the area, perimeter and base formulas built from the
// dimensions. Dimensions are metres, typed as text; formulas take each value formatted with
// "##0.0#" (one decimal at least, two at most).

#include <QPoint>
#include <QString>

#include <array>

namespace fittings {

constexpr int kDoorTypes = 8;
// The dimensions (寸法) A..F of a fitting's type drawing.
enum Sunpo : int { SunpoA = 0, SunpoB, SunpoC, SunpoD, SunpoE, SunpoF };
// How many dimensions a fitting type has at most.
constexpr int kSunpoCount = 6;

// The letter "A".."F" of a dimension box 0..5.
QChar sunpoLetter(int box);

// Whether dimension box 0..5 is needed (and shown) for door type 1..8.
bool sunpoNeeded(int type, int box);

// The value of a dimension text: the number it begins with, 0 when it begins with none.
double sunpoValue(const QString& text);
// The dimension text as it enters a formula: its value formatted "##0.0#".
QString sunpoFormat(const QString& text);

// What a dimension box keeps of its text after a change: its own capital letter goes (it
// shows that letter until typed into); boxes A..E keep only the digits and points, box F
// keeps everything else.
QString sunpoClean(int box, const QString& text);

// The check of box `box` on its Enter for door type `type`, on the row's values (formatted
// "##0.0#", a missing value counting 0). True when the value is refused because a cut or
// notch would reach the outline: heights below B, widths of cuts and notches below A.
bool sunpoRefused(int type, int box, const std::array<QString, kSunpoCount>& formatted);

// The three formulas of one fitting.
struct TateguSiki {
    QString 面積計算式;
    QString 周長計算式;
    QString 底辺計算式;
    bool operator==(const TateguSiki&) const = default;
};

// The builders of a fitting's formulas (建具 式), one per door type (Typ1..Typ8), on the
// formatted texts of the needed dimensions.
TateguSiki TateguSiki_Typ1(const QString& A, const QString& B);
TateguSiki TateguSiki_Typ2(const QString& A, const QString& B, const QString& C, const QString& D);
TateguSiki TateguSiki_Typ3(const QString& A, const QString& B, const QString& C, const QString& D,
                           const QString& E, const QString& F);
// C enters no formula of type 4; it only bounds the notch.
TateguSiki TateguSiki_Typ4(const QString& A, const QString& B, const QString& C, const QString& D,
                           const QString& E);
TateguSiki TateguSiki_Typ5(const QString& A);
TateguSiki TateguSiki_Typ6(const QString& A, const QString& B, const QString& C);
TateguSiki TateguSiki_Typ7(const QString& A, const QString& B);
TateguSiki TateguSiki_Typ8(const QString& A, const QString& B);
// The builder of a type 1..8 on all six formatted texts; an unknown type gives empty formulas.
TateguSiki TateguSiki_Build(int type, const std::array<QString, kSunpoCount>& formatted);

// Where the box of a dimension lies over the picture of a door type: offset in twips from the
// picture's top left corner; nullopt-like (-1, -1) when the type has no such box.
QPoint sunpoBoxOffset(int type, int box);
constexpr int kSunpoBoxWidth = 480, kSunpoBoxHeight = 180;  // twips
constexpr int kSnpoEndWidth = 700, kSnpoEndHeight = 200;     // the 取消し button, twips

}  // namespace fittings
