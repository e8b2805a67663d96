#include "start/project.h"

#include "core/clock.h"
#include "core/itemmaster.h"
#include "core/names.h"
#include "core/ownnames.h"
#include "core/records.h"
#include "core/roomjobs.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/cp932.h"
#include "platform/doevents.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"
#include "platform/treecopy.h"
#include "start/migrate.h"
#include "start/projectfolder.h"
#include "start/projectlist.h"
#include "start/scan.h"

#include <QRegularExpression>

#include <cmath>

namespace start {
namespace {

const QChar CR(u'\r');
constexpr int kKohoMax = 64;

// The slot of the open project (KojiNo as a number).
int openSlot(const core::AppState& s)
{
    bool ok = false;
    const int n = s.project.KojiNo.toInt(&ok);
    return ok && n >= 1 && n <= kKojiSlots ? n : 0;
}

// A folder path with its trailing "\" (KojiFolder's form) and without it.
QString withSep(const QString& folder) { return folder + QLatin1Char('\\'); }
QString withoutSep(QString folder)
{
    while (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder;
}

// Whether no folder stands for the open project.
bool folderMissing(const core::ProjectState& p)
{
    return p.KojiFolder.isEmpty() || !plat::dirExists(withoutSep(p.KojiFolder));
}

// A master number of a title as three digits ("1" and "001" give 001; no number gives 000).
QString threeDigitNumber(const QString& text)
{
    const double v = slotNumberOf(text);
    const int n = v >= 0 && v < 1e6 ? int(std::floor(v + 0.5)) : 0;
    return core::threeDigits(n);
}

// Whether a text holds "." or ".." as a step between path separators.
bool holdsDotStep(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('/'))) return false;
    static const QRegularExpression sep(QStringLiteral("[\\\\/]"));
    for (const QString& step : text.split(sep))
        if (step == QLatin1String(".") || step == QLatin1String("..")) return true;
    return false;
}

void showMsg(const QString& text) { plat::MsgBox(text, plat::vbOKOnly + plat::vbExclamation, projectTitle()); }

// Opening a slot lets go of the library's listing. Back at the project list without a
// project, the library is listed again: マスタ-編集 shows it as last listed, and a list emptied
// here would offer taken numbers for new sets.
void relistLibrary(core::AppState& s) { core::MasterSets_List(s.store, s.master); }

// No project is open afterwards, and nothing typed for the one closed is kept.
void closeProject(core::ProjectState& p)
{
    p.KojiNo.clear();
    p.KojiName.clear();
    p.SekiDay.clear();
    p.KojiFolder.clear();
    p.KojiNewEntry = false;
}

// A failure ends at the project list, read again from the disk; no project stays open.
FaceResult backToList(core::AppState& s, const StartServices& services)
{
    closeProject(s.project);
    SijiDrvSiageFile_Open(s.store.DataPath, services);
    relistLibrary(s);
    return FaceResult{StartFace::ProjectList, QString(), false};
}

// The set now in use, from its folder name C ("T6M" + NNN + "_" + name).
void takeSet(core::MasterState& m, const QString& folder, const QString& nameFile, int nameChars)
{
    m.MasterFolder = folder;
    m.MasterNo = folder.mid(3, 3);
    m.CurMasterName = folder.mid(7, nameChars);
    m.MasterSaveStamp = core::MasterStamp_Read(nameFile);
}

}  // namespace


QString KojiName_Default()
{
    QString name = QStringLiteral("新規積算") + DateText_Now() + TimeText_Now();
    QString none;
    core::KojiName_Clean(name, none);
    return name;
}

QString SekiDay_Default() { return DateText_Now(); }

bool Koji_IsOpen(const core::AppState& s) { return openSlot(s) != 0; }

QString KojiCaption(const core::AppState& s)
{
    const core::ProjectState& p = s.project;
    return QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№") + p.KojiNo + QLatin1Char(' ') +
           p.KojiName + QLatin1Char(']');
}

QString projectTitle() { return QStringLiteral("仕上積算 工事データ"); }

QString folderMissingText(const QString& folder)
{
    return QStringLiteral("工事フォルダ 「") + folder + QStringLiteral("」 が見つかりません。") + CR +
           QStringLiteral("工事一覧を読み直します。");
}

QString copyFailedText(const QString& from, const QString& to)
{
    return QStringLiteral("「") + from + QStringLiteral("」 を") + CR + QStringLiteral("「") + to +
           QStringLiteral("」 にコピーできませんでした。") + CR + CR +
           QStringLiteral("ドライブの空きや書き込み禁止の設定を確認して下さい。");
}

QString titleWriteFailedText(const QString& folder)
{
    return QStringLiteral("工事フォルダ 「") + folder + QStringLiteral("」 に") + CR +
           QStringLiteral("工事名称ファイルを書き込めませんでした。") + CR + CR +
           QStringLiteral("ドライブの空きや書き込み禁止の設定を確認して下さい。");
}

QString titleUnreadableText(int row)
{
    return QStringLiteral("工事 №") + core::threeDigits(row) +
           QStringLiteral(" の工事名称ファイル（tytle.T6d）を読めないため、この工事は開けません。") + CR +
           QStringLiteral("ファイルを確かめてから、もう一度選んで下さい。");
}

QString foreignEntryText(const QString& path)
{
    return QStringLiteral("「") + path + QStringLiteral("」 は工事フォルダではなく、") + CR +
           QStringLiteral("別の場所へのリンクです。リンクを通して書き込むことはできません。") + CR + CR +
           QStringLiteral("別の名前にするか、リンクを取り除いて下さい。");
}

FaceResult KojiOk_Click(core::AppState& s, int row, const StartServices& services)
{
    core::MasterState& m = s.master;
    core::ProjectState& p = s.project;
    if (row < 1 || row > kKojiSlots) return FaceResult{StartFace::Stay, QString(), false};

    // A project whose title file could not be read is read again now: the user may have put
    // it right since the list was read. While it still cannot be read the project is not
    // opened: its name and set are unknown, and nothing may be written over its title.
    if (!s.projects.KojiTytleUnread[row].ok() && !KojiSlot_ReadTytle(s.projects, row, s.store.DataPath)) {
        s.projects.KojiSelRow = row;
        showMsg(plat::withCause(titleUnreadableText(row), s.projects.KojiTytleUnread[row]));
        return FaceResult{StartFace::ProjectList, QString(), false};
    }

    // Preparation.
    m.MasterKohoCount = 0;
    m.MasterKohoList.fill(QString());
    m.MasterCount = 0;
    m.MasterFolderList.fill(QString());
    s.projects.KojiSelRow = row;
    p.KojiName.clear();
    p.SekiDay.clear();
    p.KojiNewEntry = false;
    m.CurMasterName.clear();

    // The slot's number and listed name become the open project's.
    p.KojiNo = core::threeDigits(row);
    p.KojiName = s.projects.KojiNameList[row];

    // An empty slot: the entry of a new project follows. The folder of the project opened
    // before is let go, so that nothing can write into it for the new one; the name commit
    // sets the new folder.
    if (p.KojiName.isEmpty()) {
        p.KojiFolder.clear();
        p.KojiNewEntry = true;
        return FaceResult{StartFace::NewEntry, KojiCaption(s), false};
    }

    // The project's folder is the one the scan found for the slot.
    const QString folder = KojiSlot_Folder(row);
    if (folder.isEmpty()) {
        showMsg(folderMissingText(plat::joinPath(s.store.DataPath, s.projects.KojiFolderList[row])));
        return backToList(s, services);
    }
    p.KojiFolder = withSep(folder);
    // Room work an earlier run left half-done is finished, and told, before anything of the
    // project is read.
    core::RoomJob_SettleAndTell(p.KojiFolder);

    // A project slot.
    p.SekiDay = s.projects.KojiDayList[row];
    const QString selMstNo = threeDigitNumber(s.projects.KojiMstNoList[row]);
    core::MasterSets_List(s.store, s.master);

    // The project's own copy of a set: the first entry "T6M*" of its folder.
    for (const QString& own : plat::listDir(folder, QStringLiteral("T6M*"), plat::ListKind::Both)) {
        if (!core::FolderName_Valid(own)) continue;
        takeSet(s.master, own, core::MasterNamePath(plat::joinPath(folder, own)), 50);
        return FaceResult{StartFace::Menu, KojiCaption(s), false};
    }

    // No own copy: the library sets that carry the title's master number or name.
    core::KojiTytleRec title;
    if (plat::FsResult why; core::KojiTytle_ReadRec(folder, title, &why) == core::FileStatus::Unreadable) {
        // It could be read when the list was, and no longer can: not opened, and the list,
        // read again, shows it so.
        showMsg(plat::withCause(titleUnreadableText(row), why));
        return backToList(s, services);
    }
    const QString byNumber = QStringLiteral("T6M") + selMstNo + QLatin1Char('_');
    int matches = 0;
    for (int i = 1; i <= m.MasterCount && i < int(m.MasterFolderList.size()); ++i) {
        const QString& f = m.MasterFolderList[i];
        if (!f.contains(byNumber) && !f.contains(title.MasterName)) continue;
        if (++matches <= kKohoMax) m.MasterKohoList[matches] = f;
    }
    // More matches than the list holds: none of them is hidden, the whole library is offered.
    if (matches > kKohoMax) {
        m.MasterKohoList.fill(QString());
        matches = 0;
    }
    m.MasterKohoCount = matches;

    // A dated project: the choice in the set list.
    if (!p.SekiDay.isEmpty())
        return FaceResult{StartFace::SetList, KojiCaption(s), m.MasterKohoCount == 0};

    // Undated: the name box; exactly one candidate not yet in the folder is copied in.
    const FaceResult nameBox{StartFace::NameBox, KojiCaption(s), false};
    if (m.MasterKohoCount != 1) return nameBox;
    const QString c = m.MasterKohoList[1];
    if (!core::FolderName_Valid(c) ||
        !plat::listDir(folder, c, plat::ListKind::Both).isEmpty())
        return nameBox;

    // The automatic copy of the single candidate.
    plat::WaitDisplay& w = plat::Wait();
    w.hintCaption(hintPleaseWait());
    plat::DoEvents();
    w.hintShow(hintPleaseWait());
    w.barUnderHint();
    w.barRange(0, 9);
    plat::DoEvents();
    w.barValue(4);
    w.barVisible(true);
    const QString from = plat::joinPath(core::LibraryPath(s.store.MasterDrv), c);
    const plat::FsResult copied = plat::copyTreeNew(from, plat::joinPath(folder, c), core::SetFolder_OwnNames());
    w.barValue(9);
    plat::DoEvents();
    w.barVisible(false);
    w.hintHide();
    w.hintCaption(hintChooseFile());
    if (!copied) {
        showMsg(plat::withCause(copyFailedText(from, plat::joinPath(folder, c)), copied));
        return backToList(s, services);
    }
    takeSet(s.master, c, core::MasterNamePath(plat::joinPath(folder, c)), 30);
    if (plat::FsResult why; core::KojiTytle_Write(folder, core::KojiTytleRec::fromState(s), &why) !=
                            core::FileStatus::Ok) {
        showMsg(plat::withCause(titleWriteFailedText(folder), why));
        return backToList(s, services);
    }
    return FaceResult{StartFace::Menu, KojiCaption(s), false};
}

NameCommit KojiName_Commit(core::AppState& s, const QString& boxText)
{
    core::ProjectState& p = s.project;
    const int slot = openSlot(s);
    if (slot == 0) return NameCommit{false, boxText};
    // The name the project has already, left as it stands, changes nothing: it names the
    // folder the project is in, whatever its length or characters (old data folders hold
    // longer names than a new name may have).
    if (!p.KojiName.isEmpty() && boxText == p.KojiName) return NameCommit{true, boxText};
    // A project whose folder has gone takes no name: its folder is neither renamed nor
    // made again, and the list keeps nothing of it.
    if (KojiFolder_Gone(s)) return NameCommit{false, boxText, false, true};

    // The name as it may stand in a folder name, as the title file will read it back; the raw
    // text never builds a path.
    QString n = plat::cp932::normalize(boxText.isEmpty() ? KojiName_Default() : boxText);
    QString none;
    core::KojiName_Clean(n, none);
    if (!p.KojiName.isEmpty() && n == p.KojiName) return NameCommit{true, n};
    core::NameFault fault = core::FolderName_Check(n, core::kProjectNameMaxBytes);
    // A text that reads as a path out of its folder ("..\", "\..\") is refused as a whole
    // rather than cleaned into a name.
    if (fault == core::NameFault::None && holdsDotStep(boxText)) fault = core::NameFault::DotName;
    if (fault != core::NameFault::None) {
        plat::MsgBox(core::FolderName_Message(fault, core::kProjectNameMaxBytes),
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("工事名入力"));
        // The text stays in the box as typed, to be mended there.
        return NameCommit{false, boxText};
    }
    // The folder to rename: the open project's, or for a new project the folder the scan
    // left in its slot (it has no title; the new project takes over its content).
    QString from;
    if (p.KojiName.isEmpty()) {
        from = KojiSlot_Folder(slot);
    } else if (plat::dirExists(withoutSep(p.KojiFolder))) {
        from = withoutSep(p.KojiFolder);
    }
    const QString to = plat::joinPath(s.store.DataPath, KojiFolder_Name(slot, n));
    // A link standing where the project's folder would be is no folder of ours: nothing is
    // ever written through it.
    if (plat::isSymLink(to)) {
        showMsg(foreignEntryText(to));
        return NameCommit{false, p.KojiName, true};
    }

    if (!from.isEmpty()) {
        if (const plat::FsResult renamed = plat::renamePath(from, to); !renamed) {
            showMsg(plat::withCause(
                QStringLiteral("工事フォルダ 「") + from + QStringLiteral("」 の名前を") + CR +
                    QStringLiteral("「") + to + QStringLiteral("」 に変更できませんでした。") + CR + CR +
                    QStringLiteral("同じ名前のフォルダがあるか、書き込みが禁止されています。"),
                renamed));
            return NameCommit{false, p.KojiName, true};
        }
        // A project that had a name gets its title rewritten with the new one; when that
        // fails the folder takes its old name again.
        if (!p.KojiName.isEmpty()) {
            core::KojiTytleRec rec = core::KojiTytleRec::fromState(s);
            rec.KojiName = n;
            plat::FsResult why;
            if (core::KojiTytle_Write(to, rec, &why) != core::FileStatus::Ok) {
                const plat::FsResult back = plat::renamePath(to, from);
                if (back) {
                    // The cause names the title where it stands again.
                    showMsg(plat::withCause(titleWriteFailedText(to), why.under(to, from)));
                    return NameCommit{false, p.KojiName, true};
                }
                // The folder keeps the new name and its title the old one: the list and the
                // open project follow the folder to where it stands.
                showMsg(plat::withCause(plat::withCause(titleWriteFailedText(to), why) + CR +
                                            QStringLiteral("工事フォルダの名前を元に戻せませんでした。"),
                                        back));
                s.projects.KojiFolderList[slot] = plat::nameOf(to);
                p.KojiFolder = withSep(to);
                return NameCommit{false, p.KojiName, true};
            }
        }
        s.projects.KojiFolderList[slot] = plat::nameOf(to);
    }

    // The list, the open project and its folder take the committed name.
    s.projects.KojiNameList[slot] = n;
    p.KojiFolder = withSep(to);
    p.KojiName = n;
    return NameCommit{true, n};
}

DateCommit SekiDay_Commit(core::AppState& s, const QString& nameBox, const QString& dateBox)
{
    core::ProjectState& p = s.project;
    DateCommit out;
    out.dateBox = dateBox;
    const int slot = openSlot(s);
    // A project whose folder has gone gets no folder made again and no title written.
    if (KojiFolder_Gone(s)) {
        out.result.face = StartFace::Gone;
        return out;
    }
    // No name yet: the name first.
    if (nameBox.isEmpty() || p.KojiName.isEmpty() || slot == 0) {
        out.result.face = StartFace::NameFirst;
        return out;
    }

    // An empty date box takes today's date; name and date are cleaned for the title file.
    if (out.dateBox.isEmpty()) out.dateBox = SekiDay_Default();
    p.SekiDay = out.dateBox;
    core::KojiName_Clean(p.KojiName, p.SekiDay);

    // The project's folder: the one it has, or a new one made now.
    QString folder = withoutSep(p.KojiFolder);
    if (p.KojiFolder.isEmpty() || !plat::dirExists(folder)) {
        folder = plat::joinPath(s.store.DataPath, KojiFolder_Name(slot, p.KojiName));
        if (plat::isSymLink(folder)) {
            showMsg(foreignEntryText(folder));
            out.result.face = StartFace::Stay;
            return out;
        }
        const plat::FsResult made = plat::dirExists(folder) ? plat::FsResult() : plat::makeDir(folder);
        if (!made) {
            showMsg(plat::withCause(QStringLiteral("工事フォルダ 「") + folder +
                                        QStringLiteral("」 を作れませんでした。") + CR + CR +
                                        QStringLiteral("ドライブの空きや書き込み禁止の設定を確認して下さい。"),
                                    made));
            out.result.face = StartFace::Stay;
            return out;
        }
        p.KojiFolder = withSep(folder);
        s.projects.KojiFolderList[slot] = plat::nameOf(folder);
    }
    // The folder stands: the project is on disk from now on, a new one too.
    p.KojiNewEntry = false;

    // The title file.
    if (plat::FsResult why; core::KojiTytle_Write(folder, core::KojiTytleRec::fromState(s), &why) !=
                            core::FileStatus::Ok) {
        showMsg(plat::withCause(titleWriteFailedText(folder), why));
        out.result.face = StartFace::Stay;
        return out;
    }

    // A project with its set goes to the menu.
    const core::MasterState& m = s.master;
    if (!s.store.MasterDrv.isEmpty() && !m.CurMasterName.isEmpty()) {
        out.result.face = StartFace::Menu;
        return out;
    }
    // Otherwise the whole library is offered.
    core::MasterSets_List(s.store, s.master);
    out.result = FaceResult{StartFace::SetList, KojiCaption(s), true};
    return out;
}

bool KojiEntry_CanEscape(const core::AppState& s)
{
    // A new entry whose name took over the titleless folder of its slot stands on disk: it
    // is not left by ESC.
    return openSlot(s) != 0 && s.project.KojiNewEntry && folderMissing(s.project);
}

bool KojiEntry_Escape(core::AppState& s)
{
    if (!KojiEntry_CanEscape(s)) return false;
    s.projects.KojiNameList[openSlot(s)].clear();
    closeProject(s.project);
    relistLibrary(s);
    return true;
}

bool KojiFolder_Gone(const core::AppState& s)
{
    return openSlot(s) != 0 && !s.project.KojiNewEntry && folderMissing(s.project);
}

void KojiGone_Tell(core::AppState& s)
{
    showMsg(core::KojiFolder_GoneText(s.project.KojiFolder));
    closeProject(s.project);
}

FaceResult KojiGone_BackToList(core::AppState& s, const StartServices& services)
{
    KojiGone_Tell(s);
    return backToList(s, services);
}

QString KojiInput_Dropped() { return QStringLiteral("'\";:,"); }

bool KojiInput_KeyDropped(int keyAscii)
{
    return keyAscii > 0 && keyAscii < 0x80 && KojiInput_Dropped().contains(QChar(char16_t(keyAscii)));
}

void SekiDay_LostFocus(core::AppState& s, const QString& dateBox) { s.project.SekiDay = dateBox; }

QString newEntryLeaveText()
{
    return QStringLiteral("入力中の新しい工事はまだ作られていません。") + CR +
           QStringLiteral("（積算年月日を入力してEnterを押すと作られます）") + CR + CR +
           QStringLiteral("工事を作らずに閉じますか？");
}

EntryLeave KojiEntry_Leave(core::AppState& s, const QString& nameBox, const QString& dateBox, bool dateTyped)
{
    EntryLeave out;
    out.nameBox = nameBox;
    out.dateBox = dateBox;
    if (openSlot(s) == 0) return out;
    // A project that was on disk and has gone is neither stored into nor made again, and it
    // is no new project to ask about.
    if (KojiFolder_Gone(s)) {
        out.outcome = EntryLeave::Gone;
        return out;
    }
    // A new project is made only by the date's Enter, which the user sees lead on to the
    // choice of its set: a way out asks instead of making folders the user never confirmed.
    if (KojiEntry_CanEscape(s)) {
        if (nameBox.isEmpty() && dateBox.isEmpty()) return out;
        if (plat::MsgBox(newEntryLeaveText(), plat::vbYesNo + plat::vbQuestion + plat::vbDefaultButton2,
                         projectTitle()) != plat::vbYes) {
            out.outcome = EntryLeave::Stay;
            return out;
        }
        KojiEntry_Escape(s);
        return out;
    }
    core::ProjectState& p = s.project;
    if (nameBox != p.KojiName) {
        const NameCommit r = KojiName_Commit(s, nameBox);
        if (!r.accepted) {
            if (!r.failed || !plat::AskCloseWithoutSaving()) {
                // The box keeps the text as typed, to be mended or tried again.
                out.outcome = EntryLeave::StayOnName;
                return out;
            }
            out.nameBox = p.KojiName;
            return out;
        }
        out.nameBox = r.text;
    }
    if (dateTyped) {
        const DateCommit d = SekiDay_Commit(s, out.nameBox, dateBox);
        if (d.result.face == StartFace::Stay) {
            if (!plat::AskCloseWithoutSaving()) out.outcome = EntryLeave::StayOnDate;
            return out;
        }
        out.dateStored = true;
        out.dateBox = d.dateBox;
    }
    return out;
}

}  // namespace start
