#include "core/syukei2file.h"

#include "core/seqtextfile.h"
#include "platform/drives.h"
#include "platform/fsresult.h"
#include "platform/msgbox.h"

namespace core {

QString Syukei2Dat_Path(const QString& kojiFolder)
{
    return kojiFolder + QStringLiteral("Syukei2Dat.t6d");
}

bool Syukei2Dat_Delete(const QString& kojiFolder)
{
    const QString path = Syukei2Dat_Path(kojiFolder);
    const plat::FsResult removed = plat::removeFile(path);
    // Nothing there is as good as deleted; anything else must be gone afterwards.
    if (removed.cause() == plat::FsCause::NotFound || (removed && !plat::fileExists(path))) return true;
    plat::MsgBox(plat::withCause(QStringLiteral("二次集計表のファイルを削除できませんでした。") + QChar(13) + path,
                                 removed),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("削除エラー"));
    return false;
}

int Syukei2Dat_Check(const QString& kojiFolder)
{
    constexpr qint16 kMaxGroups = 257;
    constexpr int kItemsPerRow = 17;
    SeqReader r;
    if (r.open(Syukei2Dat_Path(kojiFolder)) != FileStatus::Ok) return 0;
    qint16 groups = 0;
    if (r.read(groups) != FileStatus::Ok || groups > kMaxGroups) return 0;
    for (int k = 1; k <= groups; ++k) {
        QString name;
        qint16 n = 0;
        if (r.readAll(name, n) != FileStatus::Ok) return 0;
        for (int row = 1; row <= n; ++row) {
            for (int item = 0; item < kItemsPerRow; ++item) {
                QString s;
                if (r.read(s) != FileStatus::Ok) return 0;
            }
        }
    }
    return 1;
}

plat::FsResult Syukei2Dat_Unreadable(const QString& kojiFolder)
{
    SeqReader r;
    if (r.open(Syukei2Dat_Path(kojiFolder)) == FileStatus::Ok) r.readWhole();
    return r.failure();
}

bool Syukei2Dat_ConfirmDelete(const QString& kojiFolder, const QString& question, bool* existed)
{
    const bool reads = Syukei2Dat_Check(kojiFolder) == 1;
    plat::FsResult unreadable = reads ? plat::FsResult() : Syukei2Dat_Unreadable(kojiFolder);
    // What is no file at all (a folder in its place) holds no table to ask about; the deletes
    // that follow name it.
    if (unreadable.cause() == plat::FsCause::IsAFolder || unreadable.cause() == plat::FsCause::NotAFile)
        unreadable = plat::FsResult();
    const bool exists = reads || !unreadable.ok();
    if (existed) *existed = exists;
    if (!exists) return true;
    // The question keeps the line break it uses; a file that cannot be read is named under it.
    const QString cr = question.contains(QChar(13)) ? QString(QChar(13)) : QStringLiteral("\n");
    const QString text =
        unreadable.ok() ? question
                        : plat::withCause(question + cr +
                                              QStringLiteral("（そのファイルは今は読めません。残すと、読めるようになった"
                                                             "とき変更前の数量のまま使われます。）"),
                                          unreadable);
    const int a = plat::MsgBox(text, plat::vbOKCancel | plat::vbCritical, QStringLiteral("2次集計表削除警告"));
    // A table that could not be deleted stays, and the edit waits as after Cancel.
    return a == plat::vbOK && Syukei2Dat_Delete(kojiFolder);
}

}  // namespace core
