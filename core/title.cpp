/*
 * Reads and writes a project folder's title file, and turns names into forms that a folder name
 * can hold. Reading goes through SeqReader (open, readWhole, readAll) and copies its failure into
 * `why`. Writing first reads what stands there, so an unreadable file is left alone.
 * KojiName_Clean uses the fixed character set of isCleanedChar, while FolderName_Valid and
 * FolderName_Safe defer to FolderName_Check, so the two cleanings can differ.
 */
#include "core/title.h"

#include "core/names.h"
#include "core/state.h"
#include "platform/drives.h"

namespace core {
namespace {

bool isCleanedChar(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'<': case u'>': case u'|': case u':': case u'-': case u'*': case u'?':
    case u'\\': case u'/': case u';':
    case 0xFF0D:  // －
    case 0xFF0A:  // ＊
    case 0xFF1F:  // ？
    case 0xFFE5:  // ￥
    case 0xFF0F:  // ／
    case 0x3000:  // ideographic space
        return true;
    default:
        return false;
    }
}

// One character (a whole surrogate pair counts as one) that no folder name may hold; the rules
// are those of the one folder-name check.
bool isRefusedInFolderName(const QString& ch)
{
    // Checks the single character as a whole name; any fault but DotName refuses it, so a
    // character whose only fault is DotName is kept.
    const NameFault f = FolderName_Check(ch, 0);
    return f != NameFault::None && f != NameFault::DotName;
}

}  // namespace

KojiTytleRec KojiTytleRec::fromState(const AppState& s)
{
    // Sets are numbered from 001: "000" names no set and is never stored.
    const QString no = s.master.MasterNo == QLatin1String("000") ? QString() : s.master.MasterNo;
    return KojiTytleRec{s.project.KojiName, s.project.SekiDay, s.store.MasterDrv, no,
                        s.master.CurMasterName};
}

QString KojiTytle_Path(const QString& kojiFolder)
{
    return plat::joinPath(kojiFolder, QString::fromUtf16(kTytleFileName));
}

QString KojiFolder_GoneText(const QString& kojiFolder)
{
    return QStringLiteral("工事のフォルダがありません（移動または削除されています）。") + QChar(u'\r') + kojiFolder;
}

FileStatus KojiTytle_Write(const QString& kojiFolder, const KojiTytleRec& rec, plat::FsResult* why)
{
    const QString path = KojiTytle_Path(kojiFolder);
    // A title that stands there but cannot be read holds a name and a set this program never
    // saw: no record of ours replaces it.
    QByteArray standing;
    // Only Unreadable stops the write: a missing file, or one that reads, goes on to be replaced.
    if (readFileBytes(path, standing, why) == FileStatus::Unreadable) return FileStatus::Unreadable;
    return writeRecordFile(path, {rec.KojiName, rec.SekiDay, rec.MasterDrv, rec.MasterNo, rec.MasterName},
                           why);
}

FileStatus KojiTytle_ReadRec(const QString& kojiFolder, KojiTytleRec& rec, plat::FsResult* why)
{
    // Reset first, so every item the reader does not fill (all of them on failure) comes back
    // empty.
    rec = KojiTytleRec();
    SeqReader r;
    FileStatus s = r.open(KojiTytle_Path(kojiFolder));
    if (s == FileStatus::Ok) s = r.readWhole();
    // Set from the reader whatever the status, so a success also overwrites what the caller had
    // there.
    if (why) *why = r.failure();
    if (s != FileStatus::Ok) return s;
    return r.readAll(rec.KojiName, rec.SekiDay, rec.MasterDrv, rec.MasterNo, rec.MasterName);
}

FileStatus KojiTytle_Read(const QString& titlePath, QString& name, QString& date, QString& mstDrv,
                          QString& mstNo, QString& mstName, plat::FsResult* why)
{
    // Only name and date are cleared; the master fields keep the caller's values when reading
    // stops early.
    name.clear();
    date.clear();
    SeqReader r;
    FileStatus s = r.open(titlePath);
    if (s == FileStatus::Ok) s = r.readWhole();
    if (s == FileStatus::Ok) s = r.readAll(name, date, mstDrv, mstNo, mstName);
    if (why) *why = r.failure();
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    // Trailing blanks are trimmed before cleaning, because cleaning turns a blank into "_" and a
    // trailing "_" would then no longer be trimmed.
    KojiName_Clean(name, date);
    return s;
}

void KojiName_Clean(QString& name, QString& date)
{
    for (QChar& c : name) {
        if (isCleanedChar(c)) c = QLatin1Char('_');
    }
    // The date keeps its length: "12-3" becomes "12_3".
    for (QChar& c : date) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) c = QLatin1Char('_');
    }
}

bool FolderName_Valid(const QString& name, int maxBytes, bool allowEmpty)
{
    // An empty name never reaches FolderName_Ok; allowEmpty alone decides.
    if (name.isEmpty()) return allowEmpty;
    return FolderName_Ok(name, maxBytes);
}

QString FolderName_Safe(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is checked and replaced as one character, so a refused pair becomes a
        // single "_".
        const bool pair = name.at(i).isHighSurrogate() && i + 1 < name.size() &&
                          name.at(i + 1).isLowSurrogate();
        const QString ch = name.mid(i, pair ? 2 : 1);
        if (pair) ++i;
        out += isRefusedInFolderName(ch) ? QString(QLatin1Char('_')) : ch;
    }
    return out;
}

}  // namespace core
