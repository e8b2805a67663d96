#pragma once
// The room store: reads and writes the room files of a project (the header RoomPlate.t6d and
// the five part files of each Room<NNN> folder under the project folder `kojiFolder`, the
// open project's KojiFolder, ending with "\") for the calculation sheet, and scans all rooms
// for their headers and the parts that hold data.
//
// Room numbers come as three-digit texts ("001" .. "256"); their numeric value indexes
// D_Kaz. A number outside 1..256 is refused: nothing is read into D_Kaz and nothing is
// written.
//
// Saves report their outcome and are all-or-nothing: the room's files are written into a
// shadow of the room folder ("~siage_new_Room<NNN>" beside it, holding the room's other
// entries as hard links), which is then exchanged with the room folder in one rename. After
// a failure, or a kill at any moment, the room reads back wholly as before or wholly as
// saved; the shadow an interrupted save leaves is removed by the next room save of the
// project, or when the project or its calculation sheet is next opened (core/roomjobs).
// The room's old entries go once the new ones stand; when some cannot be removed, the save
// still succeeds and says once which folder stays, and the next save tries again.
// Reading only ever looks at Room<NNN>.
//
// A save makes the room's folder when the room has none, but never the project folder: with
// the project folder missing it fails with MissingPath and makes nothing.

#include "core/records.h"
#include "platform/fsresult.h"

#include <QString>

#include <QStringList>

#include <array>
#include <functional>
#include <map>

namespace core {

// The files of one room that are there but could not be read (a symbolic link, another
// owner's file, a folder in a file's place, a read error), each with why and naming it. A
// missing file is never here: it reads as empty. A room folder that cannot itself be read
// leaves the header and every part unread, each naming the folder. What is unread is neither
// shown, counted nor saved over as if it were empty.
struct RoomUnread {
    plat::FsResult header;                              // RoomPlate.t6d
    std::array<plat::FsResult, kPartCount + 1> parts;   // the part files 1..5 ([0] unused)

    bool any() const;
    bool part(int p) const { return p >= 1 && p <= kPartCount && !parts[size_t(p)].ok(); }
    // The failure line of each file that could not be read ("原因：… 「…\Room002\床.T6d」"),
    // a folder that could not be read once.
    QStringList lines() const;
};

// A message's lines for one room with files that could not be read: "　部屋NNN［室名］：<what>"
// (what: `headerWhat` for an unread header, then the names of the unread parts; the room name
// only when not empty), then each of its failure lines under it. Failure lines past `maxFiles`
// in the whole message (`named` counts those listed so far) are only counted in `more`, and a
// room none of whose lines would be listed is not named.
void RoomUnread_Describe(QStringList& lines, int room, const QString& roomName, const RoomUnread& unread,
                         const QString& headerWhat, const std::array<QString, kPartCount>& partNames,
                         int maxFiles, int& named, int& more);

// The rooms of a scan with files that could not be read, by room number.
using RoomsUnread = std::map<int, RoomUnread>;

// Reads one room: clears the three header texts and every row (parts 0..5, rows 0..257),
// then reads the header and the five part files, normalising each row's unit, and sets
// D_Kaz(room, part) to 1 for each part with a row that holds data. A room that was never
// saved reads as empty; D_Kaz is never cleared here. Returns what is there but could not be
// read: such a header stays empty and such a part holds no rows (and flags nothing), so the
// caller must tell the user and keep its saves off those files.
[[nodiscard]] RoomUnread RoomData_INP(const QString& kojiFolder, const QString& roomNo, QString& RM_NM, QString& FLR_NM,
                  QString& BySu, KsanGyoData& rows, DKaz& dKaz);

// Saves one whole room: the header and all five part files (256 lines each), stepping the
// wait display's bar 0..5. Normalises the unit of every written row in `rows` and sets
// D_Kaz(room, part) to 1 for each part with a row that holds data. Returns Ok, or the first
// failure, in which case no file of the room has been replaced. `why`, when given, takes the
// cause of a failure of the room folder's change, naming the entry it failed at (an entry of
// the room folder that could not be taken into its new tree, say); it stays ok for the rest.
// `keep` names the files that could not be read when the room was read (RoomData_INP's
// answer): each stays exactly as it stands in the folder now, whatever it holds by then (the
// user may have mended it), and its texts or rows in memory are not written (nor flag
// anything). The caller refuses a save whose kept file the user has typed into. A save that
// keeps every file writes nothing and succeeds.
FileStatus RoomData_Out(const QString& kojiFolder, const QString& roomNo, const QString& RM_NM, const QString& FLR_NM, const QString& BySu,
                        KsanGyoData& rows, DKaz& dKaz, plat::FsResult* why = nullptr,
                        const RoomUnread& keep = RoomUnread());

// Saves the header and one part (1..5) of a room. Sets `curBuiName` to the part's name,
// normalises that part's units in `rows` and sets D_Kaz(room, part) to 1 when a row of the
// part has a non-empty SmkMeiSiki. Returns Ok or the failure; on failure neither file has
// been replaced. `why` and `keep` as for RoomData_Out.
FileStatus RoomBuiData_Out(const QString& kojiFolder, const QString& roomNo, int part,
                           const QString& RM_NM, const QString& FLR_NM, const QString& BySu,
                           KsanGyoData& rows, DKaz& dKaz, QString& curBuiName, plat::FsResult* why = nullptr,
                           const RoomUnread& keep = RoomUnread());

// Scans rooms 1..256: clears the headers, every row and the whole of D_Kaz first, then reads
// each room's header and, in each part file, rows up to the first that holds data, which
// flags the part. The rows serve as scratch space and hold no room afterwards. Rooms without
// a readable header are skipped. `curBuiName` follows the parts scanned (天井 afterwards when
// any room had a header). Shows the wait display's bar 0..256. Returns the rooms with a file
// that is there but could not be read: the header (such a room is skipped, though it is no
// free room) or a part (which flags nothing, its data unknown).
[[nodiscard]] RoomsUnread AllRoomPlate_INP(const QString& kojiFolder, RoomHeaders& headers, KsanGyoData& rows,
                                           DKaz& dKaz, QString& curBuiName);

// The sheet's scan on activation: as AllRoomPlate_INP, but clears only the headers, adds
// flags to D_Kaz without clearing any and reads rows into scratch space of its own.
[[nodiscard]] RoomsUnread Get_All_Room_BuiDataALU(const QString& kojiFolder, RoomHeaders& headers, DKaz& dKaz);

// The last used row over the five parts of the rows in memory: a row counts when one of
// SikiBiko, SmkNo, SmkMeiSiki, TekiyoAtai, Tani or Suryo is not empty. Fills each part's last
// row (0 when none; index 0 stays 0) and returns the greatest of them.
int LastGyo_Get(std::array<int, KsanGyoData::kParts>& lastRows, const KsanGyoData& rows);

// The totals read rooms 1..320: the sheet keeps 256 rooms, but room folders up to Room320 are
// read when they exist.
constexpr int kTotalsRoomCount = 320;

// Reads the header of room `room` of the project folder `kojiFolder` (ending with "\"). Returns
// Ok, or the failure that ended the reading; fields read before it keep what was read.
// Unreadable: the file is there but could not be read (`why`, when given, names it and why).
FileStatus RoomPlate_Read(const QString& kojiFolder, int room, RoomPlateRec& header,
                          plat::FsResult* why = nullptr);

// Reads part `part` (1..5) of room `room` row by row, at most 256 rows, and hands each row read
// whole to `take`, its unit normalised. The reading ends at the first line that cannot be read
// whole; the rows handed over before it stay handed over. Returns Ok after 256 rows, else the
// failure that ended it (a missing file or folder, EndOfFile for a short file, BadItem, and
// Unreadable for a file that is there but could not be read, whole or from some row on: `why`,
// when given, names it and why).
FileStatus RoomPart_ReadRows(const QString& kojiFolder, int room, int part,
                             const std::function<void(KsanGyoRec&)>& take, plat::FsResult* why = nullptr);

// Reads room `room` (1..320) of the project folder `kojiFolder` (ending with "\") for the
// totals: the header into `header` (fields read before a failure keep what was read), and of
// each part 1..5 at most 256 lines, read whole with only what the totals use
// (PartLineRead::totalsOnly), handing each item row to `take` with its part, its unit
// normalised. A part is read up to its first line that cannot be read whole; the rows handed
// over before it stay handed over. Texts are shared through `pool` when given. Returns
// MissingPath, with nothing read, when the room has no folder; else Ok. A file that is there
// but could not be read is put in `unread` (a header stays empty; a part hands over no row, not
// even those before a read error), so that the caller says what it left out.
FileStatus RoomItems_Read(const QString& kojiFolder, int room, RoomPlateRec& header,
                          const std::function<void(int part, KsanGyoRec& row)>& take,
                          RoomUnread& unread, TextPool* pool = nullptr);

}  // namespace core
