/*
 * Supplies what the project list shows without touching widgets: row cells, column titles, hint
 * captions, the row to select, the data-folder button caption and the screen-size check. Values
 * come from the shared project and store state. A slot number outside 1..512 gives empty cells,
 * row 1 or "not in use" rather than an out-of-range read.
 */
#include "start/projectlist.h"

#include "core/records.h"
#include "core/state.h"
#include "platform/drives.h"
#include "start/projectfolder.h"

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
    // Folder "t6d_003_本社" with an unreadable title shows "［工事名を読めません］本社".
    const QString name = pl.KojiTytleUnread[n].ok() ? pl.KojiNameList[n]
                                                    : KojiList_UnreadableName(pl.KojiFolderList[n]);
    return {QStringLiteral(" №") + core::threeDigits(n) + QStringLiteral("  "), name, pl.KojiDayList[n]};
}

QString KojiList_UnreadableName(const QString& folder)
{
    return QStringLiteral("［工事名を読めません］") + KojiFolder_NamePart(folder);
}

int KojiList_SelRow()
{
    const int r = core::state().projects.KojiSelRow;
    // A stored row of 0 or 600 both select row 1.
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
    // A pending copy-target prompt is kept, so relaying the list does not hide the request for a
    // destination.
    return current == hintCopyTarget() ? current : hintChooseFileLayout();
}

bool KojiSlot_InUse(int slot)
{
    if (slot < 1 || slot > kKojiSlots) return false;
    // The folder the scan listed: after a rename of an old data folder for one run, DataPath
    // and DataDrv + DataFolder differ, and the list shows DataPath.
    const QString pattern = QStringLiteral("t6d_") + core::threeDigits(slot) + QStringLiteral("_*");
    // Files count as well as folders, so any entry matching the slot's pattern marks it in use.
    return !plat::listDir(core::state().store.DataPath, pattern, plat::ListKind::Both).isEmpty();
}

std::optional<QString> KojiList_Hint(int row, const QString& current, bool gridVisible,
                                     bool masterCopyVisible)
{
    // The order matters: a free slot gets the new-data hint even while a master-set copy waits;
    // only used slots leave the caption alone then.
    if (current == hintCopyTarget() || !gridVisible) return std::nullopt;
    if (!KojiSlot_InUse(row)) return hintNewData();
    if (masterCopyVisible) return std::nullopt;
    return hintChooseFile();
}

QString screenTooSmallText()
{
    const QChar cr(u'\r');
    return QStringLiteral("申し訳ありません。Windowsの画面設定を") + cr +
           QStringLiteral("　①ﾃﾞｽｸトップ領域→1024×768 ピクセル") + cr +
           QStringLiteral("  ②フォントサイズ →大きいﾌｫﾝﾄ　に設定して再起動して下さい。") + cr +
           QStringLiteral("プリンタ設定が ハガキや写真印刷など小版の設定になっているとき") + cr +
           QStringLiteral("このｴﾗｰが出ます。プリンタ設定(→A4縦・余白3mm以下)も確認して下さい");
}

QString screenTooSmallTitle() { return QStringLiteral("vave ﾃﾞｽｸトップ領域不適合"); }

bool KojiList_LayoutFits(QSize screenPixels, double listLeft, double listRight, double buttonsBottom,
                         double scaleWidth, double scaleHeight)
{
    // The pixel minimum is checked first; the twip test then also refuses a list of zero or
    // negative width.
    if (screenPixels.width() < 1024 || screenPixels.height() < 768) return false;
    return listLeft >= 0 && listRight <= scaleWidth && buttonsBottom <= scaleHeight &&
           listRight > listLeft;
}

}  // namespace start
