#pragma once
// Projects of 16, 64 and 256 full rooms (gen_project.h) in one temporary drive root, each
// written on first use into a slot of its own, with a program folder beside them: what grows
// with a project is measured at the three sizes.

#include "gen_project.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace benchgen {

// The project sizes every whole-project operation is measured at.
constexpr int kSizes[] = {16, 64, 256};

class SizedProjects {
public:
    SizedProjects()
    {
        QDir().mkpath(root_.path() + QStringLiteral("/C/VODudoraRuvuvaz"));
        QDir().mkpath(root_.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root_.path());
    }
    // The KojiFolder of the project of `rooms` full rooms.
    const QString& of(int rooms)
    {
        auto it = koji_.find(rooms);
        if (it == koji_.end()) {
            QElapsedTimer t;
            t.start();
            const QString k = writeProject(QStringLiteral("D:\\KDM_siageデータ"), int(koji_.size()) + 1, false, 256, rooms);
            if (k.isEmpty()) std::abort();
            std::fprintf(stderr, "generated a %d-room project in %lld ms\n", rooms, static_cast<long long>(t.elapsed()));
            it = koji_.emplace(rooms, k).first;
        }
        return it->second;
    }
    // A file in the drive root, outside every drive.
    QString file(const QString& name) const { return root_.path() + QLatin1Char('/') + name; }
    QString root() const { return root_.path(); }

private:
    QTemporaryDir root_;
    std::map<int, QString> koji_;
};

inline SizedProjects& sizedProjects()
{
    static SizedProjects p;
    return p;
}

}  // namespace benchgen
