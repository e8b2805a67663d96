// The program's first window as it appears on a 1024 x 768 display.
#include "core/state.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "start/ui/frmkdmsiagestart.h"

#include "support/qt_print.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace plat::ui;

// Font substitutes and the screen size are set before the form is registered and shown, so the
// size, position and font checked below come from them.
TEST(AppWindow, StartScreenAt1024x768RendersJapaneseInIpaGothic)
{
    installFontSubstitutes();
    setScreenPixels(QSize(1024, 768));
    core::resetState();
    forms().reset();
    forms().registerForm(QString::fromLatin1(frmKDMsiageStart::kName), [] { return new frmKDMsiageStart; });
    Form* start = forms().Show(QString::fromLatin1(frmKDMsiageStart::kName));
    ASSERT_NE(start, nullptr);
    QApplication::processEvents();

    EXPECT_EQ(start->Caption(), QStringLiteral("仕上積算"));
    // Across, (1024 − 998) / 2 = 13; the vertical middle would be (768 − 730) / 2 = 19, and 19 −
    // 14 = 5.
    EXPECT_EQ(start->size(), QSize(998, 730));
    EXPECT_EQ(start->pos(), QPoint(13, 5));  // centred across, 14 pixels above the middle
    EXPECT_EQ(core::state().fonts.FontSize_0, 14.0f);
    auto* label = start->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(label->font().pixelSize(), 19);  // 14 points

    const QImage shot = start->grab().toImage();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/start_1024x768.png");
    EXPECT_TRUE(shot.save(path));
    // Text was drawn: the middle of the window holds dark pixels.
    int dark = 0;
    // The band is 200 × 70 = 14,000 pixels, and more than 50 of them with gray below 100 count as
    // drawn text.
    for (int y = 330; y < 400; ++y)
        for (int x = 400; x < 600; ++x) dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);

    // The registry and screen size are cleared again, so this form and 1024 x 768 do not carry
    // into later tests.
    forms().reset();
    setScreenPixels(QSize());
}
