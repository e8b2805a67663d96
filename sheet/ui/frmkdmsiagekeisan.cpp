#include "sheet/ui/frmkdmsiagekeisan.h"

#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace plat::ui;

frmKDMsiageKeisan::frmKDMsiageKeisan()
{
    setCaption(QStringLiteral("仕上積算「楓丸くん」計算書入力"));
    setControlBox(false);
    auto* title = new QLabel(QStringLiteral("仕上げ計算書"), this);
    title->setObjectName(QStringLiteral("KeisanTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, 400, 40);
    ComKsanEnd = new QPushButton(QStringLiteral("終了[ESC]"), this);
    ComKsanEnd->setObjectName(QStringLiteral("ComKsanEnd"));
    // The keys stay with the screen.
    ComKsanEnd->setFocusPolicy(Qt::NoFocus);
    connect(ComKsanEnd, &QPushButton::clicked, this, [this] { ComKsanEnd_Click(); });
}

void frmKDMsiageKeisan::Load()
{
    core::AppState& st = core::state();
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(0);
    ComKsanEnd->adjustSize();
    ComKsanEnd->move(width() - ComKsanEnd->width() - 8, 8);
}

void frmKDMsiageKeisan::KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode != vbKeyEscape) return;
    keyCode = 0;
    ComKsanEnd_Click();
}

void frmKDMsiageKeisan::ComKsanEnd_Click()
{
    forms().Unload(QString::fromLatin1(kName));
    forms().Show(QStringLiteral("frmKDMsiageStart"));
}
