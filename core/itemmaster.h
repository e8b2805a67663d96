#pragma once
// The item-master reader and the folder and stamp helpers of master sets: where the files of
// a set stand, the one reader of a part master file, loading the items of one part of one
// work item, listing (and renumbering) the set folders of the library or the work-item
// folders of a set, reading a set's update stamp, and the duplicate test of the master grid.
//
// The files of a master set, wherever the set stands (the library or a project's copy):
//
//   <set>\MasterName.t6d                     set name, change stamp
//   <set>\JKkmk<NNN>\KmkName.t6d             work-item name
//   <set>\JKkmk<NNN>\<part>\SMKmaster.T6d    256 item rows of 12 strings
//
// Every reader and writer builds these paths through the functions below.

#include "core/records.h"
#include "core/seqtextfile.h"
#include "platform/fsresult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>

namespace core {

// One item of a part master (SMKmaster.T6d): the first nine of the line's twelve strings.
struct SaimokuMasterRec {
    QString CD_Nb;   // code
    QString SM_Nm;   // item name
    QString TK_Yo;   // description
    QString TN_I;    // unit
    QString TN_ka1;  // unit price 1
    QString TN_ka2;  // unit price 2
    QString TN_ka3;  // unit price 3
    QString ZK_sei;  // attribute
    QString KN_ky;   // basis
    bool operator==(const SaimokuMasterRec&) const = default;

    static constexpr int kFields = 9;  // the kept fields; three spare ones follow in the file
    // Field 0..8 in file order (an index out of range gives field 0).
    QString& field(int i);
    const QString& field(int i) const { return const_cast<SaimokuMasterRec*>(this)->field(i); }
};

// The items of one part master of one work item, entries 1..256 in file order (0 and 257
// are spare and stay empty).
struct SaimokuMasterData {
    static constexpr int kItems = 256;
    std::array<SaimokuMasterRec, kItems + 2> items;
    SaimokuMasterRec& operator[](int i) { return items[i]; }
    const SaimokuMasterRec& operator[](int i) const { return items[i]; }
    void clear() { items.fill(SaimokuMasterRec()); }
};

// --- where the files of a set stand (see the top of this file)
// "JKkmk" + three digits.
QString KmkFolderName(int kmk);
// The folder of work item (科目) `kmk` of a set.
QString KmkFolderPath(const QString& setFolder, int kmk);
// The folder of part 1..5 of a work item.
QString PartFolderPath(const QString& setFolder, int kmk, int part);
// The item file (細目, SMKmaster.T6d) of a work item's part.
QString SMKmasterPath(const QString& setFolder, int kmk, int part);
// The set's name file (MasterName.t6d).
QString MasterNamePath(const QString& setFolder);
// The name file (KmkName.t6d) of a work item.
QString KmkNamePath(const QString& setFolder, int kmk);

// The files of a master set that are there but could not be read (a symbolic link, another
// owner's file, a folder in a file's place, a read error), each with why and naming it. A
// missing file is never here: it reads as empty. What is here is unknown, not empty: no work
// item whose name file is here is taken for a free slot, no count or item list is shown as
// empty, and no save writes over such a file what it could not read.
struct MasterUnread {
    plat::FsResult name;  // MasterName.t6d
    // By work item: [0] its KmkName.t6d, [1..5] its part files SMKmaster.T6d.
    std::map<int, std::array<plat::FsResult, kPartCount + 1>> kmk;

    bool any() const;
    void clear() { *this = MasterUnread(); }
    // Records a failure of work item `kmk`'s name file (part 0) or part file (1..5); an ok
    // result forgets what was recorded there.
    void set(int kmk, int part, const plat::FsResult& why);
    // Why work item `kmk`'s name file (part 0) or part file could not be read; ok otherwise.
    const plat::FsResult& of(int kmk, int part) const;
    // Whether any file of work item `kmk` could not be read.
    bool slot(int kmk) const;
    // The failure line of each file that could not be read ("原因：… 「…\JKkmk001\床\SMKmaster.T6d」"),
    // in file order, each once.
    QStringList lines() const;
};

// The message that tells the user which files of a master set could not be read: `lead`, then
// the failure lines, at most `maxLines` of them and the number of the rest.
QString MasterUnread_Text(const QString& lead, const MasterUnread& unread, int maxLines = 8);

// Reads every data file of the master set folder `setFolder` through the one reader, as the
// editors would (MasterName.t6d, and of work items 1..256 KmkName.t6d and the five part files),
// and returns those that are there but could not be read. A copy or a conversion of a set
// looks first, so that it never carries a set on as if such a file were missing or empty.
MasterUnread MasterSet_Unreadable(const QString& setFolder);

// One row of a part master file as read.
struct SaimokuRowRead {
    int row = 0;           // 1..256
    SaimokuMasterRec rec;  // the fields read; the others empty
    int fields = 0;        // how many of the nine kept fields were read, in file order
    bool whole = false;    // all twelve items of the row were read
};

// The one reader of a part master file (SMKmaster.T6d). Gives rows 1..256 in file order to
// `take` until the file ends or `take` returns false. A row the end of the file cuts short is
// given as far as it was read, and is the last (an item of text can fail only where the file
// ends). What a caller does with a short row is its own: the sheet's item load and the totals'
// merged masters take it as read, the master editors lay its fields over the row they hold.
// Units are given as stored. With a pool, the fields that repeat from row to row (unit,
// prices, attribute, basis) are decoded once. Returns how the file opened: Ok, a missing
// file's status, or Unreadable for a file that is there but could not be read, of which no
// row is given (the file is read whole before its first row); `why`, when given, then names
// it and why.
FileStatus SaimokuRows_Read(const QString& path, const std::function<bool(const SaimokuRowRead&)>& take,
                            TextPool* pool = nullptr, plat::FsResult* why = nullptr);

// A folder list: entries 1..512 used (MasterFolderList's shape).
using FolderList = std::array<QString, 513>;

struct AppState;

// The folder of the current master set of a state: the project's own copy (KojiFolder &
// MasterFolder) when a project is open (KojiNo not 0), else the library set (MasterDrv &
// "\KDM_siageMaster\" & MasterFolder). Empty when MasterFolder cannot be used in a path.
QString CurrentSetFolder(const AppState& st);

// Work-item names 1..256 (MasterState::KmkNameList).
using KmkNames = std::array<QString, 258>;

// Loads the items of part 1..5 of work item 1..256 of the master set folder `setFolder` (as
// CurrentSetFolder gives it; "" reads nothing). Sets the wait display's bar to 0..256,
// value 0 (the caller shows and advances it), clears `items`, takes the work item's name into
// `kmkNames` when that entry is empty, sets `curBuiName` to the part's name and reads the
// part's 256 items with their units normalised. Missing files give empty items. Returns Ok, or
// Unreadable when the name file or the part file is there but could not be read (`why`, when
// given, names the first of them and why): a name not read is not taken, and an item file not
// read leaves every item empty, which the caller must neither show nor save as the part's.
FileStatus SaimokuMaster_INP(const QString& setFolder, int part, int kmk, SaimokuMasterData& items,
                             KmkNames& kmkNames, QString& curBuiName, plat::FsResult* why = nullptr);

// Lists the subfolders of `folder` whose own name begins with `key` (letter case counts), in
// the platform's listing order, each cut to 50 characters. With the key "T6M" a set folder
// whose number ("T6M" + NNN + "_") is also carried by an entry that comes before it in the
// listing is renamed to the first number above its own (up to 512) that nothing carries, its
// set name kept whole, and listed under its new name; when no number is free, or the rename
// fails, the user is told and the folder keeps its name. Folder names that could not
// be used safely in a path are passed over. At most 512 folders are listed (the user is told
// when there are more). Returns false, with an empty list, when the folder does not exist.
bool SubFolderList_Get(const QString& folder, const QString& key, int& count,
                       FolderList& list);

// The update stamp of a master set's name file (MasterName.t6d) as 12 digits yyyymmddhhmm,
// whatever form the file holds it in ("000000000000" when it holds none or is missing). A
// file that is there but could not be read gives "000000000000" too; `why`, when given, then
// names it and why (ok otherwise), so that no caller takes that stamp for the set's.
QString MasterStamp_Read(const QString& nameFilePath, plat::FsResult* why = nullptr);
// A stamp stored in any form as its twelve digits yyyymmddhhmm: texts with separators are
// read as year, month, day and an optional hour and minute; a bare run of digits is cut or
// padded with zeros to twelve; no digits at all give "000000000000".
QString MasterStamp_Digits(const QString& stored);

// The ASCII digits 0..9 of a text, in their order.
QString SujiOnly_Get(const QString& text);

// 1 when a row other than `row` of the master holds exactly this name, description,
// attribute and unit; 0 otherwise, and always 0 when the name, the description or the unit
// is empty.
int SaimokuDup_CHK(int row, const QString& name, const QString& description,
                   const QString& attribute, const QString& unit,
                   const SaimokuMasterData& master);

}  // namespace core
