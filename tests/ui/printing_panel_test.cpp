// The box "印刷中！" and the printer-stop button of a screen, driven by a print button on the
// recording printer with a scripted set-up dialog.
#include "printing/ui/printtyupanel.h"

#include "core/state.h"
#include "platform/ui/metrics.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct InstalledPrinter {
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    InstalledPrinter() { plat::setPrinter(&printer); core::resetState(); }
    ~InstalledPrinter() { plat::setPrinter(previous); core::resetState(); }
};

plat::PrintDocument onePage(plat::Printer&)
{
    plat::PrintDocument d;
    d.pages.resize(1);
    return d;
}

}  // namespace

TEST(PrintTyuPanel, ShowsTheBoxWhileTheReportRunsAndKeepsTheStopButtonUntilClicked)
{
    InstalledPrinter ip;
    QWidget screen;
    screen.resize(1024, 768);
    printing::ui::PrintTyuPanel panel(&screen, QStringLiteral("稼働中のプリンタ強制停止"));
    panel.placeBox = [&](QFrame* box, QLabel* label) {
        box->setGeometry((screen.width() - 200) / 2, (screen.height() - 50) / 2, 200, 50);
        printing::ui::PrintTyuPanel::centreLabel(box, label, 10);
    };
    panel.placeStop = [](QPushButton* stop) { stop->setGeometry(700, 10, 260, 30); };
    screen.show();

    plat::PrinterChoice b = plat::PrinterChoice::of(QStringLiteral("Printer B"));
    ip.printer.dialog.push_back({{true, {}}, b});
    MsgScript msgs;
    msgs.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部"));
    bool boxShownDuringReport = false;
    ASSERT_TRUE(panel.run(printing::sheetAllRoomsButton(), &screen, [&](plat::Printer& p) {
        boxShownDuringReport = panel.PicPrintTyuu()->isVisible();
        // a screenshot of the box and the button as the user sees them
        screen.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/printing_panel.png"));
        return onePage(p);
    }));
    EXPECT_TRUE(boxShownDuringReport);
    EXPECT_FALSE(panel.PicPrintTyuu()->isVisible());
    EXPECT_TRUE(panel.comPrintStop()->isVisible());
    EXPECT_EQ(ip.printer.documents.size(), 1u);
    // the chosen printer is the shared state's kept one
    EXPECT_EQ(core::state().printer.PrnDeviceName, QStringLiteral("Printer B"));
    // the label sits centred in the box and its caption fits
    const QLabel* l = panel.LabelPrintTyu();
    EXPECT_NEAR(l->x() * 2 + l->width(), panel.PicPrintTyuu()->width(), 1);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), panel.PicPrintTyuu()->width());
    EXPECT_GE(panel.comPrintStop()->width(),
              panel.comPrintStop()->fontMetrics().horizontalAdvance(panel.comPrintStop()->text()));

    // the stop button cancels the program's own jobs and goes
    QTest::mouseClick(panel.comPrintStop(), Qt::LeftButton);
    EXPECT_EQ(ip.printer.purges, 1);
    EXPECT_FALSE(panel.comPrintStop()->isVisible());
}

TEST(PrintTyuPanel, CancelledSetUpShowsNothing)
{
    InstalledPrinter ip;
    QWidget screen;
    printing::ui::PrintTyuPanel panel(&screen, QStringLiteral("プリンタ強制停止"));
    screen.show();
    MsgScript msgs;
    msgs.expect(plat::vbOK);
    EXPECT_FALSE(panel.run(printing::sheetAllRoomsButton(), &screen, onePage));  // dialog: Cancel
    EXPECT_EQ(ip.printer.dialogOpenedOn.size(), 1u);
    EXPECT_FALSE(panel.PicPrintTyuu()->isVisible());
    EXPECT_FALSE(panel.comPrintStop()->isVisible());
    EXPECT_TRUE(ip.printer.documents.empty());
    EXPECT_TRUE(core::state().printer.PrnDeviceName.isEmpty());
}
