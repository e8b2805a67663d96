// The boundary-line files the plan screen writes in the project folder are known to the rule
// that tells the program's temporary files from the user's.
#include "core/ownnames.h"
#include "plan_data/floorsets.h"
#include "platform/drives.h"

#include <gtest/gtest.h>

TEST(OwnNamesOfThePlan, EveryFloorsBoundaryLineFileIsKnownInTheProjectFolder)
{
    for (int floor : {1, 9, 10, 99}) {
        const QString temp = plat::tempPrefix() +
                             plat::nameOf(plan_data::KyoKaiSenT6_Path(QStringLiteral("D:\\k\\"), floor)) +
                             QStringLiteral(".Ab12Cd");
        EXPECT_EQ(plat::tempEntryOf(temp, false, core::ProjectFolder_OwnNames()), plat::TempEntry::WriteFile) << floor;
    }
}
