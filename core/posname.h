#pragma once
// The captions of a project's five part tabs, PosName.T6d in the project folder: one string
// per line, tab 0 (床) to tab 4 (天井). The calculation sheet renames them; the sheet and the
// totals show them, the second-order table stores them with its rows.

#include "core/records.h"
#include "core/seqtextfile.h"

#include <QString>

#include <array>

namespace core {

using PosNames = std::array<QString, kPartCount>;

// A rename gives a caption of at most 6 bytes (a double-byte character counting 2).
constexpr int kPosNameBytes = 6;

// PosName.T6d of a project folder (ending with "\").
QString PosName_Path(const QString& kojiFolder);

// The five captions as the file holds them. Only a caption a save could not give back is the
// part's fixed name: one the file does not hold (a missing or short file, an unreadable item),
// an empty one, and one holding what a data file cannot hold (core::textStorable). Any other
// caption is shown and written back as it stands, also one wider than a rename allows
// (天井仕上, written before the limit or by hand) and one holding a character no entry takes
// (天<TAB>井): a rename of one tab rewrites the other four byte for byte. A file that is there
// but cannot be read gives the fixed names too; `unreadable`, when given, then names it and
// why (ok otherwise), and no caller may save those names over it.
PosNames PosName_Load(const QString& kojiFolder, plat::FsResult* unreadable = nullptr);

// Writes the five captions, replacing the file whole and atomically; a failure leaves the old
// file as it was.
FileStatus PosName_Save(const QString& kojiFolder, const PosNames& names);

}  // namespace core
