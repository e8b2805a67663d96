// The calculation sheet's print buttons on the room list, with the recording printer and a
// scripted set-up dialog: the box while the report runs, the stop button after it, the printer
// kept for the next print, and pictures of both at 1024×768 and 1920×1080.
#include "sheet_screen_fixture.h"

#include "bench/gen_project.h"
#include "core/roomstore.h"
#include "printing/ui/printtyupanel.h"
#include "sheet/ui/heyanopicture.h"
#include "support/msg_script.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class SheetPrintScreen : public SheetScreenTest {
protected:
    plat::RecordingPrinter printer;
    plat::Printer* previous = nullptr;

    void SetUp() override
    {
        StartScreenTest::SetUp();
        previous = plat::printer();
        plat::setPrinter(&printer);
        openProject();
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz scratch;
        for (int room = 1; room <= 2; ++room) {
            benchgen::fillRoom(*rows, room);
            ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder, core::threeDigits(room), QStringLiteral("事務室%1").arg(room),
                                         QStringLiteral("3F"), QStringLiteral("002"), *rows, scratch),
                      core::FileStatus::Ok);
        }
    }
    void TearDown() override
    {
        plat::setPrinter(previous);
        StartScreenTest::TearDown();
    }
};

}  // namespace

TEST_F(SheetPrintScreen, AllRoomsShowsTheBoxThenLeavesTheStopButtonAndKeepsThePrinter)
{
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        plat::ui::setScreenPixels(size);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->PrintTyu->PicPrintTyuu()->isVisible());
        EXPECT_FALSE(s->PrintTyu->comPrintStop()->isVisible());
        QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(s->HeyaNoPicture->isVisible());

        printer.documents.clear();
        printer.dialog.push_back({{true, {}}, plat::PrinterChoice::of(QStringLiteral("Printer B"))});
        // the box shows while the pages are laid out: looked at once they are sent
        bool boxShown = false;
        printer.failWith.clear();
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部を印刷します"));
        const auto watch = [&] { boxShown = boxShown || s->PrintTyu->PicPrintTyuu()->isVisible(); };
        QTimer::singleShot(0, s, watch);
        QTest::mouseClick(s->HeyaNoPicture->ComKsanALLinsatu, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(boxShown);
        ASSERT_EQ(printer.documents.size(), 1u);
        EXPECT_GE(printer.documents[0].pages.size(), 2u);
        EXPECT_FALSE(s->PrintTyu->PicPrintTyuu()->isVisible());
        QPushButton* stop = s->PrintTyu->comPrintStop();
        ASSERT_TRUE(stop->isVisible());
        EXPECT_EQ(stop->text(), QStringLiteral("稼働中のプリンタ強制停止"));
        EXPECT_LE(stop->fontMetrics().horizontalAdvance(stop->text()) + 4, stop->width());
        EXPECT_TRUE(s->rect().contains(stop->geometry()));
        for (const QWidget* w : {static_cast<QWidget*>(s->ComRoomMae), static_cast<QWidget*>(s->ComRoomAto),
                                 static_cast<QWidget*>(s->HeyaNoPicture)})
            EXPECT_FALSE(w->isVisible() && stop->geometry().intersects(w->geometry())) << w->objectName().toStdString();
        EXPECT_EQ(core::state().printer.PrnDeviceName, QStringLiteral("Printer B"));
        // the box, shown as it is during a print, for the picture
        s->PrintTyu->showPrinting(true);
        const QFrame* box = s->PrintTyu->PicPrintTyuu();
        const QLabel* label = s->PrintTyu->LabelPrintTyu();
        EXPECT_TRUE(s->rect().contains(box->geometry()));
        EXPECT_LE(label->width(), box->width());
        EXPECT_LE(label->height(), box->height());
        shot(s, QStringLiteral("sheet_print_%1.png").arg(size.width()));
        s->PrintTyu->showPrinting(false);

        // 室別印刷: the next dialog opens on the kept printer; only the stop button shows
        printer.current = plat::PrinterChoice::of(QStringLiteral("Printer A"));
        printer.dialog.push_back({{true, {}}, plat::PrinterChoice::of(QStringLiteral("Printer B"))});
        msgs.expect(plat::vbOK, QStringLiteral("現在選択されている部屋だけ"));
        QTest::mouseClick(s->HeyaNoPicture->ComKsanECHinsatu, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(printer.dialogOpenedOn.back().deviceName, QStringLiteral("Printer B"));
        EXPECT_EQ(printer.documents.size(), 2u);

        // the stop button cancels the program's jobs and goes
        QTest::mouseClick(stop, Qt::LeftButton);
        EXPECT_FALSE(stop->isVisible());
        EXPECT_GE(printer.purges, 1);
        plat::ui::forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
    }
}
