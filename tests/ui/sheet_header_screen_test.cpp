// The room header of the calculation sheet on rooms without a floor or a name: the user clicks
// into a box that shows the placeholder, types (keys or the input method) and leaves it; the
// name reaches the room's RoomPlate.t6d as typed.
#include "sheet_screen_fixture.h"

#include "core/roomstore.h"
#include "formula_aids/ui/bikocombo.h"
#include "support/typing.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QTabBar>

#include <functional>

using namespace plat::ui;
using sheet::HeaderBox;

namespace {

const QString kRoomPh = QStringLiteral("…………");
const QString kFloorPh = QStringLiteral("…");

class SheetHeaderScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        // No room has been written: every room is new, without floor or name.
        s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        QApplication::processEvents();
    }
    QComboBox* box(HeaderBox b) const { return b == sheet::kHeaderFloor ? s->FlrNmbCombo : s->RoomNameCombo; }
    // A click on the calculation grid: the header shows its placeholders.
    void clickGrid() { clickCell(s->KsanGrid[0], 3, 2); }
    // A click into the text of a header box.
    void clickInto(HeaderBox b) { SheetScreenTest::clickInto(box(b)); }
    // What an input method hands the box: the reading being converted, then the text chosen.
    static void imeCommit(QWidget* w, const QString& text)
    {
        QInputMethodEvent preedit(QStringLiteral("かいぎ"), {});
        QApplication::sendEvent(w, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(w, &commit);
        QApplication::processEvents();
    }
    static core::RoomPlateRec plate(const QString& koji, int room)
    {
        core::RoomPlateRec h;
        EXPECT_EQ(core::RoomPlate_Read(koji, room, h), core::FileStatus::Ok) << room;
        return h;
    }
    QByteArray plateBytes(int room) const
    {
        return drives->readBytes(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/Room%1/RoomPlate.t6d")
                                     .arg(core::threeDigits(room)));
    }

    frmKDMsiageKeisan* s = nullptr;
};

}  // namespace

TEST_F(SheetHeaderScreen, TypedIntoTheBoxOverThePlaceholderTheNameAndFloorAreStoredAsTyped)
{
    struct Case {
        HeaderBox box;
        bool ime;
        const char* text;
    };
    const Case cases[] = {
        {sheet::kHeaderRoomName, false, "会議室"},   {sheet::kHeaderRoomName, true, "会議室"},
        {sheet::kHeaderRoomName, false, "会議…室"}, {sheet::kHeaderRoomName, true, "会議…室"},
        {sheet::kHeaderFloor, false, "地下1階"},     {sheet::kHeaderFloor, true, "地下1階"},
        {sheet::kHeaderFloor, false, "1…2階"},      {sheet::kHeaderFloor, true, "1…2階"},
    };
    int room = 1;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(QStringLiteral("room %1 %2 %3").arg(room).arg(c.ime ? "ime" : "keys", text).toStdString());
        ASSERT_EQ(s->logic().room(), room);
        clickGrid();
        ASSERT_EQ(focused(), s->KsanGrid[0]->view());
        EXPECT_EQ(s->FlrNmbCombo->currentText(), kFloorPh);
        EXPECT_EQ(s->RoomNameCombo->currentText(), kRoomPh);
        // Taking the focus, the box lets the placeholder go: what is typed is the whole text.
        clickInto(c.box);
        ASSERT_EQ(focused(), box(c.box));
        EXPECT_EQ(box(c.box)->currentText(), QString());
        if (c.ime)
            imeCommit(focused(), text);
        else
            typeAsUser(focused(), text);
        EXPECT_EQ(box(c.box)->currentText(), text);
        // Tab leaves the box: the name is the room's, the other box's placeholder stores nothing.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(focused(), box(c.box));
        const auto& h = s->logic().headers();
        EXPECT_EQ(c.box == sheet::kHeaderRoomName ? h.RM_NM[room] : h.FLR_NM[room], text);
        EXPECT_EQ(c.box == sheet::kHeaderRoomName ? h.FLR_NM[room] : h.RM_NM[room], QString());
        EXPECT_EQ(box(c.box)->currentText(), text);
        // 次室 saves the room.
        QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
        QApplication::processEvents();
        ++room;
    }
    // Reopened, the sheet shows the names kept in the rooms' files.
    QTest::keyClick(s->KsanGrid[0]->view(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    for (int r = 1; r <= 8; ++r) {
        const Case& c = cases[r - 1];
        const core::RoomPlateRec h = plate(koji, r);
        EXPECT_EQ(c.box == sheet::kHeaderRoomName ? h.RM_NM : h.FLR_NM, QString::fromUtf8(c.text)) << r;
        EXPECT_EQ(c.box == sheet::kHeaderRoomName ? h.FLR_NM : h.RM_NM, QString()) << r;
    }
    EXPECT_EQ(plateBytes(1), plat::cp932::encode(QStringLiteral("\"会議室\",\"\",\"001\"\r\n")));
    EXPECT_EQ(plateBytes(3), plat::cp932::encode(QStringLiteral("\"会議…室\",\"\",\"001\"\r\n")));
    EXPECT_EQ(plateBytes(8), plat::cp932::encode(QStringLiteral("\"\",\"1…2階\",\"001\"\r\n")));
    s = showSheet();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("会議室"));
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("会議…室"));
}

TEST_F(SheetHeaderScreen, ThePlaceholderLeftAsItIsStoresAnEmptyName)
{
    clickGrid();
    for (HeaderBox b : {sheet::kHeaderFloor, sheet::kHeaderRoomName}) {
        clickInto(b);
        ASSERT_EQ(focused(), box(b));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_EQ(s->logic().headers().FLR_NM[1], QString());
    EXPECT_EQ(s->logic().headers().RM_NM[1], QString());
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(plateBytes(1), QByteArray("\"\",\"\",\"001\"\r\n"));
    // Back on the room the placeholders show again.
    QTest::mouseClick(s->ComRoomMae, Qt::LeftButton);
    clickGrid();
    EXPECT_EQ(s->FlrNmbCombo->currentText(), kFloorPh);
    EXPECT_EQ(s->RoomNameCombo->currentText(), kRoomPh);
}

// Enter, ESC and the arrows of the room-name box on a new room, after the placeholder went.
TEST_F(SheetHeaderScreen, EnterEscAndArrowsOfTheRoomNameBoxStillMoveOnAndStore)
{
    struct Step {
        Qt::Key key;
        bool caretHome;      // the caret at the start of the text before the key
        const char* text;
        QComboBox* frmKDMsiageKeisan::*next;  // the box that has the focus after the key
        bool listed;         // the text joined the remembered room names
    };
    const Step steps[] = {
        {Qt::Key_Return, false, "会議室", &frmKDMsiageKeisan::BaisuCombo, true},
        {Qt::Key_Escape, false, "応接室", &frmKDMsiageKeisan::BaisuCombo, false},
        {Qt::Key_Left, true, "倉庫", &frmKDMsiageKeisan::FlrNmbCombo, true},
        {Qt::Key_Right, false, "会議…室", &frmKDMsiageKeisan::BaisuCombo, false},
    };
    for (const Step& st : steps) {
        const QString text = QString::fromUtf8(st.text);
        SCOPED_TRACE(text.toStdString());
        clickGrid();
        // The first name goes over the placeholder, each later one over the name before it.
        if (&st == steps) EXPECT_EQ(s->RoomNameCombo->currentText(), kRoomPh);
        clickInto(sheet::kHeaderRoomName);
        s->RoomNameCombo->lineEdit()->selectAll();
        typeAsUser(focused(), text);
        if (st.caretHome) s->RoomNameCombo->lineEdit()->setCursorPosition(0);
        QTest::keyClick(focused(), st.key);
        QApplication::processEvents();
        EXPECT_EQ(focused(), s->*st.next);
        EXPECT_EQ(s->logic().headers().RM_NM[1], text);
        EXPECT_EQ(s->logic().comboList(sheet::kComboRM).contains(text), st.listed);
    }
}

// 前室, 次室, 行挿入, 終了 and the tabs leave the keyboard in the box it was in: a room name or a
// heading typed there and not Entered stays with the room and the row it was typed for.
TEST_F(SheetHeaderScreen, PressesThatLeaveTheKeyboardInABoxKeepWhatItHolds)
{
    const auto pressOn = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto rowOnDisk = [&](int room, int part, int row) {
        auto rows = std::make_unique<core::KsanGyoData>();
        QString rm, fl, by;
        core::DKaz scratch;
        (void)core::RoomData_INP(koji, core::threeDigits(room), rm, fl, by, *rows, scratch);
        return rows->at(part, row);
    };

    // The room name of room 1, then 次室; the name of room 2, then 終了.
    clickInto(sheet::kHeaderRoomName);
    typeAsUser(focused(), QStringLiteral("応接室"));
    pressOn(s->ComRoomAto);
    EXPECT_EQ(s->logic().room(), 2);
    EXPECT_EQ(plate(koji, 1).RM_NM, QStringLiteral("応接室"));
    clickInto(sheet::kHeaderRoomName);
    typeAsUser(focused(), QStringLiteral("会議室"));
    pressOn(s->ComKsanEnd);
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    EXPECT_EQ(plate(koji, 2).RM_NM, QStringLiteral("会議室"));

    // A heading typed on row 1 of 床, then each press.
    const struct Press {
        const char* what;
        std::function<void(frmKDMsiageKeisan*)> press;
        std::function<void(frmKDMsiageKeisan*)> check;
    } presses[] = {
        {"次室", [&](frmKDMsiageKeisan* f) { pressOn(f->ComRoomAto); },
         [&](frmKDMsiageKeisan* f) {
             EXPECT_EQ(f->logic().room(), 2);
             EXPECT_EQ(rowOnDisk(1, 1, 1).SikiBiko, QStringLiteral("NORTH"));
         }},
        {"a tab",
         [&](frmKDMsiageKeisan* f) {
             QTabBar* bar = f->SiageTab->findChild<QTabBar*>();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
             QApplication::processEvents();
         },
         [&](frmKDMsiageKeisan* f) {
             EXPECT_EQ(f->logic().currentTab(), 2);
             EXPECT_EQ(rowOnDisk(1, 1, 1).SikiBiko, QStringLiteral("NORTH"));
             EXPECT_TRUE(f->logic().rows().at(3, 1).SikiBiko.isEmpty());
         }},
        {"行挿入", [&](frmKDMsiageKeisan* f) { pressOn(f->ComK_Gyo_INS); },
         [&](frmKDMsiageKeisan* f) {
             // The empty row goes in where the cursor stood; the headed row is under it.
             EXPECT_TRUE(f->KsanGrid[0]->TextMatrix(1, 1).isEmpty());
             EXPECT_EQ(f->KsanGrid[0]->TextMatrix(2, 1), QStringLiteral("NORTH"));
         }},
        {"終了", [&](frmKDMsiageKeisan* f) { pressOn(f->ComKsanEnd); },
         [&](frmKDMsiageKeisan*) {
             EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
             EXPECT_EQ(rowOnDisk(1, 1, 1).SikiBiko, QStringLiteral("NORTH"));
         }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        writeRoom1(QString(), QStringLiteral("001"));
        if (forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName))) dropSheet();
        frmKDMsiageKeisan* f = showSheet();
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        FlexGrid* g = f->KsanGrid[0];
        f->logic().cursorBack(1);
        f->sync();
        QTest::keyClick(g->view(), Qt::Key_Left);
        QTest::keyClick(g->view(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(f->BikoCombo->isVisible());
        QTest::keyClicks(f->BikoCombo, QStringLiteral("north"));
        QApplication::processEvents();
        p.press(f);
        if (forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName))) EXPECT_FALSE(f->BikoCombo->isVisible());
        p.check(f);
    }
}
