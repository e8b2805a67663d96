/*
 * Converts between twips, pixels and points, and between colour numbers and Qt colours, for
 * screens laid out in twips. Every length and font conversion reads one shared Metrics record of
 * twips per pixel and an optional screen size, which tests change through setTwipsPerPixel and
 * setScreenPixels. Lengths are rounded to whole pixels on the way in and read back as whole-pixel
 * twips. Text width and height split text into lines the same way.
 */
#include "platform/ui/metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plat::ui {
namespace {

// Built on first use as a function-local static; 15 twips per pixel on each axis until changed.
struct Metrics {
    int tppX = 15;
    int tppY = 15;
    QSize screen;  // empty: the primary screen
};

Metrics& metrics()
{
    static Metrics m;
    return m;
}

// CRLF and lone CR both become LF, so "a\r\nb" and "a\rb" each give two lines; an empty text gives
// one empty line.
QStringList textLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

}  // namespace

int twipsPerPixelX() { return metrics().tppX; }
int twipsPerPixelY() { return metrics().tppY; }

void setTwipsPerPixel(int x, int y)
{
    // Zero or negative values fall back to 15, keeping the divisions in pxX, pxY and the font
    // sizes away from zero.
    metrics().tppX = x > 0 ? x : 15;
    metrics().tppY = y > 0 ? y : 15;
}

QSize screenPixels()
{
    if (!metrics().screen.isEmpty()) return metrics().screen;
    // The primary screen is asked only when a GUI application object exists; otherwise, as with no
    // screen, 1024 x 768 is returned.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    }
    return QSize(1024, 768);
}

void setScreenPixels(const QSize& size) { metrics().screen = size; }

double screenWidthTw() { return double(screenPixels().width()) * twipsPerPixelX(); }
double screenHeightTw() { return double(screenPixels().height()) * twipsPerPixelY(); }

// At 15 twips per pixel, 100 twips is 6.67 pixels, rounded to 7; twX(7) then reads back 105 twips.
int pxX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int pxY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
double twX(int pixels) { return double(pixels) * twipsPerPixelX(); }
double twY(int pixels) { return double(pixels) * twipsPerPixelY(); }

double leftTw(const QWidget* w) { return twX(w->x()); }
double topTw(const QWidget* w) { return twY(w->y()); }
double widthTw(const QWidget* w) { return twX(w->width()); }
double heightTw(const QWidget* w) { return twY(w->height()); }

void setLeftTw(QWidget* w, double twips) { w->move(pxX(twips), w->y()); }
void setTopTw(QWidget* w, double twips) { w->move(w->x(), pxY(twips)); }
// Negative twips give a size of 0 rather than a negative one.
void setWidthTw(QWidget* w, double twips) { w->resize(std::max(0, pxX(twips)), w->height()); }
void setHeightTw(QWidget* w, double twips) { w->resize(w->width(), std::max(0, pxY(twips))); }

void moveTw(QWidget* w, double left, double top, double width, double height)
{
    const int pw = width < 0 ? w->width() : std::max(0, pxX(width));
    const int ph = height < 0 ? w->height() : std::max(0, pxY(height));
    // Size is set before position; a negative width or height keeps the current one.
    w->resize(pw, ph);
    w->move(pxX(left), pxY(top));
}

QFont vbFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Points to pixels at the display's dots per inch (1440 / twips per pixel).
    f.setPixelSize(std::max(1, int(std::lround(points * 20.0 / twipsPerPixelY()))));
    f.setBold(bold);
    return f;
}

void setFontSize(QWidget* w, double points)
{
    QFont f = w->font();
    // At 15 twips per pixel, 9 points is 9 × 20 / 15 = 12 pixels; at least 1 pixel is always set.
    f.setPixelSize(std::max(1, int(std::lround(points * 20.0 / twipsPerPixelY()))));
    w->setFont(f);
}

double fontSizePt(const QWidget* w)
{
    const QFont& f = w->font();
    // A pixel-sized font converts back by the same rule (12 pixels at 15 give 9 points); a
    // point-sized font reports its size directly.
    if (f.pixelSize() > 0) return f.pixelSize() * twipsPerPixelY() / 20.0;
    return f.pointSizeF();
}

double textWidthTw(const QFont& font, const QString& text)
{
    // Advances are summed unrounded (a half-width character of an odd pixel size is half a
    // pixel wider or narrower than a whole one) and the total is rounded once.
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString& line : textLines(text)) widest = std::max(widest, fm.horizontalAdvance(line));
    // The widest line decides, rounded to whole pixels before becoming twips.
    return twX(int(std::lround(widest)));
}

double textHeightTw(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    // One line height per line: two lines with a 16-pixel line height at 15 twips per pixel give
    // 480 twips.
    return twY(fm.height() * int(textLines(text).size()));
}

void installFontSubstitutes()
{
    // Unhinted glyph advances keep a full-width character exactly two half-width ones wide at
    // every size; the column alignment of sheets and prints relies on it.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont f = QGuiApplication::font();
        f.setHintingPreference(QFont::PreferNoHinting);
        QGuiApplication::setFont(f);
    }
    // The substitutions are registered even without a GUI application; only the hinting change
    // needs one.
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
}

QColor vbColor(quint32 value)
{
    // The top bit marks a system colour: the low byte picks a role of the application palette, or
    // of a default palette without a QApplication, and unlisted numbers give the button colour.
    if (value & 0x80000000u) {
        const QPalette pal = qobject_cast<QApplication*>(QCoreApplication::instance())
                                 ? QApplication::palette()
                                 : QPalette();
        switch (value & 0xFF) {
        case 0x01: return pal.color(QPalette::Dark);              // desktop
        case 0x02: return pal.color(QPalette::Highlight);         // active caption
        case 0x03: return pal.color(QPalette::Mid);               // inactive caption
        case 0x04: return pal.color(QPalette::Window);            // menu
        case 0x05: return pal.color(QPalette::Base);              // window background
        case 0x06: return pal.color(QPalette::Shadow);            // window frame
        case 0x07: return pal.color(QPalette::WindowText);        // menu text
        case 0x08: return pal.color(QPalette::Text);              // window text
        case 0x09: return pal.color(QPalette::HighlightedText);   // caption text
        case 0x0C: return pal.color(QPalette::Mid);               // application workspace
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x10: return pal.color(QPalette::Dark);              // button shadow
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);             // 3D highlight
        case 0x15: return pal.color(QPalette::Shadow);            // 3D dark shadow
        case 0x16: return pal.color(QPalette::Midlight);          // 3D light
        case 0x17: return pal.color(QPalette::ToolTipText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        case 0x0F:
        default: return pal.color(QPalette::Button);
        }
    }
    // Red is the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 vbColorValue(const QColor& color)
{
    // Alpha is dropped, and a system colour comes back as its current RGB, not as its
    // system-colour number.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

void setBackColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    // Window, Base and Button are all set so frames, entry fields and buttons take the colour;
    // auto-fill makes the widget paint its Window colour itself.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setBackColor(QWidget* w, quint32 color) { setBackColor(w, vbColor(color)); }

void setForeColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

void setForeColor(QWidget* w, quint32 color) { setForeColor(w, vbColor(color)); }

}  // namespace plat::ui
