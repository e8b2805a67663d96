// Boundary lines drawn as the user draws them on the plan screen: the menu, mouse and the
// calculator keys; a picture of each command under way at both display sizes; the line drawn
// again when the screen is shown anew.

#include "layout_check.h"
#include "plan_data/floorsets.h"
#include "plan_screen_fixture.h"

#include <QComboBox>
#include <QMenuBar>

namespace {

class PlanKyokaiUi : public PlanScreenUi {
protected:
    static void menu(frmKtyT5* f, const QString& text)
    {
        for (QAction* a : f->menu->findChildren<QAction*>())
            if (a->text() == text) {
                ASSERT_TRUE(a->isEnabled()) << text.toStdString();
                a->trigger();
                return;
            }
        FAIL() << "no menu item " << text.toStdString();
    }
    static void keys(frmKtyT5* f, const QString& digits)
    {
        for (QChar c : digits) QTest::mouseClick(f->CalcCom[size_t(c.digitValue())], Qt::LeftButton);
        QTest::mouseClick(f->CalcCom[plan_screen::kKeyRet], Qt::LeftButton);
    }
    static std::vector<plan_geometry::KyokaiLine> fileLines()
    {
        std::vector<plan_geometry::KyokaiLine> l;
        plan_data::KyoKaiSenT6_Get(QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事\\"), 1, l);
        return l;
    }
    // Pixels of a colour within a few pixels of a model point.
    static int litNear(frmKtyT5* f, double x, double y, QRgb colour)
    {
        const QPoint c = f->logic().picture().toPixel(QPointF(x, y)).toPoint();
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                n += (f->planImage().pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    void fits(frmKtyT5* f)
    {
        const QStringList faults =
            LayoutCheck().floating(f->CMDIfmLabel).floating(f->WCLabel).floating(f->LabelT5Tytle1).floating(f->LabelT5Tytle2).faults(f);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
};

}  // namespace

TEST_P(PlanKyokaiUi, DrawCopyAndDeleteBoundaryLines)
{
    MsgScript msgs;
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);

    // A provisional line turned about the crossing X2/Y2: the angle shows beside the message.
    menu(f, QStringLiteral("作図"));
    EXPECT_EQ(f->CMDIfmLabel->text(), QStringLiteral("基準線又は柱･壁の線を指示"));
    click(f, 11000, 11000);
    click(f, 14030, 11020);
    const double a = 55 * 0.01745329277777778;
    mouse(f, QEvent::MouseMove, 14000 + 4000 * std::cos(a), 11000 + 4000 * std::sin(a));
    EXPECT_TRUE(f->LabelKaku->isVisible());
    EXPECT_EQ(f->LabelKaku->text(), QStringLiteral("30度"));
    EXPECT_GE(f->LabelKaku->x(), f->CMDIfmLabel->x() + f->CMDIfmLabel->width());
    fits(f);
    save(f, QStringLiteral("kyokai_turn"));

    // The distance on the calculator.
    click(f, 14000 + 4000 * std::cos(a), 11000 + 4000 * std::sin(a));
    ASSERT_TRUE(f->CalcPicture->isVisible());
    EXPECT_FALSE(f->LabelKaku->isVisible());
    save(f, QStringLiteral("kyokai_distance"));
    keys(f, QStringLiteral("1000"));
    EXPECT_FALSE(f->CalcPicture->isVisible());

    // A second one along Y2 at 1200 and a third on the wall face of X2.
    click(f, 11000, 11000);
    click(f, 11000, 12500);
    keys(f, QStringLiteral("1200"));
    click(f, 14000, 8500);
    click(f, 13905, 9000);
    ASSERT_TRUE(f->KariEndCom->isVisible());
    EXPECT_EQ(f->KariEndCom->text(), QStringLiteral("境界仮線終了"));

    // Crossings, then a real line from X2's wall face to X1's along the new line.
    QTest::mouseClick(f->KariEndCom, Qt::LeftButton);
    EXPECT_EQ(f->KariEndCom->text(), QStringLiteral("実線終了"));
    EXPECT_EQ(f->CMDIfmLabel->text(), QStringLiteral(" 境界線の始点を指示"));
    click(f, 13950, 12250);
    mouse(f, QEvent::MouseMove, 10000, 12600);
    fits(f);
    save(f, QStringLiteral("kyokai_real"));
    click(f, 8150, 12180);
    QTest::mouseClick(f->KariEndCom, Qt::LeftButton);
    // From the crossing nearest the click (the turned line passes close by) to X1's wall face.
    ASSERT_EQ(fileLines().size(), 1u);
    const plan_geometry::KyokaiLine real = fileLines()[0];
    EXPECT_NEAR(real.X1, 13900, 30);
    EXPECT_EQ(real.Y1, 12200);
    EXPECT_EQ(real.X2, 8100);
    EXPECT_EQ(real.Y2, 12200);
    EXPECT_FALSE(f->KariEndCom->isVisible());
    save(f, QStringLiteral("kyokai_saved"));

    // 平行コピー: the line selected, then moved from X1/Y2 to X1/Y1 with the preview following.
    menu(f, QStringLiteral("平行コピー"));
    click(f, 7950, 11900);
    click(f, 14100, 12500);
    ASSERT_TRUE(f->SijiEndCom->isVisible());
    save(f, QStringLiteral("kyokai_select"));
    QTest::mouseClick(f->SijiEndCom, Qt::LeftButton);
    click(f, 8030, 11020);
    mouse(f, QEvent::MouseMove, 8600, 6900);
    save(f, QStringLiteral("kyokai_copy"));
    click(f, 8030, 6020);
    const plan_geometry::KyokaiLine copied{real.X1, 7200, 0, 8100, 7200};
    EXPECT_EQ(fileLines(), (std::vector<plan_geometry::KyokaiLine>{real, copied}));

    // 矩囲削除 of the copy, its band on the way.
    menu(f, QStringLiteral("矩囲削除"));
    click(f, 7950, 6900);
    mouse(f, QEvent::MouseMove, 14100, 7500);
    save(f, QStringLiteral("kyokai_delete"));
    click(f, 14100, 7500);
    EXPECT_EQ(fileLines(), std::vector<plan_geometry::KyokaiLine>{real});

    // Shown anew, the screen draws the own line from the file.
    QTest::keyClick(f, Qt::Key_Escape);
    QTest::keyClick(f, Qt::Key_Escape);
    ASSERT_FALSE(f->isVisible());
    plat::ui::forms().Show(QString::fromLatin1(frmKtyT5::kName));
    EXPECT_GT(litNear(f, 11000, 12200, qRgb(0, 128, 128)), 0);
    EXPECT_EQ(litNear(f, 11000, 7200, qRgb(0, 128, 128)), 0);
    save(f, QStringLiteral("kyokai_reopened"));
}

TEST_P(PlanKyokaiUi, ADistanceTypedIntoTheLineIsTheOneTaken)
{
    MsgScript msgs;
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    menu(f, QStringLiteral("作図"));
    click(f, 11000, 11000);
    click(f, 11000, 12500);
    ASSERT_TRUE(f->CalcPicture->isVisible());
    QWidget* line = QApplication::focusWidget();
    ASSERT_EQ(line, f->CalcDspCombo);
    // Typed where the focus is, Enter as the Ret key: the typed distance is the one taken.
    QTest::keyClicks(line, QStringLiteral("1,200"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(f->CalcPicture->isVisible());
    EXPECT_EQ(f->logic().calc().CalcSikiMae, QStringLiteral("1200"));
    ASSERT_FALSE(f->logic().calc().history.empty());
    EXPECT_EQ(f->logic().calc().history.front(), QStringLiteral("1,200"));
    // The next distance picked from the list is taken as well.
    click(f, 11000, 11000);
    click(f, 11000, 12500);
    ASSERT_TRUE(f->CalcPicture->isVisible());
    f->CalcDspCombo->textActivated(QStringLiteral("1,200"));
    QTest::mouseClick(f->CalcCom[plan_screen::kKeyRet], Qt::LeftButton);
    EXPECT_EQ(f->logic().calc().CalcSikiMae, QStringLiteral("1200"));
    EXPECT_TRUE(msgs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Displays, PlanKyokaiUi, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.width()); });
