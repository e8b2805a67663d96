#pragma once
// The merged master files MasterDMY01.t6d .. MasterDMY05.t6d: one flat list per part of every
// usable item of every work item of the open project's master copy, in master order (work
// items 001..256, then the rows of each part master). The totals take their column order
// from it; the files are written into the program folder for whoever else reads them and are
// deleted when the totals screen closes.

#include "core/mergedmasterfiles.h"
#include "core/seqtextfile.h"
#include "platform/fsresult.h"

#include <QString>

#include <array>
#include <vector>

namespace totals {

// One line of a merged master file, in the file's item order (the attribute comes before the
// unit here, unlike in the item master).
struct MasterDMYRec {
    QString CD_Nb;   // item code
    int BuiNo = 0;   // part 1..5
    QString KmkMei;  // work-item name, empty when its name file cannot be read
    QString SM_Nm;   // item name
    QString TK_Yo;   // description
    QString ZK_sei;  // attribute
    QString TN_I;    // unit, normalised
    QString TN_ka1, TN_ka2, TN_ka3;  // unit prices
    QString KN_ky;   // basis
    bool operator==(const MasterDMYRec&) const = default;
};

// The merged masters of the five parts (index 0 unused), every taken row in master order.
using MergedMasters = std::array<std::vector<MasterDMYRec>, 6>;

// A merged master file, and the merged master of a part, hold at most this many rows: the
// first in master order. Items of the rooms past them come after the master's items.
constexpr int kMasterDMYLines = 8192;

// ProgDrv & "\VODudoraRuvuvaz\MasterDMY0<p>.t6d".
using core::MasterDMY_Path;

// Merges the master copy `kojiFolder` & `masterFolder` (folder name T6M<NNN>_<name>) into the
// five part lists. A row is taken when it has an item name and a unit; a missing work item,
// name file or part master gives no rows (or an empty work-item name). A part takes its first
// 8192 rows; `more`, when given, tells for each part whether the master had rows past them.
// A master folder name that could not be used safely in a path gives empty lists. Sets the
// wait display's bar to the part number 1..5 as it starts each part. A name file or part
// master that is there but cannot be read gives what a missing one gives, and `unread`, when
// given, takes why, naming each such file, in the order met: the totals must not take the
// master's order, codes and prices for complete then.
MergedMasters MasterDMY_Build(const QString& kojiFolder, const QString& masterFolder,
                              std::array<bool, 6>* more = nullptr,
                              std::vector<plat::FsResult>* unread = nullptr);

// Writes the five files into the program folder of `progDrv` as one generation. Every file is
// written beside the old one first; only when all five could be are they put in place, under
// the job file of core/mergedmasterfiles. When that fails, the files of an earlier activation
// (perhaps of another project) are deleted rather than left to be mistaken for this project's,
// and the failure is returned.
core::FileStatus MasterDMY_Write(const QString& progDrv, const MergedMasters& masters);

// Deletes the five files as one change; false when one of them stays.
using core::MasterDMY_Delete;

}  // namespace totals
