#pragma once
// The calculation-sheet screen's tests: the installed program with project 001 本社ビル open,
// as the start screen leaves it when 仕上げ計算書 is pressed.
#include "start_fixture.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"

#include <QComboBox>
#include <QLineEdit>

class SheetScreenTest : public StartScreenTest {
protected:
    const QString koji = QStringLiteral("C:\\KDM_siageデータ\\t6d_001_本社ビル\\");

    void openProject()
    {
        install();
        project(1, QStringLiteral("本社ビル"));
        st().store.ProgDrv = QStringLiteral("C:");
        st().project.KojiFolder = koji;
        st().project.KojiNo = QStringLiteral("001");
        st().project.KojiName = QStringLiteral("本社ビル");
    }
    // Room 1 (事務室 on 1F, or on the floor given) with an item row on row 1 of 床 and free rows
    // under it.
    void writeItemRoom(const QString& floor = QStringLiteral("1F"))
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        core::KsanGyoRec& item = rows->at(1, 1);
        item.GyoSyu = core::kGyoItem;
        item.KmkNo = QStringLiteral("001");
        item.KmkMei = QStringLiteral("内装");
        item.SmkNo = QStringLiteral("001");
        item.SmkMeiSiki = QStringLiteral("ビニル床タイル");
        item.Tani = QStringLiteral("m2");
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(st().project.KojiFolder, QStringLiteral("001"), QStringLiteral("事務室"),
                                     floor, QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    // Room 1 (事務室 on 1F, multiplier `bySu`) whose part `part` holds the rows `layout` gives
    // (fixture::fill's tokens) from row 1.
    void writeRoom1(const QString& layout, const QString& bySu = QStringLiteral("002"), int part = 1)
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, part, 1, layout);
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(st().project.KojiFolder, QStringLiteral("001"), QStringLiteral("事務室"),
                                     QStringLiteral("1F"), bySu, *rows, scratch),
                  core::FileStatus::Ok);
    }
    // A click into the text of an entry combo of the sheet (a room header box), as a user
    // clicks into it.
    static void clickInto(QComboBox* box)
    {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, box->lineEdit()->rect().center());
        QApplication::processEvents();
    }
    // The sheet taken away without the user's close, whose block check and saves the close's
    // own tests try: for tests that only want a new sheet (the next display size).
    static void dropSheet()
    {
        delete plat::ui::forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
    }
    frmKDMsiageKeisan* showSheet()
    {
        plat::ui::Form* f = plat::ui::forms().Show(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        return qobject_cast<frmKDMsiageKeisan*>(f);
    }
};
