/*
 * Decides what happens to a project's copy of its master set when the project closes.
 * ComFileOPRT_Click runs its checks in a fixed order: no usable copy, no library, a library folder
 * of the same name, no matching set, or several candidates. Every exit except the last goes
 * through closingSteps, which lists the library again and asks for the project list. The last exit
 * fills the set list with the candidates from WriteBack_Candidates and leaves the project open.
 * FreeSetNumber picks the number for a newly saved set.
 */
#include "masters/writeback.h"

#include "core/itemmaster.h"
#include "core/ownnames.h"
#include "core/records.h"
#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "masters/setreplace.h"
#include "masters/stamps.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/treecopy.h"
#include "platform/waitdisplay.h"

#include <array>

namespace masters {
namespace {

const QString kCopyTitle = QStringLiteral("仕上積算マスターデータコピーエラー");
const QString CRLF = QStringLiteral("\r\n");

void warn(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

// The library is listed again here, so the project list that follows sees any set just replaced or
// added. nameStripShown is passed through unchanged from `out`.
CloseProject closingSteps(core::AppState& st, CloseProject out)
{
    core::MasterSets_List(st.store, st.master);
    out.action = CloseProject::ShowProjectList;
    return out;
}

QString overwriteQuestion(const QString& drive, const QString& folder)
{
    return QStringLiteral("今回使用した、工事名称ﾌｫﾙﾀﾞ内にあるマスターは更新されています。") + CRLF +
           QStringLiteral(" ") + CRLF +
           QStringLiteral("ドライブ ") + drive + QStringLiteral("\\KDM_siageMaster\\にある") + CRLF +
           QStringLiteral(" ") + CRLF +
           QStringLiteral("常備マスタ「") + folder + QStringLiteral("」も") + CRLF +
           QStringLiteral(" ") + CRLF +
           QStringLiteral("上書き更新していいですか？ ") + CRLF;
}

QString newSetQuestion(const QString& drive, const QString& name)
{
    return QStringLiteral("今回のマスタ") + name + QStringLiteral("は、現コンピュータの") + CRLF +
           QStringLiteral(" ") + CRLF +
           QStringLiteral("常備マスタﾌｫﾙﾀﾞ ") + drive + QStringLiteral("\\KDM_siageMaster\\内にありません。") + CRLF +
           QStringLiteral(" ") + CRLF +
           QStringLiteral("常備マスタﾌｫﾙﾀﾞ にコピーしていいですか？ ") + CRLF;
}

}  // namespace

int WriteBack_Candidates(core::MasterState& m, const QString& copyFolder)
{
    // The candidates are cleared first, so nothing from an earlier close stays in the list.
    // Entries start at index 1 and index 0 stays empty.
    m.MasterKohoCount = 0;
    m.MasterKohoList.fill(QString());
    // A set renamed in the library since the project took its copy (壁仕上 → 新壁仕上) is still
    // the set it came from: every set whose name holds the copy's name is offered, and the
    // user picks. Names compare as the files read them back (〜 as ～), in exact case; the
    // set number is no part of the name.
    const QString name = plat::cp932::normalize(SetFolderSetName(copyFolder, 50));
    int found = 0;
    // The loop is bounded by both MasterCount and the list's size, so a count larger than the list
    // cannot index past its end.
    for (int o = 1; o <= m.MasterCount && o < int(m.MasterFolderList.size()); ++o) {
        const QString& e = m.MasterFolderList[o];
        if (!SetFolderName_Ok(e) ||
            !plat::cp932::normalize(SetFolderSetName(e, -1)).contains(name, Qt::CaseSensitive))
            continue;
        ++found;
        // found keeps counting after the list is full, so the warning gives the real total. For
        // example, 70 matching sets store 64, give found = 70, show the message and return 70.
        if (m.MasterKohoCount < kMaxCandidates) m.MasterKohoList[++m.MasterKohoCount] = e;
    }
    if (found > kMaxCandidates)
        warn(QStringLiteral("マスターデータ「%1」を名称に含むマスターデータが%2あります。\r\n"
                            "最初の%3だけを表示します。")
                 .arg(name)
                 .arg(found)
                 .arg(kMaxCandidates),
             QStringLiteral("仕上積算マスターデータ数オーバー"));
    return found;
}

int FreeSetNumber(const QString& library)
{
    // 257 slots let set numbers 1..256 index the array directly, and numbers outside that range
    // are ignored. For example, folders numbered 1, 2 and 4 give 3.
    std::array<bool, 257> carried{};
    for (const QString& f : plat::listDir(library, QStringLiteral("T6M*"), plat::ListKind::Dirs)) {
        const int n = SetFolderNumber(f);
        if (n >= 1 && n <= 256) carried[n] = true;
    }
    for (int d = 1; d <= 256; ++d)
        if (!carried[d]) return d;
    return 0;
}

CloseProject ComFileOPRT_Click(SetList& list)
{
    CloseProject out;
    core::AppState& st = list.app();
    const QString folder = st.master.MasterFolder;
    const QString drive = st.store.MasterDrv;
    const QString lib = list.library();
    // A project without a sound set folder, or whose copy is gone, has nothing to offer.
    if (!SetFolderName_Ok(folder) || st.project.KojiFolder.isEmpty()) return closingSteps(st, out);
    const QString copy = plat::joinPath(st.project.KojiFolder, folder);
    if (!plat::dirExists(copy)) return closingSteps(st, out);
    // Without the library folder (a drive not ready, a folder removed) nothing can be
    // compared or saved; the project closes all the same.
    if (!plat::dirExists(lib)) {
        warn(QStringLiteral("常備マスタﾌｫﾙﾀﾞ %1 が見つかりません。\r\n"
                            "今回のマスタは常備マスタﾌｫﾙﾀﾞに保存されません。")
                 .arg(lib),
             kCopyTitle);
        return closingSteps(st, out);
    }

    // The copy's folder name is used as the listing pattern, and only the first folder found is
    // compared.
    const QStringList same = plat::listDir(lib, folder, plat::ListKind::Dirs);
    if (!same.isEmpty()) {
        const QString f = same.first();
        const QString target = plat::joinPath(lib, f);
        const QString libStamp = core::MasterStamp_Read(MasterNamePath(target));
        const QString copyStamp = core::MasterStamp_Read(MasterNamePath(copy));
        // The question is asked only when the copy's stamp is later. If the stamps are the same or
        // older, or the user cancels, nothing is written and the project simply closes.
        if (Stamp_Later(copyStamp, libStamp) &&
            plat::MsgBox(overwriteQuestion(drive, folder), plat::vbOKCancel | plat::vbExclamation,
                         QStringLiteral("マスターデータ書き換え")) == plat::vbOK) {
            plat::FsResult why;
            const SetReplace replaced =
                plat::withWaitBar(3, [&] { return SetTree_Replace(copy, target, &why); });
            // The two failure results get different warnings, and in both cases the project still
            // closes.
            if (replaced == SetReplace::OldLeft) warn(SetTree_OldLeftMessage(target), kCopyTitle);
            if (replaced == SetReplace::Failed)
                warn(plat::withCause(QStringLiteral("常備マスタ「%1」を上書きできませんでした。\r\n"
                                                    "常備マスタは元のままです。")
                                         .arg(target),
                                     why),
                     kCopyTitle);
        }
        return closingSteps(st, out);
    }

    // The candidates are gathered before the name and date check, so their overflow warning can
    // appear even when the project then closes without an offer.
    const int matches = WriteBack_Candidates(st.master, folder);
    // From here on, every return reports that the name strip was shown.
    out.nameStripShown = true;
    if (st.project.KojiName.isEmpty() || st.project.SekiDay.isEmpty()) return closingSteps(st, out);

    if (matches == 0) {
        const QString name = SetFolderSetName(folder, 50);
        // The free number is checked first, then the library's room, and only then is the user
        // asked, so no question is asked about a save that cannot happen.
        const int d = FreeSetNumber(lib);
        if (d == 0) {
            warn(QStringLiteral("常備マスタﾌｫﾙﾀﾞ %1\\KDM_siageMaster\\に空き番号がないため、"
                                "今回のマスタ%2を保存できません。")
                     .arg(drive, name),
                 QStringLiteral("新マスターデータ保存"));
            return closingSteps(st, out);
        }
        if (!Library_HasRoom(lib, st.master)) return closingSteps(st, out);
        if (plat::MsgBox(newSetQuestion(drive, name), plat::vbOKCancel | plat::vbExclamation,
                         QStringLiteral("新マスターデータ保存")) == plat::vbOK) {
            // The new folder's name is built from the free number and the copy's set name of at
            // most 50 characters.
            const QString target = plat::joinPath(lib, SetFolderNameOf(d, name));
            const plat::FsResult copied = plat::withWaitBar(3, [&] { return plat::copyTreeNew(copy, target, core::SetFolder_OwnNames()); });
            if (!copied)
                warn(plat::withCause(
                         QStringLiteral("マスターデータを常備マスタﾌｫﾙﾀﾞにコピーできませんでした。\r\n%1").arg(target),
                         copied),
                     kCopyTitle);
        }
        return closingSteps(st, out);
    }

    const auto& m = st.master;
    // In every remaining case there is at least one candidate: the list is filled with them and
    // the second setMode argument is true unless exactly one was found. No closing steps run here,
    // because the project stays open until the list's 決定 or ｷｬﾝｾﾙ.
    list.MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
    list.setMode(SetListMode::WriteBack, m.MasterKohoCount != 1);
    list.setEndCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    out.action = CloseProject::ShowSetList;
    return out;
}

}  // namespace masters
