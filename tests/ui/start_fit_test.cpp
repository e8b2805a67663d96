// Every face of the start screen at 1024 x 768, 1280 x 1024 and 1920 x 1080: each caption fits its
// control and no two visible controls overlap unless the layout lays one over the other.
// A picture of each face is saved in the build folder.
#include "start_fixture.h"

#include "fittings/ui/tategupicture.h"
#include "layout_check.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"

#include <QLabel>

using namespace plat::ui;

namespace {

class StartFit : public StartScreenTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        setScreenPixels(GetParam());
        install();
        project(1, QStringLiteral("本社ビル新築工事"));
        project(2, QStringLiteral("支店改修"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店改修/T6M001_標準/MasterName.t6d"),
                    {QStringLiteral("標準"), QStringLiteral("202406101515")});
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店改修/T6M001_標準/JKkmk001/KmkName.t6d"),
                    {QStringLiteral("内装")});
        project(3, QStringLiteral("倉庫"), QStringLiteral("2024_07_01"));
        masterSet(1, QStringLiteral("標準"));
        masterSet(2, QStringLiteral("公共"));
    }
    QString sizeText() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    // The check of the screen as shown, and its picture.
    void check(frmKDMsiageStart* s, const LayoutCheck& rules, const QString& face)
    {
        QApplication::processEvents();
        const QStringList faults = rules.faults(s);
        EXPECT_TRUE(faults.isEmpty()) << face.toStdString() << " " << sizeText().toStdString() << ":\n"
                                      << faults.join(u'\n').toStdString();
        shot(s, QStringLiteral("fit_%1_%2.png").arg(face, sizeText()));
    }
    // What the start screen lays over other controls on purpose.
    static LayoutCheck rules(frmKDMsiageStart* s)
    {
        LayoutCheck r;
        // The shadows of the version labels, the lines along the menu label's edges, the
        // 更新履歴 button in the corner over the title picture's edge.
        r.allow(s->VerLabel1, s->VerLabel2).allow(s->VerLabel3, s->VerLabel4);
        r.allow(s->tytleImage, s->ComKosinRireki);
        r.allow(s->MenuLabel, s->Line5).allow(s->MenuLabel, s->Line6).allow(s->Line5, s->Line6);
        // The progress bar lies on the current-master panel.
        r.allow(s->ProgressBar, s->MasterHyojiPic);
        // The fittings panel and the master editors lie over whatever is under them.
        r.floating(s->TateguPicture).floating(s->MstEditPicture).floating(s->MST_S_Picture);
        auto* t = s->TateguPicture;
        // The door-type panel covers the right part of the fittings grid; the dimension boxes
        // and 取消し lie on the door pictures; the editor box lies over a cell.
        r.allow(t->DoorTypePicture(), t->TateguGrid()).floating(t->TateguText());
        for (int b = 0; b < 6; ++b) r.floating(t->SunpoText(b));
        r.floating(t->ComSnpoEnd());
        if (auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic))
            r.floating(sel->MSTR_NameText()).floating(sel->CopyPicture());
        return r;
    }
};

}  // namespace

TEST_P(StartFit, ProjectListNewEntryMenuAndSetLists)
{
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    const LayoutCheck r = rules(s);
    check(s, r, QStringLiteral("list"));

    // A new entry.
    clickCell(s->GridKojiList, 4);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->KojiMeiInpPic->isVisible());
    check(s, r, QStringLiteral("newentry"));
    QTest::keyClick(s->KojiMeiText, Qt::Key_Escape);
    QApplication::processEvents();

    // A dated project without its set: the set list in project mode.
    clickCell(s->GridKojiList, 3);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    check(s, r, QStringLiteral("setlist_project"));
    QTest::mouseClick(sel->ComMasterEnd(), Qt::LeftButton);
    QApplication::processEvents();

    // The menu of a project with its set, with the fittings panel and a door type.
    clickCell(s->GridKojiList, 2);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->MenuPicture->isVisible());
    check(s, r, QStringLiteral("menu"));
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    auto* t = s->TateguPicture;
    // A named row, then its type: the door-type panel with its dimension boxes.
    t->TateguGrid()->setRow(1);
    t->TateguGrid()->setCol(1);
    QTest::keyClick(t->TateguGrid()->view(), Qt::Key_Return);
    QTest::keyClicks(t->TateguText(), QStringLiteral("SD1"));
    QTest::keyClick(t->TateguText(), Qt::Key_Return);
    QTest::keyClick(t->TateguGrid()->view(), Qt::Key_Return);
    QTest::keyClick(t->TateguGrid()->view(), Qt::Key_3, Qt::KeypadModifier);
    QApplication::processEvents();
    ASSERT_TRUE(t->DoorTypePicture()->isVisible());
    ASSERT_TRUE(t->ComSnpoEnd()->isVisible());
    check(s, r, QStringLiteral("fittings"));
}

TEST_P(StartFit, LibraryListAndTheMasterEditors)
{
    frmKDMsiageStart* s = showStart();
    const LayoutCheck r = rules(s);
    QTest::mouseClick(s->ComMaster, Qt::LeftButton);
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    check(s, r, QStringLiteral("setlist_library"));

    sel->MasterSelectGrid()->setRow(1);
    QTest::keyClick(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    QApplication::processEvents();
    auto* kmk = qobject_cast<masters::ui::MstEditPicture*>(s->MstEditPicture);
    ASSERT_TRUE(kmk && kmk->isVisible());
    check(s, r, QStringLiteral("kmkeditor"));

    kmk->MstEditIFMGrid()->setRow(1);
    kmk->MstEditIFMGrid()->setCol(2);
    QTest::keyClick(kmk->MstEditIFMGrid()->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->MST_S_Picture->isVisible());
    check(s, r, QStringLiteral("itemeditor"));
}

TEST_P(StartFit, WriteBackListOfTwoSets)
{
    // The project's set 標準 stands in the library only as 004 標準 and 006 標準改.
    QDir(drives->real(QStringLiteral("C/KDM_siageMaster/T6M001_標準"))).removeRecursively();
    masterSet(4, QStringLiteral("標準"));
    masterSet(6, QStringLiteral("標準改"));
    frmKDMsiageStart* s = showStart();
    LayoutCheck r = rules(s);
    // The menu stays on screen until the write-back ends; the list lies over its top.
    r.allow(s->MenuPicture, s->SelMasterPic);
    clickCell(s->GridKojiList, 2);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->MenuPicture->isVisible());
    QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    EXPECT_EQ(sel->MasterSelectGrid()->TextMatrix(2, 1), QStringLiteral("標準改"));
    check(s, r, QStringLiteral("setlist_writeback"));
}

TEST_P(StartFit, UpdateHistory)
{
    frmKDMsiageStart* s = showStart();
    LayoutCheck r = rules(s);
    QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
    // The open history lies over the faces under it.
    r.floating(s->GridKosin);
    check(s, r, QStringLiteral("history"));
}

INSTANTIATE_TEST_SUITE_P(Displays, StartFit, ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });
