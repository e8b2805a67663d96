/*
 * Renumbers the room folders of a project by renaming them on disk, either closing the number of a
 * deleted room or freeing a number for a new one. A listing of the project folder gives the
 * current folder of each number. Each rename goes through a Renames log, so a failure can roll
 * back, in reverse order, the renames already made. The folder that leaves its number is first
 * renamed to a temporary aside name and is removed only after every shift has succeeded. Both
 * renumberings remove any aside folder left by an earlier run before they start.
 */
#include "sheet/roomfolders.h"

#include "core/records.h"
#include "core/roomstore.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"

#include <map>
#include <utility>
#include <vector>

namespace sheet {
namespace {

// Passed to plat::deleteTree together with the project folder on every removal of an aside folder.
const QString kAsidePattern = QStringLiteral("~siage_del_Room???");

QString roomPath(const QString& koji, int n) { return plat::joinPath(koji, core::roomFolderName(n)); }
// Each room number has its own aside name, so an aside folder can always be traced back to the
// number it left.
QString asidePath(const QString& koji, int n)
{
    return plat::joinPath(koji, plat::tempPrefix() + QStringLiteral("del_") + core::roomFolderName(n));
}

// The renames of one renumbering, undone in reverse order when one fails.
class Renames {
public:
    // Holds the rename function by reference, so that function must outlive this object.
    Renames(const FolderRename& rename) : rename_(rename) {}
    // A successful rename is logged as a from/to pair for undo. A failed one is kept only to be
    // reported and is not undone.
    bool run(const QString& from, const QString& to)
    {
        if (!rename_(from, to)) {
            failed_ = {from, to};
            return false;
        }
        done_.emplace_back(from, to);
        return true;
    }
    // Renames each logged target back to its source, newest first, because later renames took
    // names that earlier ones freed. It stops at the first undo that fails, and the result then
    // reads LeftHalfway. In both cases from and to report the forward rename that failed, not the
    // undo.
    RenumberResult undo()
    {
        RenumberResult r{RenumberStatus::Failed, failed_.first, failed_.second};
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            if (!rename_(it->second, it->first)) {
                r.status = RenumberStatus::LeftHalfway;
                break;
            }
        }
        done_.clear();
        return r;
    }

private:
    const FolderRename& rename_;
    std::vector<std::pair<QString, QString>> done_;
    std::pair<QString, QString> failed_;
};

// The room folders of a project, by number, as one listing finds them (names as on disk).
std::map<int, QString> roomFolders(const QString& koji)
{
    std::map<int, QString> out;
    for (const plat::DirEntry& e : plat::listEntries(koji)) {
        // Only directories whose names are seven characters long and start with "Room" in any case
        // are looked at. The exact name on disk is kept, so renames start from the real name.
        if (!e.isDir || e.name.size() != 7 || !e.name.startsWith(QStringLiteral("Room"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = e.name.mid(4).toInt(&ok);
        // The digits must read back as core::threeDigits(n), so a name that toInt accepts in
        // another spelling is not taken for a room.
        if (ok && n >= 1 && n <= core::kRoomCount && e.name.mid(4) == core::threeDigits(n))
            out.emplace(n, e.name);
    }
    return out;
}

// Removes a room folder that was set aside; what cannot be removed stays under its
// temporary name, never under a room number.
void dropAside(const QString& koji, int n)
{
    (void)plat::deleteTree(asidePath(koji, n), koji, kAsidePattern);
}

}  // namespace

FolderRename noReplaceRename()
{
    return [](const QString& from, const QString& to) { return plat::renameNoReplace(from, to); };
}

// The header fields are read first and answer at once. Otherwise the parts are read until one of
// them has a row for which holdsData() is true.
bool RoomFolder_HoldsData(const QString& koji, int room)
{
    core::RoomPlateRec head;
    core::RoomPlate_Read(koji, room, head);
    if (!head.RM_NM.isEmpty() || !head.FLR_NM.isEmpty() || !head.BySu.isEmpty()) return true;
    bool data = false;
    // The loop only stops between parts. Once data is found, the rest of that part's rows are
    // still read, but data stays true.
    for (int part = 1; part <= core::kPartCount && !data; ++part)
        core::RoomPart_ReadRows(koji, room, part, [&](core::KsanGyoRec& r) { data = data || r.holdsData(); });
    return data;
}

// Example: folders 3, 4 and 6 with room 3 deleted. Room 3 is set aside, 4 becomes 3, and 6 becomes
// 5. Ascending order works because each target was freed by the rename before it.
RenumberResult RoomFolder_Delete(const QString& koji, int room, const FolderRename& rename)
{
    if (room < 1 || room > core::kRoomCount) return {RenumberStatus::Refused, {}, {}};
    Renames renames(rename);
    const std::map<int, QString> folders = roomFolders(koji);
    const auto at = [&](int n) { return plat::joinPath(koji, folders.at(n)); };
    const bool had = folders.count(room) != 0;
    // A folder left aside by an earlier run that was cut short is removed first.
    dropAside(koji, room);
    // When the room has no folder, nothing is set aside, but the rooms after it still move down.
    if (had && !renames.run(at(room), asidePath(koji, room))) return renames.undo();
    for (auto it = folders.upper_bound(room); it != folders.end(); ++it)
        if (!renames.run(at(it->first), roomPath(koji, it->first - 1))) return renames.undo();
    if (had) dropAside(koji, room);
    return {};
}

// Example: at = 3 with folders 1 to 5. The renames are 5→6, 4→5, 3→4, highest first so each target
// is already free, and number 3 is left without a folder.
RenumberResult RoomFolder_Insert(const QString& koji, int at, const FolderRename& rename)
{
    const int last = core::kRoomCount;
    if (at < 1 || at > last) return {RenumberStatus::Refused, {}, {}};
    const std::map<int, QString> folders = roomFolders(koji);
    const auto path = [&](int n) { return plat::joinPath(koji, folders.at(n)); };
    const bool lastFolder = folders.count(last) != 0;
    // Refusal happens before any rename. An empty folder for the last room is set aside and then
    // deleted instead.
    if (lastFolder && RoomFolder_HoldsData(koji, last)) return {RenumberStatus::Refused, {}, {}};
    Renames renames(rename);
    dropAside(koji, last);
    if (lastFolder && !renames.run(path(last), asidePath(koji, last))) return renames.undo();
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // The last room's folder was already set aside, and folders numbered below `at` keep their
        // numbers.
        if (it->first >= last) continue;
        if (it->first < at) break;
        if (!renames.run(path(it->first), roomPath(koji, it->first + 1))) return renames.undo();
    }
    if (lastFolder) dropAside(koji, last);
    return {};
}

// The from part shows the full path of the failed rename, while the to part shows only its name.
// The closing sentence depends on whether the undo also failed.
QString renumberFailedText(const RenumberResult& r)
{
    const QChar CR(13);
    QString text = QStringLiteral("部屋フォルダの名前を変更できませんでした。") + CR + r.from +
                   QStringLiteral(" → ") + plat::nameOf(r.to) + CR;
    if (r.status == RenumberStatus::LeftHalfway)
        text += QStringLiteral("途中まで変更した部屋番号を元に戻せませんでした。部屋のデータは失われていませんが、") + CR +
                QStringLiteral("部屋の番号がずれています。部屋一覧で確かめて下さい。");
    else
        text += QStringLiteral("部屋はすべて元の番号のままです。");
    return text;
}

}  // namespace sheet
