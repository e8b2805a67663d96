#include "start/datafolder.h"

#include "core/state.h"
#include "platform/folderbrowse.h"
#include "platform/msgbox.h"
#include "start/scan.h"
#include "core/settings.h"

#include <QRegularExpression>

namespace start {
namespace {

const QChar CR(u'\r');

bool containsAny(const QString& path, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words) {
        if (path.contains(QString::fromUtf16(w), Qt::CaseSensitive)) return true;
    }
    return false;
}

bool hasDrive(const QString& path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:\\\\"));
    return drive.match(path).hasMatch();
}

// "X:\" followed by folder names, none of them "." or "..".
bool isFolderPath(const QString& path)
{
    return hasDrive(path) && core::settingFolderValid(path.mid(2));
}

// The characters of the folder names of a drive-form path that are at fault.
QString badChars(const QString& path)
{
    return hasDrive(path) ? core::settingFolderBadChars(path.mid(2)) : QString();
}

}  // namespace

FolderRefusal DataFolder_Refusal(const QString& path)
{
    static const QRegularExpression bareDrive(QStringLiteral("^[A-Za-z]:$"));
    if (path.endsWith(QLatin1String(":\\")) || bareDrive.match(path).hasMatch())
        return FolderRefusal::DriveRoot;
    if (containsAny(path, {u"Program", u"Master", u"kty", u"MSTR", u"躯体"}))
        return FolderRefusal::Reserved;
    if (containsAny(path, {u"t6D_", u"T6D_", u"T6d", u"t6d"})) return FolderRefusal::ProjectFolder;
    if (!badChars(path).isEmpty()) return FolderRefusal::BadName;
    if (!isFolderPath(path)) return FolderRefusal::Reserved;
    return FolderRefusal::None;
}

QString refusalText(FolderRefusal r, const QString& path)
{
    switch (r) {
    case FolderRefusal::DriveRoot:
        return QStringLiteral("ドライブのルートは指示できません") + CR +
               QStringLiteral("フォルダを指定して下さい");
    case FolderRefusal::Reserved:
        return QStringLiteral("使用できないフォルダです") + CR +
               QStringLiteral("別フォルダを指定して下さい");
    case FolderRefusal::ProjectFolder:
        return QStringLiteral("1つ上のフォルダと思われます。") + CR +
               QStringLiteral("上のフォルダを指定して下さい");
    case FolderRefusal::BadName:
        return core::folderBadCharsText(badChars(path)) + CR + QStringLiteral("別フォルダを指定して下さい");
    case FolderRefusal::None:
        break;
    }
    return QString();
}

QString refusalTitle() { return QStringLiteral("仕上積算 フォルダ指定不適"); }

QString dataFolderPrompt()
{
    return QStringLiteral("楓丸仕上データのドライブ/フォルダを選んで下さい") + CR +
           QStringLiteral("楓丸仕上データとして作成したフォルダに限ります");
}

QString dataFolderBrowseStart() { return QStringLiteral("c:\\temp"); }

ChoiceResult DataFolder_Check(const StartServices& services)
{
    // What a Cancel has to do after an acceptance that did not end in a listed folder.
    enum class Pending {
        None,     // nothing changed
        Rescan,   // the store names a folder whose old project folders could not be searched
        Cleared,  // the store names a refused folder; the slots are empty
    } pending = Pending::None;

    core::StoreState& s = core::state().store;
    for (;;) {
        if (services.beforeFolderBrowse) services.beforeFolderBrowse();
        QString path = plat::Folder_Browse(s.DataDrv + s.DataFolder, nullptr, QString(), 1,
                                           dataFolderBrowseStart());

        if (path.isEmpty()) {
            switch (pending) {
            case Pending::None: return ChoiceResult::Cancelled;
            case Pending::Cleared: return ChoiceResult::Listed;
            case Pending::Rescan:
                if (DataFolder_Scan(s.DataPath) == ScanResult::StrayFile) {
                    pending = Pending::Cleared;
                    continue;
                }
                return ChoiceResult::Listed;
            }
        }

        const FolderRefusal refusal = DataFolder_Refusal(path);
        if (refusal != FolderRefusal::None) {
            plat::MsgBox(refusalText(refusal, path), plat::vbOKOnly + plat::vbExclamation, refusalTitle());
            continue;
        }

        // The folder is kept whole (a cut path would name another folder).
        while (path.size() > 3 && path.endsWith(QLatin1Char('\\'))) path.chop(1);
        s.DataDrv = path.left(2);
        s.DataFolder = path.mid(2);
        s.DataPath = s.DataDrv + s.DataFolder;
        core::DataDrvFrd_Save();  // a failure is reported; the folder is still used for this run

        if (services.oldKojiFolderConvert && !services.oldKojiFolderConvert(s.DataPath)) {
            core::DataDrvFrd_Delete();  // a file that stays is reported; another folder is asked
            pending = Pending::Rescan;
            continue;
        }
        if (DataFolder_Scan(s.DataPath) == ScanResult::StrayFile) {
            pending = Pending::Cleared;
            continue;
        }
        return ChoiceResult::Listed;
    }
}

}  // namespace start
