/*
 * Shows a form with one centred ---終了--- button, which is sized from the screen fonts when loaded.
 * A click on it or ESC hides the form under the plan screen's name, and nothing is handed back.
 */
#include "formula_aids/ui/emptyplanscreen.h"

#include "core/handover.h"
#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/keycodes.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QPushButton>

using namespace plat::ui;

namespace formula_aids::ui {

EmptyPlanScreen::EmptyPlanScreen()
{
    setCaption(QStringLiteral("躯体楓丸呼出"));
    setControlBox(false);
    KtyGamenEnd = new QPushButton(QStringLiteral("---終了---"), this);
    KtyGamenEnd->setObjectName(QStringLiteral("KtyGamenEnd"));
    connect(KtyGamenEnd, &QPushButton::clicked, this, [this] { leave(); });
    // The button holds the focus, so its keys are passed to KeyDown.
    setKeyHandlers(KtyGamenEnd, {.KeyDown = [this](int& keyCode, int shift) { KeyDown(keyCode, shift); },
                                 .KeyPress = {}, .KeyUp = {}});
}

void EmptyPlanScreen::Load()
{
    core::AppState& st = core::state();
    float w = 0, h = 0;
    // ScreenFit_FontSet fills w and h, and w then places the form.
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(0);
    KtyGamenEnd->setFont(font());
    // The button's width is the caption's width plus two asterisks on each side.
    const double bw = textWidthTw(font(), QStringLiteral("**---終了---**"));
    const double bh = textHeightTw(font(), QStringLiteral("国")) * 2;
    moveTw(KtyGamenEnd, (ScaleWidth() - bw) / 2, (ScaleHeight() - bh) / 2, bw, bh);
    KtyGamenEnd->setFocus();
}

void EmptyPlanScreen::KeyDown(int& keyCode, int)
{
    if (keyCode != plat::vbKeyEscape) return;
    keyCode = 0;
    leave();
}

// Clicking the button and pressing ESC both end here.
void EmptyPlanScreen::leave()
{
    // Nothing was made: the sheet finds no rows to take and ends the hand-over.
    forms().Hide(QString::fromLatin1(core::kPlanScreenName));
}

}  // namespace formula_aids::ui
