// The calculation sheet's print buttons on the room list, with the recording printer and a
// scripted set-up dialog: the box while the report runs, the stop button after it, the printer
// kept for the next print, and pictures of both at 1024×768 and 1920×1080.
#include "sheet_screen_fixture.h"

#include "bench/gen_project.h"
#include "core/roomstore.h"
#include "platform/ui/qtprinter.h"
#include "printing/ui/printtyupanel.h"
#include "sheet/ui/heyanopicture.h"
#include "support/msg_script.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

#include <sys/stat.h>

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

namespace {

// The file's inode: a file replaced by a rename into place has a new one.
ino_t inodeOf(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every room printed to a PDF file through the room list's button, Qt's printer and its own
// set-up dialog: the dialog offers the file under the project's and the report's name in the
// folder of the last file; printed again, the program asks before that file is replaced: "No"
// leaves it as it was and the dialog open, "Yes" replaces it with the new print.
TEST_F(SheetPrintScreen, APdfPrintedTwiceAsksBeforeReplacingIt)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    plat::ui::QtPrinter qt;
    plat::setPrinter(&qt);
    QTemporaryDir dir;
    core::state().printer.PrnOutputFile = dir.filePath(QStringLiteral("前回.pdf"));
    const QString offered = dir.filePath(QStringLiteral("本社ビル_計算書.pdf"));
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->HeyaNoPicture->isVisible());

    // Presses buttons of the set-up dialog in turn once it is open, each after the last one's
    // click (and whatever it asked) has returned; notes the file name the dialog offers first.
    QStringList namesOffered;
    std::function<void(std::vector<QDialogButtonBox::StandardButton>)> press =
        [&](std::vector<QDialogButtonBox::StandardButton> which) {
            QTimer::singleShot(0, [&, which] {
                auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dlg, nullptr);
                if (const auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
                    namesOffered << name->text();
                dlg->findChild<QDialogButtonBox*>()->button(which.front())->click();
                if (which.size() > 1) press({which.begin() + 1, which.end()});
            });
        };
    const auto printAll = [&] {
        QTest::mouseClick(s->HeyaNoPicture->ComKsanALLinsatu, Qt::LeftButton);
        QApplication::processEvents();
    };

    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部を印刷します"));
        press({QDialogButtonBox::Ok});
        printAll();
        EXPECT_EQ(msgs.shown.size(), 1u);  // a new file: nothing asked
    }
    ASSERT_EQ(namesOffered.size(), 1);
    EXPECT_EQ(namesOffered[0], offered);
    const QByteArray first = bytesOf(offered);
    ASSERT_TRUE(first.startsWith("%PDF"));
    const ino_t firstInode = inodeOf(offered);

    // Printed again under the same name: asked; "No" keeps the file and the dialog, which is
    // then cancelled.
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部を印刷します"))
            .expect(plat::vbNo, QStringLiteral("本社ビル_計算書.pdf"));
        press({QDialogButtonBox::Ok, QDialogButtonBox::Cancel});
        printAll();
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_TRUE(msgs.shown[1].text.contains(QStringLiteral("置き換えますか")));
        EXPECT_EQ(msgs.shown[1].style, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2);
    }
    EXPECT_EQ(namesOffered.size(), 3);
    EXPECT_EQ(namesOffered[1], offered);
    EXPECT_EQ(bytesOf(offered), first);
    EXPECT_EQ(inodeOf(offered), firstInode);

    // And again: "Yes" replaces it, asked once.
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部を印刷します"))
            .expect(plat::vbYes, QStringLiteral("本社ビル_計算書.pdf"));
        press({QDialogButtonBox::Ok});
        printAll();
        EXPECT_EQ(msgs.shown.size(), 2u);
    }
    EXPECT_TRUE(bytesOf(offered).startsWith("%PDF"));
    EXPECT_NE(inodeOf(offered), firstInode);
    EXPECT_EQ(core::state().printer.PrnOutputFile, offered);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("本社ビル_計算書.pdf")});
    QTest::mouseClick(s->PrintTyu->comPrintStop(), Qt::LeftButton);
    plat::setPrinter(&printer);
    plat::ui::forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
    QApplication::processEvents();
}
