#pragma once
// The calculation-sheet screen's tests: the installed program with project 001 本社ビル open,
// as the start screen leaves it when 仕上げ計算書 is pressed.
#include "start_fixture.h"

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
    frmKDMsiageKeisan* showSheet()
    {
        plat::ui::Form* f = plat::ui::forms().Show(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        return qobject_cast<frmKDMsiageKeisan*>(f);
    }
};
