// The same steps on the largest project the program allows: 256 rooms, every part of every
// room full to row 256. Walking every room twice (before and after a restart), a part copied
// onto the last room, the totals and a second-order conversion, prints, and the close: every
// room reads back as written, the files change only where a step meant them to, and no
// message shows but the ones the steps ask for.
#include "e2e_fixture.h"

#include "bench/gen_project.h"
#include "core/records.h"
#include "printing/pdftools.h"
#include "sheet/ksansheet.h"
#include "sheet/ui/heyanopicture.h"
#include "totals/ui/syukei2picture.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>

#include <map>

using namespace e2e;

namespace {

class Largest : public Day {
protected:
    const QString dataRel = QStringLiteral("C/KDM_siageデータ");
    const QString kojiRel = dataRel + QStringLiteral("/t6d_001_") + benchgen::kProjectName;

    std::map<QString, QByteArray> tree(const QString& rel) const { return drives->treeBytes(rel); }
    // The rows the generator wrote for a room.
    static std::unique_ptr<core::KsanGyoData> roomRows(int room)
    {
        auto d = std::make_unique<core::KsanGyoData>();
        benchgen::fillRoom(*d, room);
        return d;
    }
    // Every room from 1 to 256 through 次室: its header and all its rows as written; `last`
    // replaces room 256's 床 by room 1's.
    void walkAllRooms(frmKDMsiageKeisan* k, bool last)
    {
        for (int room = 1; room <= 256; ++room) {
            ASSERT_EQ(k->logic().room(), room);
            EXPECT_EQ(k->RoomNameCombo->currentText(), QStringLiteral("部屋%1").arg(room));
            EXPECT_EQ(k->FlrNmbCombo->currentText(), QStringLiteral("%1F").arg(1 + room / 32));
            auto want = roomRows(room);
            if (last && room == 256) {
                auto first = roomRows(1);
                want->rows[1] = first->rows[1];
            }
            for (int part = 1; part <= 5; ++part)
                for (int row = 1; row <= 256; ++row)
                    ASSERT_TRUE(k->logic().rows().at(part, row) == want->at(part, row))
                        << "room " << room << " part " << part << " row " << row;
            if (room < 256) click(k->ComRoomAto);
        }
        // There is no room past 256: 次室 stays.
        click(k->ComRoomAto);
        EXPECT_EQ(k->logic().room(), 256);
    }
    frmKDMsiageKeisan* openSheet()
    {
        frmKDMsiageStart* s = start();
        clickCell(s->GridKojiList, 1, 1);
        click(s->KojiOkCom);
        EXPECT_TRUE(s->MenuPicture->isVisible());
        click(s->ComKeisansyo);
        frmKDMsiageKeisan* k = sheet();
        if (k) k->activateWindow();
        return k;
    }
    // The sum of the quantities of every item row of one part over all rooms.
    static double partSum(int part, bool last)
    {
        double s = 0;
        for (int room = 1; room <= 256; ++room) {
            auto d = roomRows(last && room == 256 && part == 1 ? 1 : room);
            for (int row = 1; row <= 256; ++row)
                if (d->at(part, row).GyoSyu == core::kGyoItem) s += d->at(part, row).Suryo.chopped(2).toDouble();
        }
        return s;
    }
};

}  // namespace

TEST_F(Largest, TwoHundredFiftySixFullRoomsLoseNothing)
{
    // The project as an earlier day left it: 256 full rooms and a master copy of two work
    // items (written by the sample generator in the program's own file form).
    ASSERT_FALSE(benchgen::writeProject(QStringLiteral("C:\\KDM_siageデータ"), 1, false, 2).isEmpty());
    const QString setRel = kojiRel + u'/' + benchgen::kSetFolder;
    std::map<QString, QByteArray> files = tree(kojiRel);
    ASSERT_EQ(files.size(), 1u + 256 * 6 + 1 + 2 * 6);

    startProgram();
    frmKDMsiageKeisan* k = openSheet();
    ASSERT_NE(k, nullptr);
    ASSERT_NO_FATAL_FAILURE(walkAllRooms(k, false));

    // 床 of room 1 copied onto room 256, which holds a 床 already: asked, and overwritten.
    key(k->ComRoomNb, Qt::Key_Return);
    plat::ui::FlexGrid* lg = k->HeyaNoPicture->HeyaNoGrid;
    ASSERT_TRUE(lg->isVisible());
    goTo(lg, 1, 4);
    key(lg->view(), Qt::Key_C);
    goTo(lg, 256, 4);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, QStringLiteral("ここには既にデータがあります。"));
        key(lg->view(), Qt::Key_Return);
    }
    files[QStringLiteral("Room256/床.T6d")] = files[QStringLiteral("Room001/床.T6d")];
    // The room's own sheets printed.
    printer.files << drives->root() + QStringLiteral("/room256.pdf");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("現在選択されている部屋だけ"));
        click(k->HeyaNoPicture->ComKsanECHinsatu);
    }
    checkPdf(QStringLiteral("room256.pdf"), 0, {QStringLiteral("部屋256")});
    key(lg->view(), Qt::Key_Escape);
    key(k->KsanGrid[0]->view(), Qt::Key_Escape);
    ASSERT_EQ(sheet(), nullptr);
    for (const auto& [name, b] : files) EXPECT_TRUE(bytes(kojiRel + u'/' + name) == b) << name.toStdString();

    // The totals of all rooms; the grand total of 床 is every item row's quantity.
    click(start()->ComSyukeiHyo);
    frmKDMsiageSYUKEY* t = totals();
    ASSERT_NE(t, nullptr);
    plat::ui::FlexGrid* g = t->SYUKEYGrid[0];
    double total = 0;
    for (int c = 3; c < g->Cols(); ++c) total += g->TextMatrix(8, c).toDouble();
    EXPECT_NEAR(total, partSum(1, true), 0.005);
    EXPECT_EQ(g->TextMatrix(8 + 256, 2), QStringLiteral("部屋256"));
    std::array<QStringList, 5> first;
    for (int part = 0; part < 5; ++part) first[part] = cells(t->SYUKEYGrid[part]);

    // A second-order conversion of the first row, moved into its own row; leaving saves it.
    click(t->ComSyukei2);
    totals::Syukei2Picture* p = t->Syukei2Picture;
    ASSERT_TRUE(p->isVisible());
    plat::ui::FlexGrid* g2 = p->Syukei2Grid;
    const QString kei1 = g2->TextMatrix(1, 6);
    goTo(g2, 1, 7);
    key(g2->view(), Qt::Key_Return);
    ASSERT_TRUE(p->Syukei2Text->isVisible());
    p->Syukei2Text->selectAll();
    type(p->Syukei2Text, kei1.chopped(2) + QStringLiteral("*1.1"));
    key(p->Syukei2Text, Qt::Key_Return);
    type(p->TaniTextCombo->lineEdit(), QStringLiteral("坪"));
    key(p->TaniTextCombo->lineEdit(), Qt::Key_Return);
    key(g2->view(), Qt::Key_Return);
    EXPECT_EQ(g2->TextMatrix(1, 12), q2(kei1.chopped(2).toDouble() * 1.1));
    const QStringList second = cells(g2);
    click(t->ComSyukei2);
    ASSERT_TRUE(exists(kojiRel + QStringLiteral("/Syukei2Dat.t6d")));
    files[QStringLiteral("Syukei2Dat.t6d")] = bytes(kojiRel + QStringLiteral("/Syukei2Dat.t6d"));

    // 床's first-order table printed.
    printer.files << drives->root() + QStringLiteral("/floor.pdf");
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        click(t->ComSyukeyECHinsatu[0]);
    }
    checkPdf(QStringLiteral("floor.pdf"), 0, {QStringLiteral("部屋256"), benchgen::kProjectName});
    click(t->ComSyukeyEnd);
    ASSERT_EQ(totals(), nullptr);

    // Closing: the library holds no set of the copy's name; the copy is saved there.
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        click(start()->ComFileOPRT);
    }
    ASSERT_TRUE(start()->GridKojiList->isVisible());
    const auto copy = tree(setRel);
    const QStringList library = folders(QStringLiteral("C/KDM_siageMaster"));
    ASSERT_EQ(library.size(), 1);
    EXPECT_TRUE(tree(QStringLiteral("C/KDM_siageMaster/") + library[0]) == copy);

    // A new instance of the program: every room, the totals and the second order as they were.
    startProgram();
    k = openSheet();
    ASSERT_NE(k, nullptr);
    ASSERT_NO_FATAL_FAILURE(walkAllRooms(k, true));
    key(k->KsanGrid[0]->view(), Qt::Key_Escape);
    ASSERT_EQ(sheet(), nullptr);
    click(start()->ComSyukeiHyo);
    t = totals();
    ASSERT_NE(t, nullptr);
    for (int part = 0; part < 5; ++part) EXPECT_EQ(cells(t->SYUKEYGrid[part]), first[part]) << part;
    click(t->ComSyukei2);
    EXPECT_EQ(cells(t->Syukei2Picture->Syukei2Grid), second);
    click(t->ComSyukei2);
    click(t->ComSyukeyEnd);
    ASSERT_EQ(totals(), nullptr);
    const auto after = tree(kojiRel);
    EXPECT_EQ(after.size(), files.size());
    for (const auto& [name, b] : files) EXPECT_TRUE(after.count(name) && after.at(name) == b) << name.toStdString();
}
