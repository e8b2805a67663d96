#include "totals/ui/frmkdmsiagesyukey.h"

#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace plat::ui;

frmKDMsiageSYUKEY::frmKDMsiageSYUKEY()
{
    setCaption(QStringLiteral("仕上積算「楓丸くん」集計表"));
    setControlBox(false);
    auto* title = new QLabel(QStringLiteral("仕上げ集計表"), this);
    title->setObjectName(QStringLiteral("SyukeiTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, 400, 40);
    ComSyukeiEnd = new QPushButton(QStringLiteral("集計表閉じる[ESC]"), this);
    ComSyukeiEnd->setObjectName(QStringLiteral("ComSyukeiEnd"));
    ComSyukeiEnd->setFocusPolicy(Qt::NoFocus);
    connect(ComSyukeiEnd, &QPushButton::clicked, this, [this] { ComSyukeiEnd_Click(); });
}

void frmKDMsiageSYUKEY::Load()
{
    core::AppState& st = core::state();
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(core::ui::AboveCentreTop(h));
    ComSyukeiEnd->adjustSize();
    ComSyukeiEnd->move(width() - ComSyukeiEnd->width() - 8, 8);
}

void frmKDMsiageSYUKEY::KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode != vbKeyEscape) return;
    keyCode = 0;
    ComSyukeiEnd_Click();
}

void frmKDMsiageSYUKEY::ComSyukeiEnd_Click()
{
    forms().Unload(QString::fromLatin1(kName));
    forms().Show(QStringLiteral("frmKDMsiageStart"));
}
