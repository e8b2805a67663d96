#include "start/projectlist.h"

#include "core/records.h"
#include "core/state.h"
#include "platform/drives.h"

namespace start {

QString hintChooseFileLayout() { return QStringLiteral("工事ファイルを選んで下さい｡"); }
QString hintChooseFile() { return QStringLiteral("工事ファイルを選んで下さい。"); }
QString hintNewData() { return QStringLiteral("新規データです。"); }
QString hintCopyTarget() { return QStringLiteral("コピー先を指示して下さい｡"); }
QString hintPleaseWait() { return QStringLiteral("しばらくお待ち下さい"); }

QStringList KojiList_Titles()
{
    return {QStringLiteral("工事№"), QStringLiteral("工　　  事　  　名　  　称"),
            QStringLiteral("積算年月日")};
}

std::array<QString, 3> KojiList_Row(int n)
{
    if (n < 1 || n > kKojiSlots) return {};
    const core::ProjectList& pl = core::state().projects;
    return {QStringLiteral(" №") + core::threeDigits(n) + QStringLiteral("  "), pl.KojiNameList[n],
            pl.KojiDayList[n]};
}

int KojiList_SelRow()
{
    const int r = core::state().projects.KojiSelRow;
    return r >= 1 && r <= kKojiSlots ? r : 1;
}

QString DataDrvCHNG_Caption()
{
    const core::StoreState& s = core::state().store;
    return QStringLiteral("ドライブ変更(現在") + s.DataDrv.toUpper() + s.DataFolder +
           QLatin1Char(')');
}

QString KojiDirList_Hint(const QString& current)
{
    return current == hintCopyTarget() ? current : hintChooseFileLayout();
}

bool KojiSlot_InUse(int slot)
{
    if (slot < 1 || slot > kKojiSlots) return false;
    // The folder the scan listed: after a rename of an old data folder for one run, DataPath
    // and DataDrv + DataFolder differ, and the list shows DataPath.
    const QString pattern = QStringLiteral("t6d_") + core::threeDigits(slot) + QStringLiteral("_*");
    return !plat::listDir(core::state().store.DataPath, pattern, plat::ListKind::Both).isEmpty();
}

std::optional<QString> KojiList_Hint(int row, const QString& current, bool gridVisible,
                                     bool masterCopyVisible)
{
    if (current == hintCopyTarget() || !gridVisible) return std::nullopt;
    if (!KojiSlot_InUse(row)) return hintNewData();
    if (masterCopyVisible) return std::nullopt;
    return hintChooseFile();
}

}  // namespace start
