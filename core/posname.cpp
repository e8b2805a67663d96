/*
 * Keeps a project's five tab captions in PosName.T6d, reading them item by item through SeqReader
 * and writing them through SeqWriter.
 */
#include "core/posname.h"

#include "core/texthelpers.h"

namespace core {

QString PosName_Path(const QString& kojiFolder) { return kojiFolder + QStringLiteral("PosName.T6d"); }

PosNames PosName_Load(const QString& kojiFolder, plat::FsResult* unreadable)
{
    PosNames names;
    SeqReader rd;
    if (rd.open(PosName_Path(kojiFolder)) == FileStatus::Ok && rd.readWhole() == FileStatus::Ok)
        for (QString& s : names)
            if (rd.read(s) != FileStatus::Ok) {
                s.clear();
                break;
            }
    if (unreadable) *unreadable = rd.failure();
    // Index i holds part i + 1, because partName counts parts from 1.
    for (int i = 0; i < kPartCount; ++i) {
        QString& s = names[size_t(i)];
        if (s.isEmpty() || !textStorable(s)) s = partName(i + 1);
    }
    return names;
}

FileStatus PosName_Save(const QString& kojiFolder, const PosNames& names)
{
    SeqWriter w;
    const FileStatus s = w.open(PosName_Path(kojiFolder));
    if (s != FileStatus::Ok) return s;
    for (const QString& name : names) w.write({name});
    return w.commit();
}

}  // namespace core
