#include "sheet/ksansheet.h"

#include "sheet/entrypanels.h"
#include "sheet/heyanolist.h"
#include "sheet/roweditor.h"

#include "core/numtext.h"
#include "core/roomjobs.h"
#include "core/roomstore.h"
#include "core/syukei2file.h"
#include "core/texthelpers.h"
#include "core/title.h"
#include "handover/handover.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "sheet/blocks.h"
#include "sheet/rowdelete.h"

#include <algorithm>
#include <utility>

namespace sheet {
namespace {

const QChar CR(13);

// Flex grid alignments used by the sheet's cells.
constexpr int kLeft = 1, kCentre = 4, kRight = 7;

constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyInsert = 45, kKeyDelete = 46;

// Whether a multiplier box holds only the digits 0-9 (full-width or other scripts' digits are
// not a multiplier).
bool asciiDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The character a calculator key types over a formula row; none for other keys.
QChar calcKeyChar(int keyCode, int shift)
{
    if (keyCode >= 96 && keyCode <= 105) return QChar('0' + (keyCode - 96));
    if (keyCode == 109) return QChar('-');
    if (keyCode == 107) return QChar('+');
    if (keyCode == 56 && shift == 1) return QChar('(');
    return {};
}

bool positive(const QString& text) { return core::NumText_Read(text) > 0; }

}  // namespace

// ---- cells ------------------------------------------------------------------------------------

QString itemUnitText(const core::KsanGyoRec& rec)
{
    if (rec.Tani.isEmpty()) return QString();
    const int pad = 4 - core::ByteLen_Get(rec.Tani);
    // The ")" closes an attribute; without one a lone ")" before the unit reads as a value
    // cut short, so a blank keeps the unit in its place instead.
    const QChar close = rec.Zokusei.isEmpty() ? QLatin1Char(' ') : QLatin1Char(')');
    return core::ByteFix_Pad(rec.Zokusei, 8) + close + QString(std::max(pad, 0), QLatin1Char(' ')) +
           rec.Tani;
}

RowCells rowCells(const core::KsanGyoRec& rec, int row)
{
    RowCells c;
    c.text[0] = core::threeDigits(row);
    c.align = {kCentre, kLeft, kLeft, kCentre};
    c.text[1] = rec.SikiBiko;
    if (rec.GyoSyu == core::kGyoItem) {
        c.tall = true;
        if (!rec.SmkMeiSiki.isEmpty()) c.text[2] = rec.SmkMeiSiki + QLatin1Char('\n') + rec.TekiyoAtai;
        c.text[3] = itemUnitText(rec);
    } else if (rec.GyoSyu == core::kGyoFormula) {
        const bool total = rec.SmkMeiSiki.contains(QStringLiteral("計"));
        c.text[2] = rec.SmkMeiSiki;
        c.text[3] = rec.TekiyoAtai;
        c.align[3] = kRight;
        c.back[total ? 3 : 2] = kFormulaCellColor;
    }
    return c;
}

QString threeDigitMultiplier(const QString& digits)
{
    return (QStringLiteral("00") + digits).right(3);
}

// ---- life -------------------------------------------------------------------------------------

KsanSheet::KsanSheet(core::AppState& app)
    : app_(app),
      rows_(std::make_unique<core::KsanGyoData>()),
      sansyo_(std::make_unique<core::KsanGyoData>()),
      heyaNo_(std::make_unique<HeyaNoList>(*this)),
      changed_(core::kRowCount + 1, 0)
{
}

KsanSheet::~KsanSheet() = default;

void KsanSheet::Load()
{
    // A hand-over belongs to the sheet that made it: a new sheet (another project, perhaps)
    // never takes rows meant for another room.
    if (app_.t5.pending())
        dropHandBack(QStringLiteral("躯体楓丸を呼び出した計算書は閉じられています。"));
    blockKanryo_ = 1;
    calcPad_ = itemPanel_ = tabNameOpen_ = false;
    sheetShown_ = false;
}

QString KsanSheet::caption() const
{
    return QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№") + app_.project.KojiNo +
           QLatin1Char(' ') + app_.project.KojiName + QLatin1Char(']');
}

void KsanSheet::Activate()
{
    // Back on the sheet after a screen shown over it (the plan screen stands modeless over a
    // sheet the user may go on typing in): the rooms are read afresh below, so what was done on
    // the sheet meanwhile is saved first. An entry the user left open there (the pad, the item
    // panels) would lose its row under a reread: the sheet then stays as it stands. Rows handed
    // back are evaluated through the pad, so an open pad closes first as its 終了[ESC] does,
    // storing its line. Where the sheet stays as it stands (the pad's line refused, a panel
    // open, a save that fails), the rows handed back are written onto it there or told; none
    // waits for a return that may never come.
    if (sheetShown_) {
        if (calcPad_ && panels_ && app_.t5.rowsHandedBack()) panels_->closeCalcPad(*this);
        if (calcPad_ || itemPanel_) return takeHandBackInPlace();
        storeHeaderTexts();
        if (!saveWholeRoom()) return takeHandBackInPlace();
    }
    // Room work left half-done (by a run that ended in it) is finished before any room is read.
    core::RoomJob_SettleAndTell(app_.project.KojiFolder);
    // What cannot be read is told in one message once the sheet stands: the part names, every
    // room's files, the room shown and the reference room, the fittings table and the lists.
    PosName_Load();
    QStringList unread;
    if (!posNameUnread_.ok()) unread << posNameUnread_.failureLine();
    roomsUnread_ = core::Get_All_Room_BuiDataALU(app_.project.KojiFolder, headers_, dKaz_);
    for (const auto& room : roomsUnread_) unread << room.second.lines();
    // Back from the plan screen the room and part of the call come up again; otherwise room 1
    // on 床.
    const core::T5HandOver& t5 = app_.t5;
    const bool pending = t5.pending();
    const auto roomOf = [](const QString& text) {
        const int n = int(core::NumText_Read(text));
        return n >= 1 && n <= core::kRoomCount ? n : 1;
    };
    setRoom(pending ? roomOf(t5.T5Call_HeyaNo) : 1);
    unread << loadRoom();
    // The tab without the tab switch: the room was read afresh, there is nothing to save.
    tab_ = pending ? std::clamp(t5.T5Call_Bui, 0, kTabs - 1) : 0;
    app_.sheet.CurBuiName = core::partName(tab_ + 1);
    header_.setEnabled(tab_ == 0);
    blockKanryo_ = 1;
    endBack_ = kEndButtonColor;
    endEnabled_ = true;
    KsanEdit_Unlock();

    sansyoTab_ = 0;
    unread << readReference(pending ? roomOf(t5.T5Call_SansyoNo) : 1);
    KsanTateguDat_Load();
    if (!tateguUnread_.ok()) unread << tateguUnread_.failureLine();
    ComboLists_Load();
    for (const plat::FsResult& list : comboUnread_)
        if (!list.ok()) unread << list.failureLine();
    KsanGrid_Dsp();
    // Back on the sheet (from the plan screen, say), what was told in this opening is not
    // told again.
    tellUnread(unread, false);

    // The rows the plan screen handed back are written first, whatever the room's header holds:
    // stopping at an empty floor or room name would leave them waiting for an activation that
    // may never come, and the next 躯体楓丸呼出 would drop them without a word.
    if (pending) takeHandBack();
    // A room without its floor, name or multiplier asks for them first.
    if (header_.text(kHeaderFloor).isEmpty()) return focus(SheetFocus::Floor);
    if (header_.text(kHeaderRoomName).isEmpty()) return focus(SheetFocus::RoomName);
    if (header_.text(kHeaderBaisu).isEmpty()) return focus(SheetFocus::Baisu);
    if (pending) return;

    const int end = std::min(sheet::Get_Each_Bui_EndGyo(*rows_, 1), 127);
    flags_.RowChange_Skip = 1;
    setGridCol(1, 2);
    flags_.RowChange_Skip = 1;
    setGridRow(1, end == 0 ? 2 : end + 1);
    if (gridEnabled_) focus(SheetFocus::Grid);
}

void KsanSheet::loadReference(int room)
{
    // A part that could not be read shows empty: the user chose the room and is told why.
    tellUnread(readReference(room), true);
}

QStringList KsanSheet::readReference(int room)
{
    room = std::clamp(room, 1, core::kRoomCount);
    flags_.SansyoHeyaNo = room;
    if (room == app_.sheet.CurHeyaNo) {
        // The room on the sheet: the rows just read serve it.
        *sansyo_ = *rows_;
        sansyoRM_NM_ = headers_.RM_NM[room];
        sansyoFLR_NM_ = headers_.FLR_NM[room];
        sansyoBySu_ = headers_.BySu[room];
        sansyoDKaz_ = dKaz_;
        return roomUnread_.lines();
    }
    const core::RoomUnread unread = core::RoomData_INP(app_.project.KojiFolder, core::threeDigits(room), sansyoRM_NM_,
                                                       sansyoFLR_NM_, sansyoBySu_, *sansyo_, sansyoDKaz_);
    noteUnread(room, unread);
    return unread.lines();
}

void KsanSheet::ComT5call_Click()
{
    const int p = tab_ + 1;
    const int r = flags_.Edit_GyoNo;
    if (!calcPad_ || r < 1 || r > core::kRowCount) return;
    // A second call while the plan screen stands shown would take its rows, made and not yet
    // adopted, from the row they were made for.
    if (planScreenHolds()) return focus(SheetFocus::CalcLine);
    // The button leaves the keyboard where it was: a room header typed and not Entered is kept
    // before the room is saved, as the sheet reads the room afresh when the plan screen is left.
    if (!storeHeaderTexts()) return;
    if (!saveWholeRoom()) return focus(SheetFocus::CalcLine);
    handover::T5Call_Start(app_.t5, *rows_, p, r, curHeyaNoText_, core::threeDigits(flags_.SansyoHeyaNo));
    hideCalcPad();
    KsanEdit_Unlock();
    showPlan_ = true;
}

void KsanSheet::takeHandBack()
{
    core::T5HandOver& t5 = app_.t5;
    const int p = tab_ + 1;
    const int first = std::clamp(t5.T5Call_Gyo, 1, core::kRowCount);
    // Only rows 採用し終了 handed back, and only onto rows that are still free: the row of
    // the call (an empty row or a formula row) and empty rows below it.
    int n = t5.T5Ret_Adopted ? std::clamp(t5.T5Ret_Count, 0, core::kMakeSikiMax) : 0;
    bool free = first + n - 1 <= core::kRowCount;
    for (int i = 0; free && i < n; ++i) {
        const core::KsanGyoRec& rec = rows_->at(p, first + i);
        free = i == 0 ? rec.GyoSyu == core::kGyoEmpty ||
                            (rec.GyoSyu == core::kGyoFormula && !rec.SmkMeiSiki.contains(QStringLiteral("計")))
                      : rec.GyoSyu == core::kGyoEmpty;
    }
    // The call's row takes them only while it holds what it held at the call: a formula or a
    // heading typed there under the plan screen, or a row moved there, is the user's.
    if (n > 0 && rows_->at(p, first) != t5.T5Call_Rec) {
        dropHandBack(QStringLiteral("躯体楓丸を呼び出した行（%1行目）は、呼び出した後に変更されています。").arg(first));
        n = 0;
    } else if (!free) {
        dropHandBack(QStringLiteral("躯体楓丸から戻った計算式の行が空いていません。"));
        n = 0;
    }
    skipMove(first, 2);
    for (int e = 1; e <= n; ++e) {
        const int row = first + e - 1;
        core::KsanGyoRec& rec = rows_->at(p, row);
        rec.SikiBiko = t5.T5Ret_SikiBiko[e];
        rec.GyoSyu = core::kGyoFormula;
        rec.SmkMeiSiki = t5.T5Ret_Siki[e];
        changed(p, row);
        // Each row is evaluated where it lies, as the pad's "=" does it.
        flags_.Edit_TabNo = tab_;
        flags_.Edit_GyoNo = row;
        skipMove(row, 2);
        app_.sheet.CalcSiki = rec.SmkMeiSiki;
        calcEqualsKey();
    }
    handover::T5HandOver_Clear(t5);
    if (gridEnabled_) focus(SheetFocus::Grid);
}

void KsanSheet::takeHandBackInPlace()
{
    const core::T5HandOver& t5 = app_.t5;
    if (!t5.rowsHandedBack()) return handover::T5HandOver_Clear(app_.t5);
    if (calcPad_ || itemPanel_)
        return dropHandBack(QStringLiteral("入力中の項目があるため、躯体楓丸から戻った計算式を書き込めません。"));
    // The rows go where they were taken for: the room and part of the call, on screen now.
    const int bui = std::clamp(t5.T5Call_Bui, 0, kTabs - 1);
    if (t5.T5Call_HeyaNo != curHeyaNoText_ || bui != tab_)
        return dropHandBack(QStringLiteral("躯体楓丸を呼び出した部屋（%1 %2）が表示されていません。")
                                .arg(t5.T5Call_HeyaNo, posNames_[bui]));
    takeHandBack();
}

void KsanSheet::dropHandBack(const QString& why)
{
    if (app_.t5.rowsHandedBack())
        plat::MsgBox(why + CR + QStringLiteral("計算式は書き込まれませんでした。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行挿入エラー"));
    handover::T5HandOver_Clear(app_.t5);
}

void KsanSheet::setRoom(int room)
{
    app_.sheet.CurHeyaNo = room;
    curHeyaNoText_ = core::threeDigits(room);
}

QStringList KsanSheet::loadRoom()
{
    const int n = app_.sheet.CurHeyaNo;
    // What could not be read shows empty and is kept from the saves of this room until it is
    // read again.
    roomUnread_ = core::RoomData_INP(app_.project.KojiFolder, curHeyaNoText_, headers_.RM_NM[n],
                                     headers_.FLR_NM[n], headers_.BySu[n], *rows_, dKaz_);
    noteUnread(n, roomUnread_);
    return roomUnread_.lines();
}

const core::RoomUnread* KsanSheet::unreadOf(int room) const
{
    const auto it = roomsUnread_.find(room);
    return it == roomsUnread_.end() ? nullptr : &it->second;
}

void KsanSheet::noteUnread(int room, const core::RoomUnread& unread)
{
    if (unread.any()) roomsUnread_[room] = unread;
    else roomsUnread_.erase(room);
}

void KsanSheet::roomsScanned(core::RoomsUnread unread)
{
    roomsUnread_ = std::move(unread);
    QStringList lines;
    for (const auto& room : roomsUnread_) lines << room.second.lines();
    // The scan used the rows as scratch: the room on the sheet is read again before anything
    // is told.
    lines << loadRoom();
    dspHeyaNo_ = 0;
    refill_ = true;
    tellUnread(lines, false);
}

QString KsanSheet::roomNameShown(int room) const
{
    if (room < 1 || room > core::kRoomCount) return QString();
    if (const core::RoomUnread* u = unreadOf(room); u && !u->header.ok())
        return QStringLiteral("（読み込めません）");
    return headers_.RM_NM[room];
}

QString KsanSheet::unreadText(const QStringList& lines)
{
    // A project of many rooms whose files all fail alike is told in a box that fits the screen.
    constexpr qsizetype kShown = 10;
    QString text = QStringLiteral("次のファイルを読み込めませんでした。") + CR;
    for (qsizetype i = 0; i < lines.size() && i < kShown; ++i) text += lines[i] + CR;
    if (lines.size() > kShown) text += QStringLiteral("ほか%1件").arg(lines.size() - kShown) + CR;
    return text + QStringLiteral("読み込めなかった内容は表示していません。") + CR +
           QStringLiteral("保存しても、これらのファイルは書き換えません。") + CR +
           QStringLiteral("ファイルを読めるようにしてから、もう一度開いて下さい。");
}

void KsanSheet::tellUnread(const QStringList& lines, bool again)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (shown.contains(line) || (!again && toldUnread_.contains(line))) continue;
        shown << line;
    }
    if (shown.isEmpty()) return;
    for (const QString& line : shown)
        if (!toldUnread_.contains(line)) toldUnread_ << line;
    if (deferTell_) {
        for (const QString& line : shown)
            if (!pendingTell_.contains(line)) pendingTell_ << line;
        return;
    }
    plat::MsgBox(unreadText(shown), plat::vbOKOnly | plat::vbExclamation, QStringLiteral("読込エラー"));
}

bool KsanSheet::tellDeferred()
{
    if (pendingTell_.isEmpty()) return false;
    const QStringList lines = std::exchange(pendingTell_, {});
    plat::MsgBox(unreadText(lines), plat::vbOKOnly | plat::vbExclamation, QStringLiteral("読込エラー"));
    return true;
}

bool KsanSheet::unreadTypedRefuses(int part)
{
    const int n = app_.sheet.CurHeyaNo;
    const core::RoomUnread& u = roomUnread_;
    QStringList lines;
    // A header that could not be read shows empty, with the multiplier every room shows
    // without one; anything else in it was typed.
    const QString& by = headers_.BySu[n];
    if (!u.header.ok() && (!headers_.RM_NM[n].isEmpty() || !headers_.FLR_NM[n].isEmpty() ||
                           (!by.isEmpty() && core::NumText_Read(by) != 1)))
        lines << u.header.failureLine();
    for (int p = 1; p <= kTabs; ++p) {
        if ((part != 0 && p != part) || !u.part(p)) continue;
        for (int r = 1; r <= core::kRowCount; ++r) {
            if (rows_->at(p, r) == core::KsanGyoRec()) continue;
            lines << u.parts[size_t(p)].failureLine();
            break;
        }
    }
    lines.removeDuplicates();  // a room folder that could not be read is one line
    if (lines.isEmpty()) return false;
    plat::MsgBox(QStringLiteral("部屋のデータを保存できませんでした。") + CR +
                     QStringLiteral("次のファイルは読み込めなかったため、入力した内容で書き換えません。") + CR +
                     lines.join(CR) + CR +
                     QStringLiteral("読み込めなかった部分に入力した内容を消すと、保存できます。"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
    return true;
}

void KsanSheet::PosName_Load() { posNames_ = core::PosName_Load(app_.project.KojiFolder, &posNameUnread_); }

bool KsanSheet::PosName_Save()
{
    if (core::PosName_Save(app_.project.KojiFolder, posNames_) == core::FileStatus::Ok) return true;
    plat::MsgBox(QStringLiteral("部位名称を保存できませんでした。") + CR +
                     core::PosName_Path(app_.project.KojiFolder),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
    return false;
}

void KsanSheet::KsanTateguDat_Load()
{
    // The sheet only reads the table (its names head the heading list); one that cannot be
    // read is told with the sheet's other files and shows no names.
    fittings::TateguDat_Load(tategu_, app_.project.KojiFolder, nullptr, &tateguUnread_);
    tateguCount_ = tategu_.usedCount();
}

void KsanSheet::ComboLists_Load()
{
    for (int i = 0; i < kComboLists; ++i)
        lists_[i] = ComboList_Load(comboFilePath(app_.store.ProgDrv, ComboId(i)), ComboId(i), &comboUnread_[i]);
    // Every named fittings row heads the heading list, the last row first, each once.
    QStringList& biko = lists_[kComboBiko];
    for (int r = 1; r <= fittings::kTateguRows; ++r) {
        const QString& name = tategu_.at(r).建具名;
        if (!core::comboEntryAllowed(name)) continue;
        biko.removeAll(name);
        biko.prepend(name);
    }
}

bool KsanSheet::saveComboList(ComboId id)
{
    // A list whose file could not be read stays as that file stands: it was told when read.
    if (!comboUnread_[id].ok()) return true;
    const QString path = comboFilePath(app_.store.ProgDrv, id);
    if (ComboList_Save(path, id, lists_[id]) == core::FileStatus::Ok) return true;
    comboListsNotSaved({path});
    return false;
}

bool KsanSheet::ComboLists_Save()
{
    // The lists share the program folder: when it cannot be written, one message names them all.
    QStringList failed;
    for (int i = 0; i < kComboLists; ++i) {
        if (!comboUnread_[i].ok()) continue;  // left as it stands, as saveComboList leaves it
        const QString path = comboFilePath(app_.store.ProgDrv, ComboId(i));
        if (ComboList_Save(path, ComboId(i), lists_[i]) != core::FileStatus::Ok) failed << path;
    }
    if (!failed.isEmpty()) comboListsNotSaved(failed);
    return failed.isEmpty();
}

void KsanSheet::comboListsNotSaved(const QStringList& paths)
{
    plat::MsgBox(QStringLiteral("入力履歴を保存できませんでした。") + CR + paths.join(CR),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
}

// ---- redraw and lock --------------------------------------------------------------------------

void KsanSheet::KsanGrid_Dsp()
{
    const int n = app_.sheet.CurHeyaNo;
    header_.setText(kHeaderFloor, headers_.FLR_NM[n]);
    dspHeyaNo_ = n;
    header_.setText(kHeaderRoomName, headers_.RM_NM[n]);
    // A room without a positive multiplier gets 001, as every multiplier is kept.
    if (!positive(headers_.BySu[n])) headers_.BySu[n] = QStringLiteral("001");
    header_.setText(kHeaderBaisu, headers_.BySu[n]);
    itemPanel_ = false;
    if (app_.sheet.RoundKeta == 0) {
        app_.sheet.RoundKeta = 3;
        slider45_ = 3;
    }
    extra_[tab_ + 1].clear();
    extraText_[tab_ + 1].clear();
    refill_ = true;
    sheetShown_ = true;
    tabsEnabled_ = true;
    endBack_ = kEndButtonColor;
    focus(SheetFocus::Grid);
}

void KsanSheet::KsanEdit_Lock()
{
    for (int i = 0; i < kTabs; ++i) tabEnabled_[i] = i == tab_;
    endBack_ = kEndButtonGrey;
    endEnabled_ = false;
    rowButtonsEnabled_ = false;
}

void KsanSheet::KsanEdit_Unlock()
{
    tabEnabled_.fill(true);
    tabsEnabled_ = true;
    if (!calcPad_) {
        endBack_ = kEndButtonColor;
        endEnabled_ = true;
    }
    rowButtonsEnabled_ = true;
}

// ---- rooms ------------------------------------------------------------------------------------

void KsanSheet::saveFailed(const plat::FsResult& why)
{
    // A project folder that has gone is named as such: the room store does not make it again.
    // An entry of the room the save could not carry over is named with its cause.
    const QString& koji = app_.project.KojiFolder;
    const QString where = plat::dirExists(koji) ? QStringLiteral("保存先のフォルダを確かめて下さい。") + CR +
                                                      plat::joinPath(koji, core::roomFolderName(app_.sheet.CurHeyaNo))
                                                : core::KojiFolder_GoneText(koji);
    plat::MsgBox(plat::withCause(QStringLiteral("部屋のデータを保存できませんでした。") + CR + where, why),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
}

bool KsanSheet::savePart(int part)
{
    if (unreadTypedRefuses(part)) return false;
    const int n = app_.sheet.CurHeyaNo;
    plat::FsResult why;
    const core::FileStatus s = core::RoomBuiData_Out(
        app_.project.KojiFolder, curHeyaNoText_, part, headers_.RM_NM[n], headers_.FLR_NM[n],
        headers_.BySu[n], *rows_, dKaz_, app_.sheet.CurBuiName, &why, roomUnread_);
    if (s == core::FileStatus::Ok) return true;
    saveFailed(why);
    return false;
}

bool KsanSheet::saveWholeRoom()
{
    if (unreadTypedRefuses(0)) return lastSaveOk_ = false;
    const int n = app_.sheet.CurHeyaNo;
    plat::FsResult why;
    const core::FileStatus s =
        core::RoomData_Out(app_.project.KojiFolder, curHeyaNoText_, headers_.RM_NM[n],
                           headers_.FLR_NM[n], headers_.BySu[n], *rows_, dKaz_, &why, roomUnread_);
    lastSaveOk_ = s == core::FileStatus::Ok;
    if (!lastSaveOk_) saveFailed(why);
    return lastSaveOk_;
}

void KsanSheet::saveRoom(const QString& roomNoText)
{
    // The core saves the room on the sheet only; its number is the sheet's own.
    (void)roomNoText;
    saveWholeRoom();
}

bool KsanSheet::HeyaJump(int room)
{
    if (room < 1 || room > core::kRoomCount) return false;
    if (calcPad_ || HeyaIdoFlag == 1 || HeyaCopyFlag == 1 || heyaNoShown()) return false;
    // The item panels fill a row of this room, and their master edits and open boxes would go
    // with them: they keep the room until they close.
    if (itemPanel_) {
        focus(SheetFocus::ItemPanel);
        return false;
    }
    cancelInsPrompt();
    // The buttons leave the keyboard in a box: what it holds belongs to this room.
    if (!storeHeading() || calcPad_ || !storeHeaderTexts()) return false;
    // A failed save keeps the room on the sheet: its rows are not lost.
    if (!savePart(tab_ + 1)) return false;
    setRoom(room);
    const QStringList unread = loadRoom();
    roomEntry();
    // Going to a room tells what of it could not be read, every time.
    tellUnread(unread, true);
    return true;
}

void KsanSheet::ComRoomMae_Click()
{
    if (app_.sheet.CurHeyaNo > 1) HeyaJump(app_.sheet.CurHeyaNo - 1);
}

void KsanSheet::ComRoomAto_Click()
{
    if (app_.sheet.CurHeyaNo < core::kRoomCount) HeyaJump(app_.sheet.CurHeyaNo + 1);
}

void KsanSheet::roomEntry()
{
    blockKanryo_ = 1;
    endBack_ = kEndButtonColor;
    endEnabled_ = true;
    KsanEdit_Unlock();
    if (app_.sheet.CurHeyaNo != dspHeyaNo_) KsanGrid_Dsp();
    if (header_.enabled()) {
        if (header_.text(kHeaderFloor).isEmpty()) return focus(SheetFocus::Floor);
        if (header_.text(kHeaderRoomName).isEmpty()) return focus(SheetFocus::RoomName);
        if (header_.text(kHeaderBaisu).isEmpty()) return focus(SheetFocus::Baisu);
    }
    const int part = tab_ + 1;
    const int end = sheet::Get_Each_Bui_EndGyo(*rows_, part);
    flags_.RowChange_Skip = 1;
    setGridCol(part, 2);
    flags_.RowChange_Skip = 1;
    setGridRow(part, std::min(end + 1, core::kRowCount));
    tabsEnabled_ = true;
    if (gridEnabled_) focus(SheetFocus::Grid);
    KsanEdit_Unlock();
}

void KsanSheet::ComRoomNb_Click()
{
    if (calcPad_) return;
    const core::BlockRange b =
        core::Block_Range_Get(*rows_, tab_ + 1, flags_.Leave_GyoNo, gridCol(tab_ + 1));
    if (b.SmkSttGyo != 0 && !(b.SikiSttGyo && b.SikiEndGyo && b.KeiGyo && b.BaiKeiGyo)) {
        plat::MsgBox(QStringLiteral("このブロックの入力が未完成です。") + CR +
                         QStringLiteral("最後まで入力して下さい。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("入力エラー"));
        return focus(SheetFocus::Grid);
    }
    int enter = kKeyEnter;
    ComRoomNb_KeyDown(enter, 0);
}

void KsanSheet::ComRoomNb_KeyDown(int& keyCode, int)
{
    if (keyCode != kKeyEnter || blockKanryo_ != 1 || itemPanel_ || heyaNoShown()) return;
    // The list's operations work on the room files: the part on screen is saved first, and
    // the list stays closed when it cannot be.
    if (!savePart(tab_ + 1)) return focus(SheetFocus::Grid);
    // The list may show another room: the prompt over a row of this one goes.
    cancelInsPrompt();
    heyaNo_->HeyaNoGrid_Dsp();
    endBack_ = kEndButtonGrey;
    endEnabled_ = false;
    rowButtonsEnabled_ = false;
    focus(SheetFocus::RoomList);
}

bool KsanSheet::heyaNoShown() const { return heyaNo_->shown(); }

bool KsanSheet::roomButtonsEnabled() const { return !heyaNo_->shown(); }

void KsanSheet::HeyaNoJump(int room, int tab)
{
    if (room < 1 || room > core::kRoomCount) return;
    setRoom(room);
    const QStringList unread = loadRoom();
    if (tab >= 0 && tab < kTabs) tab_ = tab;
    app_.sheet.CurBuiName = core::partName(tab_ + 1);
    header_.setEnabled(tab_ == 0);
    // The rows were read afresh: the sheet is laid out again even for the same room.
    dspHeyaNo_ = 0;
    roomEntry();
    tellUnread(unread, true);
}

void KsanSheet::reloadRoom()
{
    const QStringList unread = loadRoom();
    dspHeyaNo_ = 0;
    refill_ = true;
    tellUnread(unread, false);
}

printing::SheetPrintInput KsanSheet::printInput() const
{
    printing::SheetPrintInput in{app_.project.KojiName, app_.project.SekiDay, {}};
    for (int i = 0; i < kTabs; ++i) in.posNames[i] = posNames_[i];
    return in;
}

bool KsanSheet::baisuCommit()
{
    const int n = app_.sheet.CurHeyaNo;
    QString text = header_.text(kHeaderBaisu);
    if (text.isEmpty()) {
        text = QStringLiteral("001");
        header_.setText(kHeaderBaisu, text);
    }
    const bool digits = asciiDigits(text);
    // A multiplier is a whole number from 1 to 999: anything else would lose digits or
    // leave the blocks without a quantity.
    const int value = digits && text.size() <= 9 ? text.toInt() : 0;
    if (!digits || value < 1 || value > 999) {
        plat::MsgBox(QStringLiteral("倍数は1から999までの数字で入力して下さい。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("倍数エラー"));
        header_.setText(kHeaderBaisu, headers_.BySu[n]);
        focus(SheetFocus::Baisu);
        return false;
    }
    const QString three = threeDigitMultiplier(QString::number(value));
    const QString old = headers_.BySu[n];
    if (positive(old) && text != old) {
        headers_.BySu[n] = three;
        flags_.Edit_TabNo = tab_;
        flags_.Edit_GyoNo = gridRow(tab_ + 1);
        // Cancel on the second-order totals warning puts the old multiplier back.
        if (sheet::BaiKei_ReCalc(*this, old)) {
            for (int r = 1; r <= core::kRowCount; ++r) changed(tab_ + 1, r);
        }
    } else {
        headers_.BySu[n] = three;
    }
    core::ComboItem_Add(lists_[kComboBy], -1, headers_.BySu[n]);
    header_.setText(kHeaderBaisu, headers_.BySu[n]);
    KsanEdit_Unlock();
    gridEnabled_ = true;
    flags_.RowChange_Skip = 1;
    setGridCol(tab_ + 1, 2);
    flags_.RowChange_Skip = 1;
    setGridRow(tab_ + 1, 1);
    return true;
}

// ---- part grids -------------------------------------------------------------------------------

void KsanSheet::KsanGrid_GotFocus(int)
{
    const int n = app_.sheet.CurHeyaNo;
    if (headers_.FLR_NM[n].isEmpty()) header_.setText(kHeaderFloor, headerPlaceholder(kHeaderFloor));
    if (headers_.RM_NM[n].isEmpty()) header_.setText(kHeaderRoomName, headerPlaceholder(kHeaderRoomName));
    header_.setText(kHeaderBaisu,
                    threeDigitMultiplier(QString::number(qint64(core::NumText_Read(headers_.BySu[n])))));
    selColor_ = kSelFocused;
}

void KsanSheet::KsanGrid_LostFocus(int) { selColor_ = kSelUnfocused; }

void KsanSheet::KsanGrid_UserMove(int tab, int row, int col)
{
    if (tab < 0 || tab >= kTabs) return;
    moveCursor(tab + 1, row, col);
}

void KsanSheet::moveCursor(int part, int row, int col)
{
    Cursor& c = cur_[part];
    const int oldRow = c.row;
    if (part == tab_ + 1) flags_.Leave_GyoNo = oldRow;
    c.row = std::clamp(row, 1, core::kRowCount);
    c.col = std::clamp(col, 1, kGridCols - 1);
    rowColChange(part, oldRow);
}

void KsanSheet::skipMove(int row, int col)
{
    const int p = tab_ + 1;
    flags_.RowChange_Skip = 1;
    moveCursor(p, row, col);
}

void KsanSheet::rowColChange(int part, int)
{
    if (flags_.RowChange_Skip == 1) {
        flags_.RowChange_Skip = 0;
        return;
    }
    if (part != tab_ + 1 || !sheetShown_ || calcPad_) return;
    CursorMove m;
    m.leaveGyo = flags_.Leave_GyoNo;
    m.newRow = cur_[part].row;
    m.newCol = cur_[part].col;
    m.insPending = flags_.InsGyo_Flag == 1;
    m.blockKanryo = blockKanryo_;
    const CursorPlan plan = cursorDecision(*rows_, part, m);
    if (plan.rule == CursorRule::None) {
        if (plan.hintSet) hint_ = plan.hint;
        if (plan.calcPadRow) flags_.Edit_GyoNo = m.newRow;
        return;
    }
    bool yes = false;
    if (plan.rule == CursorRule::C3) {
        yes = plat::MsgBox(plan.message, plat::vbYesNo | plat::vbCritical, cursorRuleTitle()) ==
              plat::vbYes;
    } else if (!plan.message.isEmpty()) {
        plat::MsgBox(plan.message, plat::vbOKOnly | plat::vbExclamation, cursorRuleTitle());
    }
    if (yes) {
        rows_->at(part, plan.restoreRow).GyoSyu = core::kGyoEmpty;
        flags_.InsGyo_Flag = 0;
        changed(part, plan.restoreRow);
    }
    skipMove(plan.restoreRow, plan.col2 ? 2 : cur_[part].col);
    if (plan.enter && cur_[part].col == 2) {
        int k = kKeyEnter;
        editor_.KsanGrid_KeyPress(tab_, k);
    } else if (plan.rule != CursorRule::C2) {
        focusGrid(part);
    }
}

// ---- the row editor ---------------------------------------------------------------------------

bool KsanSheet::enterSecondOrderOk()
{
    bool exists = false;
    const bool ok = core::Syukei2Dat_ConfirmDelete(
        app_.project.KojiFolder,
        QStringLiteral("以前作成した二次集計表があります。計算書を再入力すると") + CR +
            QStringLiteral("二次集計表の手入力部分は削除されます。よろしいですか？"),
        &exists);
    app_.sheet.Syukei2Umu = exists;
    return ok;
}

void KsanSheet::openItemPanel(int tab, int row)
{
    flags_.Edit_TabNo = tab;
    flags_.Edit_GyoNo = row;
    itemPanel_ = true;
    endBack_ = kEndButtonGrey;
    endEnabled_ = false;
    rowButtonsEnabled_ = false;
    focus(SheetFocus::None);
    if (panels_) panels_->openItemPanel(*this);
}

void KsanSheet::openCalcPad(int, const QString& text)
{
    const int p = tab_ + 1;
    setCellBackColor(p, cur_[p].row, 2, kFormulaCellColor);
    calcPad_ = true;
    KsanEdit_Lock();
    app_.sheet.CalcSiki = text;
    focus(SheetFocus::None);
    if (panels_) panels_->openCalcPad(*this, text);
}

void KsanSheet::entryPanelClosed()
{
    hideCalcPad();
    itemPanel_ = false;
    // The panel wrote its rows itself: the part is shown afresh.
    refill_ = true;
    KsanEdit_Unlock();
    focusGrid(tab_ + 1);
}

void KsanSheet::calcEqualsKey()
{
    if (panels_) panels_->calcPadEquals(*this);
}

void KsanSheet::hideCalcPad()
{
    calcPad_ = false;
    // The cell being edited shows its row's own colour and text again.
    for (int part = 1; part <= kTabs; ++part) {
        for (const auto& [cell, colour] : extra_[part]) changed(part, cell.first);
        for (const auto& [cell, text] : extraText_[part]) changed(part, cell.first);
        extra_[part].clear();
        extraText_[part].clear();
    }
}

void KsanSheet::openCalcPadAt(int row, const QString& text)
{
    if (row < 1 || row > core::kRowCount) return;
    flags_.Edit_TabNo = tab_;
    flags_.Edit_GyoNo = row;
    skipMove(row, 2);
    comboListIdx_ = -1;
    openCalcPad(tab_, text);
}

void KsanSheet::showCellText(int part, int row, int col, const QString& text)
{
    if (!validPart(part) || row < 1 || row > core::kRowCount) return;
    extraText_[part][{row, col}] = text;
    changed(part, row);
}

void KsanSheet::itemChosen(int row, int next, bool blockComplete, bool panelStays)
{
    const int p = flags_.Edit_TabNo + 1;
    if (!validPart(p)) return;
    changed(p, row);
    if (row < core::kRowCount) changed(p, row + 1);
    changed(p, next);
    skipMove(next, 2);
    blockKanryo_ = blockComplete ? 1 : 0;
    if (blockComplete) {
        endBack_ = kEndButtonColor;
        endEnabled_ = true;
        tabsEnabled_ = true;
    }
    if (panelStays) {
        focus(SheetFocus::ItemPanel);
    } else {
        itemPanel_ = false;
        focusGrid(p);
    }
    flags_.Edit_GyoNo = cur_[p].row;
    KsanEdit_Unlock();
    if (cur_[p].row > cur_[p].top + 33) cur_[p].top = cur_[p].row - 33;
    sansyoFollow();
}

void KsanSheet::itemPanelClosed(bool blankRow)
{
    itemPanel_ = false;
    KsanEdit_Unlock();
    const int tab = std::clamp(flags_.Edit_TabNo, 0, kTabs - 1);
    if (tab != tab_) {
        flags_.RowChange_Skip = 1;
        setCurrentTab(tab);
    }
    const int p = tab_ + 1;
    const int r = std::clamp(flags_.Edit_GyoNo, 1, core::kRowCount);
    if (blankRow) {
        sansyoFollow();
        rows_->at(p, r).GyoSyu = core::kGyoEmpty;
        flags_.InsGyo_Flag = 0;
        changed(p, r);
    }
    skipMove(r, 2);
    tabsEnabled_ = true;
    focusGrid(p);
}

void KsanSheet::itemBlockState(int endRow)
{
    flags_.InsGyo_Flag = 0;
    blockKanryo_ = 0;
    KsanEdit_Lock();
    const int p = tab_ + 1;
    // A part without a used row has no row above its end: no block is being typed there.
    const bool complete =
        endRow <= 1 || rows_->at(p, std::min(endRow - 1, core::kRowCount)).SmkMeiSiki.contains(
                           QStringLiteral("計"));
    if (complete) {
        blockKanryo_ = 1;
        endBack_ = kEndButtonColor;
        endEnabled_ = true;
    }
}

bool KsanSheet::keyToRoomList()
{
    if (!heyaNoShown()) return false;
    // A key meant for the sheet closes the list, or ends what waits in it, and goes no further.
    int esc = kKeyEsc;
    heyaNo_->HeyaNoGrid_KeyDown(esc, 0);
    if (heyaNoShown()) focus(SheetFocus::RoomList);
    return true;
}

void KsanSheet::sansyoFollow()
{
    if (sansyoTab_ == tab_ && flags_.SansyoHeyaNo == app_.sheet.CurHeyaNo) refreshSansyo();
}

void KsanSheet::KsanGrid_KeyDown(int, int& keyCode, int shift)
{
    if (keyToRoomList()) {
        keyCode = 0;
        return;
    }
    const int p = tab_ + 1;
    const int r = cur_[p].row;
    if (calcPad_ && keyCode != kKeyEsc) {
        // The open pad acts first: no row is inserted, deleted or opened under it.
        if (!calcKeyChar(keyCode, shift).isNull() || keyCode == kKeyInsert || keyCode == kKeyDelete)
            focus(SheetFocus::CalcLine);
        return;
    }
    const QChar c = calcKeyChar(keyCode, shift);
    // While the legend is open the sheet's command keys wait.
    if (legendOpen_ && (!c.isNull() || keyCode == kKeyInsert || keyCode == kKeyDelete ||
                        keyCode == kKeyEsc))
        return;
    // While the item panels are open the sheet's command keys act there first: the open
    // panel takes the focus and the key changes nothing on the sheet.
    if (itemPanel_ && (!c.isNull() || keyCode == kKeyInsert || keyCode == kKeyDelete ||
                       keyCode == kKeyEsc)) {
        // A click beside the panel leaves the keys on the sheet; ESC still closes the panel
        // the user sees open, at the first press.
        if (keyCode == kKeyEsc && panels_) panels_->itemPanelEsc(*this);
        if (itemPanel_) focus(SheetFocus::ItemPanel);
        return;
    }
    if (!c.isNull() && !calcPad_ && cur_[p].col == 2 && rows_->at(p, r).GyoSyu == core::kGyoFormula) {
        flags_.Edit_TabNo = tab_;
        flags_.Edit_GyoNo = r;
        moveCursor(p, r, 2);
        comboListIdx_ = -1;
        return openCalcPad(tab_, QString(c));
    }
    if (keyCode == kKeyInsert) return editor_.insKey(p, r);
    if (keyCode == kKeyDelete) return editor_.delKey(p, r);
    if (keyCode != kKeyEsc) return;
    if (blockKanryo_ != 0 && planScreenHolds()) return;
    const bool ok = blockKanryo_ != 0 && sheet::Block_InputCheck(*this) != 0;
    switch (escDecision(false, blockKanryo_, ok)) {
    case EscAction::None: return;
    case EscAction::Refuse: return focus(SheetFocus::Grid);
    case EscAction::Save: break;
    }
    // What the sheet's boxes hold and was not Entered is kept before the sheet goes.
    if (!storeOpenBoxes()) return;
    // A list that cannot be written is only told. A room that cannot be saved is told, then
    // asked about as the window's close asks: a folder that has gone would refuse every press
    // alike, and the user could not leave.
    if (!saveForLeave() && !plat::AskCloseWithoutSaving()) return focus(SheetFocus::Grid);
    leave_ = true;
}

bool KsanSheet::saveForLeave()
{
    ComboLists_Save();
    if (!saveWholeRoom()) return false;
    core::MasterState& m = app_.master;
    if (core::NumText_Read(m.MasterSaveStamp) < core::NumText_Read(m.MasterStamp)) m.MasterSaveStamp = m.MasterStamp;
    return true;
}

bool KsanSheet::refuseClose(int boxesBefore, const QString& text, SheetFocus f)
{
    // A panel that refused with its own message needs no second one.
    if (plat::msgBoxCount() == boxesBefore)
        plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("入力エラー"));
    focus(f);
    return false;
}

bool KsanSheet::storeHeaderTexts()
{
    if (!header_.enabled()) return true;
    const int n = app_.sheet.CurHeyaNo;
    if (header_.text(kHeaderFloor) != headers_.FLR_NM[n]) header_.FlrNmbCombo_LostFocus();
    if (header_.text(kHeaderRoomName) != headers_.RM_NM[n]) header_.RoomNameCombo_LostFocus();
    // The multiplier as a number: "2" typed over "002" changes nothing.
    const QString& by = header_.text(kHeaderBaisu);
    if (!by.isEmpty() && asciiDigits(by) && core::NumText_Read(by) == core::NumText_Read(headers_.BySu[n])) return true;
    return baisuCommit();
}

bool KsanSheet::storeTabName()
{
    if (!tabNameOpen_) return true;
    if (tabNameText_.isEmpty()) {
        tabNameOpen_ = false;
        return true;
    }
    TabNameText_Enter(tabNameText_);
    return !tabNameOpen_;
}

bool KsanSheet::storeHeading() { return !panels_ || panels_->storeHeading(*this); }

bool KsanSheet::storeOpenBoxes()
{
    return storeTabName() && storeHeading() && !calcPad_ && storeHeaderTexts();
}

bool KsanSheet::planScreenHolds(const QString& title)
{
    if (!planScreenShown || !planScreenShown()) return false;
    // The plan screen hands its rows back to this sheet, to the room of the call named by its
    // number: leaving the sheet would lose them, and renumbering, moving, deleting or
    // overwriting rooms would send them into another room's rows. The sheet, its panels and
    // the plan screen stay as they are.
    plat::MsgBox(QStringLiteral("楓丸躯体画面が開いています。") + CR +
                     QStringLiteral("先に楓丸躯体画面を「採用し終了」か「---終了---」で終了して下さい。"),
                 plat::vbOKOnly | plat::vbExclamation, title);
    return true;
}

bool KsanSheet::planScreenHoldsRows(int part, const QString& title)
{
    // The plan screen's rows are written by row number. A row inserted or deleted above the
    // call's row would move the user's rows onto that row, or the call's row away from it; one
    // deleted below would move used rows into the rows counted free at the call.
    const core::T5HandOver& t5 = app_.t5;
    if (!t5.pending() || t5.T5Call_HeyaNo != curHeyaNoText_ || part != t5.T5Call_Bui + 1) return false;
    return planScreenHolds(title);
}

bool KsanSheet::closeWindow()
{
    if (planScreenHolds()) return false;
    // A sheet that never showed a room holds nothing to save.
    if (!sheetShown_) return true;
    int boxes = plat::msgBoxCount();
    const bool entriesClosed = !panels_ || panels_->closeForWindow(*this);
    if (calcPad_)
        return refuseClose(boxes, QStringLiteral("計算式の入力中です。") + CR +
                                      QStringLiteral("計算式を確定してから閉じて下さい。"),
                           SheetFocus::CalcLine);
    if (!entriesClosed)
        return refuseClose(boxes, QStringLiteral("入力中の項目があります。") + CR +
                                      QStringLiteral("入力を終えてから閉じて下さい。"),
                           SheetFocus::None);

    // The item panels keep what was typed into them and save the master's edits, then close
    // as their ESC does: the item list first, then the work-item list. A question the panel
    // asked was its answer: it is not asked again.
    const QString itemPanelsOpen = QStringLiteral("科目・細目の選択パネルが開いています。") + CR +
                                   QStringLiteral("先にパネルを閉じて下さい。");
    boxes = plat::msgBoxCount();
    if (itemPanel_ && panels_ && !panels_->storeItemPanels(*this))
        return refuseClose(boxes, itemPanelsOpen, SheetFocus::ItemPanel);
    boxes = plat::msgBoxCount();
    for (int i = 0; i < 2 && itemPanel_ && panels_ && plat::msgBoxCount() == boxes; ++i)
        panels_->itemPanelEsc(*this);
    if (itemPanel_) return refuseClose(boxes, itemPanelsOpen, SheetFocus::ItemPanel);

    // The room list as its ESC does: a copy or move waiting for its target ends, then the
    // list closes.
    boxes = plat::msgBoxCount();
    for (int i = 0; i < 2 && heyaNoShown() && plat::msgBoxCount() == boxes; ++i) {
        int esc = kKeyEsc;
        heyaNo_->HeyaNoGrid_KeyDown(esc, 0);
    }
    if (heyaNoShown())
        return refuseClose(boxes, QStringLiteral("部屋切替パネルが開いています。") + CR +
                                      QStringLiteral("先にパネルを閉じて下さい。"),
                           SheetFocus::RoomList);

    if (!storeOpenBoxes()) return false;

    // The block check of leaving. A block being entered has no message of its own there.
    if (blockKanryo_ == 0)
        return refuseClose(plat::msgBoxCount(), QStringLiteral("このブロックの入力が未完成です。") + CR +
                                                    QStringLiteral("最後まで入力してから閉じて下さい。"),
                           SheetFocus::Grid);
    if (sheet::Block_InputCheck(*this) == 0) {
        focus(SheetFocus::Grid);
        return false;
    }

    // Remembered entries that could not be written were told; only the room is worth the
    // question.
    if (saveForLeave() || plat::AskCloseWithoutSaving()) return true;
    focus(SheetFocus::Grid);
    return false;
}

void KsanSheet::ComKsanEnd_Click()
{
    if (planScreenHolds()) return;
    if (sheet::Block_InputCheck(*this) == 0) return focus(SheetFocus::Grid);
    int k = kKeyEsc;
    KsanGrid_KeyDown(tab_, k, 0);
}

void KsanSheet::ComK_Gyo_INS_Click()
{
    if (!storeHeading()) return;
    int k = kKeyInsert;
    KsanGrid_KeyDown(tab_, k, 0);
}

void KsanSheet::ComK_Gyo_DEL_Click()
{
    if (!storeHeading()) return;
    int k = kKeyDelete;
    KsanGrid_KeyDown(tab_, k, 0);
}

// ---- cursor and cells for the core ------------------------------------------------------------

void KsanSheet::setGridRow(int part, int row)
{
    if (validPart(part)) moveCursor(part, row, cur_[part].col);
}

void KsanSheet::setGridCol(int part, int col)
{
    if (validPart(part)) moveCursor(part, cur_[part].row, col);
}

void KsanSheet::setGridTopRow(int part, int row)
{
    if (validPart(part)) cur_[part].top = std::clamp(row, 1, core::kRowCount);
}

void KsanSheet::changed(int part, int row)
{
    if (part == tab_ + 1 && row >= 1 && row <= core::kRowCount) changed_[row] = 1;
}

void KsanSheet::setCellText(int part, int row, int, const QString&)
{
    // The cells follow the rows: the row is shown afresh from its data.
    changed(part, row);
}

void KsanSheet::setCellBackColor(int part, int row, int col, quint32 color)
{
    if (!validPart(part)) return;
    const RowCells own = rowCells(rows_->at(part, std::clamp(row, 0, core::kRowCount)), row);
    if (col >= 0 && col < kGridCols && own.back[col] != (color == 0xFFFFFF ? 0u : color))
        extra_[part][{row, col}] = color;
    else
        extra_[part].erase({row, col});
    changed(part, row);
}

void KsanSheet::setColAlignment(int, int, int)
{
    // Values are always right-aligned in column 3 of formula and total rows.
}

void KsanSheet::focusGrid(int part)
{
    if (part == tab_ + 1) {
        gridEnabled_ = true;
        focus(SheetFocus::Grid);
    }
}

void KsanSheet::refreshSansyo()
{
    // The reference panel shows the room on the sheet: it takes the rows from memory.
    if (flags_.SansyoHeyaNo == app_.sheet.CurHeyaNo) *sansyo_ = *rows_;
    if (onSansyoRefresh) onSansyoRefresh();
}

bool KsanSheet::Syukei2Dat_DelConfirm()
{
    return core::Syukei2Dat_ConfirmDelete(
        app_.project.KojiFolder,
        QStringLiteral("以前作成した二次集計表があります。計算書の記述を変更すると") + CR +
            QStringLiteral("二次集計表の修正部が削除・リセットされます。よろしいですか？"));
}

// ---- tabs -------------------------------------------------------------------------------------

void KsanSheet::setCurrentTab(int tab)
{
    if (tab < 0 || tab >= kTabs || tab == tab_) return;
    const int previous = tab_;
    tab_ = tab;
    SiageTab_Click(previous);
}

void KsanSheet::SiageTab_UserClick(int tab)
{
    if (tab >= 0 && tab < kTabs && tab != tab_ && !calcPad_) {
        // The tab strip leaves the keyboard in the heading box: its heading belongs to the
        // part left.
        if (!storeHeading() || calcPad_) return;
        cancelInsPrompt();
    }
    setCurrentTab(tab);
}

void KsanSheet::cancelInsPrompt()
{
    // The prompt asks where a row of the part on screen goes: it stands over no row of another
    // part or room.
    if (editor_.insPromptShown()) editor_.INStext_KeyDown(kKeyEsc);
}

void KsanSheet::undoTabSwitch(int previousTab)
{
    flags_.RowChange_Skip = 1;
    setCurrentTab(previousTab);
    focus(SheetFocus::Grid);
}

void KsanSheet::SiageTab_Click(int previousTab)
{
    if (flags_.RowChange_Skip == 1) {
        flags_.RowChange_Skip = 0;
        return;
    }
    if (calcPad_) return undoTabSwitch(previousTab);
    const core::BlockRange b =
        core::Block_Range_Get(*rows_, previousTab + 1, flags_.Leave_GyoNo, 0);
    if (b.SmkSttGyo >= 1 && !(b.SmkEndGyo && b.SikiSttGyo && b.SikiEndGyo && b.KeiGyo && b.BaiKeiGyo)) {
        plat::MsgBox(QStringLiteral("このブロックの入力が未完成です。") + CR +
                         QStringLiteral("部位切り替えはできません。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("入力エラー"));
        return undoTabSwitch(previousTab);
    }
    if (!sheetShown_) return;
    if (itemPanel_) return focus(SheetFocus::ItemPanel);

    header_.setEnabled(tab_ == 0);
    // The part left is saved; should that fail its rows stay in memory and the message says so.
    savePart(previousTab + 1);
    app_.sheet.CurBuiName = core::partName(tab_ + 1);
    const int part = tab_ + 1;
    const int end = sheet::Get_Each_Bui_EndGyo(*rows_, part);
    KsanGrid_Dsp();
    flags_.RowChange_Skip = 1;
    setGridCol(part, 2);
    flags_.RowChange_Skip = 1;
    const int row = std::min(end + 1, core::kRowCount);
    setGridRow(part, row);
    if (row > gridTopRow(part) + 33) setGridTopRow(part, row - 33);
    KsanEdit_Unlock();
}

void KsanSheet::SiageTab_MouseDown(int button, int index)
{
    if (calcPad_) {
        // The pad holds its own tab.
        if (flags_.Edit_TabNo >= 0 && flags_.Edit_TabNo < kTabs) setCurrentTab(flags_.Edit_TabNo);
        return;
    }
    // A click beside the tabs names no tab. An open name box keeps its tab while it holds a
    // caption typed for it, and against a left press; empty, it goes to the tab right-clicked.
    if (index < 0 || index >= kTabs) return;
    if (tabNameOpen_ && (!tabNameText_.isEmpty() || button != 2)) return;
    tabNameNo_ = index;
    if (button != 2) return;
    tabNameOpen_ = true;
    tabNameText_.clear();
    focus(SheetFocus::TabName);
}

void KsanSheet::TabNameText_Change(const QString& text)
{
    if (tabNameOpen_) tabNameText_ = text;
}

void KsanSheet::TabNameText_Enter(const QString& text)
{
    if (!tabNameOpen_) return;
    if (!text.isEmpty() && core::ByteLen_Get(text) > kTabNameBytes) {
        plat::MsgBox(QStringLiteral("部位名称は半角６文字以下、全角３文字以下にして下さい"),
                     plat::vbOKOnly | plat::vbCritical, QStringLiteral("名称長さ警告"));
        tabNameText_.clear();
        focus(SheetFocus::TabName);
        return;
    }
    const QString name = text;  // `text` may be the box's own text, which closes below
    tabNameOpen_ = false;
    tabNameText_.clear();
    focus(SheetFocus::Grid);
    // The file holds the other four names too: one that could not be read is not written over
    // with the fixed names shown in their place, even once it reads again.
    if (!posNameUnread_.ok()) {
        plat::MsgBox(plat::withCause(QStringLiteral("部位名称を変更できませんでした。") + CR +
                                         QStringLiteral("部位名称のファイルを読み込めなかったため、書き換えません。") + CR +
                                         QStringLiteral("ファイルを読めるようにしてから、計算書を開き直して下さい。"),
                                     posNameUnread_),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
        return;
    }
    posNames_[tabNameNo_] = name.isEmpty() ? core::partName(tabNameNo_ + 1) : name;
    PosName_Save();
}

// ---- requests ---------------------------------------------------------------------------------

SheetFocus KsanSheet::takeFocus() { return std::exchange(focus_, SheetFocus::None); }

std::vector<int> KsanSheet::takeChangedRows()
{
    std::vector<int> out;
    for (int r = 1; r <= core::kRowCount; ++r)
        if (changed_[r]) out.push_back(r);
    std::fill(changed_.begin(), changed_.end(), 0);
    return out;
}

bool KsanSheet::takeRefill()
{
    if (refill_) std::fill(changed_.begin(), changed_.end(), 0);
    return std::exchange(refill_, false);
}

bool KsanSheet::takeLeave() { return std::exchange(leave_, false); }

}  // namespace sheet
