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

// A caption is at most 6 bytes wide (a double-byte character counting 2).
constexpr int kPosNameBytes = 6;

// PosName.T6d of a project folder (ending with "\").
QString PosName_Path(const QString& kojiFolder);

// The five captions. A caption the file does not hold (a missing or short file, an unreadable
// item), an empty one, and one the rename would refuse (wider than 6 bytes, or holding what a
// data file cannot give back) is the part's fixed name: what is shown is what a save keeps.
PosNames PosName_Load(const QString& kojiFolder);

// Writes the five captions, replacing the file whole and atomically; a failure leaves the old
// file as it was.
FileStatus PosName_Save(const QString& kojiFolder, const PosNames& names);

}  // namespace core
