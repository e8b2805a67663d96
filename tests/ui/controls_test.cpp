/*
 * Checks the program's wrappers over Qt controls: the tab control, progress bar, slider, drive
 * list and the editable combo helpers, each driven both by code and by simulated mouse clicks.
 * Their events are plain callables assigned to members such as Click and Change, and each test
 * records them to count when they fire. Values given outside a range are held at its ends, and
 * choices that name no tab or drive are ignored.
 */
#include "platform/ui/controls.h"
#include "platform/ui/metrics.h"

#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace plat::ui;

TEST(TabControl, ChangingTheTabByCodeOrByClickRaisesClickWithThePreviousTab)
{
    QWidget window;
    TabControl tabs(&window);
    tabs.setGeometry(0, 0, 400, 300);
    tabs.setTabs(5);
    const char* names[] = {"床", "巾木", "壁", "壁見切", "天井"};
    for (int i = 0; i < 5; ++i) tabs.setTabCaption(i, QString::fromUtf8(names[i]));
    window.show();
    std::vector<int> previous;
    tabs.Click = [&](int p) { previous.push_back(p); };
    // Click is set only after setup, so setting the tab count and captions does not reach the
    // recorder.
    tabs.setTab(2);
    EXPECT_EQ(tabs.Tab(), 2);
    tabs.setTab(2);  // no change, no Click
    tabs.setTab(9);  // no such tab
    // Only the first setTab(2) raised Click, passing the tab left, 0; the repeat and the missing
    // tab 9 raised nothing.
    EXPECT_EQ(previous, std::vector<int>{0});
    EXPECT_EQ(tabs.TabCaption(3), QStringLiteral("壁見切"));
    // Only the current tab's page shows.
    EXPECT_TRUE(tabs.page(2)->isVisible());
    EXPECT_FALSE(tabs.page(0)->isVisible());
    // A click on a tab.
    QTabBar* bar = tabs.findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    EXPECT_EQ(tabs.Tab(), 4);
    // The click hands over tab 2, the tab current before it.
    EXPECT_EQ(previous, (std::vector<int>{0, 2}));
    // A disabled tab cannot be clicked.
    tabs.setTabEnabled(1, false);
    EXPECT_FALSE(tabs.TabEnabled(1));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.Tab(), 4);
    // A page covers the whole control: its controls are placed from the control's corner.
    EXPECT_EQ(tabs.page(4)->geometry(), QRect(0, 0, 400, 300));
    tabs.setTabHeight(450);
    EXPECT_EQ(tabs.TabHeight(), 450.0);
}

TEST(ProgressBar, RangeAndValueInAnyNumbers)
{
    QWidget parent;
    ProgressBar bar(&parent);
    bar.setMin(0);
    bar.setMax(5);
    bar.setValue(2);
    EXPECT_EQ(bar.Value(), 2.0);
    // The bar itself runs 0 to 1000, so (2 − 0) / (5 − 0) × 1000 gives 400.
    EXPECT_EQ(bar.value(), 400);  // 2 of 5 on the bar's own scale of 1000
    bar.setValue(9);              // held at the end of the range
    EXPECT_EQ(bar.Value(), 5.0);
    bar.setValue(-1);
    EXPECT_EQ(bar.Value(), 0.0);
    bar.setMax(256);
    bar.setValue(128);
    // 128 of 256 is half the range, so 500 on the bar's scale.
    EXPECT_EQ(bar.value(), 500);
    moveTw(&bar, 150, 300, 3000, 300);
    // The expected rectangle is the twip arguments divided by 15: 150 → 10, 300 → 20, 3000 → 200.
    EXPECT_EQ(bar.geometry(), QRect(10, 20, 200, 20));
    bar.setVisible(false);
    EXPECT_FALSE(bar.Visible());
}

TEST(Slider, ChangeFollowsEveryChangeOfValue)
{
    Slider s;
    s.setMin(3);
    s.setMax(5);
    int changes = 0, clicks = 0;
    s.Change = [&] { ++changes; };
    s.Click = [&] { ++clicks; };
    s.setValue(4);
    s.setValue(4);
    s.setValue(9);  // held at Max
    EXPECT_EQ(s.Value(), 5);
    // The repeated 4 raises nothing, and the 9 held at 5 raises one.
    EXPECT_EQ(changes, 2);
    s.resize(120, 30);
    s.show();
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(2, 15));
    EXPECT_EQ(clicks, 1);
}

TEST(DriveList, ListsTheDrivesOfTheDriveMap)
{
    TempDrives drives(QStringLiteral("CDE"));
    DriveList list;
    // TempDrives was given three letters, so the list holds three drives, and c: comes first.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.Drive(), QStringLiteral("c:"));
    int changes = 0;
    list.Change = [&] { ++changes; };
    // A whole path is accepted: only its drive is taken, shown in lower case.
    EXPECT_TRUE(list.setDrive(QStringLiteral("E:\\KDM_siageMaster")));
    EXPECT_EQ(list.Drive(), QStringLiteral("e:"));
    EXPECT_FALSE(list.setDrive(QStringLiteral("q:")));
    EXPECT_EQ(list.Drive(), QStringLiteral("e:"));
    EXPECT_EQ(changes, 1);  // code changes raise Change too
    drives.addDrive(QLatin1Char('F'));
    list.Refresh();
    EXPECT_EQ(list.count(), 4);
    // Refresh keeps the chosen drive and raises no Change.
    EXPECT_EQ(list.Drive(), QStringLiteral("e:"));
    EXPECT_EQ(changes, 1);
}

TEST(ComboEntries, AddingAnEntryChangesNeitherTheTextNorTheChoice)
{
    QComboBox combo;
    combo.setEditable(true);
    QSignalSpy edits(&combo, &QComboBox::editTextChanged);
    combo.setEditText(QStringLiteral("入力中"));
    edits.clear();
    comboAddItem(&combo, QStringLiteral("▲"));
    // The last argument inserts at index 0, ahead of the entry added first.
    comboAddItem(&combo, QStringLiteral("3.6*2.4"), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("入力中"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(comboListCount(&combo), 2);
    EXPECT_EQ(comboList(&combo, 0), QStringLiteral("3.6*2.4"));
    // Index 2 is past the two entries and gives an empty string instead of failing.
    EXPECT_EQ(comboList(&combo, 2), QString());  // past the end
    QComboBox list;  // a drop-down list: no entry chosen after adding
    comboAddItem(&list, QStringLiteral("a"));
    EXPECT_EQ(list.currentIndex(), -1);
    comboClear(&combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), QString());
}
