// The box "印刷中！" and the printer-stop button of a screen, driven by a print button on the
// recording printer with a scripted set-up dialog.
#include "printing/ui/printtyupanel.h"

#include "core/clock.h"
#include "core/state.h"
#include "platform/doevents.h"
#include "platform/ui/metrics.h"
#include "platform/ui/qtprinter.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct InstalledPrinter {
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    InstalledPrinter() { plat::setPrinter(&printer); core::resetState(); }
    ~InstalledPrinter() { plat::setPrinter(previous); core::resetState(); }
};

plat::PrintDocument onePage(plat::Printer&, printing::PageOut*)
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
    ASSERT_TRUE(panel.run(printing::sheetAllRoomsButton(QString()), &screen, [&](plat::Printer& p, printing::PageOut* out) {
        boxShownDuringReport = panel.PicPrintTyuu()->isVisible();
        // a screenshot of the box and the button as the user sees them
        screen.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/printing_panel.png"));
        return onePage(p, out);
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
    EXPECT_FALSE(panel.run(printing::sheetAllRoomsButton(QString()), &screen, onePage));  // dialog: Cancel
    EXPECT_EQ(ip.printer.dialogOpenedOn.size(), 1u);
    EXPECT_FALSE(panel.PicPrintTyuu()->isVisible());
    EXPECT_FALSE(panel.comPrintStop()->isVisible());
    EXPECT_TRUE(ip.printer.documents.empty());
    EXPECT_TRUE(core::state().printer.PrnDeviceName.isEmpty());
}

// A print that runs past a second lets window events through, but only the stop button
// answers: a click elsewhere and a key are dropped; the stop button's click stops the print.
TEST(PrintTyuPanel, DuringALongPrintOnlyTheStopButtonAnswers)
{
    InstalledPrinter ip;
    QDateTime now(QDate(2024, 5, 1), QTime(9, 0));
    core::setClock([&] { return now = now.addMSecs(300); });
    QWidget screen;
    screen.resize(1024, 768);
    printing::ui::PrintTyuPanel panel(&screen, QStringLiteral("稼働中のプリンタ強制停止"));
    panel.placeStop = [](QPushButton* stop) { stop->setGeometry(700, 10, 260, 30); };
    QPushButton other(QStringLiteral("次室"), &screen);
    other.setGeometry(10, 10, 80, 30);
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    screen.show();
    ip.printer.dialog.push_back({{true, {}}, ip.printer.current});
    MsgScript msgs;
    msgs.expect(plat::vbOK);
    int pages = 0;
    bool keyReached = false;
    // Sees every key that reaches a widget (the print's filter, installed later, runs first).
    struct KeyWatch : QObject {
        bool* reached;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && qobject_cast<QWidget*>(o)) *reached = true;
            return false;
        }
    } keys;
    keys.reached = &keyReached;
    qApp->installEventFilter(&keys);
    // Clicks and keys as the window system delivers them: to the window, which hands them on.
    QWindow* window = screen.windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [&](QWidget* w) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, w->mapTo(&screen, w->rect().center()));
    };
    const plat::DoEventsWatcher previous = plat::setDoEventsWatcher([&] {
        if (pages == 3) {
            clickAt(&other);
            QTest::keyClick(window, Qt::Key_Escape);
            clickAt(panel.comPrintStop());
        }
    });
    const bool printed =
        panel.run(printing::sheetAllRoomsButton(QString()), &screen, [&](plat::Printer&, printing::PageOut* out) {
            for (int i = 1; i <= 40; ++i) {
                plat::PrintPage page;
                page.cmds.resize(1);
                pages = i;
                if (!out->page(QStringLiteral("doc"), std::move(page))) break;
                out->progress(i, 40);
            }
            return plat::PrintDocument();
        });
    plat::setDoEventsWatcher(previous);
    qApp->removeEventFilter(&keys);
    core::setClock({});
    EXPECT_FALSE(printed);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(keyReached);
    EXPECT_TRUE(ip.printer.documents.empty());
    EXPECT_EQ(ip.printer.abandoned, 1);
    EXPECT_FALSE(panel.comPrintStop()->isVisible());
    // After the print the screen answers again.
    clickAt(&other);
    EXPECT_EQ(otherClicks, 1);
}

// Qt's own set-up dialog asks before it accepts the name of a file that exists; the program's
// question takes that box's place, through the program's message boxes, once: "No" keeps the
// dialog open for another name, "Yes" accepts it and the print asks nothing more.
TEST(PrintSetupDialog, ReplacingAnExistingFileIsAskedOnceInTheProgramsWords)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("見本ビル_計算書.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("printed before");
    }
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = file;
    pr.restore(c);
    // Presses buttons of the dialog in turn once it is open, each after the last one's click
    // (and whatever it asked) has returned.
    std::function<void(std::vector<QDialogButtonBox::StandardButton>)> press =
        [&press](std::vector<QDialogButtonBox::StandardButton> which) {
            QTimer::singleShot(0, [&press, which] {
                auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dlg, nullptr);
                auto* buttons = dlg->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                buttons->button(which.front())->click();
                if (which.size() > 1) press({which.begin() + 1, which.end()});
            });
        };
    {
        MsgScript msgs;
        msgs.expect(plat::vbNo, QStringLiteral("見本ビル_計算書.pdf"));
        // "Print": asked, "No": the dialog stays; then "Cancel".
        press({QDialogButtonBox::Ok, QDialogButtonBox::Cancel});
        const plat::SetupAnswer a = pr.setupDialog(nullptr);
        EXPECT_FALSE(a.confirmed);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("置き換えますか")));
        EXPECT_EQ(msgs.shown[0].style, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2);
    }
    {
        MsgScript msgs;
        msgs.expect(plat::vbYes, QStringLiteral("見本ビル_計算書.pdf"));
        press({QDialogButtonBox::Ok});
        const plat::SetupAnswer a = pr.setupDialog(nullptr);
        EXPECT_TRUE(a.confirmed);
        EXPECT_TRUE(a.replaceAgreed);
        EXPECT_EQ(pr.save().outputFile, file);
    }
    // Through the print button's set-up: asked once, then printed over the file.
    core::PrinterKeep kept;
    kept.PrnOutputFile = file;
    {
        MsgScript msgs;
        msgs.expect(plat::vbYes, QStringLiteral("見本ビル_計算書.pdf"));
        press({QDialogButtonBox::Ok});
        EXPECT_TRUE(printing::keptPrinterSetup(pr, kept, nullptr)(QStringLiteral("見本ビル_計算書")).confirmed);
        EXPECT_EQ(msgs.shown.size(), 1u);
    }
    EXPECT_EQ(kept.PrnOutputFile, file);
}
