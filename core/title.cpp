#include "core/title.h"

#include "core/state.h"
#include "platform/cp932.h"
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

bool isRefusedInFolderName(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    switch (c.unicode()) {
    case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>':
    case u'|':
        return true;
    default:
        return !plat::cp932::canEncode(QString(c));
    }
}

}  // namespace

KojiTytleRec KojiTytleRec::fromState()
{
    const AppState& s = state();
    return KojiTytleRec{s.project.KojiName, s.project.SekiDay, s.store.MasterDrv,
                        s.master.MasterNo, s.master.CurMasterName};
}

QString KojiTytle_Path(const QString& kojiFolder)
{
    return plat::joinPath(kojiFolder, QString::fromUtf16(kTytleFileName));
}

FileStatus KojiTytle_Write(const QString& kojiFolder, const KojiTytleRec& rec)
{
    return writeRecordFile(KojiTytle_Path(kojiFolder),
                           {rec.KojiName, rec.SekiDay, rec.MasterDrv, rec.MasterNo,
                            rec.MasterName});
}

FileStatus KojiTytle_ReadRec(const QString& kojiFolder, KojiTytleRec& rec)
{
    rec = KojiTytleRec();
    SeqReader r;
    FileStatus s = r.open(KojiTytle_Path(kojiFolder));
    if (s != FileStatus::Ok) return s;
    return r.readAll(rec.KojiName, rec.SekiDay, rec.MasterDrv, rec.MasterNo, rec.MasterName);
}

void KojiTytle_Read(const QString& titlePath, QString& name, QString& date, QString& mstDrv,
                    QString& mstNo, QString& mstName)
{
    name.clear();
    date.clear();
    SeqReader r;
    if (r.open(titlePath) == FileStatus::Ok) r.readAll(name, date, mstDrv, mstNo, mstName);
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    KojiName_Clean(name, date);
}

void KojiName_Clean(QString& name, QString& date)
{
    for (QChar& c : name) {
        if (isCleanedChar(c)) c = QLatin1Char('_');
    }
    for (QChar& c : date) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) c = QLatin1Char('_');
    }
}

bool FolderName_Valid(const QString& name, int maxBytes, bool allowEmpty)
{
    if (name.isEmpty()) return allowEmpty;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        if (c.isSurrogate() || isRefusedInFolderName(c)) return false;
    }
    return maxBytes <= 0 || plat::cp932::byteLen(name) <= maxBytes;
}

QString FolderName_Safe(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('_');  // a character outside the code page
            ++i;
        } else if (c.isSurrogate() || isRefusedInFolderName(c)) {
            out += QLatin1Char('_');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace core
