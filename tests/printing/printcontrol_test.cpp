// The steps behind a print button, on the recording printer.
#include "printing/printcontrol.h"

#include "support/msg_script.h"

#include <gtest/gtest.h>

namespace {

struct Panel : printing::PrintPanel {
    bool printing = false, stop = false;
    std::vector<QString> log;
    void showPrinting(bool on) override { printing = on; log.push_back(on ? "box" : "-box"); }
    void showStop(bool on) override { stop = on; log.push_back(on ? "stop" : "-stop"); }
};

plat::PrintDocument twoPages()
{
    plat::PrintDocument d;
    d.pages.resize(2);
    return d;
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
        printing::PrintControl control(pr, panel, [&] { return c.setup; });
        MsgScript msgs;
        const printing::PrintButton b = c.all ? printing::sheetAllRoomsButton() : printing::sheetEachRoomButton();
        msgs.answers.push_back({c.answer, b.question});
        if (!c.setup.refused.isEmpty()) msgs.answers.push_back({plat::vbOK, c.setup.refused});
        if (!c.failWith.isEmpty()) msgs.answers.push_back({plat::vbOK, c.failWith});
        const bool printed = control.run(b, [&] { ++reports; return twoPages(); });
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
    printing::PrintControl control(pr, panel, [] { return printing::SetupResult{true, {}}; });
    {
        MsgScript msgs;
        msgs.answers.push_back({plat::vbOK, QString()});
        ASSERT_TRUE(control.run(printing::sheetAllRoomsButton(), twoPages));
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
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(0).deviceName, QStringLiteral("Printer A"));
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(kept.PrnPaperSize, 8);
    EXPECT_EQ(kept.PrnOrientation, 2);

    // something else changed the printer; the next dialog opens on the kept one, Cancel keeps
    pr.current = plat::PrinterChoice::of(QStringLiteral("Printer A"));
    EXPECT_FALSE(control.run(printing::sheetAllRoomsButton(), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(1).deviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(pr.dialogOpenedOn.at(1).paperSize, 8);
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer B"));
    EXPECT_EQ(pr.documents.size(), 1u);

    // a kept printer no longer installed leaves the current one
    pr.installed = {QStringLiteral("Printer A")};
    pr.current = plat::PrinterChoice::of(QStringLiteral("Printer A"));
    EXPECT_TRUE(control.run(printing::sheetAllRoomsButton(), twoPages));
    EXPECT_EQ(pr.dialogOpenedOn.at(2).deviceName, QStringLiteral("Printer A"));
    EXPECT_EQ(kept.PrnDeviceName, QStringLiteral("Printer A"));
}
