/*
 * Fills the set list's view (grid cells, buttons, caption) and turns its events into changes of
 * the shared application state app_. MasterSelect_Dsp builds one of three layouts: every library
 * slot when no project is open, the project's candidate sets, or a single new-set row for an empty
 * library. It also resets the rename state and NewSetSlot, so it must run before rows are read
 * back through displayedEntry or acted on. The mode set with setMode decides the caption and which
 * handler 決定 (kettei) calls. The handlers then update the master fields, the title file and the
 * panel's visibility.
 */
#include "masters/setlist.h"

#include "core/itemmaster.h"
#include "core/ownnames.h"
#include "core/records.h"
#include "core/title.h"
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "masters/setreplace.h"
#include "masters/stamps.h"
#include "masters/writeback.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/treecopy.h"
#include "platform/waitdisplay.h"

#include <algorithm>

namespace masters {

using core::FileStatus;

namespace caption {
// The captions by mode; SetListMode_Caption picks among them, taking UseMany or WriteBackMany when
// more than one set is listed.
QString Edit() { return QStringLiteral("編集するマスターを選んで下さい"); }
QString New() { return QStringLiteral("新規マスターデータ作成です。"); }
QString CopyTarget() { return QStringLiteral("コピー先を指示して下さい｡"); }
QString Rename() { return QStringLiteral("マスター名称を入力して下さい"); }
QString UseOne() { return QStringLiteral("このマスターを使います"); }
QString UseMany() { return QStringLiteral("マスターデータを選んで下さい"); }
QString WriteBackOne() { return QStringLiteral("元マスタが変更されています。元マスターを上書きします"); }
QString WriteBackMany() { return QStringLiteral("元マスタ名が変更されています。元マスタを選んで下さい"); }
}  // namespace caption

namespace {

// Slots are numbered 1..kSlots; the library layout has one grid row per slot, and SlotFolder
// rejects any number outside this range.
constexpr int kSlots = 256;
const QString kSwitchTitle = QStringLiteral("仕上積算ﾏｽﾀｰ切り替えｴﾗｰ");
const QString kCopyTitle = QStringLiteral("仕上積算マスターデータコピーエラー");

// Every message here is an OK-only box with the exclamation icon.
void msg(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

// Writes the title record built from the whole state into the project folder KojiFolder. A failure
// shows the file's path and returns false; only close passes the result on.
bool writeTitle(const core::AppState& st)
{
    const QString folder = st.project.KojiFolder;
    if (core::KojiTytle_Write(folder, core::KojiTytleRec::fromState(st)) == FileStatus::Ok)
        return true;
    msg(QStringLiteral("工事の情報ファイルを保存できませんでした。\n") + core::KojiTytle_Path(folder),
        QStringLiteral("仕上積算ファイル保存エラー"));
    return false;
}

}  // namespace

// Mode Other has no caption and gives the empty string; several chooses the plural caption of
// Project and WriteBack.
QString SetListMode_Caption(SetListMode mode, bool several)
{
    switch (mode) {
    case SetListMode::LibraryEdit: return caption::Edit();
    case SetListMode::LibraryNew: return caption::New();
    case SetListMode::CopyPending: return caption::CopyTarget();
    case SetListMode::RenamePending: return caption::Rename();
    case SetListMode::Project: return several ? caption::UseMany() : caption::UseOne();
    case SetListMode::WriteBack: return several ? caption::WriteBackMany() : caption::WriteBackOne();
    case SetListMode::Other: break;
    }
    return QString();
}

// Mode and caption are always set together, so the caption never lags behind the mode.
void SetList::setMode(SetListMode mode, bool several)
{
    mode_ = mode;
    view_.caption = SetListMode_Caption(mode, several);
}

void SetList::enableKetteiCopyKill(bool on)
{
    view_.kettei.enabled = on;
    view_.copy.enabled = on;
    view_.kill.enabled = on;
}

// Row 0 holds the headings, and rows beyond the grid are ignored. nameLeftRows records each row
// whose name was written this way, at most once per row.
void SetList::showSetName(int row, const QString& name)
{
    if (row < 1 || row >= int(view_.cells.size())) return;
    view_.cells[row][1] = name;
    if (std::find(view_.nameLeftRows.begin(), view_.nameLeftRows.end(), row) ==
        view_.nameLeftRows.end())
        view_.nameLeftRows.push_back(row);
}

// Looks for a directory matching "T6M" + three digits + "_*", so slot 7 searches "T6M007_*". Only
// the first match counts, and only when its name passes SetFolderName_Ok; otherwise the result is
// empty.
QString SlotFolder(const QString& library, int slot)
{
    if (slot < 1 || slot > kSlots) return QString();
    const QStringList found =
        plat::listDir(library, QStringLiteral("T6M") + core::threeDigits(slot) + QStringLiteral("_*"),
                      plat::ListKind::Dirs);
    if (found.isEmpty() || !SetFolderName_Ok(found.first())) return QString();
    return found.first();
}

// The count SubFolderList_Get gives for "JKkmk" in the set folder; a folder name that fails the
// check reads nothing and gives 0.
int SetKmkCount(const QString& library, const QString& folder)
{
    int n = 0;
    core::FolderList list;
    if (SetFolderName_Ok(folder))
        core::SubFolderList_Get(plat::joinPath(library, folder), QStringLiteral("JKkmk"), n, list);
    return n;
}

// The update time comes from the set's name file; a read failure shows Unread_CellText in place of
// a time.
QString SetUpdateText(const QString& library, const QString& folder)
{
    plat::FsResult why;
    const QString stamp =
        SetFolderName_Ok(folder)
            ? core::MasterStamp_Read(MasterNamePath(plat::joinPath(library, folder)), &why)
            : QString();
    // A name file that cannot be read has no time to show.
    if (!why.ok()) return Unread_CellText();
    return Stamp_Text(stamp);
}

// Wraps the message in MasterUnread_Text, which adds the list of unreadable files.
QString SetCopyUnreadable_Text(const QString& source, const core::MasterUnread& unread)
{
    return core::MasterUnread_Text(QStringLiteral("マスターデータ「") + source +
                                       QStringLiteral("」に読み込めないファイルがあるため、コピーできません。\n"
                                                      "読み込めるようにしてから、やり直して下さい。"),
                                   unread);
}

// The three texts shown for the current set: its number, its name and its save time.
std::array<QString, 3> MasterHyoji_Texts(const core::MasterState& m)
{
    return {m.MasterNo, m.CurMasterName, Stamp_Text(m.MasterSaveStamp)};
}

// The library folder always follows the current master drive MasterDrv.
QString SetList::library() const { return LibraryPath(app_.store.MasterDrv); }

void SetList::MasterSelect_Dsp(int count, std::span<const QString> list)
{
    const auto& m = app_.master;
    const QString lib = library();
    // The list's index 0 is unused and entries run from 1, so count is capped at size - 1. A list
    // of 4 with count 10 gives 3; an empty list gives 0.
    count = list.empty() ? 0 : qBound(0, count, int(list.size()) - 1);
    static const std::array<QString, SetListView::kColumns> headings = {
        QStringLiteral("№"), QStringLiteral("ﾏｽﾀｰデータ名称"), QStringLiteral("科目数"),
        QStringLiteral("最終更新日")};
    // Every text is cleared and the headings written.
    for (auto& row : view_.cells) row.fill(QString());
    // Makes sure row 0 exists before the headings are written.
    if (view_.cells.empty()) view_.cells.resize(1);
    view_.cells[0] = headings;
    view_.gridHeightRows = 10.3;
    view_.panelVisible = true;
    // The name box goes, and with it a rename waiting for its name: a box opened later on
    // another row names a new set there and never renames the set this one stood over.
    view_.nameBoxVisible = false;
    MasterOldName.clear();
    MasterOldFolder.clear();
    view_.nameLeftRows.clear();
    NewSetSlot = 0;

    // The library layout takes effect whenever no project is open; its mode is left as the caller
    // set it. With a project open, no candidates and no free number, only the headings remain.
    if (!ProjectIsOpen(app_.project)) {
        view_.libraryLayout = true;
        view_.kettei = {QStringLiteral("決定"), true, true};
        view_.copy = {QStringLiteral("コピー"), true, true};
        view_.namCng = {QStringLiteral("名称変更"), true, true};
        view_.kill = {QStringLiteral("削除"), true, true};
        view_.end = {QStringLiteral("閉じる"), true, true};
        // All 256 slot rows exist; an empty slot shows only its number.
        view_.cells.assign(kSlots + 1, {});
        view_.cells[0] = headings;
        for (int h = 1; h <= kSlots; ++h) view_.cells[h][0] = core::threeDigits(h);
        // Several entries with one number: the last of them fills the row.
        for (int o = 1; o <= count; ++o) {
            const QString& e = list[o];
            const int h = SetFolderNumber(e);
            // A number outside 1..256 has no row, and its entry is skipped.
            if (h < 1 || h > kSlots || e.isEmpty()) continue;
            view_.cells[h][1] = SetFolderSetName(e, 50);
            view_.cells[h][2] = QLatin1Char(' ') + QString::number(SetKmkCount(lib, e));
            view_.cells[h][3] = SetUpdateText(lib, e);
        }
    } else if (count > 0) {
        view_.cells.assign(count + 1, {});
        view_.cells[0] = headings;
        // Heading row + rows + 0.2, so 3 sets give 4.2. More than 9 sets stay at 10.3 and scroll.
        view_.gridHeightRows = count > 9 ? 10.3 : count + 1 + 0.2;
        for (int o = 1; o <= count; ++o) {
            const QString& e = list[o];
            // Characters 3..5 of "T6M007_name" give "007".
            view_.cells[o][0] = e.mid(3, 3);
            view_.cells[o][1] = SetFolderSetName(e, 50);
            const int n = SetKmkCount(lib, e);
            // The set count and update time are shown only for a set that has at least one.
            if (n > 0) {
                view_.cells[o][2] = QLatin1Char(' ') + QString::number(n);
                view_.cells[o][3] = SetUpdateText(lib, e);
            }
        }
        setMode(SetListMode::Project, count != 1);
        view_.libraryLayout = false;
        view_.kettei = {QStringLiteral("決定"), true, true};
        view_.copy.visible = false;
        // 他ﾏｽﾀ-に変更 is enabled only when the shown count differs from the library's MasterCount,
        // that is, when there are sets this list does not show.
        view_.namCng = {QStringLiteral("他ﾏｽﾀ-に変更"), count != m.MasterCount, true};
        view_.kill.visible = false;
        view_.end = {QStringLiteral("閉じる"), true, true};
    } else if (const int slot = FreeSetNumber(lib); slot > 0) {
        // An empty library: one row for a new set, under the first free number.
        NewSetSlot = slot;
        view_.cells.assign(2, {});
        view_.cells[0] = headings;
        view_.cells[1][0] = core::threeDigits(slot);
        view_.gridHeightRows = 2 + 0.2;
        setMode(SetListMode::LibraryNew);
        view_.libraryLayout = false;
        view_.kettei = {QStringLiteral("決定"), true, true};
        view_.copy.visible = false;
        view_.namCng.visible = false;
        view_.kill.visible = false;
        view_.end = {QStringLiteral("閉じる"), true, true};
        // The single row stands for the new set, not for an entry, so nothing is recorded as
        // displayed.
        count = 0;
    }
    // displayed_[0] is a placeholder so that a grid row number indexes displayed_ directly.
    displayedCount_ = count;
    displayed_.assign(1, QString());
    for (int o = 1; o <= count; ++o) displayed_.push_back(list[o]);
}

QString SetList::displayedEntry(int row) const
{
    // Rows outside 1..displayedCount_, the headings included, give "".
    if (row < 1 || row > displayedCount_) return QString();
    return displayed_[row];
}

bool SetList::ComMaster_Click(int kojiListRow)
{
    // While the panel already shows, nothing happens and false is returned.
    if (view_.panelVisible) return false;
    auto& st = app_;
    // The library is opened with project number "0", and the row of the project list is kept. A
    // pending copy keeps its mode, so its target caption survives the redraw.
    st.project.KojiNo = QStringLiteral("0");
    st.projects.KojiSelRow = kojiListRow;
    if (mode_ != SetListMode::CopyPending) setMode(SetListMode::LibraryEdit);
    MasterSelect_Dsp(st.master.MasterCount, st.master.MasterFolderList);
    return true;
}

void SetList::captionBySlot(int row)
{
    // An empty slot asks for a new set. An occupied one asks for editing, except while the copy's
    // floating label shows, when the caption still asks for the target.
    if (SlotFolder(library(), row).isEmpty()) setMode(SetListMode::LibraryNew);
    else if (!copyLabelShown) setMode(SetListMode::LibraryEdit);
}

void SetList::rowColChange(int row)
{
    // The new-set row and the listed modes keep their caption while the cursor moves.
    if (NewSetSlot > 0) return;
    switch (mode()) {
    case SetListMode::CopyPending:
    case SetListMode::RenamePending:
    case SetListMode::Project:
    case SetListMode::WriteBack: return;
    default: captionBySlot(row);
    }
}

void SetList::gotFocus(int row)
{
    // The highlight stays visible even without focus, except while the copy label floats over the
    // grid.
    view_.highlightAlways = !copyLabelShown;
    if (NewSetSlot > 0) return;
    switch (mode()) {
    case SetListMode::RenamePending:
    case SetListMode::Project:
    case SetListMode::WriteBack: return;
    default: break;
    }
    // CopyPending falls through to here, so the buttons follow the row even during a copy.
    enterCell(row);
    // A copy whose floating label is gone ends here.
    if (!copyLabelShown) captionBySlot(row);
}

void SetList::enableSetButtons(bool on)
{
    view_.copy.enabled = on;
    view_.namCng.enabled = on;
    view_.kill.enabled = on;
}

void SetList::enterCell(int row)
{
    // Library layout only. コピー, 名称変更 and 削除 are enabled only when some listing entry carries the
    // row's number.
    if (ProjectIsOpen(app_.project)) return;
    const auto& m = app_.master;
    bool found = false;
    for (int o = 1; o <= m.MasterCount && !found; ++o)
        found = !m.MasterFolderList[o].isEmpty() && SetFolderNumber(m.MasterFolderList[o]) == row;
    enableSetButtons(found);
}

bool SetList::click(int row, int selEndRow)
{
    // A selection spanning more rows disables 決定, コピー and 削除. True tells the caller to try placing
    // a pending copy on this row.
    const bool one = selEndRow == row;
    view_.kettei.enabled = one;
    view_.copy.enabled = one;
    view_.kill.enabled = one;
    return mode() == SetListMode::CopyPending;
}

NameBoxOpen SetList::keyE(int row)
{
    // The headings are no set: a name typed there would have nowhere to go.
    if (row < 1 || row >= int(view_.cells.size())) return {};
    // The new-set row opens an empty box and leaves the master fields as they are.
    if (NewSetSlot > 0) {
        view_.nameBoxVisible = true;
        return {row, QString()};
    }
    auto& m = app_.master;
    // Makes the row the selected set, with a three-digit number, and opens the box prefilled with
    // MasterNameRead.
    m.MasterSelRow = row;
    m.MasterNo = core::threeDigits(row);
    m.CurMasterName = m.MasterNameRead;
    view_.nameBoxVisible = true;
    return {row, m.MasterNameRead};
}

SetList::Kettei SetList::kettei(int row, const SetListScreen& screen)
{
    // While the item-group editor is shown, 決定 does nothing.
    if (screen.kmkEditorShown) return {};
    // A pending copy source and a pending rename end with any 決定, before the mode is examined.
    CopyMotoMstDrv.clear();
    MasterOldName.clear();
    switch (mode_) {
    case SetListMode::LibraryEdit: return ketteiLibraryEdit(row, screen);
    case SetListMode::WriteBack: return ketteiWriteBack(row);
    case SetListMode::LibraryNew:
        return NewSetSlot > 0 ? ketteiNewSetForProject(row) : ketteiLibraryNew(row);
    case SetListMode::Project: return ketteiProject(row);
    // CopyPending, RenamePending and Other have no handler of their own; the project check alone
    // decides.
    default: return projectKeepsItsSet(row, {});
    }
}

SetList::Kettei SetList::ketteiLibraryEdit(int row, const SetListScreen& screen)
{
    Kettei out;
    // While the item editor is shown, nothing is opened.
    if (screen.itemEditorShown) return out;
    auto& m = app_.master;
    m.MasterFolder.clear();
    // The listing entry only confirms that the row's number is in use; the folder name taken is
    // the one found on disk by SlotFolder.
    for (int o = 1; o <= m.MasterCount; ++o) {
        if (SetFolderNumber(m.MasterFolderList[o]) != row) continue;
        const QString folder = SlotFolder(library(), row);
        if (folder.isEmpty()) continue;
        m.MasterFolder = folder;
        break;
    }
    if (!m.MasterFolder.isEmpty()) {
        m.MasterNo = m.MasterFolder.mid(3, 3);
        m.CurMasterName = SetFolderSetName(m.MasterFolder, 30);
        m.MasterSaveStamp =
            core::MasterStamp_Read(MasterNamePath(plat::joinPath(library(), m.MasterFolder)));
        // A set whose name file cannot be read stays closed (the load said why).
        if (MasterIndex_Load(app_)) {
            MasterEditRow = row;
            out.action = Kettei::OpenEditor;
            out.selectRow = 0;
        }
    }
    if (!ProjectIsOpen(app_.project)) return out;
    return projectKeepsItsSet(row, out);
}

SetList::Kettei SetList::ketteiWriteBack(int row)
{
    // The project's copy replaces the chosen library set whole first; only when it stands
    // there is the project's copy renamed after it and the title file rewritten.
    Kettei out;
    auto& st = app_;
    auto& m = st.master;
    const QString c = displayedEntry(row);
    const QString from = SetFolderPath(st);
    if (!ProjectIsOpen(st.project) || from.isEmpty() || !SetFolderName_Ok(c)) return out;
    const QString target = plat::joinPath(library(), c);
    plat::FsResult why;
    // OldLeft means the new copy is in place but the old one could not be cleared; it is reported
    // and the write-back goes on. Failed stops before any state changes.
    const SetReplace replaced =
        plat::withWaitBar(3, [&] { return SetTree_Replace(from, target, &why); });
    if (replaced == SetReplace::OldLeft) msg(SetTree_OldLeftMessage(target), kCopyTitle);
    if (replaced == SetReplace::Failed) {
        msg(plat::withCause(QStringLiteral("マスターデータを常備マスタﾌｫﾙﾀﾞに書き戻せませんでした。\n") + target, why),
            kCopyTitle);
        return out;
    }
    // The stamp is read from the project's copy before that copy can be renamed away from this
    // path.
    const QString savedStamp = core::MasterStamp_Read(MasterNamePath(from));
    // The project copy takes the target's folder name only when it differs; a failed rename stops
    // with the master fields unchanged.
    if (c != m.MasterFolder) {
        if (const plat::FsResult r = plat::renamePath(from, plat::joinPath(st.project.KojiFolder, c)); !r) {
            msg(plat::withCause(QStringLiteral("工事フォルダ内のマスターデータの名称を変更できませんでした。\n") + from, r),
                kCopyTitle);
            return out;
        }
        m.MasterFolder = c;
    }
    m.MasterNo = c.mid(3, 3);
    m.MasterSaveStamp = savedStamp;
    m.CurMasterName = SetFolderSetName(c, 50);
    writeTitle(st);
    // The library listing is read again, since the replaced set's folder may now hold a different
    // name.
    core::MasterSets_List(st.store, m);
    view_.panelVisible = false;
    out.action = Kettei::ShowProjectList;
    return out;
}

SetList::Kettei SetList::ketteiNewSetForProject(int row)
{
    // The new set of a project: its number is the free one shown, not the row.
    Kettei out;
    // Only row 1 exists in this layout; NewSetSlot, not the row, later gives the set's number.
    if (!ProjectIsOpen(app_.project) || row != 1) return out;
    out.action = Kettei::OpenNameBox;
    out.nameBox = {row, QString()};
    view_.nameBoxVisible = true;
    return out;
}

SetList::Kettei SetList::ketteiLibraryNew(int row)
{
    Kettei out;
    auto& m = app_.master;
    // In library mode the row itself becomes the new set's number, with its name still empty.
    m.MasterSelRow = row;
    m.MasterNo = core::threeDigits(row);
    m.CurMasterName.clear();
    out.action = Kettei::OpenNameBox;
    out.nameBox = {row, QString()};
    view_.nameBoxVisible = true;
    return out;
}

SetList::Kettei SetList::ketteiProject(int row)
{
    Kettei out;
    auto& st = app_;
    auto& m = st.master;
    const QString e = displayedEntry(row);
    if (!ProjectIsOpen(st.project) || !SetFolderName_Ok(e)) return out;
    const QString target = plat::joinPath(st.project.KojiFolder, e);
    // A set not yet in the project folder is copied there by UseForProject. A set already there is
    // only adopted: its number, library stamp and name are taken over, then the title is written.
    if (!plat::dirExists(target)) {
        if (UseForProject(e)) out.action = Kettei::UsedForProject;
        return out;
    }
    m.MasterNo = e.mid(3, 3);
    m.MasterSaveStamp = core::MasterStamp_Read(MasterNamePath(plat::joinPath(library(), e)));
    m.CurMasterName = SetFolderSetName(e, 50);
    writeTitle(st);
    return projectKeepsItsSet(row, out);
}

SetList::Kettei SetList::projectKeepsItsSet(int row, Kettei out)
{
    auto& m = app_.master;
    // Acts only with a project open and no action chosen yet; otherwise the result passes through
    // unchanged.
    if (!ProjectIsOpen(app_.project) || out.action != Kettei::Nothing) return out;
    if (m.MasterNameRead.isEmpty()) {
        msg(QStringLiteral("ここにはマスターがありません。[編集(E)]でマスター名称\n"
                           "を入力し、新マスターを作ることはできます。"),
            kSwitchTitle);
    } else if (m.MasterSelRow > 0 && row != m.MasterSelRow) {
        msg(QStringLiteral("工事ファイルのマスターを切り替えることはできません。編集はできます。"),
            kSwitchTitle);
        out.selectRow = m.MasterSelRow;
    } else {
        // The same row, or no row selected yet: the row is adopted and the panel hides.
        m.MasterSelRow = row;
        m.CurMasterName = m.MasterNameRead;
        m.MasterNo = core::threeDigits(m.MasterSelRow);
        view_.panelVisible = false;
        out.action = Kettei::PanelHidden;
    }
    return out;
}

bool SetList::UseForProject(const QString& e)
{
    auto& st = app_;
    auto& m = st.master;
    if (!ProjectIsOpen(st.project) || !SetFolderName_Ok(e)) return false;
    const QString target = plat::joinPath(st.project.KojiFolder, e);
    // A set already in the project folder is not copied again; the master fields are still updated
    // below.
    if (!plat::dirExists(target)) {
        // A file of the set that cannot be read would reach the project as missing, and be
        // read there as empty: nothing is copied.
        const QString source = plat::joinPath(library(), e);
        // The readability check runs before anything is written, so a refused set leaves no
        // partial folder in the project.
        if (const core::MasterUnread unread = core::MasterSet_Unreadable(source); unread.any()) {
            msg(SetCopyUnreadable_Text(source, unread), kCopyTitle);
            return false;
        }
        // The set is copied whole under a temporary name and put in place only when
        // complete; the project takes the set only then.
        const plat::FsResult copied =
            plat::withWaitBar(3, [&] { return plat::copyTreeNew(plat::joinPath(library(), e), target, core::SetFolder_OwnNames()); });
        if (!copied) {
            msg(plat::withCause(QStringLiteral("マスターデータを工事フォルダにコピーできませんでした。\n") + target, copied),
                kCopyTitle);
            return false;
        }
    }
    // The stamp is read from the library copy, and MasterFolder is set only after the title is
    // written.
    m.MasterNo = e.mid(3, 3);
    m.MasterSaveStamp = core::MasterStamp_Read(MasterNamePath(plat::joinPath(library(), e)));
    m.CurMasterName = SetFolderSetName(e, 50);
    writeTitle(st);
    m.MasterFolder = e;
    view_.panelVisible = false;
    return true;
}

bool SetList::close()
{
    auto& st = app_;
    // The copy mode always ends and the panel always hides. KojiFolder is cleared even when the
    // title write fails; only that failure makes the result false.
    copyLabelShown = false;
    view_.panelVisible = false;
    CopyMotoMstDrv.clear();
    bool ok = true;
    if (ProjectIsOpen(st.project)) ok = writeTitle(st);
    st.project.KojiFolder.clear();
    return ok;
}

int SetList::kmkEditorClosed()
{
    const auto& m = app_.master;
    // The list is rebuilt from the current listing in edit mode. The row the editor was opened
    // from is returned so the caller can select it again.
    MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    setMode(SetListMode::LibraryEdit);
    return MasterEditRow;
}

}  // namespace masters
