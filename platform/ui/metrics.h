#pragma once
// Lengths, screen size, fonts and colours as the screens of the program speak of them.
//
// Screens place their controls in twips (1/1440 inch). The program's display always has 15
// twips per pixel (96 dots per inch); tests may set another value (12 at 120 dots per inch)
// and another screen size. A length becomes pixels by rounding to the nearest pixel, and a
// length read back is always a whole number of pixels in twips, so a control placed from
// another's position and size lands on the pixel the screen shows.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace plat::ui {

// Twips per pixel, 15 unless a test set another value.
int twipsPerPixelX();
int twipsPerPixelY();
void setTwipsPerPixel(int x, int y);

// The size of the screen in pixels: the primary screen's size, or the size a test set.
// An empty size returns to the primary screen; with no screen at all it is 1024 x 768.
QSize screenPixels();
void setScreenPixels(const QSize& size);
// The screen size in twips.
double screenWidthTw();
double screenHeightTw();

// Twips to whole pixels (rounded to the nearest) and back.
int pxX(double twips);
int pxY(double twips);
double twX(int pixels);
double twY(int pixels);

// Place and size of a control in the twips of its container (for a screen: of the display).
double leftTw(const QWidget* w);
double topTw(const QWidget* w);
double widthTw(const QWidget* w);
double heightTw(const QWidget* w);
void setLeftTw(QWidget* w, double twips);
void setTopTw(QWidget* w, double twips);
void setWidthTw(QWidget* w, double twips);
void setHeightTw(QWidget* w, double twips);
// Move(left, top, width, height) as the screens call it; a negative width or height keeps the
// current one.
void moveTw(QWidget* w, double left, double top, double width = -1, double height = -1);

// A font as the screens name it: a family ("ＭＳ ゴシック") and a size in points. Its pixel
// size follows the twips per pixel, so text keeps its proportion to the twips layout
// whatever the display's own dots per inch.
QFont vbFont(const QString& family, double points, bool bold = false);
// Gives a widget its font size in points, keeping its family and weight.
void setFontSize(QWidget* w, double points);
double fontSizePt(const QWidget* w);

// Width and height of a text in twips when drawn in a font (TextWidth, TextHeight). The
// height is one line height per line of the text.
double textWidthTw(const QFont& font, const QString& text);
double textHeightTw(const QFont& font, const QString& text);

// The fonts the screens name, mapped to the IPA fonts of the system. Run once at start.
void installFontSubstitutes();

// A colour number as the screens write their colours (&H00BBGGRR, or a system colour
// &H800000nn) as a QColor.
QColor vbColor(quint32 value);
// Back to a colour number (always the plain &H00BBGGRR form).
quint32 vbColorValue(const QColor& color);
// Back colour (BackColor) and text colour (ForeColor) of a control, from a colour number or
// a QColor. The back colour also fills the control's own background.
void setBackColor(QWidget* w, quint32 color);
void setBackColor(QWidget* w, const QColor& color);
void setForeColor(QWidget* w, quint32 color);
void setForeColor(QWidget* w, const QColor& color);
// Qt's named colours would otherwise convert to a colour number.
inline void setBackColor(QWidget* w, Qt::GlobalColor c) { setBackColor(w, QColor(c)); }
inline void setForeColor(QWidget* w, Qt::GlobalColor c) { setForeColor(w, QColor(c)); }
// System colours the screens use.
constexpr quint32 vbButtonFace = 0x8000000F;
constexpr quint32 vbHighlight = 0x8000000D;
constexpr quint32 vbHighlightText = 0x8000000E;
constexpr quint32 vbWindowBackground = 0x80000005;
constexpr quint32 vbWindowText = 0x80000008;
constexpr quint32 vbButtonText = 0x80000012;

}  // namespace plat::ui
