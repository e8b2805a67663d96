#include "core/oldmasters.h"

#include "core/itemmaster.h"
#include "core/seqtextfile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/treecopy.h"

namespace core {
namespace {

const QChar CR(u'\r');
constexpr int kOldMasters = 9;

// Why an old folder with a file that cannot be read stays as it is.
QString keptForNextTry()
{
    return QStringLiteral("読み込めないファイルがあります。旧データはそのまま残し、") + CR +
           QStringLiteral("読み込めるようになった後に、改めて取り込みます。");
}
constexpr int kTakenNameChars = 49;  // how much of a set name the "taken" test compares

}  // namespace

QString migrationTitle() { return QStringLiteral("旧データ移行"); }

QString oldMasterNotCopiedText(const QString& oldFolder, const QString& reason)
{
    return QStringLiteral("旧マスターデータ 「") + oldFolder +
           QStringLiteral("」 をマスターデータに取り込めませんでした。") + CR + CR + reason;
}

QString oldFolderNotRenamedText(const QString& from, const QString& to)
{
    return QStringLiteral("フォルダ 「") + from + QStringLiteral("」 の名前を") + CR +
           QStringLiteral("「") + to + QStringLiteral("」 に変更できませんでした。") + CR + CR +
           QStringLiteral("同じ名前のフォルダがあるか、書き込みが禁止されています。");
}

void OldMasterFolders_Convert(const StoreState& store, const MasterState& master,
                              const OldMasterSteps& steps)
{
    const QString drive = store.MasterDrv;
    const QString library = LibraryPath(drive);

    for (int i = 1; i <= kOldMasters; ++i) {
        const QString oldName = QStringLiteral("KDMsiageMSTR_0") + QString::number(i);
        const QString old = drive + QLatin1Char('\\') + oldName;
        if (!plat::dirExists(old) || plat::isSymLink(old)) continue;
        if (steps.showStep) steps.showStep(i);

        QString setName, stamp;
        plat::FsResult unreadName;
        if (readStrings(MasterNamePath(old), {&setName, &stamp}, &unreadName) == FileStatus::Unreadable) {
            // Its name is unknown, not missing: the folder is neither taken nor passed over
            // for good, and keeps its name for the next try.
            plat::MsgBox(plat::withCause(oldMasterNotCopiedText(old, keptForNextTry()), unreadName),
                         plat::vbOKOnly + plat::vbExclamation, migrationTitle());
            continue;
        }
        const QString target = QStringLiteral("T6M00") + QString::number(i) + QLatin1Char('_') + setName;
        const QString tail = QLatin1Char('_') + setName.left(kTakenNameChars);
        bool taken = false;
        for (int k = 1; k <= master.MasterCount && k < int(master.MasterFolderList.size()); ++k)
            if (master.MasterFolderList[k].contains(tail, Qt::CaseSensitive)) taken = true;

        const QString qName = QLatin1Char('Q') + oldName;
        const QString targetPath = plat::joinPath(library, target);
        if (!setName.isEmpty() && !taken && !plat::dirExists(targetPath) && !plat::fileExists(targetPath)) {
            // The name read from the old file becomes a folder name only when it may.
            if (!FolderName_Valid(setName)) {
                plat::MsgBox(oldMasterNotCopiedText(old, QStringLiteral("マスター名称 「") + setName +
                                 QStringLiteral("」 はフォルダ名に使えません。") + CR +
                                 QStringLiteral("旧データは 「") + (steps.renameOld ? qName : oldName) +
                                 QStringLiteral("」 に残します。")),
                             plat::vbOKOnly + plat::vbExclamation, migrationTitle());
            } else if (steps.libraryHasRoom && !steps.libraryHasRoom()) {
                break;
            } else if (const MasterUnread unread = MasterSet_Unreadable(old); unread.any()) {
                // A copy would carry such a file on as missing, to be read as empty.
                plat::MsgBox(MasterUnread_Text(oldMasterNotCopiedText(old, keptForNextTry()), unread),
                             plat::vbOKOnly + plat::vbExclamation, migrationTitle());
                continue;
            } else if (const plat::FsResult copied = plat::copyTreeNew(old, targetPath); !copied) {
                // Left under its old name: the next run tries again.
                plat::MsgBox(plat::withCause(oldMasterNotCopiedText(old, QStringLiteral("ドライブの空きや書き込み禁止の設定を確認して下さい。")),
                                             copied),
                             plat::vbOKOnly + plat::vbExclamation, migrationTitle());
                continue;
            }
        }
        if (!steps.renameOld) continue;
        const QString renamed = drive + QLatin1Char('\\') + qName;
        if (const plat::FsResult r = plat::renamePath(old, renamed); !r)
            plat::MsgBox(plat::withCause(oldFolderNotRenamedText(old, renamed), r),
                         plat::vbOKOnly + plat::vbExclamation, migrationTitle());
    }
}

}  // namespace core
