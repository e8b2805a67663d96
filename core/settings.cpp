#include "core/settings.h"

#include "core/itemmaster.h"
#include "core/seqtextfile.h"
#include "core/state.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/entrytext.h"
#include "platform/msgbox.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <vector>

namespace core {
namespace {

const QChar CR(u'\r');

StoreState& store() { return state().store; }

QString settingWriteFailedText(const QString& path)
{
    return QStringLiteral("設定ファイル「") + path + QStringLiteral("」を書き込めません。") + CR +
           QStringLiteral("ドライブの空きや書き込み禁止の設定を確認して下さい。");
}

// Writes a settings file of the program folder on `progDrv`.
bool settingWrite(const QString& progDrv, const QString& fileName, const QString& value)
{
    const QString path = plat::joinPath(progDrv + progFolderName(), fileName);
    if (writeRecordFile(path, {value}) == FileStatus::Ok) return true;
    plat::MsgBox(settingWriteFailedText(path), plat::vbOKOnly + plat::vbExclamation);
    return false;
}

// The library folder on one drive exists or could be made.
plat::FsResult libraryOn(const QString& drive)
{
    const QString lib = LibraryPath(drive);
    if (plat::dirExists(lib)) return {};
    return plat::makeDir(lib);
}

}  // namespace

QString progFolderName() { return QStringLiteral("\\VODudoraRuvuvaz"); }
QString progExeName() { return QStringLiteral("kdmSiageMain.exe"); }
QString defaultDataFolder() { return QStringLiteral("\\KDM_siageデータ"); }
QString masterLibraryName() { return QStringLiteral("\\KDM_siageMaster"); }
QString dataDrvFileName() { return QStringLiteral("SiageDrv.dat"); }
QString dataFolderFileName() { return QStringLiteral("SiageFrd.dat"); }
QString masterDrvFileName() { return QStringLiteral("T6D_MasterDrv.dat"); }

QString progFolderPath() { return store().ProgDrv + progFolderName(); }

QString progFilePath(const QString& fileName) { return plat::joinPath(progFolderPath(), fileName); }

QString LibraryPath(const QString& drive) { return drive + masterLibraryName(); }

void MasterSets_List(const StoreState& store, MasterState& master)
{
    SubFolderList_Get(LibraryPath(store.MasterDrv), QStringLiteral("T6M"), master.MasterCount,
                      master.MasterFolderList);
}

QString ProgDrv_Probe()
{
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString drive = QString(QLatin1Char(c)) + QLatin1Char(':');
        auto real = plat::realPath(drive + progFolderName() + QLatin1Char('\\') + progExeName());
        if (!real || !QFileInfo(*real).isFile()) continue;
        QFile f(*real);
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.close();
        return drive;
    }
    return QString();
}

QString installErrorText()
{
    return QStringLiteral("「楓丸くん仕上」が正常にインストールされていません。") + CR +
           QLatin1Char(' ') + CR + QStringLiteral("ドライブはC:以外も設定できますが、") + CR +
           QLatin1Char(' ') + CR + QStringLiteral("フォルダ名称は「VODudoraRuvuvaz」です。");
}

QString installErrorTitle() { return QStringLiteral("ｲﾝｽﾄｰﾙｴﾗｰ"); }

bool ProgDrv_Set()
{
    store().ProgDrv = ProgDrv_Probe();
    if (!store().ProgDrv.isEmpty()) return true;
    plat::MsgBox(installErrorText(), plat::vbOKOnly + plat::vbExclamation, installErrorTitle());
    return false;
}

bool settingDriveValid(const QString& drive)
{
    if (drive.size() != 2 || drive.at(1) != QLatin1Char(':')) return false;
    const QChar c = drive.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool settingFolderValid(const QString& folder)
{
    if (!folder.startsWith(QLatin1Char('\\'))) return false;
    QString t = folder;
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = t.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;  // the drive root is no data folder
    for (const QString& p : parts) {
        if (p == QLatin1String(".") || p == QLatin1String("..")) return false;
    }
    return settingFolderBadChars(folder).isEmpty();
}

QString settingFolderBadChars(const QString& folder)
{
    // A damaged file (a quote left open) brings line ends and other control characters with
    // the value; a wildcard is no folder; and a folder whose name the settings file cannot
    // hold as written would come back as another one.
    static const QString kForbidden = QStringLiteral(":*?\"<>|");
    QString bad;
    const qsizetype size = folder.size();
    for (qsizetype i = 0; i < size;) {
        const bool pair = folder.at(i).isHighSurrogate() && i + 1 < size && folder.at(i + 1).isLowSurrogate();
        const QString c = folder.mid(i, pair ? 2 : 1);
        i += c.size();
        const char16_t u = c.at(0).unicode();
        const bool fault = (!pair && (plat::entryControlChar(u) || kForbidden.contains(c.at(0)))) ||
                           (u != u'\\' && u != u'/' && !plat::cp932::canEncode(c));
        if (fault && !bad.contains(c)) bad += c;
    }
    return bad;
}

QString folderBadCharsText(const QString& badChars)
{
    return QStringLiteral("フォルダ名に使えない文字 ") + plat::namedChars(badChars) + QStringLiteral(" が含まれています");
}

QString settingRead(const QString& fileName, plat::FsResult* unreadable)
{
    QString v;
    plat::FsResult why;
    if (readStrings(progFilePath(fileName), {&v}, &why) == FileStatus::Unreadable) v.clear();
    if (unreadable) *unreadable = why;
    return v;
}

static QString settingsUnreadableText(const std::vector<plat::FsResult>& unreadable, const StoreState& used)
{
    QString text = QStringLiteral("プログラムフォルダの設定ファイルを読めません。今回は次の設定で始めます。") + CR +
                   QStringLiteral("　データフォルダ：") + used.DataPath + CR +
                   QStringLiteral("　マスターのドライブ：") + used.MasterDrv.toUpper() + CR +
                   QStringLiteral("ファイルはそのまま残し、設定を選び直したときにだけ書き直します。");
    for (const plat::FsResult& why : unreadable) text += CR + why.failureLine();
    return text;
}

void StoreSettings_Read()
{
    StoreState& s = store();
    std::array<plat::FsResult, 3> why;
    s.DataDrv = settingRead(dataDrvFileName(), &why[0]);
    s.DataFolder = settingRead(dataFolderFileName(), &why[1]);
    if (!settingDriveValid(s.DataDrv)) s.DataDrv = s.ProgDrv;
    if (!settingFolderValid(s.DataFolder)) s.DataFolder = defaultDataFolder();
    s.DataPath = s.DataDrv + s.DataFolder;
    s.MasterDrv = settingRead(masterDrvFileName(), &why[2]);
    if (!settingDriveValid(s.MasterDrv)) s.MasterDrv = s.ProgDrv;

    // A settings file that is there but cannot be read is no missing one: the user is told
    // which, and that the defaults serve this run only.
    std::vector<plat::FsResult> unreadable;
    for (const plat::FsResult& w : why)
        if (!w.ok()) unreadable.push_back(w);
    if (!unreadable.empty())
        plat::MsgBox(settingsUnreadableText(unreadable, s), plat::vbOKOnly + plat::vbExclamation,
                     QStringLiteral("仕上積算 設定ファイル"));
}

bool DataDrvFrd_Save()
{
    const StoreState& s = store();
    // A folder name the file cannot hold is the name's fault, not the drive's: say which
    // characters. Neither file changes, so that the two never name a drive and a folder that
    // were not chosen together.
    if (const QString bad = settingFolderBadChars(s.DataFolder); !bad.isEmpty()) {
        plat::MsgBox(QStringLiteral("データフォルダ「") + s.DataDrv + s.DataFolder + QStringLiteral("」を") + CR +
                         QStringLiteral("設定ファイル「") + progFilePath(dataFolderFileName()) +
                         QStringLiteral("」に保存できません。") + CR + folderBadCharsText(bad) + QStringLiteral("。"),
                     plat::vbOKOnly + plat::vbExclamation);
        return false;
    }
    bool ok = settingWrite(s.ProgDrv, dataDrvFileName(), s.DataDrv);
    ok = settingWrite(s.ProgDrv, dataFolderFileName(), s.DataFolder) && ok;
    return ok;
}

bool DataDrvFrd_Delete()
{
    bool ok = true;
    for (const QString& name : {dataDrvFileName(), dataFolderFileName()}) {
        const QString path = progFilePath(name);
        // A file that cannot be read was never used (the start told so): it stays as it is
        // until the user chooses a data folder.
        plat::FsResult unread;
        settingRead(name, &unread);
        if (!unread.ok()) continue;
        const plat::FsResult removed = plat::removeFile(path);
        if (removed || removed.cause() == plat::FsCause::NotFound) continue;
        // A file that stays would send the next start to the same unusable folder.
        plat::MsgBox(plat::withCause(QStringLiteral("設定ファイル「") + path + QStringLiteral("」を削除できません。") +
                                         CR + QStringLiteral("書き込み禁止の設定を確認して下さい。"),
                                     removed),
                     plat::vbOKOnly + plat::vbExclamation);
        ok = false;
    }
    return ok;
}

bool MasterDrvFile_Save(const StoreState& store)
{
    return settingWrite(store.ProgDrv, masterDrvFileName(), store.MasterDrv);
}

bool MasterLibrary_Make()
{
    StoreState& s = store();
    const QString failed = s.MasterDrv;
    const bool fallBack = failed.compare(s.ProgDrv, Qt::CaseInsensitive) != 0;
    const QString instead = fallBack
                                ? QStringLiteral("ドライブ ") + s.ProgDrv + QStringLiteral(" のマスターデータを使います。")
                                : QStringLiteral("マスターデータは使えません。");
    // A drive that has gone (a network drive not connected, a memory card taken out): the
    // library is not made elsewhere without a word.
    if (!plat::driveExists(failed)) {
        plat::MsgBox(QStringLiteral("マスターデータのドライブ ") + failed.toUpper() +
                         QStringLiteral(" が見つかりません。") + CR + instead,
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("仕上積算 ﾏｽﾀｰﾄﾞﾗｲﾌﾞ"));
        if (!fallBack) return false;
        s.MasterDrv = s.ProgDrv;
        return MasterLibrary_Make();
    }
    const plat::FsResult made = libraryOn(s.MasterDrv);
    if (made) return true;
    const QString text = QStringLiteral("ドライブ ") + failed.toUpper() +
                         QStringLiteral(" にマスターデータのフォルダ「KDM_siageMaster」を作れません。") + CR + instead;
    plat::MsgBox(plat::withCause(text, made), plat::vbOKOnly + plat::vbExclamation,
                 QStringLiteral("仕上積算 ﾏｽﾀｰﾄﾞﾗｲﾌﾞ"));
    if (!fallBack) return false;
    s.MasterDrv = s.ProgDrv;
    return MasterLibrary_Make();
}

}  // namespace core
