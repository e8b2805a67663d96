#include "start/migrate.h"

#include "core/oldmasters.h"
#include "core/records.h"
#include "core/seqtextfile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/doevents.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"
#include "start/projectfolder.h"
#include "start/projectlist.h"

#include <algorithm>
#include <set>

namespace start {
namespace {

using core::migrationTitle;
using core::oldFolderNotRenamedText;

const QChar CR(u'\r');
constexpr int kOldMasters = 9;
constexpr int kOldProjects = 64;

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The project numbers that an entry "t6d_" + NNN + "_..." (any case) holds in a folder.
std::set<QString> takenProjectNumbers(const QString& path)
{
    std::set<QString> taken;
    for (const QString& e : plat::listDir(path, QStringLiteral("*"), plat::ListKind::Both)) {
        if (e.size() >= 8 && e.left(4).compare(QLatin1String("t6d_"), Qt::CaseInsensitive) == 0 &&
            e.at(7) == QLatin1Char('_'))
            taken.insert(e.mid(4, 3));
    }
    return taken;
}

}  // namespace

void OldMasterFolder_Convert()
{
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, kOldMasters);
    core::OldMasterSteps steps;
    steps.showStep = [&wait](int i) {
        wait.hintShow(hintPleaseWait());
        wait.barUnderHint();
        plat::DoEvents();
        wait.barValue(i);
        wait.barVisible(true);
    };
    core::OldMasterFolders_Convert(core::state().store, core::state().master, steps);
    wait.barVisible(false);
}

void OldDataFolder_Rename()
{
    core::StoreState& s = core::state().store;
    const QString old = s.DataDrv + QStringLiteral("\\KDMsiageデータ");
    if (s.DataDrv.isEmpty() || !plat::dirExists(old)) return;
    const QString renamed = s.DataDrv + core::defaultDataFolder();
    if (const plat::FsResult r = plat::renamePath(old, renamed); !r) {
        plat::MsgBox(plat::withCause(oldFolderNotRenamedText(old, renamed), r),
                     plat::vbOKOnly + plat::vbExclamation, migrationTitle());
        return;
    }
    s.DataPath = renamed;
}

bool OldKojiFolder_Convert(const QString& path)
{
    // The folder cannot be searched when its drive is gone or its path is refused.
    if (!plat::realPath(path)) return false;

    core::ProjectList& pl = core::state().projects;
    for (QString& s : pl.KojiNameList) s.clear();
    for (QString& s : pl.KojiDayList) s.clear();

    std::set<QString> taken;
    bool takenRead = false;
    // The folder is listed once: a rename or removal below never makes a name of this form.
    const QStringList old = plat::listDir(path, QStringLiteral("T6d??"), plat::ListKind::Both);
    for (int n = 1; n <= kOldProjects && !old.isEmpty(); ++n) {
        const QString nn = twoDigits(n);
        const QString pattern = QStringLiteral("T6d") + nn;
        const auto hit = std::find_if(old.begin(), old.end(),
                                      [&](const QString& e) { return plat::wildcardMatch(pattern, e); });
        if (hit == old.end()) continue;
        const QString oldPath = plat::joinPath(path, *hit);

        QString drv, no, mst;
        plat::FsResult unreadable;
        if (core::KojiTytle_Read(plat::joinPath(plat::joinPath(path, QStringLiteral("t6d") + nn),
                                                QStringLiteral("tytle.t6d")),
                                 pl.KojiNameList[n], pl.KojiDayList[n], drv, no, mst,
                                 &unreadable) == core::FileStatus::Unreadable) {
            // Its name is unknown: the folder is neither renamed nor removed, and is looked at
            // again by the next start.
            plat::MsgBox(plat::withCause(QStringLiteral("旧工事フォルダ 「") + oldPath +
                                             QStringLiteral("」 の工事名称ファイルを読めません。") + CR +
                                             QStringLiteral("フォルダはそのまま残します。"),
                                         unreadable),
                         plat::vbOKOnly + plat::vbExclamation, migrationTitle());
            continue;
        }
        const QString& name = pl.KojiNameList[n];
        if (name.isEmpty()) {
            // Only an empty folder goes; one that holds anything, or cannot be removed, stays
            // as it is and is looked at again by the next start.
            (void)plat::removeDir(oldPath);
            continue;
        }

        // The name read from the old title becomes part of a folder name only when it may.
        const std::optional<QString> part = ProjectFolderPart(name);
        if (!part) {
            plat::MsgBox(QStringLiteral("旧工事フォルダ 「") + oldPath + QStringLiteral("」 の工事名 「") +
                             name + QStringLiteral("」 はフォルダ名に使えません。") + CR +
                             QStringLiteral("フォルダはそのまま残します。"),
                         plat::vbOKOnly + plat::vbExclamation, migrationTitle());
            continue;
        }
        if (!takenRead) {
            taken = takenProjectNumbers(path);
            takenRead = true;
        }
        for (int j = 1; j <= kKojiSlots; ++j) {
            const QString nnn = core::threeDigits(j);
            if (taken.count(nnn)) continue;
            const QString target = plat::joinPath(path, QStringLiteral("T6d_") + nnn + QLatin1Char('_') + *part);
            if (const plat::FsResult r = plat::renamePath(oldPath, target))
                taken.insert(nnn);
            else
                plat::MsgBox(plat::withCause(oldFolderNotRenamedText(oldPath, target), r),
                             plat::vbOKOnly + plat::vbExclamation, migrationTitle());
            break;
        }
    }
    return true;
}

void StoreSteps_Install(StartServices& services)
{
    services.listMasterSets = [] { core::MasterSets_List(core::state().store, core::state().master); };
    services.oldMasterFolderConvert = [] { OldMasterFolder_Convert(); };
    services.oldDataFolderRename = [] { OldDataFolder_Rename(); };
    services.oldKojiFolderConvert = [](const QString& p) { return OldKojiFolder_Convert(p); };
}

}  // namespace start
