// The plan screen's stand-in: shown over the calculation sheet, it only returns to it.
#include "sheet_screen_fixture.h"

#include "core/handover.h"
#include "formula_aids/ui/emptyplanscreen.h"
#include "platform/ui/buttonkeys.h"

using formula_aids::ui::EmptyPlanScreen;

namespace {

class PlanScreenStub : public SheetScreenTest {};

TEST_F(PlanScreenStub, EnterOrEscOnItsOnlyButtonBringsTheSheetBack)
{
    plat::ui::installEnterClicksButtons();
    openProject();
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    const QString name = QString::fromLatin1(core::kPlanScreenName);
    // Each key gets a fresh showing by name, and each must hide the screen and hand the active
    // form back to the sheet s.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto* p = qobject_cast<EmptyPlanScreen*>(plat::ui::forms().Show(name));
        ASSERT_NE(p, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(plat::ui::forms().activeForm(), p);
        EXPECT_TRUE(p->isVisible());
        // Focus goes to the only button first, so the key click lands on it and not on whatever
        // the screen focused.
        p->KtyGamenEnd->setFocus();
        QTest::keyClick(p->KtyGamenEnd, key);
        QApplication::processEvents();
        EXPECT_FALSE(p->isVisible()) << key;
        EXPECT_EQ(plat::ui::forms().activeForm(), s) << key;
        EXPECT_TRUE(s->isVisible());
    }
    // The screen is shown once more after the loop, so the picture catches it open over the sheet.
    auto* p = qobject_cast<EmptyPlanScreen*>(plat::ui::forms().Show(name));
    shot(p, QStringLiteral("planscreen_stub.png"));
}

}  // namespace
