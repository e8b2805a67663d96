#include "core/roomjobs.h"

#include "core/blockrows.h"
#include "core/numtext.h"
#include "core/ownnames.h"
#include "core/roomstore.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core {
namespace {

const QChar CR(13);
const QString kJobFile = QStringLiteral("RoomJob.t6d");
// A room folder set aside to be removed: the program's temporary entry of that form.
const QString kAsidePrefix = plat::removedName(QString());
const QString kAsidePattern = plat::removedName(QStringLiteral("Room???"));
// A job file that does not fit is kept as "RoomJob_保留.t6d" (or "RoomJob_保留2.t6d" ...), a
// folder it had set aside whose number is taken as "Room<NNN>_保留" (...2 ...): names no job
// reads and no settling removes.
const QString kKeptJobStem = QStringLiteral("RoomJob_保留");
const QString kKeptJobExt = QStringLiteral(".t6d");
const QString kKeptFolderTail = QStringLiteral("_保留");
// A folder set aside whose job stood whole and that stays, for the user's files or because it
// could not be removed, is renamed "~siage_kept_Room<NNN>" (then "~siage_kept2_Room<NNN>" ...)
// before the job's file goes. No job sets a folder aside under that name, so no settling ever
// takes it for one an unfinished job set aside, whatever job file it finds. It holds the
// user's files, and is no temporary entry of the program's: copies carry it.
const QString kKeptStem = QStringLiteral("~siage_kept");
const QString kKeptPattern = QStringLiteral("~siage_kept*_Room???");
constexpr int kForeignShown = 10;  // foreign entries listed in a message; the rest are counted

// kDrop is no job of the user's: the record a job (or a settling) leaves in place of its own
// when a folder set aside after the work stood whole could be neither removed nor given the
// kept name. It says that no job is unfinished and names those folders, so that no settling
// takes them for folders an unfinished job set aside; the settlings remove them once they can.
enum JobKind { kDelete = 1, kInsert = 2, kMove = 3, kCopy = 4, kDrop = 5 };

// What a job file holds: the kind, its rooms (delete: the room; insert: the new room's
// number; move and copy: source and target; drop: the first folder it names), the part of a
// copy, and the room numbers that had a folder when the job began (drop: the numbers of the
// folders set aside it names).
struct Job {
    int kind = 0;
    int a = 0, b = 0;
    int part = 0;
    std::vector<int> folders;
};

// One rename of a job: the folder of room `from` takes number `to`, or, with `to` 0, steps
// aside as "~siage_del_Room<from>".
struct Step {
    int from = 0, to = 0;
};

using Presence = std::bitset<kRoomCount + 1>;

bool isRoom(int n) { return n >= 1 && n <= kRoomCount; }

QString roomPath(const QString& koji, int n) { return plat::joinPath(koji, roomFolderName(n)); }
QString asidePath(const QString& koji, int n)
{
    return plat::joinPath(koji, kAsidePrefix + roomFolderName(n));
}

// The room folders of a project, by number, as one listing finds them (names as on disk).
std::map<int, QString> roomFolders(const QString& koji)
{
    std::map<int, QString> out;
    for (const plat::DirEntry& e : plat::listEntries(koji)) {
        if (!e.isDir || e.name.size() != 7 || !e.name.startsWith(QStringLiteral("Room"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = e.name.mid(4).toInt(&ok);
        if (ok && isRoom(n) && e.name.mid(4) == threeDigits(n)) out.emplace(n, e.name);
    }
    return out;
}

Presence presenceOf(const std::map<int, QString>& folders)
{
    Presence p;
    for (const auto& f : folders) p.set(size_t(f.first));
    return p;
}

// The renames of a job, in the order they run; each target is free when its turn comes.
std::vector<Step> planOf(const Job& job)
{
    std::vector<Step> steps;
    Presence had;
    for (int f : job.folders) had.set(size_t(f));
    switch (job.kind) {
    case kDelete:
        if (had[size_t(job.a)]) steps.push_back({job.a, 0});
        for (int n = job.a + 1; n <= kRoomCount; ++n)
            if (had[size_t(n)]) steps.push_back({n, n - 1});
        break;
    case kInsert:
        if (had[kRoomCount]) steps.push_back({kRoomCount, 0});
        for (int n = kRoomCount - 1; n >= job.a; --n)
            if (had[size_t(n)]) steps.push_back({n, n + 1});
        break;
    case kMove:
        if (had[size_t(job.b)]) steps.push_back({job.b, 0});
        steps.push_back({job.a, job.b});
        break;
    default: break;
    }
    return steps;
}

// The room folders that stand after the first `k` steps of a job. Every step changes them,
// and the numbers a renumbering moves only ever move one way, so no two counts of steps
// leave the same folders.
Presence presenceAfter(const Job& job, const std::vector<Step>& steps, size_t k)
{
    Presence p;
    for (int f : job.folders) p.set(size_t(f));
    for (size_t i = 0; i < k && i < steps.size(); ++i) {
        p.reset(size_t(steps[i].from));
        if (steps[i].to != 0) p.set(size_t(steps[i].to));
    }
    return p;
}

// ---- the job file ------------------------------------------------------------------------------

FileStatus writeJob(const QString& koji, const Job& job)
{
    SeqWriter w;
    if (const FileStatus s = w.open(RoomJob_Path(koji)); s != FileStatus::Ok) return s;
    w.write({job.kind, job.a, job.b, job.part, int(job.folders.size())});
    for (int f : job.folders) w.write({f});
    return w.commit();
}

std::optional<Job> readJob(const QString& koji)
{
    SeqReader rd;
    if (rd.open(RoomJob_Path(koji)) != FileStatus::Ok) return std::nullopt;
    Job job;
    qint32 count = 0;
    if (rd.readAll(job.kind, job.a, job.b, job.part, count) != FileStatus::Ok) return std::nullopt;
    if (job.kind < kDelete || job.kind > kDrop || !isRoom(job.a) || count < 0 || count > kRoomCount)
        return std::nullopt;
    if ((job.kind == kMove || job.kind == kCopy) && (!isRoom(job.b) || job.a == job.b)) return std::nullopt;
    if (job.kind == kCopy && (job.part < 1 || job.part > kPartCount)) return std::nullopt;
    if (job.kind == kDrop && (count < 1 || job.b != 0 || job.part != 0)) return std::nullopt;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        qint32 f = 0;
        if (rd.read(f) != FileStatus::Ok || !isRoom(f) || f <= last) return std::nullopt;
        job.folders.push_back(f);
        last = f;
    }
    if (job.kind == kDrop && job.a != job.folders.front()) return std::nullopt;
    return job;
}

// Removes the job file once its work is whole. One that stays makes the next settling find
// the work whole and say so: nothing is done twice.
plat::FsResult dropJob(const QString& koji) { return plat::removeFile(RoomJob_Path(koji)); }

// ---- what is not ours ---------------------------------------------------------------------------

// The room's files and the program's temporary files of their exact forms.
bool ourFileName(const QString& name)
{
    if (plat::tempEntryOf(name, false, RoomFolder_OwnNames()) == plat::TempEntry::WriteFile ||
        name.compare(QStringLiteral("RoomPlate.t6d"), Qt::CaseInsensitive) == 0)
        return true;
    for (int p = 1; p <= kPartCount; ++p)
        if (name.compare(partFileName(p), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The foreign entries of the folder room `room` would be removed with: its own, and the name
// it steps aside under when a folder kept for its foreign entries still stands there. A room
// without a folder removes nothing.
RenumberResult foreignOf(const QString& koji, int room)
{
    if (!plat::dirExists(roomPath(koji, room))) return {};
    for (const QString& folder : {roomPath(koji, room), asidePath(koji, room)}) {
        const QStringList f = RoomFolder_ForeignEntries(folder);
        if (!f.isEmpty()) return {RenumberStatus::Foreign, folder, {}, f};
    }
    return {};
}

// A job's own start check for foreign entries: in every folder it sets aside to remove.
RenumberResult foreignCheck(const QString& koji, const Job& job)
{
    for (const Step& s : planOf(job)) {
        if (s.to != 0) continue;
        const RenumberResult r = foreignOf(koji, s.from);
        if (r.status != RenumberStatus::Ok) return r;
    }
    return {};
}

// A folder set aside that stays because the user's files are in it.
struct KeptAside {
    QString path;
    QStringList foreign;
};

// A folder set aside by a room job, as it stands: its path and the room number in its name
// (0 when the name holds none).
struct Aside {
    QString path;
    int room = 0;
};

std::vector<Aside> asideFolders(const QString& koji)
{
    std::vector<Aside> out;
    for (const plat::DirEntry& e : plat::listEntries(koji)) {
        if (!e.isDir || !plat::wildcardMatch(kAsidePattern, e.name)) continue;
        bool ok = false;
        const int n = e.name.right(3).toInt(&ok);
        out.push_back({plat::joinPath(koji, e.name), ok && isRoom(n) ? n : 0});
    }
    return out;
}

// Renames `fromWin` to the first free name of stem (then stem2, stem3 ...) and ext in its
// folder; the new path, or "" when none could be taken.
QString renameToFree(const QString& fromWin, const QString& stem, const QString& ext, const FolderRename& rename)
{
    const QString parent = plat::parentOf(fromWin);
    for (int i = 1; i <= 99; ++i) {
        const QString to = plat::joinPath(parent, stem + (i == 1 ? QString() : QString::number(i)) + ext);
        if (rename(fromWin, to)) return to;
        if (!plat::fileExists(to) && !plat::dirExists(to) && !plat::isSymLink(to)) return {};
    }
    return {};
}

// Removes every folder set aside by a room job that holds nothing foreign. One that cannot be
// removed is never read as a room and is tried again next time; one holding the user's files
// stays as it is.
void dropCleanAsides(const QString& koji)
{
    for (const Aside& a : asideFolders(koji))
        if (RoomFolder_ForeignEntries(a.path).isEmpty()) (void)plat::deleteTree(a.path, koji, kAsidePattern);
}

// Gives a folder set aside the kept name ("~siage_kept_Room<NNN>"): one that holds the user's
// files, or one that could not be removed. The new path, or "" when it could not be renamed.
QString keepAside(const Aside& a, const FolderRename& rename)
{
    return renameToFree(a.path, kKeptStem, QLatin1Char('_') + plat::nameOf(a.path).mid(kAsidePrefix.size()), rename);
}

// The folders kept after their job stood whole ("~siage_kept_Room<NNN>",
// "~siage_kept2_Room<NNN>" ...), for the user's files or because they could not be removed.
QStringList keptFolders(const QString& koji)
{
    QStringList out;
    for (const plat::DirEntry& e : plat::listEntries(koji)) {
        if (!e.isDir || !plat::wildcardMatch(kKeptPattern, e.name)) continue;
        const QString count = e.name.mid(kKeptStem.size()).chopped(8);  // between the stem and "_Room<NNN>"
        bool ok = false;
        const int i = count.toInt(&ok);
        if (count.isEmpty() || (ok && i >= 2 && count == QString::number(i))) out << plat::joinPath(koji, e.name);
    }
    return out;
}

// The kept folders: one that holds nothing foreign (any more: the user has moved the files out)
// is removed, and where that fails it stays, without a word, for the next settling; the others
// stay and are returned, to be named. No job has anything in them, so this is done whether a
// job file stands or not.
std::vector<KeptAside> dropOrNameKept(const QString& koji)
{
    std::vector<KeptAside> kept;
    for (const QString& path : keptFolders(koji)) {
        if (QStringList f = RoomFolder_ForeignEntries(path); !f.isEmpty()) {
            kept.push_back({path, std::move(f)});
            continue;
        }
        (void)plat::deleteTree(path, koji, kKeptPattern);
    }
    return kept;
}

// A folder set aside that holds nothing foreign and could neither be removed nor take the
// kept name: its number and why its removal failed.
struct StuckAside {
    int room = 0;
    QString path;
    plat::FsResult removal;
};

struct AsidesLeft {
    std::vector<KeptAside> kept;    // stay for their foreign entries, to be named
    std::vector<StuckAside> stuck;  // stand under the set-aside name, holding nothing foreign
};

// What is left aside once no job is unfinished: a folder set aside that holds nothing foreign
// is removed; one that cannot be (a file held open, a permission) takes the kept name, which
// no settling puts back, and a later settling removes it (dropOrNameKept). One holding the
// user's files takes the kept name and stays (where that rename fails it stays as it is, and
// is named so: a settling never puts back a folder holding the user's files either way). Then
// the kept folders as dropOrNameKept.
AsidesLeft keepOrDropAsides(const QString& koji, const FolderRename& rename)
{
    AsidesLeft left;
    for (const Aside& a : asideFolders(koji)) {
        if (QStringList f = RoomFolder_ForeignEntries(a.path); !f.isEmpty()) {
            if (keepAside(a, rename).isEmpty()) left.kept.push_back({a.path, std::move(f)});
            continue;
        }
        plat::FsResult removed = plat::deleteTree(a.path, koji, kAsidePattern);
        if (removed || !keepAside(a, rename).isEmpty() || !plat::dirExists(a.path)) continue;
        // One without a room number in its name is never put back; it is tried again next time.
        if (a.room) left.stuck.push_back({a.room, a.path, std::move(removed)});
    }
    for (KeptAside& k : dropOrNameKept(koji)) left.kept.push_back(std::move(k));
    return left;
}

// The folders set aside that stand now (the settling names them when it leaves them).
QStringList standingAsides(const QString& koji)
{
    QStringList out;
    for (const Aside& a : asideFolders(koji)) out << a.path;
    return out;
}

// An insert has no number left for room 256 when that room holds a header or rows.
bool lastRoomHoldsData(const QString& koji)
{
    return plat::dirExists(roomPath(koji, kRoomCount)) && RoomFolder_HoldsData(koji, kRoomCount);
}

// The message for folders set aside that stay under the set-aside name after their job stood
// whole. `marked`: a drop record names them now; `recordStays`: a job file stands, so no job
// starts until a settling is through with them.
QString stuckText(const QString& koji, const std::vector<StuckAside>& stuck, bool marked, bool recordStays)
{
    QString text = QStringLiteral("部屋の作業で脇に置いた次のフォルダを削除できませんでした。") + CR;
    for (const StuckAside& s : stuck)
        text += s.path + CR + (s.removal ? QString() : QStringLiteral("　") + s.removal.failureLine() + CR);
    text += QStringLiteral("中のファイルを開いているプログラムを閉じるか、") + CR +
            QStringLiteral("フォルダへのアクセス権を確かめて下さい。") + CR;
    if (marked)
        text += QStringLiteral("これらは不要になった部屋のフォルダで、部屋に戻すことはありません。") + CR;
    else
        text += QStringLiteral("部屋の作業の記録を書き込めませんでした。") + CR + RoomJob_Path(koji) + CR;
    text += QStringLiteral("工事または計算書を次に開いたときに、もう一度削除します。");
    if (recordStays)
        text += QString(CR) + QStringLiteral("削除できるまで、部屋の削除・挿入・移動・コピーは行えません。");
    return text;
}

// The message for a job file that stays once no job is unfinished, as its removal failed:
// no job starts while it stands, so the user is told why, and what to look at.
QString recordStaysText(const QString& koji, const plat::FsResult& removal)
{
    return QStringLiteral("部屋の作業の記録を削除できませんでした。") + CR + RoomJob_Path(koji) + CR +
           (removal ? QString() : QStringLiteral("　") + removal.failureLine() + CR) +
           QStringLiteral("このファイルを開いているプログラムを閉じるか、") + CR +
           QStringLiteral("フォルダへのアクセス権を確かめて下さい。") + CR +
           QStringLiteral("工事または計算書を次に開いたときに、もう一度削除します。") + CR +
           QStringLiteral("削除できるまで、部屋の削除・挿入・移動・コピーは行えません。");
}

// Ends what stands aside once no job is unfinished (keepOrDropAsides), and with it the job
// file: it goes (where its removal fails, the message says so, as it holds back every job
// until a settling removes it). Where a folder holding nothing foreign stays under the set-aside name (neither
// its removal nor the kept name went through), the job file is written anew as a drop record
// naming it instead: no job is unfinished, and no settling that finds the file, or a file
// that cannot be read in its place, takes the folder for one an unfinished job set aside. The
// record stays until a settling has removed the folder or given it the kept name.
struct AsidesEnded {
    std::vector<KeptAside> kept;  // as keepOrDropAsides
    QString text;                 // the message for folders that stay set aside; "" when none
};
AsidesEnded endAsides(const QString& koji, const FolderRename& rename)
{
    AsidesLeft left = keepOrDropAsides(koji, rename);
    AsidesEnded out{std::move(left.kept), {}};
    if (left.stuck.empty()) {
        if (const plat::FsResult removed = dropJob(koji); plat::fileExists(RoomJob_Path(koji)))
            out.text = recordStaysText(koji, removed);
        return out;
    }
    Presence rooms;
    for (const StuckAside& s : left.stuck) rooms.set(size_t(s.room));
    Job drop{kDrop, 0, 0, 0, {}};
    for (int n = 1; n <= kRoomCount; ++n)
        if (rooms[size_t(n)]) drop.folders.push_back(n);
    drop.a = drop.folders.front();
    // A drop record that names them already stays as it is.
    const std::optional<Job> standing = readJob(koji);
    const bool marked = (standing && standing->kind == kDrop && standing->folders == drop.folders) ||
                        writeJob(koji, drop) == FileStatus::Ok;
    out.text = stuckText(koji, left.stuck, marked, plat::fileExists(RoomJob_Path(koji)));
    return out;
}

QString keptText(const std::vector<KeptAside>& kept)
{
    if (kept.empty()) return {};
    QString text = QStringLiteral("部屋の作業で脇に置いた次のフォルダは、このプログラムが作成していない") + CR +
                   QStringLiteral("ファイルがあるため、削除せずに残しました。") + CR;
    for (const KeptAside& k : kept) text += k.path + CR + foreignListText(k.foreign);
    return text + QStringLiteral("これらをフォルダの外へ移して下さい。") + CR +
           QStringLiteral("移した後に工事または計算書を開くと、このフォルダを削除します。");
}

// ---- running the renames -----------------------------------------------------------------------

// The renames of one job, made with the rename given and undone in reverse order when one
// fails. Folder names are kept as the listing found them until a rename gives the number its
// own spelling.
class Renames {
public:
    Renames(const QString& koji, const FolderRename& rename)
        : koji_(koji), rename_(rename), names_(roomFolders(koji))
    {
    }
    bool run(const Step& s)
    {
        const auto it = names_.find(s.from);
        const QString from = it == names_.end() ? roomPath(koji_, s.from) : plat::joinPath(koji_, it->second);
        const QString to = s.to == 0 ? asidePath(koji_, s.from) : roomPath(koji_, s.to);
        if (!rename_(from, to)) {
            failed_ = {from, to};
            return false;
        }
        names_.erase(s.from);
        if (s.to != 0) names_[s.to] = roomFolderName(s.to);
        done_.emplace_back(from, to);
        return true;
    }
    // Undoes the renames made; LeftHalfway when one of them cannot be undone.
    RenumberResult undo()
    {
        RenumberResult r{RenumberStatus::Failed, failed_.first, failed_.second, {}};
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            if (!rename_(it->second, it->first)) {
                r.status = RenumberStatus::LeftHalfway;
                break;
            }
        }
        done_.clear();
        return r;
    }
    const std::pair<QString, QString>& failed() const { return failed_; }

private:
    QString koji_;
    const FolderRename& rename_;
    std::map<int, QString> names_;
    std::vector<std::pair<QString, QString>> done_;
    std::pair<QString, QString> failed_;
};

// A new folder for a room that has moved away, holding an empty header and five empty parts,
// as an emptied room always holds them. A folder that cannot be made leaves the number
// without one, which reads as the same empty room.
void emptyRoom(const QString& koji, int n)
{
    auto rows = std::make_unique<KsanGyoData>();
    DKaz scratch;
    (void)RoomData_Out(koji, threeDigits(n), QString(), QString(), QString(), *rows, scratch);
}

// What is left once the renames of a job stand: the moved room's new empty folder, the
// folders set aside, and the job file (endAsides). A folder set aside that holds the user's
// files, or that cannot be removed now, takes its kept name before the job file goes, so that
// a job file found later never names it as its own; the settlings name it until the files are
// moved out, or remove it once they can. Returns what endAsides leaves: the kept folders (for
// the settling to name) and the message for folders that stay under the set-aside name, with
// a drop record in place of the job file.
AsidesEnded finishJob(const QString& koji, const Job& job, bool emptyMade, const FolderRename& rename)
{
    if (job.kind == kMove && !emptyMade) emptyRoom(koji, job.a);
    return endAsides(koji, rename);
}

// Tells the user in one message what a settling did, when there is anything to tell.
void tellSettled(const RoomJobSettled& s)
{
    if (s.text.isEmpty()) return;
    const bool allWell = s.finished && s.kept.isEmpty();
    plat::MsgBox(s.text, plat::vbOKOnly | (allWell ? plat::vbInformation : plat::vbExclamation),
                 QStringLiteral("部屋データの復旧"));
}

// A job left from before is settled (and told) before a new one looks at the folders: its
// file is never written over. The settling renames with the new job's `rename`. False when
// the file stays.
bool settleFirst(const QString& koji, const FolderRename& rename)
{
    if (!plat::fileExists(RoomJob_Path(koji))) return true;
    tellSettled(RoomJob_Settle(koji, rename));
    return !plat::fileExists(RoomJob_Path(koji));
}

// Runs a new job: writes the job file, renames, finishes.
RenumberResult runJob(const QString& koji, const Job& job, const FolderRename& rename)
{
    // What earlier runs set aside goes first: every target of the renames is then free.
    // One holding the user's files under a name this job needs (left so by an earlier
    // version, or whose kept name could not be given) refuses the job below; one that stays
    // otherwise makes its rename fail, which is reported.
    dropCleanAsides(koji);
    if (RenumberResult f = foreignCheck(koji, job); f.status != RenumberStatus::Ok) return f;
    if (writeJob(koji, job) != FileStatus::Ok) return {RenumberStatus::Failed, RoomJob_Path(koji), {}, {}};
    Renames renames(koji, rename);
    for (const Step& s : planOf(job)) {
        if (renames.run(s)) continue;
        const RenumberResult r = renames.undo();
        // Undone whole, the job never happened; half undone, the job file stays for the
        // next settling to finish.
        if (r.status == RenumberStatus::Failed) {
            dropCleanAsides(koji);
            (void)dropJob(koji);
        }
        return r;
    }
    // The rooms stand renumbered whole; a folder set aside that stays under its name is told
    // at once, as the record left for it holds back the next job.
    if (const QString left = finishJob(koji, job, false, rename).text; !left.isEmpty())
        plat::MsgBox(left, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("部屋フォルダの削除"));
    return {};
}

std::vector<int> folderNumbers(const QString& koji)
{
    std::vector<int> out;
    for (const auto& f : roomFolders(koji)) out.push_back(f.first);
    return out;
}

// ---- settling ----------------------------------------------------------------------------------

QString jobIntro(const Job& job)
{
    const QString a = threeDigits(job.a), b = threeDigits(job.b);
    switch (job.kind) {
    case kDelete: return QStringLiteral("部屋の削除（室№%1）が途中で止まっていました。").arg(a);
    case kInsert: return QStringLiteral("部屋の挿入（室№%1）が途中で止まっていました。").arg(a);
    case kMove: return QStringLiteral("部屋の移動（室№%1 → 室№%2）が途中で止まっていました。").arg(a, b);
    default:
        return QStringLiteral("%1のコピー（室№%2 → 室№%3）が途中で止まっていました。")
            .arg(partName(job.part), a, b);
    }
}

QString jobDone(const Job& job)
{
    switch (job.kind) {
    case kDelete: return QStringLiteral("削除を最後まで行い、後の部屋の番号を１つずつ詰めました。");
    case kInsert: return QStringLiteral("挿入を最後まで行い、後の部屋の番号を１つずつ送りました。");
    case kMove: return QStringLiteral("移動を最後まで行いました。");
    default: return QStringLiteral("コピーを最後まで行いました。");
    }
}

QString checkList() { return QStringLiteral("部屋一覧で部屋の番号と内容を確かめて下さい。"); }

// A settling whose rename failed: what it renamed itself is renamed back, what is set aside
// stays, and the job file stays for the next opening.
QString notFinished(const QString& koji, const QString& step, const RenumberResult& undo)
{
    QString text = QStringLiteral("最後まで行えませんでした（") + step + QStringLiteral("）。") + CR;
    if (undo.status == RenumberStatus::LeftHalfway)
        text += QStringLiteral("今回変更した部屋フォルダの名前を、すべては元に戻せませんでした。") + CR +
                QStringLiteral("部屋のデータは失われていません。") + CR;
    else
        text += QStringLiteral("今回変更した部屋フォルダの名前は元に戻しました。") + CR;
    if (const QStringList asides = standingAsides(koji); !asides.isEmpty())
        text += QStringLiteral("脇に置いた部屋フォルダは削除せずに残してあります。") + CR + asides.join(CR) + CR;
    return text + QStringLiteral("工事または計算書を次に開いたときに、もう一度行います。");
}

// A job file that does not fit the folders, cannot be read, or names work its own start
// would have refused describes nothing the program may carry out: no room is changed, the
// folders it had set aside go back to their numbers (or, where a number is taken, stay under
// a name of their own), and the file is kept under a name no job reads, for the user to look
// at. The room list works again. Only when something of it cannot be renamed does the file
// stay as it is, and with it everything set aside, for the next settling.
//
// A folder set aside that holds the user's files never goes back to a number. No job sets
// aside a folder holding them (its start refuses), so such a folder is one kept after its job
// stood whole (an earlier version kept them under the name a job sets aside with), or one the
// user has put files into since: it cannot be told to be this job's, and putting it back
// would bring a room the user deleted into the rooms and the totals again. It takes the kept
// name and is named with the other kept folders.
RoomJobSettled keepUnfitting(const QString& koji, const std::optional<Job>& job, const QString& intro,
                             const QString& reason, const FolderRename& rename)
{
    RoomJobSettled out{true, false, {}, intro + reason};
    // The folders it may have set aside: those its renames set aside, or, for a file that
    // cannot be read, every one that stands.
    std::vector<int> numbers;
    if (job) {
        for (const Step& s : planOf(*job))
            if (s.to == 0) numbers.push_back(s.from);
    } else {
        for (const Aside& a : asideFolders(koji))
            if (a.room) numbers.push_back(a.room);
    }
    QStringList back, keptAs, stuck;
    bool keptForUser = false;
    for (int n : numbers) {
        const QString aside = asidePath(koji, n);
        if (!plat::dirExists(aside)) continue;
        if (!RoomFolder_ForeignEntries(aside).isEmpty()) {
            if (keepAside({aside, n}, rename).isEmpty()) stuck << aside;
            else keptForUser = true;
            continue;
        }
        if (rename(aside, roomPath(koji, n))) {
            back << threeDigits(n);
            continue;
        }
        const QString to = renameToFree(aside, roomFolderName(n) + kKeptFolderTail, {}, rename);
        (to.isEmpty() ? stuck : keptAs) << (to.isEmpty() ? aside : to);
    }
    if (back.isEmpty() && keptAs.isEmpty()) out.text += QStringLiteral("部屋はどれも変更していません。") + CR;
    if (!back.isEmpty())
        out.text += QStringLiteral("脇に置かれていた部屋フォルダを元の番号に戻しました（室№") +
                    back.join(QStringLiteral("、室№")) + QStringLiteral("）。") + CR;
    if (!keptAs.isEmpty())
        out.text += QStringLiteral("脇に置かれていた部屋フォルダは、元の番号に別のフォルダがあるため、") + CR +
                    QStringLiteral("次の名前で残しました。") + CR + keptAs.join(CR) + CR;
    if (keptForUser)
        out.text += QStringLiteral("脇に置かれていた部屋フォルダのうち、このプログラムが作成していない") + CR +
                    QStringLiteral("ファイルがあるものは、元の番号に戻していません（下記）。") + CR;
    const QString kept = stuck.isEmpty() ? renameToFree(RoomJob_Path(koji), kKeptJobStem, kKeptJobExt, noReplaceRename())
                                         : QString();
    if (!kept.isEmpty()) {
        out.text += QStringLiteral("作業の記録は、調べられるように次の名前で残しました。") + CR + kept + CR;
    } else {
        if (!stuck.isEmpty())
            out.text += QStringLiteral("脇に置かれていた次の部屋フォルダの名前を変更できなかったため、") + CR +
                        QStringLiteral("そのままにしてあります。") + CR + stuck.join(CR) + CR;
        out.text += QStringLiteral("作業の記録の名前を変更できませんでした。") + CR + RoomJob_Path(koji) + CR +
                    QStringLiteral("工事または計算書を次に開いたときに、もう一度確かめます。") + CR;
    }
    out.text += checkList();
    return out;
}

QString foreignReason(const RenumberResult& f)
{
    return QStringLiteral("次のフォルダに、このプログラムが作成していないファイルがあるため、") + CR +
           QStringLiteral("作業は行いませんでした。") + CR + f.from + CR + foreignListText(f.foreign) +
           QStringLiteral("これらをフォルダの外へ移してから、もう一度行って下さい。") + CR;
}

QString copySourceReason(const Job& job, CopySource source)
{
    const QString room = QStringLiteral("コピー元の部屋（室№") + threeDigits(job.a) + QStringLiteral("）");
    QString why;
    switch (source) {
    case CopySource::NoFolder: why = room + QStringLiteral("にはフォルダがありません。"); break;
    case CopySource::Unreadable: why = room + QStringLiteral("の") + partName(job.part) + QStringLiteral("のデータを読めません。"); break;
    default: why = room + QStringLiteral("の") + partName(job.part) + QStringLiteral("にはデータがありません。"); break;
    }
    return why + CR + QStringLiteral("コピーは行いませんでした。コピー先の部屋は元のままです。") + CR;
}

// Reads room `room` into `head` and `rows` as the copy takes it, once its part `part` is
// known to be there to copy.
CopySource readSource(const QString& koji, int room, int part, RoomPlateRec& head, KsanGyoData& rows)
{
    const QString folder = roomPath(koji, room);
    if (!plat::dirExists(folder)) return CopySource::NoFolder;
    if (SeqReader probe; probe.open(plat::joinPath(folder, partFileName(part))) != FileStatus::Ok)
        return CopySource::Unreadable;
    DKaz flags;
    // A part that reads as unreadable now would be copied as an empty one. The source's header
    // only fills the target's empty texts: one that cannot be read leaves them as they are.
    if (RoomData_INP(koji, threeDigits(room), head.RM_NM, head.FLR_NM, head.BySu, rows, flags).part(part))
        return CopySource::Unreadable;
    return flags(room, part) == 1 ? CopySource::Ok : CopySource::NoData;
}

// The copy of a part with its job file (written anew when it is there already).
RoomPartCopy copyPart(const QString& koji, const Job& job)
{
    const int src = job.a, dst = job.b, part = job.part;
    RoomPartCopy out;
    auto rows = std::make_unique<KsanGyoData>();
    DKaz scratch;
    RoomPlateRec source, &head = out.header;
    const RoomUnread target = RoomData_INP(koji, threeDigits(dst), head.RM_NM, head.FLR_NM, head.BySu, *rows, scratch);
    // A source part that cannot be read would empty the target's: nothing is written.
    out.source = readSource(koji, src, part, source, *rows);
    if (out.source != CopySource::Ok) {
        out.status = FileStatus::MissingFile;
        out.header = {};
        return out;
    }
    // The copy writes the target's header and its part: either that could not be read would be
    // written over with what was not read. Nothing is written.
    if (!target.header.ok() || target.part(part)) {
        out.status = FileStatus::Unreadable;
        out.why = target.header.ok() ? target.parts[size_t(part)] : target.header;
        out.header = {};
        return out;
    }
    // The target keeps its own header texts; only empty ones take the source's.
    if (head.RM_NM.isEmpty()) head.RM_NM = source.RM_NM;
    if (head.FLR_NM.isEmpty()) head.FLR_NM = source.FLR_NM;
    if (head.BySu.isEmpty()) head.BySu = source.BySu;
    if (NumText_Read(head.BySu) > 0 && head.BySu != source.BySu) BaiKei_ReCalcPart(*rows, part, head.BySu, 0);
    DKaz flags;
    QString curBuiName;
    if (writeJob(koji, job) != FileStatus::Ok) {
        out.status = FileStatus::WriteFailed;
        return out;
    }
    out.status = RoomBuiData_Out(koji, threeDigits(dst), part, head.RM_NM, head.FLR_NM, head.BySu,
                                 *rows, flags, curBuiName, &out.why);
    // A copy that failed has changed nothing, so its job file has nothing left to do.
    (void)dropJob(koji);
    out.holdsData = flags(dst, part) == 1;
    return out;
}

// The settlings of a job file below. One that gets as far as ending what stands aside
// (endAsides) hands its kept folders out in `ended`, so that they are named even when a record
// stays in the job file's place.
using Ended = std::optional<std::vector<KeptAside>>;

RoomJobSettled settleCopy(const QString& koji, const Job& job, const FolderRename& rename, Ended& ended)
{
    RoomJobSettled out{true, false, {}, jobIntro(job) + CR};
    // The copy's start checks its source: one that cannot be copied leaves the target alone.
    if (const CopySource src = RoomPart_CopySource(koji, job.a, job.part); src != CopySource::Ok)
        return keepUnfitting(koji, job, out.text, copySourceReason(job, src), rename);
    // A copy is written whole or not at all, and writing it again gives the same rows.
    if (const RoomPartCopy c = copyPart(koji, job); c.status != FileStatus::Ok) {
        out.text += plat::withCause(QStringLiteral("コピーを最後まで行えませんでした。コピー先の部屋は元のままです。") +
                                        CR + roomPath(koji, job.b),
                                    c.why);
        return out;
    }
    AsidesEnded left = finishJob(koji, job, true, rename);
    out.finished = left.text.isEmpty();
    out.text += jobDone(job) + (left.text.isEmpty() ? QString() : CR + left.text);
    ended = std::move(left.kept);
    return out;
}

RoomJobSettled settleRenames(const QString& koji, const Job& job, const FolderRename& rename, Ended& ended)
{
    RoomJobSettled out{true, false, {}, jobIntro(job) + CR};
    const std::vector<Step> steps = planOf(job);
    // A move starts only from a room with a folder; a job file naming another is none the
    // program wrote, and carrying it out would set the target aside for nothing.
    if (job.kind == kMove && std::find(job.folders.begin(), job.folders.end(), job.a) == job.folders.end())
        return keepUnfitting(koji, job, out.text,
                             QStringLiteral("移動元の部屋（室№%1）にはフォルダがありません。").arg(threeDigits(job.a)) + CR,
                             rename);
    const Presence now = presenceOf(roomFolders(koji));
    std::optional<size_t> done;
    bool emptyMade = false;
    if (job.kind == kMove) {
        // After a whole move the source stands again, empty. Where the target had a folder,
        // that is also how the rooms stood before the move began; the source's data tells
        // the two apart (a room without any moves nowhere).
        Presence whole = presenceAfter(job, steps, steps.size());
        whole.set(size_t(job.a));
        if (now == whole && !(now == presenceAfter(job, steps, 0) && RoomFolder_HoldsData(koji, job.a))) {
            done = steps.size();
            emptyMade = true;
        }
    }
    for (size_t k = 0; !done && k <= steps.size(); ++k)
        if (presenceAfter(job, steps, k) == now) done = k;
    // Once the first step has set a folder aside, that folder stands until every rename is made
    // (and, for a move, the source's new folder too): folders that fit a later step without it
    // are none the job left.
    const bool asideDue = done && *done > 0 && steps.front().to == 0 &&
                          (*done < steps.size() || (job.kind == kMove && !emptyMade));
    if (asideDue && !plat::dirExists(asidePath(koji, steps.front().from))) done.reset();
    if (!done)
        return keepUnfitting(koji, job, out.text,
                             QStringLiteral("部屋のフォルダが作業の記録と合わないため、そのままにしました。") + CR, rename);
    if (*done == 0) {
        // Nothing is done yet: what the job's start would have refused, it does not do now.
        if (job.kind == kInsert && lastRoomHoldsData(koji))
            return keepUnfitting(koji, job, out.text,
                                 QStringLiteral("最終の部屋（室№256）にデータがあるため、挿入は行いませんでした。") + CR,
                                 rename);
        if (job.kind == kMove && !RoomFolder_HoldsData(koji, job.a))
            return keepUnfitting(koji, job, out.text,
                                 QStringLiteral("移動元の部屋（室№%1）にデータがないため、移動は行いませんでした。")
                                         .arg(threeDigits(job.a)) + CR,
                                 rename);
        if (const RenumberResult f = foreignCheck(koji, job); f.status != RenumberStatus::Ok)
            return keepUnfitting(koji, job, out.text, foreignReason(f), rename);
    }
    Renames renames(koji, rename);
    for (size_t k = *done; k < steps.size(); ++k) {
        if (renames.run(steps[k])) continue;
        const std::pair<QString, QString> failed = renames.failed();
        const RenumberResult undo = renames.undo();
        out.text += notFinished(koji, failed.first + QStringLiteral(" → ") + plat::nameOf(failed.second), undo);
        return out;
    }
    AsidesEnded left = finishJob(koji, job, emptyMade, rename);
    out.finished = left.text.isEmpty();
    out.text += jobDone(job) + (left.text.isEmpty() ? QString() : CR + left.text);
    ended = std::move(left.kept);
    return out;
}

// A drop record: no job is unfinished, and the folders set aside that stand are none of an
// unfinished job. They go (or take the kept name) as after any job, and the record with them;
// nothing is told then, as the user was told when they stayed.
RoomJobSettled settleDrop(const QString& koji, const FolderRename& rename, Ended& ended)
{
    AsidesEnded left = endAsides(koji, rename);
    ended = std::move(left.kept);
    return {true, left.text.isEmpty(), {}, left.text};
}

}  // namespace

QString RoomJob_Path(const QString& kojiFolder) { return plat::joinPath(kojiFolder, kJobFile); }

QStringList RoomFolder_ForeignEntries(const QString& folderWin)
{
    QStringList out;
    for (const plat::DirEntry& e : plat::listEntries(folderWin)) {
        if (e.isFile && ourFileName(e.name)) continue;
        out << (e.isDir ? e.name + QLatin1Char('\\') : e.name);
    }
    return out;
}

QString foreignListText(const QStringList& entries)
{
    QString text;
    for (qsizetype i = 0; i < entries.size() && i < kForeignShown; ++i) {
        const QString& e = entries[i];
        // A subfolder is told in words: beside Japanese text a "\" shows as a yen sign.
        text += QStringLiteral("　") +
                (e.endsWith(QLatin1Char('\\')) ? e.chopped(1) + QStringLiteral("（フォルダ）") : e) + CR;
    }
    if (entries.size() > kForeignShown)
        text += QStringLiteral("　ほか%1件").arg(entries.size() - kForeignShown) + CR;
    return text;
}

RenumberResult RoomFolder_ForeignCheck(const QString& koji, int room)
{
    return isRoom(room) ? foreignOf(koji, room) : RenumberResult{};
}

CopySource RoomPart_CopySource(const QString& koji, int room, int part)
{
    if (!isRoom(room)) return CopySource::NoFolder;
    if (part < 1 || part > kPartCount) return CopySource::Unreadable;
    auto rows = std::make_unique<KsanGyoData>();
    RoomPlateRec head;
    return readSource(koji, room, part, head, *rows);
}

FolderRename noReplaceRename()
{
    return [](const QString& from, const QString& to) { return plat::renameNoReplace(from, to); };
}

bool RoomFolder_HoldsData(const QString& koji, int room)
{
    RoomPlateRec head;
    // A file that is there but cannot be read may hold anything: the room is never taken for
    // an empty one (cleared, overwritten or left without a number) for it. A missing file,
    // or one that ends early, holds what was read of it.
    if (RoomPlate_Read(koji, room, head) == FileStatus::Unreadable) return true;
    if (!head.RM_NM.isEmpty() || !head.FLR_NM.isEmpty() || !head.BySu.isEmpty()) return true;
    bool data = false;
    for (int part = 1; part <= kPartCount && !data; ++part)
        if (RoomPart_ReadRows(koji, room, part, [&](KsanGyoRec& r) { data = data || r.holdsData(); }) ==
            FileStatus::Unreadable)
            return true;
    return data;
}

RenumberResult RoomFolder_Delete(const QString& koji, int room, const FolderRename& rename)
{
    if (!isRoom(room)) return {RenumberStatus::Refused, {}, {}, {}};
    if (!settleFirst(koji, rename)) return {RenumberStatus::Held, {}, {}, {}};
    return runJob(koji, Job{kDelete, room, 0, 0, folderNumbers(koji)}, rename);
}

RenumberResult RoomFolder_Insert(const QString& koji, int at, const FolderRename& rename)
{
    if (!isRoom(at)) return {RenumberStatus::Refused, {}, {}, {}};
    if (!settleFirst(koji, rename)) return {RenumberStatus::Held, {}, {}, {}};
    if (lastRoomHoldsData(koji)) return {RenumberStatus::Refused, {}, {}, {}};
    return runJob(koji, Job{kInsert, at, 0, 0, folderNumbers(koji)}, rename);
}

RenumberResult RoomFolder_Move(const QString& koji, int src, int dst, const FolderRename& rename)
{
    if (!isRoom(src) || !isRoom(dst) || src == dst) return {RenumberStatus::Refused, {}, {}, {}};
    if (!settleFirst(koji, rename)) return {RenumberStatus::Held, {}, {}, {}};
    const std::vector<int> folders = folderNumbers(koji);
    // Only a room with something in it is moved: the settling tells a move not yet begun
    // from a finished one by it.
    if (std::find(folders.begin(), folders.end(), src) == folders.end() || !RoomFolder_HoldsData(koji, src))
        return {RenumberStatus::Refused, {}, {}, {}};
    return runJob(koji, Job{kMove, src, dst, 0, folders}, rename);
}

QString renumberFailedText(const RenumberResult& r)
{
    if (r.to.isEmpty())
        return QStringLiteral("部屋の作業の記録を書き込めませんでした。") + CR + r.from + CR +
               QStringLiteral("部屋はすべて元のままです。");
    QString text = QStringLiteral("部屋フォルダの名前を変更できませんでした。") + CR + r.from +
                   QStringLiteral(" → ") + plat::nameOf(r.to) + CR;
    if (r.status == RenumberStatus::LeftHalfway)
        text += QStringLiteral("途中まで変更した部屋番号を元に戻せませんでした。部屋のデータは失われていませんが、") + CR +
                QStringLiteral("部屋の番号がずれています。工事または計算書を次に開いたときに、残りの変更を行います。");
    else
        text += QStringLiteral("部屋はすべて元の番号のままです。");
    return text;
}

RoomPartCopy RoomPart_Copy(const QString& koji, int src, int dst, int part, const FolderRename& rename)
{
    if (!isRoom(src) || !isRoom(dst) || part < 1 || part > kPartCount)
        return {FileStatus::MissingPath, CopySource::Ok, false, {}, false, {}};
    if (!settleFirst(koji, rename)) return {FileStatus::WriteFailed, CopySource::Ok, true, {}, false, {}};
    return copyPart(koji, Job{kCopy, src, dst, part, {}});
}

RoomJobSettled RoomJob_Settle(const QString& koji, const FolderRename& rename)
{
    RoomJobSettled out;
    Ended ended;
    if (plat::fileExists(RoomJob_Path(koji))) {
        const std::optional<Job> job = readJob(koji);
        if (!job) {
            out = keepUnfitting(koji, std::nullopt,
                                QStringLiteral("部屋の作業の記録（") + kJobFile + QStringLiteral("）が読めませんでした。") + CR,
                                QString(), rename);
        } else {
            out = job->kind == kCopy   ? settleCopy(koji, *job, rename, ended)
                  : job->kind == kDrop ? settleDrop(koji, rename, ended)
                                       : settleRenames(koji, *job, rename, ended);
        }
    }
    // Whatever else interrupted runs left: folders set aside, shadows of room saves,
    // temporary files. One that cannot be removed is never read, and is tried again next time.
    // While a job file stays, what is set aside belongs to its unfinished work (or to a drop
    // record, which has just tried them) and stays too. Without one, a folder set aside that
    // holds the user's files, or that cannot be removed, takes the kept name, and one that
    // cannot take it is named by a drop record. Every kept folder is named, whatever job file
    // stands, until the user's files are moved out: where the job's settling ended what stood
    // aside and its file (or the drop record left in its place) stays, the folders that ending
    // kept are named, those holding the user's files under the set-aside name among them.
    std::vector<KeptAside> kept;
    if (plat::fileExists(RoomJob_Path(koji))) {
        kept = ended ? std::move(*ended) : dropOrNameKept(koji);
    } else {
        AsidesEnded ended = endAsides(koji, rename);
        kept = std::move(ended.kept);
        if (!ended.text.isEmpty()) out.text += (out.text.isEmpty() ? QString() : QString(CR)) + ended.text;
    }
    for (const KeptAside& k : kept) out.kept << k.path;
    if (!kept.empty()) out.text += (out.text.isEmpty() ? QString() : QString(CR)) + keptText(kept);
    plat::clearLeftovers(koji, ProjectFolder_OwnNames());
    return out;
}

bool RoomJob_SettleAndTell(const QString& koji)
{
    const RoomJobSettled s = RoomJob_Settle(koji);
    tellSettled(s);
    return s.found;
}

bool RoomJob_SettleFirst(const QString& koji, const FolderRename& rename) { return settleFirst(koji, rename); }

}  // namespace core
