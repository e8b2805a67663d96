#pragma once
// Shared set-up of the start screen tests: a temporary drive root with the program installed
// on C:, a fresh shared state, the three screens registered with the screen manager, and a
// display of the size a test asks for.

#include "core/state.h"
#include "platform/cp932.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/waitdisplay.h"
#include "sheet/ui/frmkdmsiagekeisan.h"
#include "start/ui/frmkdmsiagestart.h"
#include "totals/ui/frmkdmsiagesyukey.h"
#include "totals/ui/frmkdmsiageutiwake.h"
#include "support/folder_script.h"
#include "support/grid_presses.h"
#include "support/msg_script.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ui::installFontSubstitutes();
        plat::ui::installWaitDisplay();  // the program's: long steps show on the screen in front
        plat::ui::setScreenPixels(QSize(1024, 768));
        core::resetState();
        plat::ui::forms().reset();
        drives.reset();  // the old root must be let go before the new one is set
        drives = std::make_unique<TempDrives>(QStringLiteral("CD"));
        auto& f = plat::ui::forms();
        f.registerForm(QString::fromLatin1(frmKDMsiageStart::kName), [] { return new frmKDMsiageStart; });
        f.registerForm(QString::fromLatin1(frmKDMsiageKeisan::kName), [] { return new frmKDMsiageKeisan; });
        f.registerForm(QString::fromLatin1(frmKDMsiageSYUKEY::kName), [] { return new frmKDMsiageSYUKEY; });
        f.registerForm(QString::fromLatin1(frmKDMsiageUtiWake::kName), [] { return new frmKDMsiageUtiWake; });
    }
    void TearDown() override
    {
        plat::ui::forms().reset();
        QApplication::processEvents();
        plat::setWaitDisplay(nullptr);
        drives.reset();
        core::resetState();
        plat::ui::setScreenPixels(QSize());
    }

    // The program's executable on a drive ("C").
    void install(const QString& letter = QStringLiteral("C"))
    {
        drives->installProgram(letter);
    }
    // A file of one record of quoted strings (drive-relative path).
    void writeRecord(const QString& rel, const QStringList& items)
    {
        drives->writeRecord(rel, items);
    }
    // A project folder of the default data folder on C: with its title file.
    void project(int slot, const QString& name, const QString& date = QStringLiteral("2024_05_01"),
                 const QString& masterName = QString())
    {
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_%1_%2/tytle.T6d").arg(slot, 3, 10, QLatin1Char('0')).arg(name),
                    {name, date, QStringLiteral("C:"), QStringLiteral("001"), masterName});
    }
    // A master set of the library on C: with one work item.
    void masterSet(int number, const QString& setName)
    {
        const QString folder = QStringLiteral("C/KDM_siageMaster/T6M%1_%2").arg(number, 3, 10, QLatin1Char('0')).arg(setName);
        writeRecord(folder + QStringLiteral("/MasterName.t6d"), {setName, QStringLiteral("202405011230")});
        writeRecord(folder + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("内装")});
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(drives->real(rel)); }

    // Shows the start screen through the screen manager (Load, then Activate).
    frmKDMsiageStart* showStart()
    {
        plat::ui::Form* f = plat::ui::forms().Show(QString::fromLatin1(frmKDMsiageStart::kName));
        QApplication::processEvents();
        return qobject_cast<frmKDMsiageStart*>(f);
    }
    frmKDMsiageStart* start() const
    {
        return plat::ui::forms().form<frmKDMsiageStart>(QString::fromLatin1(frmKDMsiageStart::kName));
    }
    // Shows the totals screen through the screen manager (Load, then Activate).
    frmKDMsiageSYUKEY* showTotals()
    {
        plat::ui::Form* f = plat::ui::forms().Show(QString::fromLatin1(frmKDMsiageSYUKEY::kName));
        QApplication::processEvents();
        return qobject_cast<frmKDMsiageSYUKEY*>(f);
    }
    frmKDMsiageSYUKEY* totals() const
    {
        return plat::ui::forms().form<frmKDMsiageSYUKEY>(QString::fromLatin1(frmKDMsiageSYUKEY::kName));
    }
    // Saves a picture of a screen in the build folder.
    static void shot(QWidget* w, const QString& file)
    {
        QApplication::processEvents();
        const QImage img = w->grab().toImage();
        EXPECT_TRUE(img.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file));
    }
    static QString listCell(frmKDMsiageStart* s, int row, int col)
    {
        return s->GridKojiList->TextMatrix(row, col);
    }
    // A click and a double click of the mouse on a grid cell that is in view.
    static QPoint cellCentre(plat::ui::FlexGrid* g, int row, int col) { return gridCellCentre(g, row, col); }
    static void clickCell(plat::ui::FlexGrid* g, int row, int col = 1) { pressGridCell(g, row, col); }
    static void doubleClickCell(plat::ui::FlexGrid* g, int row, int col = 1)
    {
        QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, cellCentre(g, row, col));
        QApplication::processEvents();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString hint(frmKDMsiageStart* s) { return s->KojiSelectIfmLabel->property("caption").toString(); }

    core::AppState& st() { return core::state(); }
    std::unique_ptr<TempDrives> drives;
};
