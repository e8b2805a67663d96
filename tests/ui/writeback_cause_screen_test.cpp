// The write-back of a project's set that fails says why in its message box, and the box with the
// cause under it fits a 1024 x 768 screen.
#include "masters/masterfiles.h"
#include "masters/writeback.h"
#include "platform/fsstep.h"
#include "support/real_box.h"
#include "tests/ui/masters_host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

TEST(WriteBackCauseBox, ACopyThatDiffersFromItsSourceIsNamedInABoxThatFits)
{
    MastersScreen f;
    // A project open with its own, newer copy of the library's set 壁仕上.
    const QString project = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\");
    auto& p = core::state().project;
    p.KojiNo = QStringLiteral("001");
    p.KojiFolder = project;
    p.KojiName = QStringLiteral("ビル");
    p.SekiDay = QStringLiteral("2024-05-20");
    const QString copy = project + QStringLiteral("T6M004_壁仕上");
    ASSERT_TRUE(plat::makePath(copy));
    ASSERT_EQ(masters::MasterName_Write(copy, {QStringLiteral("壁仕上"), QStringLiteral("202405201030")}),
              core::FileStatus::Ok);
    f.makeKmk(copy, 1, QStringLiteral("床改"), 1, 3);
    f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), QStringLiteral("202405191030"));
    core::state().master.MasterFolder = QStringLiteral("T6M004_壁仕上");
    f.relist();

    // Another program writes into the project's copy while it is copied.
    const QString source = copy + QStringLiteral("\\JKkmk001\\KmkName.t6d");
    const QString copied = f.drives.real(QStringLiteral("E/KDM_siageMaster/~siage_new/JKkmk001/KmkName.t6d"));
    bool changed = false;
    const plat::FsStepWatcher previous = plat::setFsStepWatcher([&] {
        if (changed || !QFileInfo::exists(copied)) return;
        QFile file(*plat::realPath(source));
        changed = file.open(QIODevice::Append) && file.write("x") == 1;
    });

    RealBoxes boxes;
    QString text;
    QSize size;
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/writeback_copy_differs_1024.png");
    onNextBox([&](QMessageBox* question) {
        QTest::keyPress(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
        onNextBox([&](QMessageBox* box) {
            text = box->text();
            size = box->frameGeometry().size();
            EXPECT_TRUE(box->grab().save(shot));
            QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
    });
    EXPECT_EQ(masters::ComFileOPRT_Click(f.list).action, masters::CloseProject::ShowProjectList);
    plat::setFsStepWatcher(previous);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(text.contains(QStringLiteral("原因：コピーした内容がコピー元と一致しません")));
    EXPECT_TRUE(text.contains(source));
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768);
}
