// The plan screen as the user sees it: opened over the calculation sheet's place on the sample
// structural project, a floor drawn, a zoom window drawn with the mouse (its rubber band on the
// way), a view window, ESC and the cancelled folder choice; pictures at both display sizes.

#include "layout_check.h"
#include "plan_screen_fixture.h"

TEST_P(PlanScreenUi, FloorZoomWindowAndBand)
{
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->Caption(), QStringLiteral("楓丸躯体  見本ビル_新築工事   1F階平面図"));
    EXPECT_EQ(f->t5FlrMidasiLabel->text(), QStringLiteral("楓丸躯体1F階平面図"));
    EXPECT_EQ(f->CMDIfmLabel->text(), QStringLiteral(" メニューの命令をクリックして下さい "));
    EXPECT_EQ(f->logic().call.row, 3);
    // The screen fits the display; the plan picture is 1.414 times as wide as high.
    EXPECT_LE(f->width(), GetParam().width());
    EXPECT_NEAR(double(f->t5Picture->width()) / f->t5Picture->height(), 1.414, 0.01);
    const QStringList faults = planScreenFaults(f);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The floor is drawn: the structure's teal lines are on the picture.
    EXPECT_GT(lit(f->planImage(), qRgb(0, 128, 128)), 500);
    save(f, QStringLiteral("floor"));

    // 拡, a first corner, the mouse further on: the red band follows it.
    QTest::mouseClick(f->WariCom[2], Qt::LeftButton);
    EXPECT_TRUE(f->WCLabel->isVisible());
    EXPECT_EQ(f->WCLabel->text(), QStringLiteral("拡大矩形領域の第１点を指示して下さい"));
    click(f, 12000, 9000);
    mouse(f, QEvent::MouseMove, 21000, 16500);
    EXPECT_EQ(f->WCLabel->text(), QStringLiteral("拡大矩形領域の第２点を指示して下さい"));
    EXPECT_GT(lit(f->planImage(), qRgb(255, 0, 0)) + lit(f->planImage(), qRgb(255, 128, 128)), 0);
    save(f, QStringLiteral("band"));
    mouse(f, QEvent::MouseButtonPress, 21000, 16500);
    EXPECT_GT(f->logic().viewState().ZoomRate, 2);
    save(f, QStringLiteral("zoomed"));

    // Back to the base view, then a view window of the building's middle.
    QTest::mouseClick(f->WariCom[3], Qt::LeftButton);
    EXPECT_EQ(f->logic().viewState().ZoomRate, 1);
    QTest::mouseClick(f->ComMakeWindow, Qt::LeftButton);
    click(f, 13000, 10000);
    click(f, 16000, 12000);
    click(f, -1500, 3000);
    click(f, 4500, -2000);
    ASSERT_TRUE(f->PicWindow[1]->isVisible());
    mouse(f, QEvent::MouseMove, 20000, 15000);
    EXPECT_TRUE(f->ComKillWindow->isEnabled());
    EXPECT_FALSE(f->WariCom[2]->isEnabled());
    save(f, QStringLiteral("window"));

    // ESC ends the window command in progress, a second ESC leaves the screen.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->logic().viewCmd().Name.isEmpty());
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(core::state().plan.CurFlrNo, 1);
}

TEST_P(PlanScreenUi, StartBackgroundAndACancelledChoice)
{
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKtyT5::kName);
    forms.registerForm(name, [] { return new frmKtyT5; });
    auto* f = qobject_cast<frmKtyT5*>(forms.Load(name));
    ASSERT_NE(f, nullptr);
    f->show();
    EXPECT_TRUE(f->LabelT5Tytle1->isVisible());
    EXPECT_FALSE(f->t5MidasiPicture->isVisible());
    const QStringList faults = LayoutCheck().floating(f->LabelT5Tytle1).floating(f->LabelT5Tytle2).faults(f);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    save(f, QStringLiteral("start"));
    f->hide();
    {
        FolderScript folders;
        folders.expect(QString());
        forms.Show(name);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(forms.form(name), nullptr);
    EXPECT_TRUE(core::state().plan.T5KojiFolder.isEmpty());
}

TEST_P(PlanScreenUi, AWindowActivationIsNoOpening)
{
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->WariCom[4], Qt::LeftButton);  // 縮
    const float zoom = f->logic().viewState().ZoomRate;
    ASSERT_LT(zoom, 1);
    // Coming back to the window (after a click on the sheet or a message box) keeps the view;
    // only the screen manager's showing opens the screen again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(f, &activate);
    f->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->logic().viewState().ZoomRate, zoom);
    f->Hide();
    plat::ui::forms().Show(QString::fromLatin1(frmKtyT5::kName));
    EXPECT_EQ(f->logic().viewState().ZoomRate, 1);
}

TEST_P(PlanScreenUi, FloorUpFromTheMenu)
{
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);
    f->mnuTojyokai->trigger();
    EXPECT_EQ(f->t5FlrMidasiLabel->text(), QStringLiteral("楓丸躯体2F階平面図"));
    EXPECT_EQ(f->Caption(), QStringLiteral("楓丸躯体  見本ビル_新築工事   2F階平面図"));
    save(f, QStringLiteral("floor2"));
    f->mnuToKakai->trigger();
    EXPECT_EQ(f->t5FlrMidasiLabel->text(), QStringLiteral("楓丸躯体1F階平面図"));
}

INSTANTIATE_TEST_SUITE_P(Displays, PlanScreenUi, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) { return std::to_string(info.param.width()); });
