#include "printing/printcontrol.h"

#include "platform/doevents.h"
#include "platform/msgbox.h"
#include "core/records.h"

namespace printing {

PrintButton sheetAllRoomsButton()
{
    return {QStringLiteral("◎印のある部屋全部を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"),
            true, true, true};
}

PrintButton sheetEachRoomButton()
{
    return {QStringLiteral("現在選択されている部屋だけ(床～天井)印刷します。よろしいですか？\r"
                           "部屋別印刷は、設計変更などによる再印刷を想定しており、\r"
                           "１つの部屋を用紙１㌻(ｵｰﾊﾞｰする場合２㌻)に出力します。"),
            QStringLiteral("全部屋別印刷確認"), false, false, true, PrintButton::NoEvents};
}

PrintButton totalsAllPartsButton()
{
    // This print shows neither the box nor the stop button.
    return {QStringLiteral("床～天井まで全部の集計表を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"), true,
            false, false};
}

PrintButton totalsOnePartButton(int part)
{
    return {core::partName(part) + QStringLiteral("の集計表だけを印刷します。よろしいですか？"),
            QStringLiteral("室別印刷確認"), true, true, true, PrintButton::BeforeSetup};
}

PrintButton totals2AllButton()
{
    return {QStringLiteral("全科目の２次集計表を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"), true, true,
            true};
}

PrintButton totals2OneButton(const QString& kmkName)
{
    return {QStringLiteral("２次集計表の") + kmkName + QStringLiteral("だけを印刷します。よろしいですか？"),
            QStringLiteral("室別印刷確認"), true, true, true};
}

PrintButton masterAllButton()
{
    return {QStringLiteral("全ての科目マスタを印刷します。よろしいですか？"), QStringLiteral("全科目印刷確認"), false,
            true, true};
}

PrintButton masterOneButton()
{
    return {QStringLiteral("現在選ばれている科目だけのマスタを印刷します。よろしいですか？"),
            QStringLiteral("科目別印刷確認"), false, true, true};
}

void Printer_Restore(plat::Printer& printer, const core::PrinterKeep& kept)
{
    plat::PrinterChoice c;
    c.deviceName = kept.PrnDeviceName;
    c.paperSize = kept.PrnPaperSize;
    c.orientation = kept.PrnOrientation;
    c.paperBin = kept.PrnPaperBin;
    c.outputFile = kept.PrnOutputFile;
    printer.restore(c);  // a refused paper stays as it was, without a message
}

void Printer_Save(const plat::Printer& printer, core::PrinterKeep& kept)
{
    const plat::PrinterChoice c = printer.save();
    kept.PrnDeviceName = c.deviceName;
    kept.PrnPaperSize = c.paperSize;
    kept.PrnOrientation = c.orientation;
    kept.PrnPaperBin = c.paperBin;
    kept.PrnOutputFile = c.outputFile;
}

PrinterSetup keptPrinterSetup(plat::Printer& printer, core::PrinterKeep& kept, QWidget* owner)
{
    return [&printer, &kept, owner] {
        Printer_Restore(printer, kept);
        const SetupResult r = printer.setupDialog(owner);
        if (r.confirmed) Printer_Save(printer, kept);
        return r;
    };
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
    if (button.events == PrintButton::BeforeSetup) plat::DoEvents();
    const SetupResult s = setup_();
    if (!s.confirmed) return false;
    if (!s.refused.isEmpty()) {
        // A paper the printer refuses would print on some other paper: the print stops.
        plat::MsgBox(s.refused, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("プリンタの設定"));
        return false;
    }
    if (button.showsStop) panel_.showStop(true);
    if (button.showsBox) panel_.showPrinting(true);
    if (button.events == PrintButton::AfterShowing) plat::DoEvents();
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
