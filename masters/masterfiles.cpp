#include "masters/masterfiles.h"

#include "core/names.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"
#include "platform/msgbox.h"

namespace masters {

using core::FileStatus;

namespace {
// Leading digits of a text as a number, as the run time's Val reads "012" or "7a".
int leadingNumber(const QString& t)
{
    int v = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        v = v * 10 + (c.unicode() - '0');
        if (v > 1000000) break;
    }
    return v;
}
}  // namespace

bool ProjectIsOpen(const core::ProjectState& project)
{
    return leadingNumber(project.KojiNo.trimmed()) != 0;
}

bool SetFolderName_Ok(const QString& folder)
{
    if (folder.size() < 8 || !folder.startsWith(QLatin1String("T6M"), Qt::CaseInsensitive))
        return false;
    for (int i = 3; i < 6; ++i)
        if (folder.at(i) < QLatin1Char('0') || folder.at(i) > QLatin1Char('9')) return false;
    if (folder.at(6) != QLatin1Char('_')) return false;
    return core::FolderName_Ok(folder, 0);
}

int SetFolderNumber(const QString& folder) { return leadingNumber(folder.mid(3, 3)); }

QString SetFolderSetName(const QString& folder, int maxChars) { return folder.mid(7, maxChars); }

QString SetFolderNameOf(int number, const QString& name)
{
    return QStringLiteral("T6M") + core::threeDigits(number) + QLatin1Char('_') + name;
}

bool SetName_Accept(const QString& name)
{
    const core::NameFault f = core::FolderName_Check(name, core::kSetNameMaxBytes);
    if (f == core::NameFault::None) return true;
    plat::MsgBox(core::FolderName_Message(f, core::kSetNameMaxBytes),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("仕上積算ﾏｽﾀｰ名入力ｴﾗｰ"));
    return false;
}

QString SetFolderPath(const core::AppState& st)
{
    const QString& folder = st.master.MasterFolder;
    if (!SetFolderName_Ok(folder)) return QString();
    if (ProjectIsOpen(st.project)) {
        if (st.project.KojiFolder.isEmpty()) return QString();
        return plat::joinPath(st.project.KojiFolder, folder);
    }
    return plat::joinPath(LibraryPath(st.store.MasterDrv), folder);
}

QString SetFiles_Change(const QString& setFolder,
                        const std::function<QString(const QString& shadow)>& change,
                        SetMissing missing)
{
    const bool exists = !setFolder.isEmpty() && plat::dirExists(setFolder);
    // A link of the user's in the set's place is named as such: the set is not written
    // through it.
    const bool link = !exists && plat::isSymLink(setFolder);
    if (!exists && (missing == SetMissing::Refuse || setFolder.isEmpty() || plat::fileExists(setFolder) || link))
        return plat::withCause(QStringLiteral("マスターデータのフォルダがありません。\r\n") + setFolder,
                               link ? plat::FsResult::failure(plat::FsCause::SymLink, setFolder) : plat::FsResult());
    plat::FolderSwap swap(setFolder);
    // A failure names the entry it met (an entry of the set that could not be taken into its
    // new tree, say) and why.
    if (!swap.begin())
        return plat::withCause(QStringLiteral("マスターデータの作業用フォルダを作成できませんでした。\r\n") +
                                   plat::parentOf(setFolder),
                               swap.failure());
    const QString fault = change(swap.shadow());
    if (!fault.isEmpty()) return fault;  // the shadow goes with `swap`
    if (!swap.commit())
        return plat::withCause((exists ? QStringLiteral("マスターデータのフォルダを入れ替えられませんでした。\r\n")
                                       : QStringLiteral("マスターデータのフォルダを作成できませんでした。\r\n")) +
                                   setFolder,
                               swap.failure());
    // The set holds every change; old entries that could not be removed are named once.
    if (!swap.oldLeft().isEmpty())
        plat::MsgBox(plat::oldEntriesLeftText(swap.oldLeft(), swap.oldLeftCause()),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("マスターデータの保存"));
    return QString();
}

QString SaveOverUnreadable_Text(const QString& what, const plat::FsResult& why)
{
    return plat::withCause(QStringLiteral("%1を保存できませんでした。\n"
                                          "読み込めないファイルの上には保存しません。")
                               .arg(what),
                           why);
}

QString StampFailed_Text(const QString& what, const QString& setFolder, const plat::FsResult& why)
{
    return plat::withCause(QStringLiteral("マスターデータ（") + what + QStringLiteral("）を保存できませんでした。\n") +
                               QStringLiteral("更新日時（MasterName.t6d）を書き込めませんでした。\n") + setFolder,
                           why);
}

FileStatus MasterName_Read(const QString& setFolder, MasterNameRec& rec, plat::FsResult* why)
{
    rec = MasterNameRec();
    if (why) *why = plat::FsResult();
    if (setFolder.isEmpty()) return FileStatus::MissingPath;
    const FileStatus s = core::readStrings(MasterNamePath(setFolder), {&rec.name, &rec.stamp}, why);
    // Half a record of a file that failed is no name of the set.
    if (s == FileStatus::Unreadable) rec = MasterNameRec();
    return s;
}

FileStatus MasterName_Write(const QString& setFolder, const MasterNameRec& rec, plat::FsResult* why)
{
    if (setFolder.isEmpty()) return FileStatus::MissingPath;
    return core::writeRecordFile(MasterNamePath(setFolder), {rec.name, rec.stamp}, why);
}

FileStatus KmkName_Read(const QString& setFolder, int kmk, QString& name, plat::FsResult* why)
{
    name.clear();
    if (why) *why = plat::FsResult();
    if (setFolder.isEmpty()) return FileStatus::MissingPath;
    const FileStatus s = core::readStrings(KmkNamePath(setFolder, kmk), {&name}, why);
    if (s == FileStatus::Unreadable) name.clear();
    return s;
}

FileStatus KmkName_Write(const QString& setFolder, int kmk, const QString& name, plat::FsResult* why)
{
    if (setFolder.isEmpty() || kmk < 1 || kmk > kKmkCount) return FileStatus::MissingPath;
    if (!plat::dirExists(setFolder)) return FileStatus::MissingPath;
    const QString folder = KmkFolderPath(setFolder, kmk);
    if (!plat::dirExists(folder)) {
        // A link of the user's in the folder's place is named, never made into a folder.
        const plat::FsResult made = plat::makeDir(folder);
        if (!made) {
            if (why) *why = made;
            return FileStatus::WriteFailed;
        }
    }
    return core::writeRecordFile(KmkNamePath(setFolder, kmk), {name}, why);
}

QString& ItemField(SaimokuMasterRec& rec, int i) { return rec.field(i); }

const QString& ItemField(const SaimokuMasterRec& rec, int i) { return rec.field(i); }

bool ItemRow_HoldsData(const SaimokuMasterRec& rec)
{
    for (int i = 0; i < kItemFields; ++i)
        if (!ItemField(rec, i).isEmpty()) return true;
    return false;
}

int ItemRows_DataCount(const SaimokuArray& rows)
{
    int n = 0;
    for (int i = 1; i <= kItemRows; ++i)
        if (ItemRow_HoldsData(rows[i])) ++n;
    return n;
}

int ItemRows_NameCount(const SaimokuArray& rows)
{
    int n = 0;
    for (int i = 1; i <= kItemRows; ++i)
        if (!rows[i].SM_Nm.isEmpty()) ++n;
    return n;
}

FileStatus SMKmaster_Read(const QString& path, SaimokuArray& rows, bool normaliseUnits, plat::FsResult* why)
{
    // A row cut short by the end of the file takes the fields it had read over its own.
    return core::SaimokuRows_Read(
        path,
        [&](const core::SaimokuRowRead& r) {
            SaimokuMasterRec& rec = rows[r.row];
            for (int f = 0; f < r.fields; ++f) ItemField(rec, f) = r.rec.field(f);
            if (normaliseUnits) rec.TN_I = core::normalizeUnit(rec.TN_I);
            return true;
        },
        nullptr, why);
}

namespace {

// Rows 1..256 of a part file whose item name, and unit when asked, are not empty; counted
// from the field sizes alone.
int countRows(const QString& path, bool withUnit, plat::FsResult* why)
{
    core::SeqReader r;
    // Read whole first: a file that fails halfway counts nothing, and says so.
    FileStatus opened = r.open(path);
    if (opened == FileStatus::Ok) opened = r.readWhole();
    if (why) *why = r.failure();
    if (opened != FileStatus::Ok) return 0;
    int count = 0;
    for (int i = 1; i <= kItemRows; ++i) {
        bool name = false, unit = false;
        for (int f = 0; f < kItemFields + 3; ++f) {
            qsizetype size = 0;
            if (r.skip(size) != FileStatus::Ok) return count;  // a row cut short is not counted
            if (f == 1) name = size > 0;
            if (f == 3) unit = size > 0;
            // A row cut short keeps its name for the name count.
            if (f == 1 && name && !withUnit) ++count;
        }
        if (withUnit && name && unit) ++count;
    }
    return count;
}

}  // namespace

int SMKmaster_NameCount(const QString& path, plat::FsResult* why) { return countRows(path, false, why); }

int SMKmaster_UsableCount(const QString& path, plat::FsResult* why) { return countRows(path, true, why); }

FileStatus SMKmaster_Write(const QString& path, const SaimokuArray& rows, plat::FsResult* why)
{
    core::SeqWriter w;
    FileStatus s = w.open(path);
    if (why) *why = w.failure();
    if (s != FileStatus::Ok) return s;
    const QString none;
    for (int i = 1; i <= kItemRows; ++i) {
        const SaimokuMasterRec& x = rows[i];
        w.write({x.CD_Nb, x.SM_Nm, x.TK_Yo, x.TN_I, x.TN_ka1, x.TN_ka2, x.TN_ka3, x.ZK_sei,
                 x.KN_ky, none, none, none});
    }
    s = w.commit();
    if (why) *why = w.failure();
    return s;
}

bool PartItems_Write(const QString& setFolder, int kmk, int part, const SaimokuArray& rows,
                     plat::FsResult& why)
{
    why = plat::makePath(PartFolderPath(setFolder, kmk, part));
    return why && SMKmaster_Write(SMKmasterPath(setFolder, kmk, part), rows, &why) == FileStatus::Ok;
}

}  // namespace masters
