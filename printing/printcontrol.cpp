#include "printing/printcontrol.h"

#include "platform/doevents.h"
#include "platform/msgbox.h"

namespace printing {

PrintButton sheetAllRoomsButton()
{
    return {QStringLiteral("◎印のある部屋全部を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"),
            true, true};
}

PrintButton sheetEachRoomButton()
{
    return {QStringLiteral("現在選択されている部屋だけ(床～天井)印刷します。よろしいですか？\r"
                           "部屋別印刷は、設計変更などによる再印刷を想定しており、\r"
                           "１つの部屋を用紙１㌻(ｵｰﾊﾞｰする場合２㌻)に出力します。"),
            QStringLiteral("全部屋別印刷確認"), false, false};
}

PrintControl::PrintControl(plat::Printer& printer, PrintPanel& panel, PrinterSetup setup)
    : printer_(printer), panel_(panel), setup_(std::move(setup))
{
}

bool PrintControl::run(const PrintButton& button, const std::function<plat::PrintDocument()>& report)
{
    if (plat::MsgBox(button.question, plat::vbOKCancel | plat::vbQuestion, button.title) != plat::vbOK) {
        if (button.hideOnCancel) {
            panel_.showPrinting(false);
            panel_.showStop(false);
        }
        return false;
    }
    const SetupResult s = setup_();
    if (!s.confirmed) return false;
    if (!s.refused.isEmpty()) {
        // A paper the printer refuses would print on some other paper: the print stops.
        plat::MsgBox(s.refused, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("プリンタの設定"));
        return false;
    }
    panel_.showStop(true);
    if (button.showsBox) {
        panel_.showPrinting(true);
        plat::DoEvents();
    }
    const plat::PrintDocument doc = report();
    const bool ok = printer_.print(doc);
    panel_.showPrinting(false);
    if (!ok) {
        panel_.showStop(false);
        plat::MsgBox(QStringLiteral("印刷できませんでした。\r") + printer_.errorText(),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("印刷"));
    }
    return ok;
}

void PrintControl::stop()
{
    printer_.purgeOwnJobs();
    panel_.showStop(false);
}

}  // namespace printing
