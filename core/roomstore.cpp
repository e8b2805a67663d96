#include "core/roomstore.h"

#include "core/ownnames.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"

#include <algorithm>
#include <vector>

namespace core {
namespace {

const QString kRoomPlate = QStringLiteral("RoomPlate.t6d");

// The numeric value of a room number text, as the run time's Val reads a leading integer.
int roomNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    int n = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 0x80; ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
        if (n > 100000) break;  // far out of range already
    }
    return n;
}

bool isRoom(int n) { return n >= 1 && n <= kRoomCount; }

QString roomFolder(const QString& kojiFolder, int n)
{
    return plat::joinPath(kojiFolder, roomFolderName(n));
}

// Starts the change of a room folder: makes the shadow of the room folder that the room's
// files are written into (a room never saved gets its folder this way). Returns the folder to
// write in, or the failure: MissingPath when the project folder is missing, WriteFailed when
// the shadow cannot be made (`why` then names the entry and the cause). A project folder that
// has gone (moved away while the sheet was open) is not made again: a folder holding one room
// and no title file is no project.
FileStatus beginRoomChange(const QString& project, plat::FolderSwap& swap, QString& writeIn, plat::FsResult* why)
{
    if (!plat::dirExists(project)) return FileStatus::MissingPath;
    if (swap.begin()) {
        writeIn = swap.shadow();
        // What killed saves of the room's files left goes with this save; the user's own
        // files in the room folder stay, whatever their names.
        plat::clearLeftovers(writeIn, RoomFolder_OwnNames());
        return FileStatus::Ok;
    }
    if (!plat::dirExists(project)) return FileStatus::MissingPath;
    if (why) *why = swap.failure();
    return FileStatus::WriteFailed;
}

// Opens the file `name` of a room folder and reads it whole: Ok, a missing file's status, or
// Unreadable with `unread` naming it and why.
FileStatus openWhole(SeqReader& rd, const plat::FolderHandle& folder, const QString& name, plat::FsResult& unread)
{
    FileStatus s = rd.open(folder, name);
    if (s == FileStatus::Ok) s = rd.readWhole();
    if (s == FileStatus::Unreadable) unread = rd.failure();
    return s;
}

// Opens a room folder; a folder that is there but cannot be read leaves every file of the
// room unread, each naming it.
bool openRoomFolder(plat::FolderHandle& folder, const QString& kojiFolder, int n, RoomUnread& unread)
{
    if (folder.open(roomFolder(kojiFolder, n))) return true;
    const plat::FsResult why = folder.unreadable();
    unread.header = why;
    for (int p = 1; p <= kPartCount; ++p) unread.parts[size_t(p)] = why;
    return false;
}

// A scan reads each line whole and stops at the first read that fails: unlike the room
// reader, a line that cannot be read whole is never looked at.
const PartLineRead kWholeLine{.whole = true};

// Puts the files of one room in place together: every writer writes its whole file into the
// room folder's shadow, and only when all of them could is the shadow exchanged with the
// room folder in one step. A failure, or a kill at any moment, leaves the room wholly as it
// was or wholly as saved. The room's old entries that cannot be removed afterwards leave the
// save standing; the user is told once which folder stays.
// A writer's failure in the shadow `writeIn`, named in the room folder the user knows. A file
// of the program that cannot be written there (a symbolic link of the user's stands in its
// place) is named with why.
void tellWriter(const core::SeqWriter& w, const QString& writeIn, const QString& folder, plat::FsResult* why)
{
    if (why && !w.failure().ok()) *why = w.failure().under(writeIn, folder);
}

FileStatus commitAll(plat::FolderSwap& swap, const QString& folder, plat::FsResult* why,
                     const std::vector<SeqWriter*>& writers)
{
    FileStatus result = FileStatus::Ok;
    for (SeqWriter* w : writers)
        if (result == FileStatus::Ok) result = w->commit();
    if (result != FileStatus::Ok) {
        for (const SeqWriter* w : writers) tellWriter(*w, swap.shadow(), folder, why);
        return result;  // the swap's destructor drops the shadow
    }
    if (!swap.commit()) {
        if (why) *why = swap.failure();
        return FileStatus::WriteFailed;
    }
    if (!swap.oldLeft().isEmpty())
        plat::MsgBox(plat::oldEntriesLeftText(swap.oldLeft(), swap.oldLeftCause()),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("部屋のデータの保存"));
    return FileStatus::Ok;
}

// The scan of all rooms shared by AllRoomPlate_INP and Get_All_Room_BuiDataALU. `rowAt`
// gives the row a part line is read into; `curBuiName`, when given, follows the part.
template <class RowAt>
RoomsUnread scanAllRooms(const QString& kojiFolder, RoomHeaders& headers, DKaz& dKaz, RowAt rowAt,
                         QString* curBuiName)
{
    RoomsUnread unreadRooms;
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, kRoomCount);
    wait.barValue(0);
    const plat::WaitMeasures m = wait.barMeasures();
    wait.barPlace(m.width / 2, m.barHeight, m.width / 4, m.height / 2 - 200);
    wait.barVisible(true);
    for (int n = 1; n <= kRoomCount; ++n) {
        wait.barValue(n);
        RoomUnread unread;
        // Without its folder a room has no header either.
        plat::FolderHandle folder;
        const bool opened = openRoomFolder(folder, kojiFolder, n, unread);
        SeqReader header;
        if (opened && openWhole(header, folder, kRoomPlate, unread.header) == FileStatus::Ok &&
            header.readAll(headers.RM_NM[n], headers.FLR_NM[n], headers.BySu[n]) == FileStatus::Ok) {
            for (int p = 1; p <= kPartCount; ++p) {
                if (curBuiName) *curBuiName = partName(p);
                SeqReader part;
                if (openWhole(part, folder, partFileName(p), unread.parts[size_t(p)]) != FileStatus::Ok) continue;
                for (int row = 1; row <= kRowCount; ++row) {
                    KsanGyoRec& r = rowAt(p, row);
                    if (readPartLine(part, r, kWholeLine) != FileStatus::Ok) break;
                    if (r.holdsData()) {
                        dKaz(n, p) = 1;
                        break;
                    }
                }
            }
        } else if (opened && !unread.header.ok()) {
            headers.RM_NM[n].clear();
            headers.FLR_NM[n].clear();
            headers.BySu[n].clear();
        }
        if (unread.any()) unreadRooms.emplace(n, std::move(unread));
    }
    wait.barVisible(false);
    return unreadRooms;
}

}  // namespace

bool RoomUnread::any() const
{
    if (!header.ok()) return true;
    return std::any_of(parts.begin(), parts.end(), [](const plat::FsResult& r) { return !r.ok(); });
}

QStringList RoomUnread::lines() const
{
    QStringList out;
    plat::addFailureLine(out, header);
    for (int p = 1; p <= kPartCount; ++p) plat::addFailureLine(out, parts[size_t(p)]);
    return out;
}

void RoomUnread_Describe(QStringList& lines, int room, const QString& roomName, const RoomUnread& unread,
                         const QString& headerWhat, const std::array<QString, kPartCount>& partNames,
                         int maxFiles, int& named, int& more)
{
    const QStringList failures = unread.lines();
    if (named >= maxFiles) {
        more += int(failures.size());
        return;
    }
    QStringList what;
    if (!unread.header.ok()) what << headerWhat;
    for (int p = 1; p <= kPartCount; ++p)
        if (unread.part(p)) what << partNames[size_t(p - 1)];
    lines << QStringLiteral("　部屋") + threeDigits(room) +
                 (roomName.isEmpty() ? QString() : QStringLiteral("［") + roomName + QStringLiteral("］")) +
                 QStringLiteral("：") + what.join(QStringLiteral("、"));
    for (const QString& f : failures) {
        if (named < maxFiles) {
            lines << QStringLiteral("　　") + f;
            ++named;
        } else {
            ++more;
        }
    }
}

RoomUnread RoomData_INP(const QString& kojiFolder, const QString& roomNo, QString& RM_NM, QString& FLR_NM,
                        QString& BySu, KsanGyoData& rows, DKaz& dKaz)
{
    RoomUnread unread;
    RM_NM.clear();
    FLR_NM.clear();
    BySu.clear();
    // The rows are read into the storage they had: reading a room again allocates little.
    rows.clearKeepingStorage();
    const int n = roomNumber(roomNo);
    if (!isRoom(n)) return unread;
    // A missing folder leaves the room empty.
    plat::FolderHandle folder;
    if (!openRoomFolder(folder, kojiFolder, n, unread)) return unread;
    SeqReader header;
    if (openWhole(header, folder, kRoomPlate, unread.header) == FileStatus::Ok)
        header.readAll(RM_NM, FLR_NM, BySu);
    for (int p = 1; p <= kPartCount; ++p) {
        SeqReader rd;
        // A missing file leaves the part empty; so does one that cannot be read, told.
        if (openWhole(rd, folder, partFileName(p), unread.parts[size_t(p)]) != FileStatus::Ok) continue;
        for (int row = 1; row <= kRowCount; ++row) {
            KsanGyoRec& r = rows.at(p, row);
            // Past the end every read fails and every row stays empty.
            if (readPartLine(rd, r) == FileStatus::EndOfFile) break;
            r.Tani = normalizeUnit(r.Tani);
            if (r.holdsData()) dKaz(n, p) = 1;
        }
    }
    return unread;
}

FileStatus RoomData_Out(const QString& kojiFolder, const QString& roomNo, const QString& RM_NM,
                        const QString& FLR_NM, const QString& BySu, KsanGyoData& rows, DKaz& dKaz,
                        plat::FsResult* why, const RoomUnread& keep)
{
    plat::WaitDisplay& wait = plat::Wait();
    const plat::WaitMeasures m = wait.barMeasures();
    wait.barPlace(m.width / 2, m.barHeight, m.width / 4, m.height / 2);
    wait.barRange(0, kPartCount);
    wait.barValue(0);
    const int n = roomNumber(roomNo);
    if (!isRoom(n)) return FileStatus::MissingPath;
    // A file that could not be read is left as it stands: the room's swap carries it over as
    // it is (a link stays a link, a file mended since stays the mended file).
    const bool keepHeader = !keep.header.ok();
    bool keepAll = keepHeader;
    for (int p = 1; p <= kPartCount; ++p) keepAll = keepAll && keep.part(p);
    if (keepAll) return FileStatus::Ok;
    plat::FolderSwap swap(roomFolder(kojiFolder, n), ProjectFolder_OwnNames());
    QString folder;
    FileStatus result = beginRoomChange(kojiFolder, swap, folder, why);

    // Every file is written into the shadow first; none is put in place unless all of them
    // could be.
    std::vector<SeqWriter*> writers;
    SeqWriter header;
    if (!keepHeader) {
        if (result == FileStatus::Ok) result = header.open(plat::joinPath(folder, kRoomPlate));
        tellWriter(header, folder, roomFolder(kojiFolder, n), why);
        header.write({RM_NM, FLR_NM, BySu});
        writers.push_back(&header);
    }
    wait.barVisible(true);
    std::array<SeqWriter, kPartCount> parts;
    for (int p = 1; p <= kPartCount; ++p) {
        wait.barValue(p);
        if (keep.part(p)) continue;
        SeqWriter& w = parts[p - 1];
        const FileStatus s = folder.isEmpty() ? result : w.open(plat::joinPath(folder, partFileName(p)));
        if (result == FileStatus::Ok) {
            result = s;
            tellWriter(w, folder, roomFolder(kojiFolder, n), why);
        }
        // A part whose folder is missing is passed over: its rows are not touched.
        if (s == FileStatus::MissingPath) continue;
        for (int row = 1; row <= kRowCount; ++row) {
            KsanGyoRec& r = rows.at(p, row);
            writePartLine(w, r);
            if (r.holdsData()) dKaz(n, p) = 1;
        }
        writers.push_back(&w);
    }
    if (result == FileStatus::Ok) result = commitAll(swap, roomFolder(kojiFolder, n), why, writers);
    wait.barVisible(false);
    return result;
}

FileStatus RoomBuiData_Out(const QString& kojiFolder, const QString& roomNo, int part,
                           const QString& RM_NM, const QString& FLR_NM, const QString& BySu,
                           KsanGyoData& rows, DKaz& dKaz, QString& curBuiName, plat::FsResult* why,
                           const RoomUnread& keep)
{
    const int n = roomNumber(roomNo);
    if (!isRoom(n) || part < 1 || part > kPartCount) return FileStatus::MissingPath;
    curBuiName = partName(part);
    // Files that could not be read stay as they stand, as in RoomData_Out.
    const bool keepHeader = !keep.header.ok(), keepPart = keep.part(part);
    if (keepHeader && keepPart) return FileStatus::Ok;
    plat::FolderSwap swap(roomFolder(kojiFolder, n), ProjectFolder_OwnNames());
    QString folder;
    FileStatus result = beginRoomChange(kojiFolder, swap, folder, why);

    std::vector<SeqWriter*> writers;
    SeqWriter header;
    if (!keepHeader) {
        if (result == FileStatus::Ok) result = header.open(plat::joinPath(folder, kRoomPlate));
        tellWriter(header, folder, roomFolder(kojiFolder, n), why);
        header.write({RM_NM, FLR_NM, BySu});
        writers.push_back(&header);
    }
    SeqWriter w;
    if (!keepPart) {
        for (int row = 1; row <= kRowCount; ++row) {
            if (!rows.at(part, row).SmkMeiSiki.isEmpty()) {
                dKaz(n, part) = 1;
                break;
            }
        }
        if (result == FileStatus::Ok) {
            result = w.open(plat::joinPath(folder, partFileName(part)));
            tellWriter(w, folder, roomFolder(kojiFolder, n), why);
        }
        for (int row = 1; row <= kRowCount; ++row) writePartLine(w, rows.at(part, row));
        writers.push_back(&w);
    }
    if (result == FileStatus::Ok) result = commitAll(swap, roomFolder(kojiFolder, n), why, writers);
    return result;
}

RoomsUnread AllRoomPlate_INP(const QString& kojiFolder, RoomHeaders& headers, KsanGyoData& rows,
                             DKaz& dKaz, QString& curBuiName)
{
    headers.clear();
    rows.clear();
    dKaz.clear();
    return scanAllRooms(
        kojiFolder, headers, dKaz,
        [&rows](int p, int row) -> KsanGyoRec& { return rows.at(p, row); }, &curBuiName);
}

RoomsUnread Get_All_Room_BuiDataALU(const QString& kojiFolder, RoomHeaders& headers, DKaz& dKaz)
{
    headers.clear();
    // Only whether a row holds data is looked at, and a line that is read at all is read
    // whole, so one scratch row serves every line.
    KsanGyoRec scratch;
    return scanAllRooms(
        kojiFolder, headers, dKaz, [&scratch](int, int) -> KsanGyoRec& { return scratch; },
        nullptr);
}

int LastGyo_Get(std::array<int, KsanGyoData::kParts>& lastRows, const KsanGyoData& rows)
{
    lastRows.fill(0);
    for (int p = 1; p <= kPartCount; ++p) {
        for (int row = 1; row <= kRowCount; ++row) {
            const KsanGyoRec& r = rows.at(p, row);
            if (!r.SikiBiko.isEmpty() || !r.SmkNo.isEmpty() || !r.SmkMeiSiki.isEmpty() ||
                !r.TekiyoAtai.isEmpty() || !r.Tani.isEmpty() || !r.Suryo.isEmpty())
                lastRows[p] = row;
        }
    }
    return *std::max_element(lastRows.begin(), lastRows.end());
}

FileStatus RoomPlate_Read(const QString& kojiFolder, int room, RoomPlateRec& header, plat::FsResult* why)
{
    if (room < 1 || room > kTotalsRoomCount) return FileStatus::MissingPath;
    SeqReader rd;
    FileStatus s = rd.open(plat::joinPath(plat::joinPath(kojiFolder, roomFolderName(room)), kRoomPlate));
    if (s == FileStatus::Ok) s = rd.readWhole();
    if (s == FileStatus::Ok) s = rd.readAll(header.RM_NM, header.FLR_NM, header.BySu);
    if (why) *why = rd.failure();
    return s;
}

FileStatus RoomPart_ReadRows(const QString& kojiFolder, int room, int part,
                             const std::function<void(KsanGyoRec&)>& take, plat::FsResult* why)
{
    if (room < 1 || room > kTotalsRoomCount || part < 1 || part > kPartCount)
        return FileStatus::MissingPath;
    SeqReader rd;
    FileStatus s = rd.open(
        plat::joinPath(plat::joinPath(kojiFolder, roomFolderName(room)), partFileName(part)));
    // Read whole first: no row is handed over from a file that then fails to read.
    if (s == FileStatus::Ok) s = rd.readWhole();
    if (why) *why = rd.failure();
    if (s != FileStatus::Ok) return s;
    KsanGyoRec r;
    for (int row = 1; row <= kRowCount; ++row) {
        r.clearKeepingStorage();
        if (readPartLine(rd, r, kWholeLine) != FileStatus::Ok)
            return rd.atEnd() ? FileStatus::EndOfFile : FileStatus::BadItem;
        r.Tani = normalizeUnit(r.Tani);
        take(r);
    }
    return FileStatus::Ok;
}

FileStatus RoomItems_Read(const QString& kojiFolder, int room, RoomPlateRec& header,
                          const std::function<void(int, KsanGyoRec&)>& take, RoomUnread& unread,
                          TextPool* pool)
{
    unread = RoomUnread();
    if (room < 1 || room > kTotalsRoomCount) return FileStatus::MissingPath;
    plat::FolderHandle folder;
    if (!openRoomFolder(folder, kojiFolder, room, unread))
        return unread.any() ? FileStatus::Unreadable : FileStatus::MissingPath;
    SeqReader rd;
    if (openWhole(rd, folder, kRoomPlate, unread.header) == FileStatus::Ok)
        rd.readAll(header.RM_NM, header.FLR_NM, header.BySu);
    const PartLineRead how{.whole = true, .totalsOnly = true, .pool = pool};
    KsanGyoRec r;
    for (int p = 1; p <= kPartCount; ++p) {
        if (openWhole(rd, folder, partFileName(p), unread.parts[size_t(p)]) != FileStatus::Ok) continue;
        for (int row = 1; row <= kRowCount; ++row) {
            if (readPartLine(rd, r, how) != FileStatus::Ok) break;
            if (r.GyoSyu != kGyoItem) continue;
            r.Tani = normalizeUnit(r.Tani);
            take(p, r);
        }
    }
    return FileStatus::Ok;
}

}  // namespace core
