// The one rule that tells the program's temporary entries from the user's, in each kind of
// folder the program writes in: the forms the program makes count, and names of the user's
// that only look alike do not.
#include "core/itemmaster.h"
#include "core/mergedmasterfiles.h"
#include "core/ownnames.h"
#include "core/posname.h"
#include "core/records.h"
#include "core/roomjobs.h"
#include "core/settings.h"
#include "core/syukei2file.h"
#include "core/title.h"
#include "platform/drives.h"

#include <gtest/gtest.h>

using plat::TempEntry;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

enum class Kind { Project, Room, Set, Library, Program };

const plat::OwnNames& namesOf(Kind k)
{
    switch (k) {
    case Kind::Project: return core::ProjectFolder_OwnNames();
    case Kind::Room: return core::RoomFolder_OwnNames();
    case Kind::Set: return core::SetFolder_OwnNames();
    case Kind::Library: return core::Library_OwnNames();
    case Kind::Program: break;
    }
    return core::ProgramFolder_OwnNames();
}

struct Case {
    Kind in;
    const char* name;
    bool folder;
    TempEntry is;
};

}  // namespace

TEST(OwnNames, TheProgramsFormsAreItsOwnAndTheUsersLookAlikesAreNot)
{
    const Case cases[] = {
        // What the program makes in a project folder.
        {Kind::Project, "~siage_tytle.T6d.Ab12Cd", false, TempEntry::WriteFile},
        {Kind::Project, "~siage_TYTLE.T6D.Ab12Cd", false, TempEntry::WriteFile},  // as spelled on disk
        {Kind::Project, "~siage_TateguDat.t6d.000000", false, TempEntry::WriteFile},
        {Kind::Project, "~siage_KyoKaiSen03.t6d.zzzzzz", false, TempEntry::WriteFile},
        {Kind::Project, "~siage_RoomJob.t6d.a1B2c3", false, TempEntry::WriteFile},
        {Kind::Project, "~siage_new_Room001", true, TempEntry::Shadow},
        {Kind::Project, "~siage_new_room001", true, TempEntry::Shadow},
        {Kind::Project, "~siage_new_Room001.2", true, TempEntry::Shadow},
        {Kind::Project, "~siage_new_Room001.100", true, TempEntry::Shadow},
        {Kind::Project, "~siage_new_T6M001_標準", true, TempEntry::Shadow},
        {Kind::Project, "~siage_old_Room002", true, TempEntry::Aside},
        {Kind::Project, "~siage_del_Room004", true, TempEntry::Removed},
        {Kind::Project, "~siage_copy", true, TempEntry::CopyTree},
        // The user's, named alike, at the top of a project.
        {Kind::Project, "~siage_工程.abcdef", false, TempEntry::None},
        {Kind::Project, "~siage_写真", true, TempEntry::None},
        {Kind::Project, "~siage_kept_Room003", true, TempEntry::None},  // the room jobs keep the user's files in it
        {Kind::Project, "~siage_kept2_Room003", true, TempEntry::None},
        {Kind::Project, "~siage_new_控え", true, TempEntry::None},
        {Kind::Project, "~siage_tytle.T6d.Ab12C", false, TempEntry::None},     // five characters
        {Kind::Project, "~siage_tytle.T6d.Ab12Cd7", false, TempEntry::None},   // seven
        {Kind::Project, "~siage_tytle.T6d.Ab-2Cd", false, TempEntry::None},
        {Kind::Project, "~siage_tytle.T6d", false, TempEntry::None},
        {Kind::Project, "~siage_tytle.T6d.bak.Ab12Cd", false, TempEntry::None},
        {Kind::Project, "~Siage_tytle.T6d.Ab12Cd", false, TempEntry::None},    // not as the program spells it
        {Kind::Project, "~siage_tytle.T6d.Ab12Cd", true, TempEntry::None},     // a folder of that name
        {Kind::Project, "~siage_new_Room001", false, TempEntry::None},         // a file of that name
        {Kind::Project, "~Siage_new_Room001", true, TempEntry::None},
        {Kind::Project, "~siage_new_Room001.1", true, TempEntry::None},
        {Kind::Project, "~siage_new_Room001.02", true, TempEntry::None},
        {Kind::Project, "~siage_new_Room001.101", true, TempEntry::None},
        {Kind::Project, "~siage_new_Room001.x", true, TempEntry::None},
        {Kind::Project, "~siage_new_Room0001", true, TempEntry::None},
        {Kind::Project, "~siage_old_写真", true, TempEntry::None},
        {Kind::Project, "~siage_del_写真", true, TempEntry::None},
        {Kind::Project, "~siage_copy", false, TempEntry::None},
        {Kind::Project, "~siage_copy2", true, TempEntry::None},
        {Kind::Project, "~siage_new", true, TempEntry::None},                  // made in the library only
        {Kind::Project, "~siage_RoomPlate.t6d.Ab12Cd", false, TempEntry::None},  // a room's file, not the project's
        // A room folder.
        {Kind::Room, "~siage_RoomPlate.t6d.Xy34Zw", false, TempEntry::WriteFile},
        {Kind::Room, "~siage_床.T6d.abc123", false, TempEntry::WriteFile},
        {Kind::Room, "~siage_壁見切.t6d.ABC123", false, TempEntry::WriteFile},
        {Kind::Room, "~siage_見積.backup", false, TempEntry::None},
        {Kind::Room, "~siage_tytle.T6d.Ab12Cd", false, TempEntry::None},
        {Kind::Room, "~siage_new_Room001", true, TempEntry::None},
        {Kind::Room, "~siage_写真", true, TempEntry::None},
        // A master set.
        {Kind::Set, "~siage_MasterName.t6d.abc123", false, TempEntry::WriteFile},
        {Kind::Set, "~siage_控え", true, TempEntry::None},
        {Kind::Set, "~siage_KmkName.t6d.abc123", false, TempEntry::None},  // written in a work item's folder
        {Kind::Set, "~siage_new_JKkmk001", true, TempEntry::None},
        // The library.
        {Kind::Library, "~siage_new", true, TempEntry::NewSet},
        {Kind::Library, "~siage_copy", true, TempEntry::CopyTree},
        {Kind::Library, "~siage_new_T6M002_外装", true, TempEntry::Shadow},
        {Kind::Library, "~siage_old_T6M001_a", true, TempEntry::Aside},
        {Kind::Library, "~siage_del_T6M003_基本", true, TempEntry::Removed},
        {Kind::Library, "~siage_del_資料", true, TempEntry::None},
        {Kind::Library, "~siage_old_T6M_a", true, TempEntry::None},
        {Kind::Library, "~siage_newT6M001_a", true, TempEntry::None},
        {Kind::Library, "~siage_delete", true, TempEntry::DeleteAside},
        {Kind::Library, "~siage_delete", false, TempEntry::None},
        {Kind::Library, "~siage_delete2", true, TempEntry::None},
        {Kind::Project, "~siage_delete", true, TempEntry::None},  // the user's here: deletes step aside in the data folder
        // The program folder.
        {Kind::Program, "~siage_MasterDMY02.t6d.Ab12Cd", false, TempEntry::WriteFile},
        {Kind::Program, "~siage_MasterDMYJob.t6d.Ab12Cd", false, TempEntry::WriteFile},
        {Kind::Program, "~siage_SiageDrv.dat.Ab12Cd", false, TempEntry::WriteFile},
        {Kind::Program, "~siage_Biko_ComboName.Ab12Cd", false, TempEntry::WriteFile},
        {Kind::Program, "~siage_MasterDMY.t6d.Ab12Cd", false, TempEntry::None},
        {Kind::Program, "~siage_kdmSiageMain.exe.Ab12Cd", false, TempEntry::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::tempEntryOf(QString::fromUtf8(c.name), c.folder, namesOf(c.in)), c.is) << c.name;
}

// Every file the program writes in a project folder, a room folder, a set and the program
// folder is one whose temporary files the rule knows: what a kill left of them is never the
// user's, and is cleared.
TEST(OwnNames, EveryFileTheProgramWritesIsKnownInItsFolder)
{
    const auto known = [](const QString& path, Kind in) {
        const QString temp = plat::tempPrefix() + plat::nameOf(path) + QStringLiteral(".Ab12Cd");
        return plat::tempEntryOf(temp, false, namesOf(in)) == TempEntry::WriteFile;
    };
    const QString koji = QStringLiteral("D:\\k\\");
    for (const QString& p : {core::KojiTytle_Path(koji), core::PosName_Path(koji), core::Syukei2Dat_Path(koji),
                             core::RoomJob_Path(koji)})
        EXPECT_TRUE(known(p, Kind::Project)) << p.toStdString();
    EXPECT_TRUE(known(QStringLiteral("RoomPlate.t6d"), Kind::Room));
    for (int p = 1; p <= core::kPartCount; ++p) EXPECT_TRUE(known(core::partFileName(p), Kind::Room)) << p;
    EXPECT_TRUE(known(core::MasterNamePath(QStringLiteral("D:\\T6M001_a")), Kind::Set));
    for (const QString& f : {core::dataDrvFileName(), core::dataFolderFileName(), core::masterDrvFileName()})
        EXPECT_TRUE(known(f, Kind::Program)) << f.toStdString();
    for (int p = 1; p <= 5; ++p) EXPECT_TRUE(known(core::MasterDMY_Path(QStringLiteral("C:"), p), Kind::Program)) << p;
    EXPECT_TRUE(known(core::MasterDMY_JobPath(QStringLiteral("C:")), Kind::Program));
    // A room folder is one the project swaps, a set one the library and the project swap.
    EXPECT_EQ(plat::tempEntryOf(plat::shadowName(core::roomFolderName(256)), true, namesOf(Kind::Project)),
              TempEntry::Shadow);
    EXPECT_EQ(plat::tempEntryOf(plat::shadowName(S("T6M012_内装")), true, namesOf(Kind::Library)), TempEntry::Shadow);
}
