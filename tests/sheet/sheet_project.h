#pragma once
// A small project on a temporary drive root for the calculation sheet's tests: the program
// folder on C:, the project folder on D:, rooms written in the program's own file form.

#include "core/records.h"
#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "core/state.h"
#include "sheet/ksansheet.h"
#include "support/temp_drives.h"

#include <QString>

#include <functional>
#include <memory>

namespace sheettest {

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct SheetProject {
    TempDrives drives;
    const QString rel = S("D/KDM_siageデータ/t6d_001_試験工事");
    const QString koji = S("D:\\KDM_siageデータ\\t6d_001_試験工事\\");

    SheetProject()
    {
        core::resetState();
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.project.KojiName = S("試験工事");
        st.store.ProgDrv = QStringLiteral("C:");
        drives.installProgram(QStringLiteral("C"));
        drives.writeBytes(rel + QStringLiteral("/tytle.T6d"), "");
    }
    ~SheetProject() { core::resetState(); }

    // Writes a room: its header and the parts that `fill` puts rows into.
    void writeRoom(int room, const QString& floor, const QString& name, const QString& bySu,
                   const std::function<void(core::KsanGyoData&)>& fill = {})
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        if (fill) fill(*rows);
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder,
                                     core::threeDigits(room), name, floor, bySu, *rows, scratch),
                  core::FileStatus::Ok);
    }
    // The rows of a room as they stand on disk.
    std::unique_ptr<core::KsanGyoData> readRoom(int room, QString* bySu = nullptr)
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        QString rm, fl, by;
        core::DKaz scratch;
        (void)core::RoomData_INP(core::state().project.KojiFolder, core::threeDigits(room), rm, fl, by,
                           *rows, scratch);
        if (bySu) *bySu = by;
        return rows;
    }
    QString roomRel(int room) const { return rel + QLatin1Char('/') + core::roomFolderName(room); }
    QByteArray programFile(const QString& name) const
    {
        return drives.readBytes(QStringLiteral("C/VODudoraRuvuvaz/") + name);
    }
};

// A block of two item rows, two formula rows and its totals, registered with multiplier 002:
// rows first .. first+5 of the part.
inline void registeredBlock(core::KsanGyoData& d, int part, int first = 1)
{
    fixture::fill(d, part, first, QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__"));
}

}  // namespace sheettest
