#include "platform/ui/metrics.h"

#include "support/qt_print.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

using namespace plat::ui;

TEST(Fonts, WindowsFontNamesResolveToTheIpaFonts)
{
    installFontSubstitutes();
    struct Case { const char* name; const char* family; } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const Case& c : cases) {
        const QFont f = vbFont(QString::fromUtf8(c.name), 14);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.family)) << c.name;
    }
}

TEST(Fonts, FixedPitchGothicDrawsAFullWidthCharacterAsTwoHalfWidthOnes)
{
    installFontSubstitutes();
    for (double pt : {8.0, 10.5, 14.0, 20.0}) {
        const QFont f = vbFont(QStringLiteral("ＭＳ ゴシック"), pt);
        const QFontMetricsF fm(f);
        EXPECT_DOUBLE_EQ(fm.horizontalAdvance(QStringLiteral("国")), 2 * fm.horizontalAdvance('8')) << pt;
        EXPECT_DOUBLE_EQ(fm.horizontalAdvance(QStringLiteral("ｶﾅ")), 2 * fm.horizontalAdvance('8')) << pt;
        // A column of 20 full-width characters lines up with one of 40 half-width ones.
        EXPECT_EQ(textWidthTw(f, QString(20, QChar(0x56FD))), textWidthTw(f, QString(40, QLatin1Char('8')))) << pt;
    }
}

TEST(Fonts, PointSizesBecomePixelsAtTheTwipsScale)
{
    // 14 points at 96 dots per inch are 18.67 pixels: 19, read back as 14.25 points.
    EXPECT_EQ(vbFont(QStringLiteral("ＭＳ ゴシック"), 14).pixelSize(), 19);
    EXPECT_EQ(vbFont(QStringLiteral("ＭＳ ゴシック"), 10.5).pixelSize(), 14);
    QWidget w;
    setFontSize(&w, 14);
    EXPECT_DOUBLE_EQ(fontSizePt(&w), 14.25);
    setTwipsPerPixel(12, 12);  // 120 dots per inch
    EXPECT_EQ(vbFont(QStringLiteral("ＭＳ ゴシック"), 14).pixelSize(), 23);
    setTwipsPerPixel(15, 15);
}

TEST(Fonts, TextSizesInTwips)
{
    installFontSubstitutes();
    const QFont f = vbFont(QStringLiteral("ＭＳ ゴシック"), 14);
    const QFontMetrics fm(f);
    EXPECT_EQ(textWidthTw(f, QStringLiteral("国国")), 15.0 * 38);  // 19 pixels each
    EXPECT_EQ(textWidthTw(f, QStringLiteral("国国")), textWidthTw(f, QStringLiteral("8888")));
    EXPECT_EQ(textWidthTw(f, QStringLiteral("長い行\n国")), textWidthTw(f, QStringLiteral("長い行")));
    EXPECT_EQ(textHeightTw(f, QStringLiteral("国")), 15.0 * fm.height());
    EXPECT_EQ(textHeightTw(f, QStringLiteral("a\r\nb")), 30.0 * fm.height());
    EXPECT_EQ(textWidthTw(f, QString()), 0.0);
}

TEST(Twips, LengthsRoundToWholePixelsAndReadBackAsTwips)
{
    QWidget parent;
    QWidget child(&parent);
    moveTw(&child, 1500, 307, 14976, 10944);  // 100, 20.47, 998.4, 729.6 pixels
    EXPECT_EQ(child.geometry(), QRect(100, 20, 998, 730));
    EXPECT_EQ(leftTw(&child), 1500.0);
    EXPECT_EQ(topTw(&child), 300.0);
    EXPECT_EQ(widthTw(&child), 14970.0);
    EXPECT_EQ(heightTw(&child), 10950.0);
    moveTw(&child, 0, 0);  // size kept
    EXPECT_EQ(child.size(), QSize(998, 730));
    setWidthTw(&child, -30);  // never negative
    EXPECT_EQ(child.width(), 0);
}

TEST(Twips, ScreenSizeIsTheTestsOrThePrimaryScreens)
{
    setScreenPixels(QSize(1920, 1080));
    EXPECT_EQ(screenWidthTw(), 28800.0);
    EXPECT_EQ(screenHeightTw(), 16200.0);
    setScreenPixels(QSize());
    EXPECT_FALSE(screenPixels().isEmpty());
}

TEST(Colours, RunTimeColourNumbersAreBlueGreenRed)
{
    EXPECT_EQ(vbColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(vbColor(0x0080FFFF), QColor(255, 255, 128));
    EXPECT_EQ(vbColor(0x00FF8080), QColor(128, 128, 255));
    EXPECT_EQ(vbColorValue(QColor(255, 255, 128)), 0x0080FFFFu);
    EXPECT_EQ(vbColor(vbButtonFace), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(vbColor(vbHighlightText), QApplication::palette().color(QPalette::HighlightedText));
}
