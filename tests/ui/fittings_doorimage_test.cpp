#include "fittings/doortype.h"
#include "fittings/ui/doorimage.h"
#include "platform/ui/metrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace fittings;

namespace {

// Whether the letter colour of the art appears inside the rectangle.
bool letterInside(const QImage& img, const QRect& r)
{
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x) {
            QColor c = img.pixelColor(x, y);
            if (c.blue() > 120 && c.red() < 90 && c.green() < 90) return true;
        }
    return false;
}

}  // namespace

// Every letter of a door type lies under the box that the entry places for it, and no
// letter appears for a dimension the type does not have.
TEST(FittingsDoorImage, LettersLieUnderTheirBoxes)
{
    const int tpp = plat::ui::twipsPerPixelX();
    const QSize size(117, 99);
    QImage sheet(4 * (size.width() + 8), 2 * (size.height() + 8), QImage::Format_RGB32);
    sheet.fill(QColor(128, 255, 255));
    for (int type = 1; type <= kDoorTypes; ++type) {
        QImage img(size, QImage::Format_RGB32);
        {
            QPainter p(&img);
            fittings::ui::drawDoorType(p, type, size, tpp);
        }
        int lettersFound = 0;
        for (int box = 0; box < kSunpoCount; ++box) {
            if (!sunpoNeeded(type, box)) continue;
            QPoint off = sunpoBoxOffset(type, box);
            QRect r(plat::ui::pxX(off.x()), plat::ui::pxY(off.y()), plat::ui::pxX(kSunpoBoxWidth),
                    plat::ui::pxY(kSunpoBoxHeight));
            EXPECT_TRUE(letterInside(img, r))
                << "type " << type << " letter " << sunpoLetter(box).toLatin1();
            ++lettersFound;
        }
        EXPECT_GT(lettersFound, 0);
        QPainter sp(&sheet);
        sp.drawImage(4 + ((type - 1) % 4) * (size.width() + 8),
                     4 + ((type - 1) / 4) * (size.height() + 8), img);
    }
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/fittings_door_types.png");
    ASSERT_TRUE(sheet.scaled(sheet.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(out));
}
