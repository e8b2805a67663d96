// A room moved onto a room that holds data, then the totals: the second-order table saved
// before the move counted the overwritten room, so the move drops it (once the user has said
// OK to losing it) and the totals build it anew from the rooms as they now stand.
#include "sheet/heyanolist.h"
#include "sheet/ksansheet.h"
#include "support/msg_script.h"
#include "totals/fixture.h"
#include "totals/syukei2.h"
#include "totals/syukei2panel.h"
#include "totals/syukeiscreen.h"
#include "core/syukei2file.h"

#include <gtest/gtest.h>

namespace {

using totals_test::S;
using totals_test::item;

struct RoomMoveTotals : ::testing::Test {
    totals_test::TotalsProject pj;

    void SetUp() override
    {
        core::AppState& st = core::state();
        st.store.ProgDrv = pj.progDrv;
        st.project.KojiNo = QStringLiteral("001");
        st.project.KojiName = S("集計工事");
        st.master.MasterFolder = pj.setFolder;
        pj.workItem(1, "内装");
        pj.master(1, 1, {{"F01", "床タイル", "", "m2"}});
        pj.room(1, "事務室", "1F", {{1, item("内装", "床タイル", "", "m2", "10.00__")}});
        pj.room(2, "廊下", "1F", {{1, item("内装", "床タイル", "", "m2", "5.00__")}});
    }
    // The second-order table as the totals screen gives it: the saved one, or one built anew
    // from the first order.
    totals::Syukei2Table secondOrder(bool* built = nullptr)
    {
        totals::SyukeiScreenLogic screen;
        screen.Activate({pj.koji, S("集計工事"), pj.setFolder, pj.progDrv});
        totals::Syukei2PanelLogic panel;
        if (built) *built = false;
        panel.enter(pj.koji, [&](QStringList* dropped) {
            if (built) *built = true;
            const totals::Syukei2Source src{screen.table(),
                                            [&](int p, int j) { return screen.TogoAtai(p, j); },
                                            screen.PosNameList()};
            return totals::Syukei2_Make(src, totals::Syukei2_MasterKmkNames(pj.koji, pj.setFolder), dropped);
        });
        totals::Syukei2Table t = panel.table();
        EXPECT_TRUE(panel.save(pj.koji));
        screen.ComSyukeyEnd_Click();
        return t;
    }
};

TEST_F(RoomMoveTotals, AMoveOntoARoomWithDataBuildsTheSecondOrderTableAnew)
{
    bool built = false;
    totals::Syukei2Table before = secondOrder(&built);
    ASSERT_TRUE(built);
    ASSERT_EQ(before.count(), 1);
    ASSERT_EQ(before.kmk[0].rows.size(), 1u);
    EXPECT_EQ(before.kmk[0].rows[0].Kei1, S("15.00__"));
    ASSERT_TRUE(plat::fileExists(totals::Syukei2Dat_Path(pj.koji)));
    // Saved once more, it is the table the next visit reads.
    EXPECT_EQ(secondOrder(&built), before);
    EXPECT_FALSE(built);

    // Room 1 onto room 2 from the sheet's room list.
    sheet::KsanSheet sheet(core::state());
    sheet.Load();
    sheet.Activate();
    int k = 13;
    sheet.ComRoomNb_KeyDown(k, 0);
    sheet::HeyaNoList& list = sheet.heyaNo();
    list.HeyaNoGrid_UserMove(1, 1);
    k = 'M';
    list.HeyaNoGrid_KeyDown(k, 0);
    list.HeyaNoGrid_UserMove(2, 1);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("上書きしますか")).expect(plat::vbOK, S("2次集計表削除警告"));
        k = 13;
        list.HeyaNoGrid_KeyPress(k);
    }
    EXPECT_FALSE(plat::fileExists(totals::Syukei2Dat_Path(pj.koji)));

    // The totals count room 2 as it now stands (the moved room's 10) and room 1 no more.
    const totals::Syukei2Table after = secondOrder(&built);
    EXPECT_TRUE(built);
    ASSERT_EQ(after.count(), 1);
    ASSERT_EQ(after.kmk[0].rows.size(), 1u);
    EXPECT_EQ(after.kmk[0].rows[0].Kei1, S("10.00__"));
}

}  // namespace
