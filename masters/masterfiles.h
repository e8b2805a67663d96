#pragma once
// The files of a master set (where they stand within a set: core/itemmaster.h). A library set
// is <library>\T6M<NNN>_<name>.
//
// The library is "<MasterDrv>\KDM_siageMaster"; a project holds its own copy of its set
// directly in its folder. Every master reader and editor of the start screen works on one
// set folder: the project's copy while a project is open, the library set otherwise.
// Which project is open, the master drive and the current set are the caller's state, handed
// in; nothing here reaches the shared state of the program.

#include "core/itemmaster.h"
#include "core/seqtextfile.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/fsresult.h"

#include <QString>

#include <array>
#include <functional>

namespace masters {

constexpr int kKmkCount = 256;   // work items 1..256 of a set
constexpr int kItemRows = 256;   // item rows 1..256 of a part
constexpr int kItemFields = 9;   // kept fields of an item row (three spare ones follow)

// Whether a project is open: the numeric value of KojiNo is not 0.
bool ProjectIsOpen(const core::ProjectState& project);

// "<drive>\KDM_siageMaster".
using core::LibraryPath;

// A stored set folder name checked again before it builds a path: "T6M", three digits, "_",
// and a name that passes the folder-name check (no byte limit: older sets may be longer).
bool SetFolderName_Ok(const QString& folder);
// The number in characters 4..6 (their leading digits read as a number, 0 for none).
int SetFolderNumber(const QString& folder);
// The set name: the text from character 8, at most maxChars characters.
QString SetFolderSetName(const QString& folder, int maxChars = 50);
// "T6M" + three digits + "_" + name.
QString SetFolderNameOf(int number, const QString& name);

// The name typed for a new or renamed set, checked before it becomes a folder name: at most
// 30 bytes and only characters a folder name may hold. A refused name gets its message.
bool SetName_Accept(const QString& name);

// The set folder by the rule above, of a state: the project's copy (KojiFolder &
// MasterFolder) while its project is open, else the library set of MasterDrv; "" when
// MasterFolder fails the check or an open project has no folder (nothing may then be read
// or written).
QString SetFolderPath(const core::AppState& st);

// Changes several files of a set folder as one step: `change` is given a shadow of the set
// (its entries as they stand) and makes every change there, building its paths from the
// shadow and its messages from the set; the set takes the shadow's entries in one exchange
// only when `change` returns "". Returns "" when the set holds every change, else the cause
// in Japanese, with the set as it was. Files are replaced, never written in place: the shadow
// shares the set's unchanged files. A set folder that does not exist is a failure, unless
// `missing` is Make: the set is then made whole with what `change` puts in the (empty) shadow,
// or not at all. Old entries of the set that cannot be removed once the new ones stand are
// told in a message of their own; the change still succeeds.
enum class SetMissing { Refuse, Make };
QString SetFiles_Change(const QString& setFolder,
                        const std::function<QString(const QString& shadow)>& change,
                        SetMissing missing = SetMissing::Refuse);

// The refusal of a save (`what`: 細目マスター) that would replace a file it could not read.
QString SaveOverUnreadable_Text(const QString& what, const plat::FsResult& why);

// The message for an edit of a set (`what`: 細目マスター, 科目名) whose stamp MasterName.t6d
// could not be written within SetFiles_Change: the edit is kept only together with its stamp,
// so it was not saved either, and the set's folder (which may not be written) is named, with
// `why` the write failed when it is known.
QString StampFailed_Text(const QString& what, const QString& setFolder, const plat::FsResult& why = {});

// Where the files of a set stand: one layout for every reader and writer.
using core::KmkFolderName;
using core::KmkFolderPath;
using core::MasterNamePath;
using core::KmkNamePath;
using core::PartFolderPath;
using core::SMKmasterPath;

// MasterName.t6d: one line of two strings.
struct MasterNameRec {
    QString name;   // the set name
    QString stamp;  // yyyymmddhhmm, or a date text yyyy-mm-dd
};
// Reads what the file holds; items that cannot be read stay empty. Unreadable: the file is
// there but could not be read (both items then empty); `why`, when given, names it and why.
core::FileStatus MasterName_Read(const QString& setFolder, MasterNameRec& rec, plat::FsResult* why = nullptr);
// `why`, when given, takes the cause of a failed write, naming the entry.
core::FileStatus MasterName_Write(const QString& setFolder, const MasterNameRec& rec, plat::FsResult* why = nullptr);

// KmkName.t6d: one string, the work-item name. Unreadable: the file is there but could not be
// read, and the name stays empty although the work item is no free slot; `why`, when given,
// names it and why.
core::FileStatus KmkName_Read(const QString& setFolder, int kmk, QString& name, plat::FsResult* why = nullptr);
// Writes the name anew, making the work-item folder when it is missing. `why`, when given,
// takes the cause of a failed step, naming the entry.
core::FileStatus KmkName_Write(const QString& setFolder, int kmk, const QString& name, plat::FsResult* why = nullptr);

// The item editor's rows: one item row is the nine kept fields of SaimokuMasterRec; index
// 1..256 are the rows of the part file, 0 holds nothing, 257 is the spare row that feeds the
// shift of a row deletion.
using core::SaimokuMasterRec;
using core::SaimokuMasterData;
// The items (細目) of one work item and part.
using SaimokuArray = core::SaimokuMasterData;

// Field 0..8 of a row in file order.
QString& ItemField(SaimokuMasterRec& rec, int i);
const QString& ItemField(const SaimokuMasterRec& rec, int i);
// Whether any of the nine fields is not empty.
bool ItemRow_HoldsData(const SaimokuMasterRec& rec);
// Rows 1..256 holding any field, and rows 1..256 with an item name.
int ItemRows_DataCount(const SaimokuArray& rows);
int ItemRows_NameCount(const SaimokuArray& rows);

// Reads the rows of a part file into rows 1..256 (twelve items a row, the last three
// dropped), stopping where the file ends; the rows not read keep their values. Units are
// normalised (ヶ所 か所 カ所 ｹ所 箇所 → ｶ所, ㎡ → m2) when asked. Unreadable: the file is there
// but could not be read, and no row was changed; `why`, when given, names it and why.
core::FileStatus SMKmaster_Read(const QString& path, SaimokuArray& rows, bool normaliseUnits,
                                plat::FsResult* why = nullptr);
// The rows of a part file with an item name: what ItemRows_NameCount gives for empty rows
// after SMKmaster_Read, found without decoding or keeping a row (0 when the file is missing).
// A file that is there but could not be read counts 0 too, and `why`, when given, names it
// and why (ok otherwise): the caller must not show that 0 as the part's count.
int SMKmaster_NameCount(const QString& path, plat::FsResult* why = nullptr);
// The rows of a part file with both an item name and a unit (the rows an item row can take),
// found the same way.
int SMKmaster_UsableCount(const QString& path, plat::FsResult* why = nullptr);
// Writes rows 1..256 as exactly 256 lines of twelve strings; units as held. `why`, when given,
// takes the cause of a failed write, naming the entry.
core::FileStatus SMKmaster_Write(const QString& path, const SaimokuArray& rows, plat::FsResult* why = nullptr);
// Writes the items of part `part` of work item `kmk` into the set folder `setFolder`, making
// the part's folder when it is missing. False when either step fails; `why` then holds the
// cause, naming the entry (a symbolic link of the user's in place of the folder or the file).
bool PartItems_Write(const QString& setFolder, int kmk, int part, const SaimokuArray& rows,
                     plat::FsResult& why);

}  // namespace masters
