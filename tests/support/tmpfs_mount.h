#pragma once
// Another file system mounted inside a test's tree: a small tmpfs owned by the ordinary user
// "nobody", on the folder `where` (which must exist). Only root may mount; where the mount is
// refused (not root, or no right to mount in this container) ok() is false and the test skips.
// The mount is lazily detached when the guard ends, at the place it was last said to stand
// (a folder swap may carry it along with the folder it is in).

#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

class TmpfsMount {
public:
    explicit TmpfsMount(const QString& whereReal) : where_(QFile::encodeName(whereReal))
    {
        if (geteuid() != 0) return;
        mounted_ = ::mount("siage-test", where_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=1m,mode=0755,uid=65534,gid=65534") == 0;
    }
    ~TmpfsMount()
    {
        if (mounted_) (void)::umount2(where_.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool ok() const { return mounted_; }
    // The mount now stands at `whereReal` (its folder was renamed or exchanged).
    void movedTo(const QString& whereReal) { where_ = QFile::encodeName(whereReal); }

private:
    QByteArray where_;
    bool mounted_ = false;
};
