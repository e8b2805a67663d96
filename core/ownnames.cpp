/*
 * Keeps one table of the program's own names for each kind of folder it works in. Each table is
 * built on its first call as a function-local static and then handed out by reference, so every
 * caller shares it for the rest of the run. Each table gives file names, folder-name patterns and
 * flags, in that order.
 */
#include "core/ownnames.h"

namespace core {

const plat::OwnNames& ProjectFolder_OwnNames()
{
    static const plat::OwnNames names{
        {QStringLiteral("tytle.T6d"), QStringLiteral("TateguDat.t6d"), QStringLiteral("Syukei2Dat.t6d"),
         QStringLiteral("PosName.T6d"), QStringLiteral("RoomJob.t6d"), QStringLiteral("KyoKaiSen??.t6d")},
        {QStringLiteral("Room???"), QStringLiteral("T6M???_*")},
        true,
        false};
    return names;
}

const plat::OwnNames& RoomFolder_OwnNames()
{
    // The part file names must be the ones partFileName gives for parts 1..5, next to the header
    // file RoomPlate.t6d.
    static const plat::OwnNames names{
        {QStringLiteral("RoomPlate.t6d"), QStringLiteral("床.T6d"), QStringLiteral("巾木.T6d"), QStringLiteral("壁.T6d"),
         QStringLiteral("壁見切.T6d"), QStringLiteral("天井.T6d")},
        {},
        false,
        false};
    return names;
}

const plat::OwnNames& SetFolder_OwnNames()
{
    static const plat::OwnNames names{{QStringLiteral("MasterName.t6d")}, {}, false, false};
    return names;
}

const plat::OwnNames& Library_OwnNames()
{
    static const plat::OwnNames names{{}, {QStringLiteral("T6M???_*")}, true, true, true};
    return names;
}

const plat::OwnNames& ProgramFolder_OwnNames()
{
    static const plat::OwnNames names{
        {QStringLiteral("SiageDrv.dat"), QStringLiteral("SiageFrd.dat"), QStringLiteral("T6D_MasterDrv.dat"),
         QStringLiteral("FL_ComboName"), QStringLiteral("TNI_ComboName"), QStringLiteral("RM_ComboName"),
         QStringLiteral("Biko_ComboName"), QStringLiteral("By_ComboName"), QStringLiteral("MasterDMY0?.t6d"),
         QStringLiteral("MasterDMYJob.t6d")},
        {},
        false,
        false};
    return names;
}

}  // namespace core
