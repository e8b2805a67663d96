#pragma once
// A stand-in for the start screen around the master panels, at the size the screen takes on
// a 1024 x 768 display: its font, its measures (title picture, name strip, menu, update
// button) placed by the start screen's rules, a wait display (hint label and progress bar) that
// remembers what it was told, and the steps the panels start on the screen's own panels,
// recorded.

#include "core/itemmaster.h"
#include "core/state.h"
#include "core/ui/screenfit.h"
#include "masters/ui/masterpanels.h"
#include "masters/ui/startside.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"
#include "tests/masters/library_fixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>

struct FakeStartSide : masters::ui::StartSide {
    // The screen's wait display: the bar remembers, the hint goes to hint and hintShown.
    struct Wait : FakeBar {
        explicit Wait(FakeStartSide& s) : side(s) {}
        void hintShow(const QString& caption) override
        {
            side.hint = caption;
            side.hintShown = true;
        }
        void hintHide() override { side.hintShown = false; }
        FakeStartSide& side;
    };

    masters::ui::StartMeasures m;
    Wait bar{*this};
    QString hint;
    bool hintShown = false;
    bool projectListShown = true;
    int projectListShows = 0;
    bool nameStrip = false;
    bool menu = false;
    int focusEntry = 0, focusMenu = 0;
    int kojiRow = 3;

    masters::ui::StartMeasures measures() const override { return m; }
    int hideProjectList() override
    {
        projectListShown = false;
        hintShown = false;
        return kojiRow;
    }
    void showProjectList() override
    {
        projectListShown = true;
        ++projectListShows;
    }
    void showNameStrip(bool on) override { nameStrip = on; }
    void showMenu(bool on) override { menu = on; }
    bool menuShown() const override { return menu; }
    // As the start screen does it: hint and bar gone, strip, master display and menu shown.
    std::function<void()> masterDisplay;
    void projectOpened() override
    {
        hintShown = false;
        bar.barVisible(false);
        nameStrip = true;
        if (masterDisplay) masterDisplay();
        menu = true;
        ++focusEntry;
    }
    void focusKeisansyo() override { ++focusMenu; }
    int entryStores = 0;
    bool storeProjectEntry() override
    {
        ++entryStores;
        return true;
    }
};

// The library of LibraryFixture (001 内装, 003 外装, 010 基本) with the panels on a screen.
struct MastersScreen : LibraryFixture {
    QWidget screen;
    QLabel* title = nullptr;
    FakeStartSide side;
    std::unique_ptr<masters::ui::MasterPanels> panels;

    MastersScreen()
    {
        using namespace plat::ui;
        installFontSubstitutes();
        setScreenPixels(QSize(1024, 768));
        float w = 0, h = 0;
        core::ui::ScreenFit_FontSet(&screen, core::state().fonts, w, h);
        const core::FontSizeSet& f = core::state().fonts;
        const QFont sf = vbFont(QStringLiteral("ＭＳ ゴシック"), f.FontSize_0);
        screen.setFont(sf);
        screen.setAutoFillBackground(true);
        QPalette pal = screen.palette();
        pal.setColor(QPalette::Window, vbColor(0x0080FFFF));
        screen.setPalette(pal);

        // The title picture, the name strip and the menu by the start screen's rules.
        const double SW = widthTw(&screen);
        const QFont info = vbFont(QStringLiteral("ＭＳ ゴシック"), 10.5);
        const double infoW = textWidthTw(info, QStringLiteral("建築内外装仕上げ積算ソフト"));
        const double titleW = SW - 1.3 * infoW;
        const double titleTop = textHeightTw(sf, QStringLiteral("*"));
        title = new QLabel(QStringLiteral("仕上積算"), &screen);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("background: #305080; color: white;"));
        title->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 36, true));
        moveTw(title, titleW / 10, titleTop, titleW, titleW / 4);
        const double th = textHeightTw(sf, QStringLiteral("国"));
        side.m.tytleImageTop = titleTop;
        side.m.kojiMeiInpTop = titleTop + titleW / 4 + th;
        side.m.kojiMeiInpHeight = 1.4 * th;
        const double bw = textWidthTw(sf, QStringLiteral("***実行連動内訳書***"));
        side.m.menuWidth = 3.5 * bw;
        side.m.menuLeft = (SW - side.m.menuWidth) / 2;
        side.m.kosinLeft = textWidthTw(sf, QStringLiteral("*")) / 3;
        side.m.kojiListFontSize = f.FontSize_M3;

        panels = std::make_unique<masters::ui::MasterPanels>(&screen, &side, core::state());
        side.masterDisplay = [this] { panels->MasterHyoji_Dsp(); };
        panels->layOut();
        screen.show();
        QApplication::processEvents();
    }
    ~MastersScreen()
    {
        panels.reset();
        plat::ui::setScreenPixels(QSize());
    }

    // Keys and clicks as a user gives them.
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
    }
    // Types a text as a user does.
    static void type(QWidget* w, const QString& text) { typeAsUser(w, text); }
    static QRect cellRect(plat::ui::FlexGrid* g, int row, int col)
    {
        QTableView* v = g->view();
        return v->visualRect(v->model()->index(row, col));
    }
    static void clickCell(plat::ui::FlexGrid* g, int row, int col)
    {
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, cellRect(g, row, col).center());
    }
    static void dblClickCell(plat::ui::FlexGrid* g, int row, int col)
    {
        QWidget* vp = g->view()->viewport();
        const QPoint p = cellRect(g, row, col).center();
        QTest::mouseClick(vp, Qt::LeftButton, {}, p);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, p);
    }
    static void go(plat::ui::FlexGrid* g, int row, int col)
    {
        g->setRow(row);
        g->setCol(col);
    }
    void save(const QString& name)
    {
        const QString out = QCoreApplication::applicationDirPath() + u'/' + name;
        EXPECT_TRUE(screen.grab().save(out)) << out.toStdString();
    }
    // The grid of a file's lines, as text.
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(*plat::realPath(path));
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll();
    }
};
