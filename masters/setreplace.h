#pragma once
// Replacing a library set whole by a project's copy. The new tree is built beside the target
// under a temporary name, compared with its source, and only then swapped in by renaming, so
// the library never holds a half-written set and keeps nothing the copy lacks.

#include "platform/fsresult.h"

#include <QString>

namespace masters {

// Whether the folder tree `b` holds the same folders and files as `a` (names as spelled, file
// sizes), the program's temporary entries at a's top that a copy of a set leaves out aside:
// ok when it does, else a failure (FsCause::CopyDiffers) naming the first entry of `a` that
// differs (missing in `b`, or of another size or kind there) or the entry `b` holds beyond.
plat::FsResult SetTree_Compare(const QString& a, const QString& b);
bool SetTree_Same(const QString& a, const QString& b);

// Makes `to` an exact copy of the folder tree `from`: the copy is made under the temporary
// name "~siage_new" beside `to` (it carries every entry of `from` but the program's own
// temporary entries at its top) and checked against `from`; the old `to` (when there is one)
// steps aside as "~siage_old_" + its name, the new tree takes its name, and the old tree is
// deleted.
enum class SetReplace {
    Failed,    // a step before the swap failed: `to` is as it was
    Replaced,  // `to` is the copy and nothing else is left
    OldLeft,   // `to` is the copy, but the old tree could not be deleted: it stays beside it
               // (SetTree_OldLeftMessage says so) until the next start clears it and says so
};
// `why`, when given, takes the cause of a Failed replace, naming the entry where it failed: a
// copy that differs from its source (the source changed while it was copied) names the first
// entry that differs.
SetReplace SetTree_Replace(const QString& from, const QString& to, plat::FsResult* why = nullptr);
// The message for SetReplace::OldLeft.
QString SetTree_OldLeftMessage(const QString& to);

}  // namespace masters
