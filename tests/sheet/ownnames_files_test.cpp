// The files the sheet's panels write in the project folder and the program folder are known to
// the rule that tells the program's temporary files from the user's: what a kill left of their
// writes is cleared, and never taken for the user's.
#include "core/ownnames.h"
#include "fittings/tategu.h"
#include "platform/drives.h"
#include "sheet/combolists.h"

#include <gtest/gtest.h>

namespace {

bool knownIn(const plat::OwnNames& own, const QString& path)
{
    const QString temp = plat::tempPrefix() + plat::nameOf(path) + QStringLiteral(".Ab12Cd");
    return plat::tempEntryOf(temp, false, own) == plat::TempEntry::WriteFile;
}

}  // namespace

TEST(OwnNamesOfTheSheet, TheFittingsTableAndTheRememberedListsAreKnownInTheirFolders)
{
    EXPECT_TRUE(knownIn(core::ProjectFolder_OwnNames(), fittings::TateguDat_Path(QStringLiteral("D:\\k\\"))));
    for (int id = 0; id < sheet::kComboLists; ++id)
        EXPECT_TRUE(knownIn(core::ProgramFolder_OwnNames(), sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(id))))
            << id;
}
