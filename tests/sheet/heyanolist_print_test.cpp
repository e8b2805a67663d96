// The sheet print started from the room list, with a room part that cannot be read: the pages
// say so in its column, and the list tells which room and file once the print has run.
#include "sheet/heyanolist.h"

#include "platform/printer.h"
#include "printing/printcontrol.h"
#include "printing/sheetprint.h"
#include "sheet/ksansheet.h"
#include "support/msg_script.h"

#include "sheet/sheet_project.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

struct NoPrintPanel : printing::PrintPanel {
    void showPrinting(bool) override {}
    void showStop(bool) override {}
};

QString allText(const plat::PrintDocument& d)
{
    QString all;
    for (const auto& page : d.pages)
        for (const auto& c : page.cmds) all += c.text + QLatin1Char('\n');
    return all;
}

}  // namespace

TEST(HeyaNoPrint, ARoomPartThatCannotBeReadIsPrintedAsSuchAndToldAfterThePrint)
{
    SheetProject project;
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"),
                      [](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("F4.00__")); });
    project.writeRoom(2, S("1F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        fixture::fill(d, 1, 1, QStringLiteral("F12.00__"));
        fixture::fill(d, 3, 1, QStringLiteral("F8.64__"));
    });
    auto sheet = std::make_unique<KsanSheet>(core::state());
    sheet->Load();
    sheet->Activate();
    int k = 13;
    sheet->ComRoomNb_KeyDown(k, 0);
    HeyaNoList& list = sheet->heyaNo();
    ASSERT_TRUE(list.shown());
    // Room 2's floor file becomes a link to its own content once the list is open.
    const QString file = project.drives.real(project.roomRel(2) + S("/床.T6d"));
    const QString aside = project.drives.root() + QStringLiteral("/floor.T6d");
    ASSERT_TRUE(QFile::rename(file, aside));
    ASSERT_TRUE(QFile::link(aside, file));
    const auto before = project.drives.readBytes(project.roomRel(2) + S("/床.T6d"));

    plat::RecordingPrinter printer;
    NoPrintPanel panel;
    printing::PrintControl control(printer, panel, [](const QString&) { return printing::SetupResult{true, {}}; });
    list.setPrinting(&printer, &control, &panel);
    struct Run {
        const char* question;
        std::function<void()> press;
    };
    const Run runs[] = {
        {"◎印のある部屋全部を印刷します。", [&] { list.ComKsanALLinsatu_Click(); }},
        {"現在選択されている部屋だけ", [&] {
             list.HeyaNoGrid_UserMove(2, 1);
             list.ComKsanECHinsatu_Click();
         }},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.question);
        printer.documents.clear();
        MsgScript msg;
        msg.expect(plat::vbOK, S(r.question));
        msg.expect(plat::vbOK, S("部屋002：床"));
        r.press();
        ASSERT_EQ(msg.shown.size(), 2u);
        const plat::MsgRequest& told = msg.shown[1];
        EXPECT_EQ(told.title, S("計算書印刷"));
        EXPECT_TRUE(told.text.contains(S("シンボリックリンク")));
        EXPECT_TRUE(told.text.contains(project.koji + S("Room002\\床.T6d")));
        // The pages went to the printer, room 2 with its wall and the note in place of its floor.
        ASSERT_EQ(printer.documents.size(), 1u);
        const QString text = allText(printer.documents[0]);
        EXPECT_TRUE(text.contains(S("《会議室》")));
        EXPECT_TRUE(text.contains(printing::kUnreadPartText));
        EXPECT_TRUE(text.contains(S("床.T6d")));
        EXPECT_EQ(list.takeFocus(), HeyaFocus::List);
    }
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(project.drives.readBytes(project.roomRel(2) + S("/床.T6d")), before);
}
