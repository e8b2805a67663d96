#pragma once
// The program as main() builds it, on a temporary drive root: its five screens registered
// with the screen manager, Enter clicking buttons, the display 1024 x 768. A user's keys and
// clicks go to the real widgets; the message boxes, the folder browser and the printer's
// set-up dialog answer from scripts. The bytes a file should hold are made here with iconv,
// apart from the program's own writer.

#include "core/clock.h"
#include "core/state.h"
#include "platform/cp932.h"
#include "platform/printer.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/qtprinter.h"
#include "plan_screen/ui/frmktyt5.h"
#include "sheet/ui/frmkdmsiagekeisan.h"
#include "start/ui/frmkdmsiagestart.h"
#include "totals/ui/frmkdmsiagesyukey.h"
#include "totals/ui/frmkdmsiageutiwake.h"
#include "support/grid_presses.h"
#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <cmath>
#include <memory>

namespace e2e {

// CP932 bytes of a text, by iconv alone.
inline QByteArray sjis(const QString& text)
{
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, iconv_t(-1));
    QByteArray out(in.size() * 2 + 4, '\0');
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    EXPECT_NE(r, size_t(-1)) << text.toStdString();
    iconv_close(cd);
    out.truncate(int(out.size() - int(ol)));
    return out;
}

// One record: strings quoted, numbers (items starting with '#') bare, CR LF at the end.
inline QByteArray rec(const QStringList& items)
{
    QString line;
    for (int i = 0; i < items.size(); ++i) {
        if (i) line += u',';
        const QString& it = items[i];
        if (it.startsWith(u'#')) line += it.mid(1);
        else line += u'"' + it + u'"';
    }
    return sjis(line + QStringLiteral("\r\n"));
}

// A printer whose set-up dialog is answered by the test: OK, into the next PDF file.
class PdfPrinter : public plat::ui::QtPrinter {
public:
    QStringList files;  // the files to print into, one per dialog
    int dialogs = 0;
    plat::SetupAnswer setupDialog(QWidget*) override
    {
        plat::SetupAnswer a;
        if (files.isEmpty()) {
            ADD_FAILURE() << "unexpected printer set-up dialog";
            return a;
        }
        ++dialogs;
        qprinter().setOutputFormat(QPrinter::PdfFormat);
        qprinter().setOutputFileName(files.takeFirst());
        a.confirmed = true;
        return a;
    }
};

class Day : public ::testing::Test {
protected:
    std::unique_ptr<TempDrives> drives;
    PdfPrinter printer;
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0));  // the program's clock
    plat::Printer* previousPrinter = nullptr;

    void SetUp() override
    {
        plat::ui::installFontSubstitutes();
        plat::ui::installEnterClicksButtons();
        plat::ui::setScreenPixels(QSize(1024, 768));
        core::resetState();
        plat::ui::forms().reset();
        drives = std::make_unique<TempDrives>(QStringLiteral("C"));
        drives->installProgram(QStringLiteral("C"));
        previousPrinter = plat::printer();
        plat::setPrinter(&printer);
        core::setClock([this] { return now; });
    }
    void TearDown() override
    {
        plat::ui::forms().reset();
        QApplication::processEvents();
        plat::setPrinter(previousPrinter);
        core::setClock(nullptr);
        drives.reset();
        core::resetState();
        plat::ui::setScreenPixels(QSize());
    }

    // The program starts (again): its screens registered as main() registers them, a fresh
    // shared state, the start screen shown.
    frmKDMsiageStart* startProgram()
    {
        plat::ui::forms().reset();
        QApplication::processEvents();
        core::resetState();
        auto& f = plat::ui::forms();
        f.registerForm(QString::fromLatin1(frmKDMsiageStart::kName), [] { return new frmKDMsiageStart; });
        f.registerForm(QString::fromLatin1(frmKDMsiageKeisan::kName), [] { return new frmKDMsiageKeisan; });
        f.registerForm(QString::fromLatin1(frmKDMsiageSYUKEY::kName), [] { return new frmKDMsiageSYUKEY; });
        f.registerForm(QString::fromLatin1(frmKDMsiageUtiWake::kName), [] { return new frmKDMsiageUtiWake; });
        f.registerForm(QString::fromLatin1(plan_screen::ui::frmKtyT5::kName),
                       [] { return new plan_screen::ui::frmKtyT5; });
        f.Show(QString::fromLatin1(frmKDMsiageStart::kName));
        QApplication::processEvents();
        return start();
    }

    // The screens.
    static frmKDMsiageStart* start()
    {
        return plat::ui::forms().form<frmKDMsiageStart>(QString::fromLatin1(frmKDMsiageStart::kName));
    }
    static frmKDMsiageKeisan* sheet()
    {
        return plat::ui::forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
    }
    static frmKDMsiageSYUKEY* totals()
    {
        return plat::ui::forms().form<frmKDMsiageSYUKEY>(QString::fromLatin1(frmKDMsiageSYUKEY::kName));
    }

    // A user's hands.
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
    // Types a text as a user does.
    static void type(QWidget* w, const QString& text)
    {
        ASSERT_NE(w, nullptr);
        typeAsUser(w, text);
        QApplication::processEvents();
    }
    static void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static QPoint cellCentre(plat::ui::FlexGrid* g, int row, int col) { return gridCellCentre(g, row, col); }
    static void clickCell(plat::ui::FlexGrid* g, int row, int col)
    {
        g->view()->scrollTo(g->view()->model()->index(row, col));
        pressGridCell(g, row, col);
    }
    // Moves a grid's cursor with the arrow keys.
    static void goTo(plat::ui::FlexGrid* g, int row, int col = -1)
    {
        const bool keepCol = col < 0;
        QWidget* v = g->view();
        for (int guard = 0; guard < 600 && g->Row() != row; ++guard)
            key(v, g->Row() < row ? Qt::Key_Down : Qt::Key_Up);
        for (int guard = 0; !keepCol && guard < 40 && g->Col() != col; ++guard)
            key(v, g->Col() < col ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(g->Row(), row);
        if (!keepCol) EXPECT_EQ(g->Col(), col);
    }

    // Files. A file holds exactly `want`; the first line that differs is shown.
    void sameBytes(const QString& rel, const QByteArray& want) const
    {
        const QByteArray got = bytes(rel);
        if (got == want) return;
        const QList<QByteArray> a = got.split('\n'), b = want.split('\n');
        int i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        ADD_FAILURE() << rel.toStdString() << ": " << got.size() << " bytes, " << want.size() << " wanted; line "
                      << i + 1 << " is\n  " << plat::cp932::decode(a.value(i)).toStdString() << "\nnot\n  "
                      << plat::cp932::decode(b.value(i)).toStdString();
    }
    QByteArray bytes(const QString& rel) const { return drives->readBytes(rel); }
    bool exists(const QString& rel) const { return QFileInfo::exists(drives->real(rel)); }
    QStringList folders(const QString& rel) const
    {
        return QDir(drives->real(rel)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList files(const QString& rel) const
    {
        return QDir(drives->real(rel)).entryList(QDir::Files, QDir::Name);
    }
    // A picture of a screen in the build folder.
    static void shot(QWidget* w, const QString& file)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + u'/' + file));
    }

    // The master set of the day.
    const QStringList kmkNames = {QStringLiteral("内装"), QStringLiteral("塗装")};
    struct MasterItem {
        int kmk, part, row;
        QString code, name, desc, attr, unit, price1, basis;
    };
    const std::vector<MasterItem> masterItems = {
        {1, 1, 1, "F-1", "ビニル床タイル", "t2.0", "(床)", "m2", "3200", "公共単価"},
        {1, 1, 2, "F-2", "長尺シート", "t2.5", "", "m2", "4100", ""},
        {1, 3, 1, "W-1", "石膏ボード", "t12.5", "", "m2", "1500", ""},
        {2, 3, 1, "P-1", "EP塗装", "2回塗", "", "m2", "900", "見積"},
    };

    const QStringList partNames = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                   QStringLiteral("壁見切"), QStringLiteral("天井")};

    // The steps of the day (day_test.cpp).
    void makeProject();
    void makeFittings();
    void fillSheet();
    void totalsOfTheDay();
    void closeTheProject();
    void restartAndReadBack();
    static QStringList cells(plat::ui::FlexGrid* g);
    // A PDF printed into the drive root: its page count (when `pages` > 0) and texts.
    void checkPdf(const QString& name, int pages, const QStringList& texts);
    std::array<QStringList, 5> firstOrder;  // the first-order tables as shown before the restart
    QStringList secondOrder;
    void roomHeader(frmKDMsiageKeisan* k, const QString& floor, const QString& name, const QString& times);
    struct FormulaRow {
        QString heading, formula, preloaded;
        double value;  // what the formula comes to
    };
    // Room 1: a block on 床 with three formulas and a deduction; a block on 壁 with a heading
    // and a fittings row's formula.
    const std::vector<FormulaRow> floor1 = {{"", "3.6*2.4", "", 3.6 * 2.4},
                                            {"", "2.0*1.5", "", 2.0 * 1.5},
                                            {"", "(1.2+0.8)*3", "", (1.2 + 0.8) * 3},
                                            {"", "▲0.9*0.9", "", -0.9 * 0.9}};
    const std::vector<FormulaRow> wall1 = {{"", "6.0*2.7", "", 6.0 * 2.7},
                                           {"北面", "4.0*2.7", "", 4.0 * 2.7},
                                           {"", "(6.0+4.0)*2.7", "", (6.0 + 4.0) * 2.7},
                                           {"AW-1", "", "▲1.8*2.0", -1.8 * 2.0}};
    // Room 2: one block on 床, copied to room 3.
    const std::vector<FormulaRow> floor2 = {{"", "5.4*3.6", "", 5.4 * 3.6}, {"", "1.25*0.8", "", 1.25 * 0.8}};

    // A quantity at two decimals as the files hold it.
    static QString q2(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2) + QStringLiteral("__"); }
    static double sum(const std::vector<FormulaRow>& f)
    {
        double s = 0;
        for (const FormulaRow& r : f) s += std::round(r.value * 100) / 100;
        return s;
    }
    // The lines of an item block in a part file: the item, its formulas, (計) and (倍計).
    std::vector<QStringList> blockLines(int kmk, int part, int itemRow, const std::vector<FormulaRow>& f,
                                        int times) const
    {
        const MasterItem* it = nullptr;
        for (const MasterItem& m : masterItems)
            if (m.kmk == kmk && m.part == part && m.row == itemRow) it = &m;
        const QString e;
        const QString k3 = QStringLiteral("%1").arg(kmk, 3, 10, QLatin1Char('0'));
        const QString t3 = QStringLiteral("%1").arg(times, 3, 10, QLatin1Char('0'));
        std::vector<QStringList> out;
        out.push_back({"#1", "***", k3, kmkNames[kmk - 1], QStringLiteral("%1").arg(itemRow, 3, 10, QLatin1Char('0')),
                       it->name, it->desc, it->unit, it->price1, e, e, it->attr, it->basis, q2(sum(f) * times)});
        for (const FormulaRow& r : f)
            out.push_back({"#2", r.heading + "***", e, e, e, r.formula.isEmpty() ? r.preloaded : r.formula,
                           q2(r.value), e, e, e, e, e, e, e});
        out.push_back({"#2", "***", e, e, e, QString(23, u' ') + QStringLiteral("(計)="), q2(sum(f)), e, e, e, e, e, e, e});
        // The multiplied sum's text, blanks in front making it 28 bytes wide.
        const QString times3 = q2(sum(f)) + QStringLiteral("×") + t3 + QStringLiteral("倍計=");
        out.push_back({"#2", "***", e, e, e, QString(28 - sjis(times3).size(), u' ') + times3, q2(sum(f) * times), e, e,
                       e, e, e, e, e});
        return out;
    }
    // A part file: its lines, then empty rows up to row 256.
    static QByteArray partFile(const std::vector<QStringList>& lines)
    {
        QByteArray b;
        for (const QStringList& l : lines) b += rec(l);
        for (size_t r = lines.size(); r < 256; ++r)
            b += rec({"#0", "***", "", "", "", "", "", "", "", "", "", "", "", ""});
        return b;
    }
    // Every file of the project and the program folder, as the day has left them so far.
    void checkFiles(bool secondOrder, const QString& masterStamp);
    QString f1Price = QStringLiteral("3200");  // the price of F-1 in the master, changed late in the day
    void itemBlock(frmKDMsiageKeisan* k, int tab, int kmkRow, int itemRow, const std::vector<FormulaRow>& formulas);
    void checkMasterSet(const QString& setRel, const QString& stamp);
    void freshRoot();
    void makeMasterSet();
};

}  // namespace e2e
