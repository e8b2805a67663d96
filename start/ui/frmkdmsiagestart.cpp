#include "start/ui/frmkdmsiagestart.h"

#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/ui/metrics.h"

#include <QLabel>

#include <cmath>

frmKDMsiageStart::frmKDMsiageStart()
{
    setCaption(QStringLiteral("仕上積算"));
    caption_ = new QLabel(Caption(), this);
    caption_->setAlignment(Qt::AlignCenter);
}

void frmKDMsiageStart::Load()
{
    using namespace plat::ui;
    core::FontSizeSet& fonts = core::state().fonts;
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, fonts, w, h);
    setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), fonts.FontSize_0));
    // Centred across, 14 pixels above the middle.
    setLeft(std::floor((screenWidthTw() - w) / 2));
    setTop(std::floor((screenHeightTw() - h) / 2) - 14 * twipsPerPixelY());
    caption_->setGeometry(rect());
}
