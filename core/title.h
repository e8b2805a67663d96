#pragma once
// The project title file "tytle.T6d": one line of five strings (project name, estimate date,
// master drive, master number, master name) in every project folder. The project list is
// built from these files; opening, naming and dating a project and taking a master set into
// it write them. Also the cleaning of a project name for use in a folder name, and the check
// that every name passes before it becomes part of a folder name.

#include "core/seqtextfile.h"

#include <QString>

namespace core {

struct AppState;

// The title file's name as the program writes it.
inline constexpr char16_t kTytleFileName[] = u"tytle.T6d";

// The project's title file (工事タイトル): name, estimate date and master set.
struct KojiTytleRec {
    QString KojiName;    // 工事名, cleaned before it is stored
    QString SekiDay;     // 積算年月日
    QString MasterDrv;   // drive of the master library when written, "D:"
    QString MasterNo;    // three-digit number of the project's master set
    QString MasterName;  // name of the project's master set; empty while it has none

    bool operator==(const KojiTytleRec&) const = default;

    // The record the writers store: KojiName, SekiDay, MasterDrv, MasterNo and CurMasterName
    // of a state.
    static KojiTytleRec fromState(const AppState& s);
};

// The title file of a project folder (with or without a trailing "\").
QString KojiTytle_Path(const QString& kojiFolder);

// What tells the user that a project's folder has gone (moved or deleted): the sentence and
// the folder on the next line. The calculation sheet's failed save and the start screen's
// ways out of a project found gone say it alike.
QString KojiFolder_GoneText(const QString& kojiFolder);

// Writes the title file of a project folder, replacing it whole and atomically. A failure
// (missing folder, unwritable drive) is reported and leaves any old file as it was; `why`,
// when given, names the file and the cause. A title file that stands there but cannot be read
// (a link in its place, another owner's, a read error) is never written over: Unreadable.
FileStatus KojiTytle_Write(const QString& kojiFolder, const KojiTytleRec& rec, plat::FsResult* why = nullptr);

// Reads all five items of a project's title file. Items that are missing, and all of them
// when the file cannot be read, come back empty. Nothing is cleaned. Unreadable: the file is
// there but could not be read; `why`, when given, names it and why.
FileStatus KojiTytle_ReadRec(const QString& kojiFolder, KojiTytleRec& rec, plat::FsResult* why = nullptr);

// Reads a title file (given by its own path) for the project list. The name and the date
// start empty; the three master fields are read straight into the caller's variables, which
// keep their earlier values when the file cannot be read. The name loses its trailing blanks
// (U+0020) and the name and date are cleaned by KojiName_Clean. Returns the reader's status:
// Unreadable for a file that is there but could not be read (`why`, when given, names it),
// whose name and date then stay empty.
FileStatus KojiTytle_Read(const QString& titlePath, QString& name, QString& date, QString& mstDrv,
                          QString& mstNo, QString& mstName, plat::FsResult* why = nullptr);

// Makes a project name usable inside a folder name: each of the blank, < > | : - * ? \ / ;
// and the full-width － ＊ ？ ￥ ／ and ideographic space becomes "_" (the double quote and the
// comma stay). Every character of the date that is not an ASCII digit becomes "_"; the
// date's length stays.
void KojiName_Clean(QString& name, QString& date);

// Whether a name may become a folder name, or the part of one that follows a fixed prefix:
// the one folder-name check of core/names.h (FolderName_Check), with an empty name allowed
// when `allowEmpty` is true.
bool FolderName_Valid(const QString& name, int maxBytes = 0, bool allowEmpty = false);

// The name with every character that FolderName_Valid refuses replaced by "_".
QString FolderName_Safe(const QString& name);

}  // namespace core
