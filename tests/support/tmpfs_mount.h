#pragma once
// Another file system mounted inside a test's tree: a small tmpfs owned by the ordinary user
// "nobody", on the folder `where` (which must exist). Only root may mount; where the mount is
// refused (not root, or no right to mount in this container) ok() is false and the test skips.
// The mount is lazily detached when the guard ends, at the place it was last said to stand
// (a folder swap may carry it along with the folder it is in).

#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

    // Puts what a user keeps on the mount: a file, and a read-only folder holding a file. The
    // mount's content() then, or nothing when they could not be put.
    QStringList putUserFiles() const
    {
        namespace fs = std::filesystem;
        const fs::path at(where_.constData());
        std::error_code ec;
        fs::create_directory(at / "sub", ec);
        std::ofstream(at / "f.txt") << "mounted";
        std::ofstream(at / "sub" / "g.txt") << "sub";
        fs::permissions(at / "sub", fs::perms(0555), ec);
        QStringList put = content();
        return !ec && put.size() == 3 ? put : QStringList();
    }
    // Every entry on the mount, sorted: its path below the mount, its mode and a file's bytes.
    QStringList content() const
    {
        namespace fs = std::filesystem;
        QStringList out;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(where_.constData(), ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path rel = it->path().lexically_relative(where_.constData());
            QString line = QFile::decodeName(rel.c_str()) + QStringLiteral(" %1").arg(int(it->symlink_status().permissions()), 0, 8);
            if (it->is_regular_file()) {
                std::ifstream in(it->path());
                line += QLatin1Char(' ') + QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
            }
            out << line;
        }
        out.sort();
        return out;
    }

private:
    QByteArray where_;
    bool mounted_ = false;
};
