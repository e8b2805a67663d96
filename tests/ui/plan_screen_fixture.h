#pragma once
// The plan screen as the user opens it over the sample structural project, at one display
// size: mouse events on the plan picture at model points, pictures saved in the build folder.

#include "bench/gen_plan.h"
#include "layout_check.h"
#include "plan_data/imagesurface.h"
#include "plan_screen/ui/frmktyt5.h"
#include "platform/ui/metrics.h"
#include "support/folder_script.h"
#include "support/msg_script.h"
#include "support/temp_drives.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using plan_screen::ui::frmKtyT5;

inline const QString kT5 = QStringLiteral("D:\\構造データ\\t5d_001_見本ビル");

// The fit-and-overlap faults of the plan screen as shown; its message, view prompt and title
// labels float over the plan.
inline QStringList planScreenFaults(frmKtyT5* f)
{
    return LayoutCheck()
        .floating(f->CMDIfmLabel)
        .floating(f->WCLabel)
        .floating(f->LabelT5Tytle1)
        .floating(f->LabelT5Tytle2)
        .faults(f);
}

class PlanScreenUi : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        plat::ui::installFontSubstitutes();
        plat::ui::setScreenPixels(GetParam());
        core::resetState();
        plat::ui::forms().reset();
        drives = std::make_unique<TempDrives>(QStringLiteral("CD"));
        ASSERT_TRUE(benchgen::writeSamplePlan(kT5));
        ASSERT_TRUE(plat::makePath(QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事")));
    }
    void TearDown() override
    {
        plat::ui::forms().reset();
        drives.reset();
        plat::ui::setScreenPixels(QSize());
    }
    frmKtyT5* open()
    {
        FolderScript folders;
        folders.expect(kT5);
        plan_screen::ui::showPlanScreen(QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事\\"), 1, 0, 3);
        return plat::ui::forms().form<frmKtyT5>(QString::fromLatin1(frmKtyT5::kName));
    }
    QString size() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }
    void save(frmKtyT5* f, const QString& name)
    {
        const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/plan_screen_") + name +
                            u'_' + size() + QStringLiteral(".png");
        ASSERT_TRUE(f->grab().save(out)) << out.toStdString();
    }
    // The mouse on the plan picture at a model point.
    static void mouse(frmKtyT5* f, QEvent::Type type, double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPointF px = f->logic().picture().toPixel(QPointF(x, y));
        QMouseEvent e(type, px, f->t5Picture->mapToGlobal(px), type == QEvent::MouseMove ? Qt::NoButton : b,
                      type == QEvent::MouseMove ? Qt::NoButton : b, Qt::NoModifier);
        QApplication::sendEvent(f->t5Picture, &e);
    }
    static void click(frmKtyT5* f, double x, double y)
    {
        mouse(f, QEvent::MouseMove, x, y);
        mouse(f, QEvent::MouseButtonPress, x, y);
    }
    static int lit(const QImage& img, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    std::unique_ptr<TempDrives> drives;
};

