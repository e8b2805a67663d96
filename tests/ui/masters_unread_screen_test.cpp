// The master editors on a screen of 1024 x 768 with files of the set that cannot be read: the
// load's message (the real box, which must fit the screen), the work-item grid that says what
// it could not read, a name box and an item editor that stay closed on such files, and the
// item editor's way out after the user's mend, which leaves the file as it was.
#include "masters/masterfiles.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "platform/printer.h"
#include "support/msg_script.h"
#include "support/real_box.h"
#include "tests/ui/masters_host.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <filesystem>

#include <gtest/gtest.h>

using namespace masters;
using masters::ui::MstEditPicture;
namespace fs = std::filesystem;

namespace {

struct UnreadPanel : MastersScreen {
    MstEditPicture* edit() const { return panels->mstEdit(); }
    plat::ui::FlexGrid* grid() const { return edit()->MstEditIFMGrid(); }
    masters::ui::MST_S_Picture* items() const { return panels->itemEdit(); }
    QString setRel(const QString& rel) const { return QStringLiteral("E/KDM_siageMaster/T6M001_内装/") + rel; }
    QString win(const QString& rel) const
    {
        return setPath(QStringLiteral("T6M001_内装\\")) + QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }

    // Puts the file aside and a link to it in its place; mend() puts the file itself back.
    void linkInPlaceOf(const QString& rel) const
    {
        const std::string file = QFile::encodeName(drives.real(setRel(rel))).toStdString();
        const std::string aside = file + ".aside";
        fs::rename(file, aside);
        fs::create_symlink(aside, file);
    }
    void mend(const QString& rel) const
    {
        const std::string file = QFile::encodeName(drives.real(setRel(rel))).toStdString();
        fs::remove(file);
        fs::copy_file(file + ".aside", file);
    }
    // マスタ-編集, then 決定 on set 001.
    void openSet()
    {
        panels->ComMaster_Click();
        auto* sel = panels->selMaster();
        go(sel->MasterSelectGrid(), 1, 0);
        key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    }
};

}  // namespace

TEST(MastersUnreadScreen, TheLoadTellsTheGridSaysAndTheEditorsStayClosed)
{
    UnreadPanel s;
    // Work item 1 (床) holds two rows of 床 and one of 壁; work item 2 (壁) none.
    s.makeKmk(s.setPath(QStringLiteral("T6M001_内装")), 1, QStringLiteral("床"), 3, 1);
    const QString floorFile = QStringLiteral("JKkmk001/床/SMKmaster.T6d");
    const QByteArray floorBytes = s.drives.readBytes(s.setRel(floorFile));
    s.linkInPlaceOf(QStringLiteral("JKkmk002/KmkName.t6d"));
    s.linkInPlaceOf(QStringLiteral("JKkmk001/壁/SMKmaster.T6d"));

    // The real box, at the screen's size: told on opening, naming both files.
    {
        RealBoxes real;
        QString told;
        onNextBox([&](QMessageBox* box) {
            told = box->text();
            const QRect screen = QApplication::primaryScreen()->availableGeometry();
            EXPECT_LE(box->frameGeometry().width(), 1024);
            EXPECT_LE(box->frameGeometry().height(), 768);
            EXPECT_GE(box->frameGeometry().left(), screen.left());
            box->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/masters_unread_message.png"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        s.openSet();
        EXPECT_TRUE(told.contains(s.win(QStringLiteral("JKkmk002\\KmkName.t6d")))) << told.toStdString();
        EXPECT_TRUE(told.contains(s.win(QStringLiteral("JKkmk001\\壁\\SMKmaster.T6d")))) << told.toStdString();
    }
    ASSERT_TRUE(s.edit()->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(2, 1), QStringLiteral("読込不可"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 4), QStringLiteral("読込不可"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("2"));
    // The text fits its cell.
    const QFontMetrics fm(s.grid()->font());
    EXPECT_LE(fm.horizontalAdvance(QStringLiteral("読込不可")), s.cellRect(s.grid(), 1, 4).width());
    s.save(QStringLiteral("masters_unread_kmk.png"));

    // The name box does not open over a name that could not be read.
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("この科目名は変更できません"));
        s.dblClickCell(s.grid(), 2, 1);
    }
    EXPECT_FALSE(s.edit()->KmkInpText()->isVisible());

    // A link in place of the 床 file: the item editor stays closed, and the cell says why.
    s.linkInPlaceOf(floorFile);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("細目マスターを読み込めないため、開けません。"));
        s.dblClickCell(s.grid(), 1, 2);
    }
    EXPECT_FALSE(s.items()->isVisible());
    EXPECT_TRUE(s.edit()->isEnabled());
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("読込不可"));

    // The user puts the file itself in place: the editor opens on what it holds, and its way
    // out leaves the file byte for byte as it was.
    s.mend(floorFile);
    s.dblClickCell(s.grid(), 1, 2);
    ASSERT_TRUE(s.items()->isVisible());
    EXPECT_EQ(s.items()->MstEditGrid()->TextMatrix(2, 2), QStringLiteral("床-2"));
    s.key(s.items()->MstEditGrid()->view(), Qt::Key_Escape);
    EXPECT_FALSE(s.items()->isVisible());
    EXPECT_EQ(s.drives.readBytes(s.setRel(floorFile)), floorBytes);
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("2"));
    // The work-item editor's way out writes nothing.
    const auto tree = s.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    s.key(s.grid()->view(), Qt::Key_Escape);
    EXPECT_FALSE(s.edit()->isVisible());
    EXPECT_EQ(s.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), tree);
}

// A set whose name file cannot be read: the list shows no update time for it, 決定 tells why
// and opens no editor.
TEST(MastersUnreadScreen, ASetWhoseNameFileCannotBeReadStaysClosed)
{
    UnreadPanel s;
    s.linkInPlaceOf(QStringLiteral("MasterName.t6d"));
    s.panels->ComMaster_Click();
    auto* sel = s.panels->selMaster();
    EXPECT_EQ(sel->MasterSelectGrid()->TextMatrix(1, 3), QStringLiteral("読込不可"));
    s.save(QStringLiteral("masters_unread_setlist.png"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("このマスターデータは開けません。"));
        s.go(sel->MasterSelectGrid(), 1, 0);
        s.key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    }
    EXPECT_FALSE(s.edit()->isVisible());
    EXPECT_TRUE(sel->isVisible());
}

// The master print never leaves a part out without a word: what the load could not read is
// told before the print, and a part file the print itself cannot read is told after it; the
// print holds the rest.
TEST(MastersUnreadScreen, ThePrintTellsWhatItPrintsWithout)
{
    UnreadPanel s;
    s.makeKmk(s.setPath(QStringLiteral("T6M001_内装")), 1, QStringLiteral("床"), 3, 1);
    s.linkInPlaceOf(QStringLiteral("JKkmk001/壁/SMKmaster.T6d"));
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    plat::setPrinter(&printer);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("読込不可"));
        s.openSet();
    }
    MstEditPicture* e = s.edit();
    ASSERT_TRUE(e->isVisible());
    // The 床 file goes after the load: only the print meets it.
    s.linkInPlaceOf(QStringLiteral("JKkmk001/床/SMKmaster.T6d"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("その科目・細目を除いて印刷します。"));
        msgs.expect(plat::vbOK, QStringLiteral("全ての科目マスタを印刷します。"));
        msgs.expect(plat::vbOK, QStringLiteral("その科目・細目を除いて印刷します。"));
        printer.dialog.push_back({{true, {}}, printer.current});
        QTest::mouseClick(e->ComALL_INSATU(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(msgs.shown.size(), 3u);
        EXPECT_TRUE(msgs.shown[0].text.contains(s.win(QStringLiteral("JKkmk001\\壁\\SMKmaster.T6d"))));
        EXPECT_FALSE(msgs.shown[0].text.contains(QStringLiteral("床\\SMKmaster")));
        EXPECT_TRUE(msgs.shown[2].text.contains(s.win(QStringLiteral("JKkmk001\\床\\SMKmaster.T6d"))));
        EXPECT_FALSE(msgs.shown[2].text.contains(QStringLiteral("壁\\SMKmaster")));
        ASSERT_EQ(printer.documents.size(), 1u);
    }
    if (e->comPrintStop()->isVisible()) QTest::mouseClick(e->comPrintStop(), Qt::LeftButton);
    plat::setPrinter(previous);
}
