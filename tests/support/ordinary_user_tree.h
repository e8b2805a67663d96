#pragma once
// A test's temporary tree owned by the ordinary user of AsOrdinaryUser, so that the modes the
// test gives its folders count as they count for a user of the program. When root, every
// entry made so far below `root` (the root included) is given to the user "nobody"; entries
// the test makes afterwards as root stay root's (a folder the ordinary user may not change).
// When the guard ends, every folder below `root` is made writable again, links not followed,
// so that the temporary tree can be removed by an ordinary user too.

#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

struct OrdinaryUserTree {
    std::filesystem::path root;

    explicit OrdinaryUserTree(const QString& rootReal) : root(QFile::encodeName(rootReal).toStdString())
    {
        if (geteuid() != 0) return;
        (void)::lchown(root.c_str(), 65534, 65534);
        forEach([](const std::filesystem::path& p, const struct stat&) { (void)::lchown(p.c_str(), 65534, 65534); });
    }
    ~OrdinaryUserTree()
    {
        (void)::chmod(root.c_str(), 0755);
        forEach([](const std::filesystem::path& p, const struct stat& st) {
            if (S_ISDIR(st.st_mode)) (void)::chmod(p.c_str(), (st.st_mode & 07777) | S_IRWXU);
        });
    }
    OrdinaryUserTree(const OrdinaryUserTree&) = delete;
    OrdinaryUserTree& operator=(const OrdinaryUserTree&) = delete;

private:
    // Every entry below the root, a folder before what it holds; links are not followed.
    template <class F>
    void forEach(F f) const
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::recursive_directory_iterator it(root, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            struct stat st;
            if (::lstat(it->path().c_str(), &st) == 0) f(it->path(), st);
        }
    }
};
