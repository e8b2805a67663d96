#pragma once
// The five merged master files MasterDMY01.t6d .. MasterDMY05.t6d of the program folder as one
// generation. They are written together when the totals screen activates and deleted when it
// closes; one set serves every project. Five files cannot be replaced by one rename, so while
// they change the job file "MasterDMYJob.t6d" stands beside them: written (atomically) before
// the first of them is replaced or deleted, removed once all five are. Whoever finds the five
// files without the job file finds one generation whole; with it, a change that was cut short.
// The next activation writes them anew and the next start-up clears them, job file and
// temporary files included.

#include "core/seqtextfile.h"

#include <QString>

#include <array>

namespace core {

// ProgDrv & "\VODudoraRuvuvaz\MasterDMY0<p>.t6d", p = 1..5.
QString MasterDMY_Path(const QString& progDrv, int part);
// ProgDrv & "\VODudoraRuvuvaz\MasterDMYJob.t6d".
QString MasterDMY_JobPath(const QString& progDrv);

// Puts the five writers (index 1..5, each opened on MasterDMY_Path of its part and staged) in
// place as one generation. When a step fails, the five files are deleted rather than left
// mixed, and the failure is returned.
FileStatus MasterDMY_Commit(const QString& progDrv, const std::array<SeqWriter*, 6>& writers);

// Deletes the five files as one change; false when one of them (or the job file) stays.
bool MasterDMY_Delete(const QString& progDrv);

// Whether the five files stand whole: all five there and no job file.
bool MasterDMY_Whole(const QString& progDrv);

// Run at start-up, when no totals screen of this run is open: removes what a run that ended
// with the totals open, or in the middle of writing them, left in the program folder (the
// five files, the job file, temporary files). False when something stays.
bool MasterDMY_ClearLeft(const QString& progDrv);

}  // namespace core
