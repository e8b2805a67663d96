#include "masters/setreplace.h"

#include "core/ownnames.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace masters {
namespace {

qint64 fileSize(const QString& winPath)
{
    const auto real = plat::realPath(winPath);
    return real ? QFileInfo(*real).size() : -1;
}

// Removes a temporary folder of this name beside the target; ok when none remains.
plat::FsResult clear(const QString& parent, const QString& name)
{
    const QString p = plat::joinPath(parent, name);
    if (!plat::dirExists(p) && !plat::fileExists(p) && !plat::isSymLink(p)) return {};
    if (plat::fileExists(p) || plat::isSymLink(p)) return plat::removeFile(p);
    return plat::deleteTree(p, parent, name);
}

// Compares the folder `a` with `b` below the top (`top`: what a copy of `a` leaves out, at
// the top only).
plat::FsResult compareTrees(const QString& a, const QString& b, const plat::OwnNames* top)
{
    const auto differs = [](const QString& at) { return plat::FsResult::failure(plat::FsCause::CopyDiffers, at); };
    if (!plat::dirExists(a)) return differs(a);
    if (!plat::dirExists(b)) return differs(a);
    const std::vector<plat::DirEntry> all = plat::listEntries(a);
    const auto stands = [&all](const QString& name) {
        return std::any_of(all.begin(), all.end(), [&name](const plat::DirEntry& e) { return e.name == name; });
    };
    // Links and other entries that are neither file nor folder are never copied.
    std::vector<plat::DirEntry> inA, inB;
    for (const plat::DirEntry& e : all)
        if ((e.isFile || e.isDir) && !(top && plat::copyLeavesOut(e.name, e.isDir, *top, stands))) inA.push_back(e);
    for (const plat::DirEntry& e : plat::listEntries(b))
        if (e.isFile || e.isDir) inB.push_back(e);
    // Both listings are sorted alike: the first name that differs is the first difference.
    for (size_t i = 0; i < std::max(inA.size(), inB.size()); ++i) {
        if (i >= inA.size()) return differs(plat::joinPath(a, inB[i].name));
        const plat::DirEntry& x = inA[i];
        if (i >= inB.size() || inB[i].name != x.name || inB[i].isDir != x.isDir) return differs(plat::joinPath(a, x.name));
        const QString pa = plat::joinPath(a, x.name), pb = plat::joinPath(b, x.name);
        if (x.isDir) {
            if (plat::FsResult r = compareTrees(pa, pb, nullptr); !r) return r;
        } else if (fileSize(pa) != fileSize(pb)) {
            return differs(pa);
        }
    }
    return {};
}

}  // namespace

plat::FsResult SetTree_Compare(const QString& a, const QString& b)
{
    return compareTrees(a, b, &core::SetFolder_OwnNames());
}

bool SetTree_Same(const QString& a, const QString& b) { return SetTree_Compare(a, b).ok(); }

SetReplace SetTree_Replace(const QString& from, const QString& to, plat::FsResult* why)
{
    plat::FsResult ignored;
    plat::FsResult& cause = why ? *why : ignored;
    cause = {};
    const auto failed = [&](const plat::FsResult& r) {
        cause = r;
        return SetReplace::Failed;
    };
    if (plat::FsResult r = plat::folderStatus(from); !r) return failed(r);
    if (plat::isSymLink(to)) return failed(plat::FsResult::failure(plat::FsCause::SymLink, to));
    if (plat::fileExists(to)) return failed(plat::FsResult::failure(plat::FsCause::NotAFolder, to));
    const QString parent = plat::parentOf(to);
    const QString fresh = plat::joinPath(parent, plat::newSetName());
    const QString oldName = plat::asideName(plat::nameOf(to));
    const QString old = plat::joinPath(parent, oldName);
    // Leftovers of an earlier replace: a set that stepped aside and could not come back is
    // put back first; a finished replace's old tree is removed.
    if (!plat::dirExists(to) && plat::dirExists(old)) {
        if (plat::FsResult r = plat::renamePath(old, to); !r) return failed(r);
    }
    if (plat::FsResult r = clear(parent, plat::newSetName()); !r) return failed(r);
    if (plat::FsResult r = clear(parent, oldName); !r) return failed(r);

    if (plat::FsResult r = plat::copyTree(from, fresh, core::SetFolder_OwnNames()); !r)
        return failed(r.under(fresh, to));
    // A copy that differs from its source (changed while it was copied) is named at the
    // source's first entry that differs.
    if (const plat::FsResult diff = SetTree_Compare(from, fresh); !diff) {
        // A fresh copy that stays is cleared by the next replace and at the next start.
        (void)clear(parent, plat::newSetName());
        return failed(diff);
    }
    const bool hadOld = plat::dirExists(to);
    if (hadOld) {
        if (plat::FsResult r = plat::renamePath(to, old); !r) {
            (void)clear(parent, plat::newSetName());  // as above
            return failed(r);
        }
    }
    if (plat::FsResult r = plat::renamePath(fresh, to); !r) {
        (void)clear(parent, plat::newSetName());  // as above
        // The old set comes back under its name. When it cannot, it stands as "~siage_old_…"
        // until the next start brings it back, and that failure is the one to report.
        if (hadOld) {
            if (plat::FsResult back = plat::renamePath(old, to); !back) return failed(back);
        }
        return failed(r.under(fresh, to));
    }
    // The new set stands; the old tree goes. One that cannot be deleted is reported, and the
    // next start clears it.
    if (hadOld && !plat::dropAside(old)) return SetReplace::OldLeft;
    return SetReplace::Replaced;
}

QString SetTree_OldLeftMessage(const QString& to)
{
    return QStringLiteral("書き戻し前のマスターデータを削除できませんでした。\r\n%1\r\n"
                          "次回の起動時に削除します。")
        .arg(plat::joinPath(plat::parentOf(to), plat::asideName(plat::nameOf(to))));
}

}  // namespace masters
