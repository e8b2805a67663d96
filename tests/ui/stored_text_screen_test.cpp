// Text a project's files already hold is shown as it stands and written back byte for byte:
// a room name and floor holding a TAB (an older file, or a name pasted by an older version) and
// a tab caption holding one. Opening, clicking into a box and out, and leaving show no message
// and change no byte; what the user types into such a text is filtered, the TAB stays.
#include "sheet_screen_fixture.h"

#include "platform/entrytext.h"
#include "platform/ui/controls.h"
#include "sheet/ui/sansyopicture.h"
#include "support/typing.h"

#include <QComboBox>
#include <QTabBar>

using namespace plat::ui;

namespace {

const QString kName = QStringLiteral("会議\t室");
const QString kFloor = QStringLiteral("地下\t1階");
const QString kProjectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");

class StoredTextScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("001"), kName, kFloor, QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    void leaveSheet(frmKDMsiageKeisan* s)
    {
        QTest::keyClick(s->KsanGrid[0]->view(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    }
    QByteArray plateBytes() const { return drives->readBytes(kProjectRel + QStringLiteral("/Room001/RoomPlate.t6d")); }
};

}  // namespace

TEST_F(StoredTextScreen, ARoomNameAndFloorHoldingATabShowAndStayAsTheFileHoldsThem)
{
    const std::map<QString, QByteArray> before = drives->treeBytes(kProjectRel);
    ASSERT_TRUE(plateBytes().contains(plat::cp932::encode(QStringLiteral("\"会議\t室\",\"地下\t1階\""))));
    {
        MsgScript none;  // no message for what the file holds, at any step
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(s->RoomNameCombo->currentText(), kName);
        EXPECT_EQ(s->FlrNmbCombo->currentText(), kFloor);
        for (QComboBox* box : {s->FlrNmbCombo, s->RoomNameCombo}) {
            clickCell(s->KsanGrid[0], 3, 2);
            clickInto(box);
            ASSERT_EQ(focused(), box) << box->objectName().toStdString();
            QTest::keyClick(focused(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        EXPECT_EQ(s->logic().headers().RM_NM[1], kName);
        EXPECT_EQ(s->logic().headers().FLR_NM[1], kFloor);
        leaveSheet(s);
    }
    EXPECT_EQ(drives->treeBytes(kProjectRel), before);

    // Typed into, the name keeps its TAB; a TAB the user pastes is refused by name.
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    clickInto(s->RoomNameCombo);
    s->RoomNameCombo->lineEdit()->end(false);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(QStringLiteral("\t")));
        typeAsUser(focused(), QStringLiteral("A"));
        arriveAsUser(s->RoomNameCombo->lineEdit(), QStringLiteral("\tB"), Arrival::Paste);
        QApplication::processEvents();
    }
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("会議\t室AB"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QApplication::processEvents();
    leaveSheet(s);
    core::RoomPlateRec h;
    ASSERT_EQ(core::RoomPlate_Read(koji, 1, h), core::FileStatus::Ok);
    EXPECT_EQ(h.RM_NM, QStringLiteral("会議\t室AB"));
    EXPECT_EQ(h.FLR_NM, kFloor);
}

TEST_F(StoredTextScreen, ATabCaptionHoldingATabIsShownAndARenameOfAnotherTabWritesItBack)
{
    const QByteArray tail = plat::cp932::encode(QStringLiteral("\"巾木\"\r\n\"壁\"\r\n\"壁見切\"\r\n\"天\t井\"\r\n"));
    drives->writeBytes(kProjectRel + QStringLiteral("/PosName.T6d"), plat::cp932::encode(QStringLiteral("\"床\"\r\n")) + tail);
    MsgScript none;
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SiageTab->TabCaption(4), QStringLiteral("天\t井"));
    EXPECT_EQ(s->SansyoPicture->SansyoTab->TabCaption(4), QStringLiteral("天\t井"));
    QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    ASSERT_TRUE(s->TabNameText->isVisible());
    typeAsUser(s->TabNameText, QStringLiteral("床材"));
    QTest::keyClick(s->TabNameText, Qt::Key_Return);
    EXPECT_EQ(s->SiageTab->TabCaption(0), QStringLiteral("床材"));
    EXPECT_EQ(s->SiageTab->TabCaption(4), QStringLiteral("天\t井"));
    EXPECT_EQ(drives->readBytes(kProjectRel + QStringLiteral("/PosName.T6d")),
              plat::cp932::encode(QStringLiteral("\"床材\"\r\n")) + tail);
}
