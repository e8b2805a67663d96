#pragma once
// The five remembered combo lists of the calculation sheet (floor names, units, room names,
// formula headings, multipliers). They are shared by every project and kept as small files
// in the program folder: a count, then the entries in list order. The heading list keeps only
// entries with a double-byte character; the other lists end with one empty entry that no
// reader takes.

#include "core/seqtextfile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace sheet {

enum ComboId : int { kComboFL = 0, kComboTNI, kComboRM, kComboBiko, kComboBy };
constexpr int kComboLists = 5;

// "FL_ComboName", "TNI_ComboName", "RM_ComboName", "Biko_ComboName", "By_ComboName".
QString comboFileName(ComboId id);
// Where the list file lives: the program folder on the program drive.
QString comboFilePath(const QString& progDrv, ComboId id);

// How many entries a list holds; longer lists are cut when read or written.
int comboListLimit(ComboId id);

// Whether the heading list keeps an entry: it holds a double-byte character (half-width
// katakana do not count).
bool headingEntryKept(const QString& text);

// Reads a list in file order. A missing or damaged file reads as far as it is sound; the
// count is held to the list's limit, entries that are empty, repeated or not allowed
// (core::comboEntryAllowed) are left out, and so are heading entries the heading list does
// not keep: what is read is what a save writes back. A file that is there but cannot be read
// (a link, another owner's file, a read error) gives an empty list; `unreadable`, when given,
// then names it and why (ok otherwise), and no caller may save the list over it.
QStringList ComboList_Load(const QString& path, ComboId id, plat::FsResult* unreadable = nullptr);

// Writes a list in list order (the heading list only with the entries it keeps), replacing
// the file at once. Returns Ok or the failure; on failure the old file stays.
core::FileStatus ComboList_Save(const QString& path, ComboId id, const QStringList& list);

}  // namespace sheet
