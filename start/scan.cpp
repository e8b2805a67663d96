#include "start/scan.h"

#include "core/state.h"
#include "core/title.h"
#include "core/records.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "start/datafolder.h"
#include "start/projectfolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace start {
namespace {

const QChar CR(u'\r');
constexpr int kSlots = 512;
constexpr int kNameChars = 50;  // a renumbered folder keeps this much of its project name

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The slot a name occupies when it is "t6d_" (any case) and three digits: 0 when none.
int threeDigitSlot(const QString& name, bool needUnderscore)
{
    if (name.size() < (needUnderscore ? 8 : 7)) return 0;
    if (name.left(4).compare(QLatin1String("t6d_"), Qt::CaseInsensitive) != 0) return 0;
    if (!isAsciiDigit(name.at(4)) || !isAsciiDigit(name.at(5)) || !isAsciiDigit(name.at(6)))
        return 0;
    if (needUnderscore && name.at(7) != QLatin1Char('_')) return 0;
    const int n = name.mid(4, 3).toInt();
    return n >= 1 && n <= kSlots ? n : 0;
}

void clearSlots()
{
    core::ProjectList& pl = core::state().projects;
    for (auto* a : {&pl.KojiNameList, &pl.KojiDayList, &pl.KojiMstDrvList, &pl.KojiMstNoList,
                    &pl.KojiMstNameList, &pl.KojiFolderList}) {
        for (QString& s : *a) s.clear();
    }
    pl.KojiTytleUnread.fill(plat::FsResult());
}

// The title file under the name it is written with, so that it opens as spelled.
QString titlePathOf(const QString& drvFrd, const QString& folder)
{
    return core::KojiTytle_Path(plat::joinPath(drvFrd, folder));
}

// The folders, the files and both of a data folder, from one listing.
struct Listing {
    QStringList dirs, files, both;
    explicit Listing(const QString& drvFrd)
    {
        for (const plat::DirEntry& e : plat::listEntries(drvFrd)) {
            if (e.isDir) dirs << e.name;
            if (e.isFile) files << e.name;
            if (e.isDir || e.isFile) both << e.name;
        }
    }
};

QString noFolderText(const QString& drvFrd)
{
    return QStringLiteral("データフォルダ 「") + drvFrd + QStringLiteral("」 を作れません。") + CR +
           CR + QStringLiteral("「ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ変更」で、データフォルダを指定し直して下さい。");
}

QString unreadableFolderText(const QString& drvFrd)
{
    return QStringLiteral("データフォルダ 「") + drvFrd + QStringLiteral("」 を読めません。") + CR + CR +
           QStringLiteral("「ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ変更」で、データフォルダを指定し直して下さい。");
}

QString notRenumberedText(const QString& drvFrd, const QStringList& folders)
{
    QString t = QStringLiteral("ﾌｫﾙﾀﾞ 「") + drvFrd +
                QStringLiteral("」 で、番号が重なる工事フォルダに空き番号を付けられませんでした。") +
                CR + CR;
    for (const QString& f : folders) t += QStringLiteral("『 \\") + f + QStringLiteral(" 』") + CR;
    t += CR + QStringLiteral("エクスプローラで、不要な工事フォルダを整理して下さい。");
    return t;
}

}  // namespace

double slotNumberOf(const QString& key)
{
    qsizetype i = 0;
    const qsizetype n = key.size();
    while (i < n && (key.at(i) == QLatin1Char(' ') || key.at(i) == QLatin1Char('\t'))) ++i;
    QByteArray num;
    if (i < n && (key.at(i) == QLatin1Char('+') || key.at(i) == QLatin1Char('-')))
        num += char(key.at(i++).unicode());
    qsizetype digits = 0;
    while (i < n && isAsciiDigit(key.at(i))) { num += char(key.at(i++).unicode()); ++digits; }
    if (i < n && key.at(i) == QLatin1Char('.')) {
        num += '.';
        ++i;
        while (i < n && isAsciiDigit(key.at(i))) { num += char(key.at(i++).unicode()); ++digits; }
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it.
    if (i < n && QStringLiteral("eEdD").contains(key.at(i))) {
        qsizetype j = i + 1;
        QByteArray e = "e";
        if (j < n && (key.at(j) == QLatin1Char('+') || key.at(j) == QLatin1Char('-')))
            e += char(key.at(j++).unicode());
        qsizetype expDigits = 0;
        while (j < n && isAsciiDigit(key.at(j))) { e += char(key.at(j++).unicode()); ++expDigits; }
        if (expDigits > 0) num += e;
    }
    const double v = num.toDouble();
    return std::isfinite(v) ? v : 0;
}

QString strayFileText(const QString& drvFrd, const QString& file)
{
    return QStringLiteral("申し訳ありません。") + CR + CR + QStringLiteral("ﾌｫﾙﾀﾞ 「") + drvFrd +
           QStringLiteral("」 にある 『 ") + file + QStringLiteral(" 』 を") + CR + CR +
           QStringLiteral("エクスプローラで、削除するか他のﾌｫﾙﾀﾞに移動し、再起動して下さい。");
}

ScanResult DataFolder_Scan(const QString& drvFrd)
{
    clearSlots();

    // A data folder that stands there but cannot be listed would show every slot free.
    if (const plat::FolderHandle folder(drvFrd); !folder.isOpen()) {
        if (const plat::FsResult why = folder.unreadable(); !why.ok()) {
            plat::MsgBox(plat::withCause(unreadableFolderText(drvFrd), why), plat::vbOKOnly + plat::vbExclamation);
            return ScanResult::NoFolder;
        }
    }

    if (!plat::dirExists(drvFrd)) {
        if (const plat::FsResult made = plat::makeDir(drvFrd); !made) {
            plat::MsgBox(plat::withCause(noFolderText(drvFrd), made), plat::vbOKOnly + plat::vbExclamation);
            return ScanResult::NoFolder;
        }
    }

    // Project folders: every sub-folder whose name holds "t6d_" in this exact case; its key
    // is what follows. Folders of the migration ("T6d_") take no part in the renumbering.
    struct Found { QString name; double number; };
    std::vector<Found> found;
    // One listing serves the whole scan; the folder is listed again only after renames.
    Listing listing(drvFrd);
    for (const QString& d : listing.dirs) {
        const qsizetype at = d.indexOf(QLatin1String("t6d_"));
        if (at >= 0) found.push_back({d, slotNumberOf(d.mid(at + 4))});
    }

    // Only desktop.ini may lie beside the project folders.
    for (const QString& f : listing.files) {
        const QString rel = (QLatin1Char('\\') + f).left(kNameChars);
        if (rel.compare(QLatin1String("\\desktop.ini"), Qt::CaseInsensitive) != 0) {
            plat::MsgBox(strayFileText(drvFrd, rel), plat::vbOKOnly + plat::vbExclamation);
            return ScanResult::StrayFile;
        }
    }

    // A folder whose number an earlier folder of the listing has already is a repeat.
    std::vector<QString> repeats;
    std::vector<double> seen;
    for (const Found& f : found) {
        if (std::find(seen.begin(), seen.end(), f.number) != seen.end()) repeats.push_back(f.name);
        else seen.push_back(f.number);
    }

    // Each repeat moves into the first slot that no entry ("t6d_NNN_*", any case) holds.
    QStringList entries = listing.both;
    QStringList notMoved;
    // The cause of the first rename that failed (folders without a free number have none).
    plat::FsResult renameFailure;
    if (!repeats.empty()) {
        std::array<int, kSlots + 1> holders{};
        for (const QString& e : entries) ++holders[threeDigitSlot(e, true)];
        for (const QString& r : repeats) {
            int j = 1;
            while (j <= kSlots && holders[j] > 0) ++j;
            if (j > kSlots) {
                notMoved << r;
                continue;
            }
            QString name, date, drv, no, mst;
            // A title that cannot be read gives no name: the folder keeps the one it has, and
            // the list shows the project as one whose title cannot be read.
            if (core::KojiTytle_Read(titlePathOf(drvFrd, r), name, date, drv, no, mst) ==
                core::FileStatus::Unreadable)
                name = KojiFolder_NamePart(r);
            const QString target = QStringLiteral("t6d_") + core::threeDigits(j) +
                                   QLatin1Char('_') + core::FolderName_Safe(name.left(kNameChars));
            // The rename moves the whole folder or nothing, and never onto an existing entry.
            if (const plat::FsResult moved = plat::renamePath(plat::joinPath(drvFrd, r), plat::joinPath(drvFrd, target));
                !moved) {
                if (renameFailure.ok()) renameFailure = moved;
                notMoved << r;
                continue;
            }
            --holders[threeDigitSlot(r, true)];
            ++holders[j];
        }
        if (notMoved.size() < qsizetype(repeats.size())) entries = Listing(drvFrd).both;
    }

    // Slot i shows the first entry whose name begins with "t6d_" and its three digits.
    core::ProjectList& pl = core::state().projects;
    for (const QString& e : entries) {
        const int i = threeDigitSlot(e, false);
        if (i == 0 || !pl.KojiFolderList[i].isEmpty()) continue;
        pl.KojiFolderList[i] = e;
        KojiSlot_ReadTytle(pl, i, drvFrd);
    }

    if (!notMoved.isEmpty())
        plat::MsgBox(plat::withCause(notRenumberedText(drvFrd, notMoved), renameFailure),
                     plat::vbOKOnly + plat::vbExclamation);
    return ScanResult::Ok;
}

bool KojiSlot_ReadTytle(core::ProjectList& pl, int slot, const QString& drvFrd)
{
    if (slot < 1 || slot >= int(pl.KojiFolderList.size())) return false;
    plat::FsResult why;
    const bool unreadable =
        core::KojiTytle_Read(titlePathOf(drvFrd, pl.KojiFolderList[slot]), pl.KojiNameList[slot],
                             pl.KojiDayList[slot], pl.KojiMstDrvList[slot], pl.KojiMstNoList[slot],
                             pl.KojiMstNameList[slot], &why) == core::FileStatus::Unreadable;
    pl.KojiTytleUnread[slot] = unreadable ? why : plat::FsResult();
    return !unreadable;
}

ScanResult SijiDrvSiageFile_Open(const QString& drvFrd, const StartServices& services)
{
    const ScanResult r = DataFolder_Scan(drvFrd);
    if (r == ScanResult::StrayFile) DataFolder_Check(services);
    return r;
}

}  // namespace start
