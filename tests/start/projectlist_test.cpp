/*
 * Tests the start screen's project-list helpers against a data folder that holds one project,
 * numbered 037. Slots run from 1 to 512, and each row is built from that slot's name and date. The
 * selected row and the hints come from the remembered row, from the current hint and from whether
 * the slot's folder exists under DataPath. The closing test checks whether the layout fits the
 * screen, and the text shown when it does not.
 */
#include "start/projectlist.h"
#include "start_fixture.h"

using namespace start;

namespace {
class ProjectListTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // The drive is stored in lower case, and DataDrvCHNG_Caption is expected to print it in
        // capitals.
        st().store.DataDrv = QStringLiteral("d:");
        st().store.DataFolder = QStringLiteral("\\KDM_siageデータ");
        st().store.DataPath = QStringLiteral("d:\\KDM_siageデータ");
        // The fixture's "D/" path is the D: drive that DataPath names. Slot 37 must be found
        // through the upper-case prefix T6D, so folder lookup ignores case.
        mkdir(QStringLiteral("D/KDM_siageデータ/T6D_037_本社"));
    }
};
}  // namespace

TEST_F(ProjectListTest, RowsShowNumberNameAndDate)
{
    st().projects.KojiNameList[37] = QStringLiteral("本社");
    st().projects.KojiDayList[37] = QStringLiteral("2024_05_01");
    EXPECT_EQ(KojiList_Row(37), (std::array<QString, 3>{QStringLiteral(" №037  "), QStringLiteral("本社"),
                                                       QStringLiteral("2024_05_01")}));
    // Slot 512 still gets a number cell when it has no name. Slot 513 is past the range and gives
    // three empty cells.
    EXPECT_EQ(KojiList_Row(512)[0], QStringLiteral(" №512  "));
    EXPECT_EQ(KojiList_Row(1), (std::array<QString, 3>{QStringLiteral(" №001  "), QString(), QString()}));
    EXPECT_EQ(KojiList_Row(513), (std::array<QString, 3>{}));
    EXPECT_EQ(KojiList_Titles(),
              (QStringList{QStringLiteral("工事№"), QStringLiteral("工　　  事　  　名　  　称"),
                           QStringLiteral("積算年月日")}));
}

TEST_F(ProjectListTest, SelectedRowIsTheRememberedOneOrRowOne)
{
    // Any remembered row outside 1..512 (here 0, 513 and -2) falls back to row 1.
    struct Case { int remembered; int row; } cases[] = {{0, 1}, {37, 37}, {512, 512}, {513, 1}, {-2, 1}};
    for (const auto& c : cases) {
        st().projects.KojiSelRow = c.remembered;
        EXPECT_EQ(KojiList_SelRow(), c.row) << c.remembered;
    }
}

TEST_F(ProjectListTest, DataFolderButtonShowsTheDriveInCapitals)
{
    EXPECT_EQ(DataDrvCHNG_Caption(), QStringLiteral("ドライブ変更(現在D:\\KDM_siageデータ)"));
}

TEST_F(ProjectListTest, HintsFollowTheSelectedSlot)
{
    const QString copy = QStringLiteral("コピー先を指示して下さい｡");
    const QString any = QStringLiteral("工事ファイルを選んで下さい｡");
    // A hint of nullopt means the current hint stays. Row 1 has no folder and so counts as new
    // data, while row 37's folder exists.
    struct Case { int row; QString current; bool grid; bool masterCopy; std::optional<QString> hint; } cases[] = {
        {1, any, true, false, QStringLiteral("新規データです。")},
        {37, any, true, false, QStringLiteral("工事ファイルを選んで下さい。")},  // found in any case
        {37, any, true, true, std::nullopt},         // a master-set copy waits: the hint stays
        {1, any, true, true, QStringLiteral("新規データです。")},
        {37, copy, true, false, std::nullopt},       // the copy prompt stays
        {1, any, false, false, std::nullopt},        // the grid is hidden
    };
    for (const auto& c : cases)
        EXPECT_EQ(KojiList_Hint(c.row, c.current, c.grid, c.masterCopy), c.hint) << c.row;
    // The copy prompt survives a change of folder, and any other hint is replaced by the general
    // prompt.
    EXPECT_EQ(KojiDirList_Hint(copy), copy);
    EXPECT_EQ(KojiDirList_Hint(QStringLiteral("新規データです。")), any);
}

TEST_F(ProjectListTest, HintLooksInTheFolderTheListShows)
{
    // After an old data folder was renamed for this run, DataPath differs from the folder of
    // the settings; the list and its hints show DataPath.
    st().store.DataPath = QStringLiteral("D:\\other");
    mkdir(QStringLiteral("D/other/t6d_002_x"));
    // The lookup follows DataPath, not DataFolder. Slot 0 is never in use.
    EXPECT_TRUE(KojiSlot_InUse(2));
    EXPECT_FALSE(KojiSlot_InUse(37));
    EXPECT_FALSE(KojiSlot_InUse(0));
}

TEST_F(ProjectListTest, ListLayoutNeedsTheSmallestDisplayAndRoomOnTheScreen)
{
    // Client area of a 1024 x 768 display: 14976 x 10944 twips.
    struct Case {
        QSize screen;
        double left, right, bottom;
        bool fits;
    } cases[] = {
        {QSize(1024, 768), 3500, 11480, 9500, true},
        {QSize(1920, 1080), 5000, 14000, 10900, true},
        {QSize(1023, 768), 3500, 11480, 9500, false},  // narrower than the smallest display
        {QSize(1024, 767), 3500, 11480, 9500, false},
        {QSize(1024, 768), 3500, 11480, 11000, false},  // buttons below the client area
        {QSize(1024, 768), -10, 11480, 9500, false},    // list off the left edge
        {QSize(1024, 768), 3500, 15000, 9500, false},   // list past the right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(KojiList_LayoutFits(c.screen, c.left, c.right, c.bottom, 14976, 10944), c.fits)
            << c.screen.width() << "x" << c.screen.height() << " " << c.left << " " << c.right << " " << c.bottom;
    // The message's lines are separated by carriage returns, and only the middle ones are
    // compared.
    const QStringList lines = screenTooSmallText().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("　①ﾃﾞｽｸトップ領域→1024×768 ピクセル"));
    EXPECT_EQ(lines[2], QStringLiteral("  ②フォントサイズ →大きいﾌｫﾝﾄ　に設定して再起動して下さい。"));
    EXPECT_EQ(screenTooSmallTitle(), QStringLiteral("vave ﾃﾞｽｸトップ領域不適合"));
}
