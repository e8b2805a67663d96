// The steps behind a print button, on the recording printer.
#include "printing/printcontrol.h"

#include "core/clock.h"
#include "core/names.h"
#include "platform/doevents.h"
#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/wait_display.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Panel : printing::PrintPanel {
    bool printing = false, stop = false;
    std::vector<QString> log;
    void showPrinting(bool on) override { printing = on; log.push_back(on ? "box" : "-box"); }
    void showStop(bool on) override { stop = on; log.push_back(on ? "stop" : "-stop"); }
};

plat::PrintDocument twoPages(printing::PageOut* = nullptr)
{
    plat::PrintDocument d;
    d.pages.resize(2);
    return d;
}

printing::PrinterSetup confirmed()
{
    return [](const QString&) { return printing::SetupResult{true, {}}; };
}

}  // namespace

TEST(PrintControl, Sequences)
{
    struct Case {
        const char* what;
        bool all;             // 全室印刷, else 室別印刷
        int answer;           // to the question
        printing::SetupResult setup;
        QString failWith;     // the printer refuses
        bool printed;
        std::vector<QString> log;
        int messages;         // message boxes after the question
    };
    const Case cases[] = {
        {"all rooms", true, plat::vbOK, {true, {}}, {}, true, {"stop", "box", "-box"}, 0},
        {"one room shows only the stop button", false, plat::vbOK, {true, {}}, {}, true, {"stop", "-box"}, 0},
        {"question cancelled on 全室印刷 hides both", true, plat::vbCancel, {true, {}}, {}, false,
         {"-box", "-stop"}, 0},
        {"question cancelled on 室別印刷", false, plat::vbCancel, {true, {}}, {}, false, {}, 0},
        {"set-up cancelled", true, plat::vbOK, {false, {}}, {}, false, {}, 0},
        {"paper refused", true, plat::vbOK, {true, QStringLiteral("指定された用紙サイズが不正です")}, {}, false,
         {}, 1},
        {"printer error", true, plat::vbOK, {true, {}}, QStringLiteral("プリンタ X を開けません"), false,
         {"stop", "box", "-box", "-stop"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::RecordingPrinter pr;
        pr.failWith = c.failWith;
        Panel panel;
        int reports = 0;
        printing::PrintControl control(pr, panel, [&](const QString&) { return c.setup; });
        MsgScript msgs;
        const printing::PrintButton b =
            c.all ? printing::sheetAllRoomsButton(QStringLiteral("見本")) : printing::sheetEachRoomButton(QStringLiteral("見本"), 7);
        msgs.answers.push_back({c.answer, b.question});
        if (!c.setup.refused.isEmpty()) msgs.answers.push_back({plat::vbOK, c.setup.refused});
        if (!c.failWith.isEmpty()) msgs.answers.push_back({plat::vbOK, c.failWith});
        const bool printed = control.run(b, [&](printing::PageOut*) { ++reports; return twoPages(); });
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(panel.log, c.log);
        EXPECT_EQ(int(msgs.shown.size()), 1 + c.messages);
        EXPECT_EQ(msgs.shown[0].title, b.title);
        EXPECT_EQ(msgs.shown[0].style, plat::vbOKCancel | plat::vbQuestion);
        // nothing counts as printed that the printer did not take
        EXPECT_EQ(pr.documents.size(), c.printed ? 1u : 0u);
        if (c.printed) EXPECT_EQ(pr.documents[0].pages.size(), 2u);
        EXPECT_EQ(reports, c.failWith.isEmpty() && !c.printed ? 0 : 1);
        if (c.setup.refused.size()) EXPECT_EQ(msgs.shown[1].title, QStringLiteral("プリンタの設定"));
    }
}

TEST(PrintControl, StopCancelsOwnJobsAndHidesTheButton)
{
    plat::RecordingPrinter pr;
    Panel panel;
    printing::PrintControl control(pr, panel, confirmed());
    {
        MsgScript msgs;
        msgs.answers.push_back({plat::vbOK, QString()});
        ASSERT_TRUE(control.run(printing::sheetAllRoomsButton(QString()), twoPages));
    }
    EXPECT_TRUE(panel.stop);
    control.stop();
    EXPECT_EQ(pr.purges, 1);
    EXPECT_FALSE(panel.stop);
}

// The printer chosen in the set-up dialog is kept and selected again before the next dialog,
// also when the printer was changed in between; a cancelled dialog keeps nothing.
TEST(PrintControl, ThePrinterChosenIsKeptForTheNextPrint)
{
    plat::RecordingPrinter pr;
    core::PrinterKeep kept;
    Panel panel;
    plat::PrinterChoice b = plat::PrinterChoice::of(QStringLiteral("Printer B"));
    b.paperSize = 8;  // A3
    b.orientation = 2;
    pr.dialog.push_back({{true, {}}, b});
    pr.dialog.push_back({{false, {}}, {}});
    pr.dialog.push_back({{true, {}}, pr.current});
    printing::PrintControl control(pr, panel, printing::keptPrinterSetup(pr, kept, nullptr));
    MsgScript msgs;
    for (int i = 0; i < 3; ++i) msgs.expect(plat::vbOK);

    // first print of the run: nothing kept, the dialog opens on the default printer
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(QString()), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(0).deviceName, QStringLiteral("Printer A"));
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(kept.PrnPaperSize, 8);
    EXPECT_EQ(kept.PrnOrientation, 2);

    // something else changed the printer; the next dialog opens on the kept one, Cancel keeps
    pr.current = plat::PrinterChoice::of(QStringLiteral("Printer A"));
    EXPECT_FALSE(control.run(printing::sheetAllRoomsButton(QString()), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(1).deviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(pr.dialogOpenedOn.at(1).paperSize, 8);
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(pr.documents.size(), 1u);

    // a kept printer no longer installed leaves the current one
    pr.installed = {QStringLiteral("Printer A")};
    pr.current = plat::PrinterChoice::of(QStringLiteral("Printer A"));
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(QString()), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(2).deviceName, QStringLiteral("Printer A"));
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer A"));
}

namespace {

// A panel that also logs when only its stop button answers.
struct StopOnlyPanel : Panel {
    void stopOnlyAnswers(bool on) override { log.push_back(on ? "only" : "-only"); }
};

// A wait display that logs the bar.
struct BarLog : ScopedWaitDisplay {
    std::vector<QString> log;
    void barRange(int min, int max) override { log.push_back(QStringLiteral("range %1-%2").arg(min).arg(max)); }
    void barValue(int value) override { log.push_back(QStringLiteral("value %1").arg(value)); }
    void barVisible(bool visible) override { log.push_back(visible ? "shown" : "hidden"); }
};

// A clock that moves on by `stepMs` each time it is read.
struct SteppingClock {
    QDateTime t = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    explicit SteppingClock(int stepMs)
    {
        core::setClock([this, stepMs] { return t = t.addMSecs(stepMs); });
    }
    ~SteppingClock() { core::setClock({}); }
};

// A report of `pages` pages of one text each, handed to the output one by one with the
// progress; it ends when the output wants no more. `laidOut` counts the pages it made.
printing::Report pagesReport(int pages, int& laidOut)
{
    return [pages, &laidOut](printing::PageOut* out) {
        plat::PrintDocument rest;
        for (int i = 1; i <= pages; ++i) {
            plat::PrintPage page;
            plat::PrintCmd c;
            c.text = QStringLiteral("-%1-").arg(i);
            page.cmds.push_back(c);
            ++laidOut;
            if (!out->page(QStringLiteral("doc"), std::move(page))) break;
            out->progress(i, pages);
        }
        return rest;
    };
}

struct EventsSeen {
    int count = 0;
    std::function<void(int)> onEvents;
    plat::DoEventsWatcher previous;
    EventsSeen()
    {
        previous = plat::setDoEventsWatcher([this] {
            ++count;
            if (onEvents) onEvents(count);
        });
    }
    ~EventsSeen() { plat::setDoEventsWatcher(previous); }
};

}  // namespace

// A print that runs past a second shows its progress on the wait display and lets events run,
// with only the stop button answering; the stop button then stops it: the report ends, the
// document is withdrawn, no message, the box and the button go.
TEST(PrintControl, ALongPrintShowsItsProgressAndStops)
{
    SteppingClock clock(400);
    plat::RecordingPrinter pr;
    StopOnlyPanel panel;
    BarLog bar;
    printing::PrintControl control(pr, panel, confirmed());
    EventsSeen events;
    // The user clicks the stop button while the fourth page is on its way.
    int pagesDrawn = 0;
    pr.onPage = [&](int n) { pagesDrawn = n; };
    events.onEvents = [&](int) {
        if (pagesDrawn == 4) printing::PrintControl(pr, panel, {}).stop();
    };
    MsgScript msgs;
    msgs.expect(plat::vbOK);
    int laidOut = 0;
    EXPECT_FALSE(control.run(printing::sheetAllRoomsButton(QString()), pagesReport(50, laidOut)));
    EXPECT_EQ(msgs.shown.size(), 1u);  // the question only: a stop is no failure
    EXPECT_EQ(laidOut, 4);              // the report ended at once
    EXPECT_TRUE(pr.documents.empty());
    EXPECT_EQ(pr.abandoned, 1);
    EXPECT_EQ(pr.purges, 1);
    EXPECT_EQ(panel.log, (std::vector<QString>{"stop", "box", "only", "-stop", "-only", "-box"}));
    ASSERT_GE(bar.log.size(), 4u);
    EXPECT_EQ(bar.log[0], QStringLiteral("range 0-50"));
    EXPECT_EQ(bar.log[2], QStringLiteral("shown"));
    EXPECT_EQ(bar.log.back(), QStringLiteral("hidden"));
    EXPECT_TRUE(std::find(bar.log.begin(), bar.log.end(), QStringLiteral("value 3")) != bar.log.end());

    // The next print runs whole.
    msgs.expect(plat::vbOK);
    laidOut = 0;
    events.onEvents = nullptr;
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(QString()), pagesReport(5, laidOut)));
    ASSERT_EQ(pr.documents.size(), 1u);
    EXPECT_EQ(pr.documents[0].pages.size(), 5u);
}

// Under a second nothing shows and no event runs while the report sends its pages.
TEST(PrintControl, AShortPrintLetsNoEventsRun)
{
    SteppingClock clock(0);
    plat::RecordingPrinter pr;
    StopOnlyPanel panel;
    BarLog bar;
    printing::PrintControl control(pr, panel, confirmed());
    EventsSeen events;
    MsgScript msgs;
    msgs.expect(plat::vbOK);
    int laidOut = 0;
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(QString()), pagesReport(50, laidOut)));
    EXPECT_EQ(events.count, 1);  // the one pass after the box is shown
    EXPECT_TRUE(bar.log.empty());
    EXPECT_EQ(panel.log, (std::vector<QString>{"stop", "box", "-box"}));
    ASSERT_EQ(pr.documents.size(), 1u);
    EXPECT_EQ(pr.documents[0].pages.size(), 50u);
    EXPECT_EQ(pr.documents[0].title, QStringLiteral("doc"));
}

// A page the printer refuses ends the report there; the document is withdrawn and the user
// told the cause.
TEST(PrintControl, APageThePrinterRefusesEndsThePrintWithItsCause)
{
    plat::RecordingPrinter pr;
    pr.failAtPage = 3;
    Panel panel;
    printing::PrintControl control(pr, panel, confirmed());
    MsgScript msgs;
    msgs.expect(plat::vbOK).expect(plat::vbOK, QStringLiteral("プリンタが次のページを受け付けません"));
    int laidOut = 0;
    EXPECT_FALSE(control.run(printing::sheetAllRoomsButton(QString()), pagesReport(50, laidOut)));
    EXPECT_EQ(laidOut, 3);
    EXPECT_TRUE(pr.documents.empty());
    EXPECT_EQ(pr.abandoned, 1);
    EXPECT_FALSE(panel.stop);
}

// A print to a file is offered under the project's and the report's name in the folder of the
// last file; a file that exists is replaced only when the user says so, otherwise the dialog
// opens again for another name.
TEST(PrintControl, APdfFileIsReplacedOnlyWhenTheUserSaysSo)
{
    QTemporaryDir dir;
    plat::RecordingPrinter pr;
    core::PrinterKeep kept;
    kept.PrnOutputFile = dir.filePath(QStringLiteral("前回.pdf"));
    Panel panel;
    printing::PrintControl control(pr, panel, printing::keptPrinterSetup(pr, kept, nullptr));
    const QString offered = dir.filePath(QStringLiteral("見本ビル_計算書.pdf"));
    const auto toFile = [](const QString& file) {
        plat::PrinterChoice c;
        c.outputFile = file;
        return c;
    };
    MsgScript msgs;
    int laidOut = 0;

    // The offered name is taken; no file of it exists yet.
    pr.dialog.push_back({{true, {}}, toFile(offered)});
    msgs.expect(plat::vbOK);
    ASSERT_TRUE(control.run(printing::sheetAllRoomsButton(QStringLiteral("見本ビル")), pagesReport(1, laidOut)));
    EXPECT_EQ(pr.dialogOpenedOn.at(0).outputFile, offered);
    EXPECT_EQ(pr.dialogOpenedOn.at(0).documentName, QStringLiteral("見本ビル_計算書"));
    EXPECT_EQ(kept.PrnOutputFile, offered);
    {
        QFile f(offered);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("printed before");
    }

    // Printed again: asked, "No": the dialog opens again on the name chosen, and another name
    // is taken.
    const QString other = dir.filePath(QStringLiteral("見本ビル_計算書2.pdf"));
    pr.dialog.push_back({{true, {}}, toFile(offered)});
    pr.dialog.push_back({{true, {}}, toFile(other)});
    msgs.expect(plat::vbOK).expect(plat::vbNo, QStringLiteral("見本ビル_計算書.pdf"));
    ASSERT_TRUE(control.run(printing::sheetAllRoomsButton(QStringLiteral("見本ビル")), pagesReport(1, laidOut)));
    EXPECT_EQ(msgs.shown[2].style, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2);
    EXPECT_TRUE(msgs.shown[2].text.contains(QStringLiteral("置き換えますか")));
    EXPECT_EQ(pr.dialogOpenedOn.at(2).outputFile, offered);
    EXPECT_EQ(kept.PrnOutputFile, other);
    EXPECT_EQ(pr.documents.size(), 2u);

    // Printed again onto the existing file: "Yes" replaces it. Cancel in a dialog opened again
    // prints nothing.
    pr.dialog.push_back({{true, {}}, toFile(offered)});
    msgs.expect(plat::vbOK).expect(plat::vbYes, QStringLiteral("既にあります"));
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(QStringLiteral("見本ビル")), pagesReport(1, laidOut)));
    EXPECT_EQ(pr.documents.size(), 3u);
    pr.dialog.push_back({{true, {}}, toFile(offered)});
    pr.dialog.push_back({{false, {}}, {}});
    msgs.expect(plat::vbOK).expect(plat::vbNo, QStringLiteral("既にあります"));
    EXPECT_FALSE(control.run(printing::sheetAllRoomsButton(QStringLiteral("見本ビル")), pagesReport(1, laidOut)));
    EXPECT_EQ(pr.documents.size(), 3u);
    EXPECT_EQ(kept.PrnOutputFile, offered);
}

// The names a print to a file is offered under: the project's and the report's, as a safe
// file name.
TEST(PrintControl, FileNamesSayProjectAndReport)
{
    const QString p = QStringLiteral("見本ビル");
    const struct { printing::PrintButton button; const char* name; } cases[] = {
        {printing::sheetAllRoomsButton(p), "見本ビル_計算書"},
        {printing::sheetEachRoomButton(p, 7), "見本ビル_計算書_部屋007"},
        {printing::totalsAllPartsButton(p), "見本ビル_集計表"},
        {printing::totalsOnePartButton(p, 4), "見本ビル_集計表_壁見切"},
        {printing::totals2AllButton(p), "見本ビル_２次集計表"},
        {printing::totals2OneButton(p, QStringLiteral("内装")), "見本ビル_２次集計表_内装"},
        {printing::masterAllButton(p), "見本ビル_マスター一覧"},
        {printing::masterOneButton(p, QStringLiteral("外装")), "見本ビル_マスター一覧_外装"},
        {printing::masterOneButton(p, QString()), "見本ビル_マスター一覧"},
        {printing::sheetAllRoomsButton(QString()), "計算書"},
        // a name that came from elsewhere never climbs out of its folder
        {printing::totals2OneButton(QStringLiteral("A/B"), QStringLiteral("..\\x:y")), "A_B_２次集計表_.._x_y"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.button.fileName, QString::fromUtf8(c.name)) << c.name;
}
