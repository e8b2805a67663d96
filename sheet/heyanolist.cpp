#include "sheet/heyanolist.h"

#include "sheet/ksansheet.h"

#include "core/blockrows.h"
#include "core/numtext.h"
#include "core/roomstore.h"
#include "core/syukei2file.h"
#include "masters/insertprompt.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "printing/printcontrol.h"
#include "printing/sheetprint.h"
#include "sheet/rowdelete.h"

#include <algorithm>

namespace sheet {
namespace {

const QChar CR(13);
constexpr int kLeft = 1, kCentre = 4;
constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyUp = 38, kKeyDown = 40, kKeyInsert = 45,
              kKeyDelete = 46, kKeyM = 77, kKeyC = 67;

bool isPartCol(int col) { return col >= kHeyaPartCol && col < kHeyaPartCol + core::kPartCount; }

bool anyPart(const core::DKaz& d, int room)
{
    for (int p = 1; p <= core::kPartCount; ++p)
        if (d(room, p) > 0) return true;
    return false;
}

// Whether a room holds data as far as the sheet knows: a part with a row of data, or a file
// that is there but could not be read, which may hold anything.
bool holdsData(const KsanSheet& sheet, int room)
{
    return anyPart(sheet.dKaz(), room) || sheet.unreadOf(room);
}

// A room job refused because a folder it would remove holds files the program did not write
// (an estimator's memo or photo): the folder, what is in it, why the job would lose it, and
// what to do. `why` says what the job does with the folder.
void foreignRefused(const core::RenumberResult& r, const QString& why, const QString& title)
{
    plat::MsgBox(QStringLiteral("次のフォルダに、このプログラムが作成していないファイルがあります。") + CR + r.from + CR +
                     core::foreignListText(r.foreign) + why + CR +
                     QStringLiteral("これらをこのフォルダの外へ移してから、もう一度行って下さい。"),
                 plat::vbOKOnly | plat::vbExclamation, title);
}

QString deleteWhy()
{
    return QStringLiteral("部屋を削除すると、このフォルダは中のファイルごと削除されるため、") + CR +
           QStringLiteral("削除を中止しました。");
}
QString moveWhy()
{
    return QStringLiteral("移動すると、移動先の部屋のフォルダは中のファイルごと削除されるため、") + CR +
           QStringLiteral("移動を中止しました。");
}
QString insertWhy()
{
    return QStringLiteral("部屋を挿入すると、最終の部屋(256)のフォルダは中のファイルごと") + CR +
           QStringLiteral("削除されるため、挿入を中止しました。");
}

// The title of the messages of the operation that key `keyCode` starts.
QString operationTitle(int keyCode)
{
    switch (keyCode) {
    case kKeyInsert: return QStringLiteral("部屋挿入不可");
    case kKeyDelete: return QStringLiteral("削除警告");
    case kKeyM: return QStringLiteral("移動警告");
    default: return QStringLiteral("ｺﾋﾟｰ警告");
    }
}

}  // namespace

HeyaNoList::HeyaNoList(KsanSheet& sheet)
    : sheet_(sheet), work_(std::make_unique<core::KsanGyoData>()), label_(jumpHint())
{
}

QString HeyaNoList::jumpHint()
{
    return QStringLiteral("←┘orﾀﾞﾌﾞﾙｸﾘｯｸでその部位にジャンプします。");
}

QString HeyaNoList::insPromptText() { return QStringLiteral("▲上挿入・下挿入▼"); }

QString HeyaNoList::heading(int col) const
{
    switch (col) {
    case 0: return QStringLiteral("室№");
    case 1: return QStringLiteral("階");
    case 2: return QStringLiteral("部 屋 名");
    case 3: return QStringLiteral("倍数");
    default:
        return isPartCol(col) ? sheet_.PosNameList()[col - kHeyaPartCol] : QString();
    }
}

QString HeyaNoList::cellText(int row, int col) const
{
    if (row < 1 || row > core::kRoomCount) return QString();
    const core::RoomHeaders& h = sheet_.headers();
    // A header that could not be read shows no floor or multiplier (the sheet shows 001 for a
    // room without one): only that it cannot be read.
    const core::RoomUnread* unread = sheet_.unreadOf(row);
    const bool headerUnread = unread && !unread->header.ok();
    switch (col) {
    case 0: return core::threeDigits(row);
    case 1: return headerUnread ? QString() : h.FLR_NM[row];
    case 2: return sheet_.roomNameShown(row);
    case 3: return headerUnread ? QString() : h.BySu[row];
    default:
        if (!isPartCol(col)) return QString();
        // A part whose file cannot be read may hold anything: it is neither marked nor blank.
        if (unread && unread->part(col - 3)) return QStringLiteral("？");
        return sheet_.dKaz()(row, col - 3) > 0 ? QStringLiteral("◎") : QString();
    }
}

int HeyaNoList::cellAlignment(int col) { return col <= 1 ? kLeft : kCentre; }

quint32 HeyaNoList::cellBack(int row, int col) const
{
    const auto it = back_.find({row, col});
    return it == back_.end() ? kHeyaWhite : it->second;
}

// ---- showing ----------------------------------------------------------------------------------

void HeyaNoList::HeyaNoGrid_Dsp()
{
    shown_ = true;
    refill_ = true;
    changed_.clear();
    cursorTo(sheet_.room(), sheet_.currentTab() + kHeyaPartCol);
    HeyaMotoGyo = row_;
    HeyaMotoCol = col_;
}

void HeyaNoList::cursorTo(int row, int col)
{
    row_ = std::clamp(row, 1, core::kRoomCount);
    col_ = std::clamp(col, 0, kHeyaCols - 1);
}

void HeyaNoList::normalLabel()
{
    label_ = jumpHint();
    labelBack_ = kHeyaWhite;
}

void HeyaNoList::markSource(int row, int col, quint32 color)
{
    if (color == kHeyaWhite) back_.erase({row, col});
    else back_[{row, col}] = color;
    changed(row);
}

void HeyaNoList::rescan()
{
    // The rescan uses the sheet's rows as its work area: the sheet reads its room again. The
    // rooms whose files cannot be read are told (those not told yet) and shown as such.
    sheet_.roomsScanned(core::AllRoomPlate_INP(sheet_.kojiFolder(), sheet_.headers(), sheet_.rows(),
                                               sheet_.dKazRef(), sheet_.curBuiName()));
    refill_ = true;
}

// ---- keys -------------------------------------------------------------------------------------

void HeyaNoList::HeyaNoGrid_UserMove(int row, int col)
{
    cursorTo(row, col);
    // While a copy waits the target is the same part of another room.
    if (sheet_.HeyaCopyFlag == 1) col_ = HeyaMotoCol;
}

void HeyaNoList::HeyaNoGrid_KeyDown(int& keyCode, int)
{
    if (!shown_) return;
    switch (keyCode) {
    case kKeyInsert:
    case kKeyDelete:
    case kKeyM:
    case kKeyC:
        // A copy or move waiting for its target is ended by Enter or ESC only.
        if (sheet_.HeyaCopyFlag == 1 || sheet_.HeyaIdoFlag == 1) return;
        if (planScreenRefuses(operationTitle(keyCode), HeyaFocus::List)) return;
        HeyaMotoCol = col_;
        HeyaMotoGyo = row_;
        if (keyCode == kKeyInsert) return INStext_Heya_Show();
        if (keyCode == kKeyDelete) return RoomBui_Delete();
        if (keyCode == kKeyM) return Room_Move();
        return RoomBui_Copy();
    case kKeyEsc:
        if (sheet_.HeyaIdoFlag != 1 && sheet_.HeyaCopyFlag != 1) {
            cursorTo(HeyaMotoGyo, HeyaMotoCol);
            return jump();
        }
        endPending(sheet_.HeyaIdoFlag == 1);
        cursorTo(HeyaMotoGyo, HeyaMotoCol);
        focus_ = HeyaFocus::List;
        return;
    default: return;
    }
}

void HeyaNoList::endPending(bool move)
{
    normalLabel();
    wholeRows_ = false;
    printShown_ = true;
    if (move) {
        sheet_.HeyaIdoFlag = 0;
        // The multiplier cell, marked with the parts, turns white with them.
        for (int c = 3; c < kHeyaCols; ++c) markSource(HeyaMotoGyo, c, kHeyaWhite);
    } else {
        sheet_.HeyaCopyFlag = 0;
        markSource(HeyaMotoGyo, HeyaMotoCol, kHeyaWhite);
    }
}

void HeyaNoList::HeyaNoGrid_KeyPress(int& keyAscii)
{
    if (!shown_ || keyAscii != kKeyEnter) return;
    keyAscii = 0;
    if (sheet_.HeyaIdoFlag != 1 && sheet_.HeyaCopyFlag != 1) return jump();
    // The second step of a waiting move or copy: refused, it keeps waiting.
    if (planScreenRefuses(operationTitle(sheet_.HeyaIdoFlag == 1 ? kKeyM : kKeyC), HeyaFocus::List)) return;
    if (sheet_.HeyaIdoFlag == 1) return Room_Move();
    RoomBui_Copy();
}

bool HeyaNoList::planScreenRefuses(const QString& title, HeyaFocus back)
{
    // The plan screen's rows go back to the room of the call by its number: while it stands
    // shown, no room is renumbered, moved, deleted or overwritten under them. The jump needs
    // no refusal, as the rows go to the call's room whatever room is on the sheet then.
    if (!sheet_.planScreenHolds(title)) return false;
    focus_ = back;
    return true;
}

void HeyaNoList::jump()
{
    // A column that names no part keeps the part on the sheet.
    const int tab = isPartCol(col_) ? col_ - kHeyaPartCol : sheet_.currentTab();
    shown_ = false;
    insPrompt_ = false;
    if (printPanel_) printPanel_->showStop(false);
    sheet_.HeyaNoJump(row_, tab);
}

// ---- copy -------------------------------------------------------------------------------------

core::RoomUnread HeyaNoList::readRoom(int room)
{
    core::RoomHeaders& h = sheet_.headers();
    const core::RoomUnread unread = core::RoomData_INP(sheet_.kojiFolder(), core::threeDigits(room), h.RM_NM[room],
                                                       h.FLR_NM[room], h.BySu[room], *work_, sheet_.dKazRef());
    // The list shows what could not be read as such, never as an empty room.
    sheet_.noteUnread(room, unread);
    changed(room);
    return unread;
}

// An operation's own questions answered, a job left from before is settled first: false when
// it is held back (the settling has said why, and the operation changes nothing).
bool HeyaNoList::settleFirst() { return core::RoomJob_SettleFirst(sheet_.kojiFolder(), rename); }

// Then, for an operation that changes quantities the second-order table counted, the table
// goes before the operation acts: a readable one after the sheet's own question, as it holds
// the user's conversions, units and moves (Cancel: false, nothing changed), an unreadable file
// without it. One that cannot be deleted is told, and false stops the operation.
bool HeyaNoList::dropSecondOrder()
{
    return sheet_.enterSecondOrderOk() && core::Syukei2Dat_Delete(sheet_.kojiFolder());
}

void HeyaNoList::RoomBui_Copy()
{
    if (sheet_.HeyaCopyFlag == 1) return copySecondStep();
    if (sheet_.HeyaCopyFlag != 0) return;
    const int src = HeyaMotoGyo;
    const core::RoomUnread unread = readRoom(src);
    // A part that cannot be read may hold data: it is named, not taken for an empty one.
    if (isPartCol(HeyaMotoCol) && unread.part(HeyaMotoCol - 3)) {
        plat::MsgBox(plat::withCause(QStringLiteral("コピー元の部屋（室№") + core::threeDigits(src) + QStringLiteral("）の") +
                                         core::partName(HeyaMotoCol - 3) +
                                         QStringLiteral("のファイルを読み込めないため、") + CR +
                                         QStringLiteral("コピーできません。"),
                                     unread.parts[size_t(HeyaMotoCol - 3)]),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("ｺﾋﾟｰ警告"));
        focus_ = HeyaFocus::List;
        return;
    }
    if (!isPartCol(HeyaMotoCol) || sheet_.dKaz()(src, HeyaMotoCol - 3) == 0) {
        plat::MsgBox(QStringLiteral("コピーするデータがありません"), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("ｺﾋﾟｰ警告"));
        focus_ = HeyaFocus::List;
        return;
    }
    label_ = QStringLiteral("この") + core::partName(HeyaMotoCol - 3) +
             QStringLiteral("のデータをコピーします。コピー先で←┘して下さい(中止→[ESC])");
    labelBack_ = kHeyaMarkColor;
    printShown_ = false;
    cursorTo(src, HeyaMotoCol);
    markSource(src, HeyaMotoCol, kHeyaMarkColor);
    sheet_.HeyaCopyFlag = 1;
    focus_ = HeyaFocus::List;
}

void HeyaNoList::copySecondStep()
{
    const int src = HeyaMotoGyo, dst = row_;
    const int part = HeyaMotoCol - 3;
    if (part < 1 || part > core::kPartCount) return;
    core::RoomHeaders& h = sheet_.headers();
    // The source is looked at again before anything is asked: a part gone or unreadable since
    // it was marked would empty the target's.
    if (const core::CopySource source = core::RoomPart_CopySource(sheet_.kojiFolder(), src, part);
        source != core::CopySource::Ok)
        return copySourceRefused(src, part, source);
    // The copy writes the target's header and that part: one of them that cannot be read would
    // be written over with what was not read. The copy waits for another target.
    if (const core::RoomUnread target = readRoom(dst); !target.header.ok() || target.part(part))
        return copyTargetUnread(dst, target.header.ok() ? target.parts[size_t(part)] : target.header);
    if (sheet_.dKaz()(dst, part) == 1) {
        const int a = plat::MsgBox(QStringLiteral("ここには既にデータがあります。") + CR +
                                       QStringLiteral("上書きしますか"),
                                   plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2,
                                   QStringLiteral("ｺﾋﾟｰ警告"));
        if (a != plat::vbYes) {
            focus_ = HeyaFocus::List;
            return;
        }
    }
    // Held back or stopped at the second-order question, the copy keeps waiting, as after a No.
    if (!settleFirst() || !dropSecondOrder()) {
        focus_ = HeyaFocus::List;
        return;
    }
    readRoom(src);
    // The copy is written whole, with a note of it that a run cut short finishes on the next
    // opening; the list changes with the files only.
    const core::RoomPartCopy c = core::RoomPart_Copy(sheet_.kojiFolder(), src, dst, part, rename);
    sheet_.curBuiName() = core::partName(part);
    if (c.held) {
        // The settling has told why nothing was written.
        focus_ = HeyaFocus::List;
        return;
    }
    if (c.source != core::CopySource::Ok) return copySourceRefused(src, part, c.source);
    if (c.status == core::FileStatus::Unreadable) {
        readRoom(dst);
        return copyTargetUnread(dst, c.why);
    }
    if (c.status != core::FileStatus::Ok) {
        plat::MsgBox(plat::withCause(QStringLiteral("コピー先の部屋に書き込めませんでした。") + CR +
                                         QStringLiteral("コピー先の部屋は元のままです。") + CR + sheet_.kojiFolder() +
                                         core::roomFolderName(dst),
                                     c.why),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("ｺﾋﾟｰ警告"));
        focus_ = HeyaFocus::List;
        return;
    }
    const core::RoomPlateRec& head = c.header;
    h.RM_NM[dst] = head.RM_NM;
    h.FLR_NM[dst] = head.FLR_NM;
    h.BySu[dst] = head.BySu;
    if (c.holdsData) sheet_.dKazRef()(dst, part) = 1;
    changed(dst);
    endPending(false);
    cursorTo(dst, HeyaMotoCol);
    sheet_.reloadRoom();
    focus_ = HeyaFocus::List;
}

// A file of the copy's target that would be written is there but cannot be read (`why` names
// it): nothing is written, and the copy waits for another target, as after a No.
void HeyaNoList::copyTargetUnread(int dst, const plat::FsResult& why)
{
    plat::MsgBox(plat::withCause(QStringLiteral("コピー先の部屋（室№") + core::threeDigits(dst) +
                                     QStringLiteral("）のファイルを読み込めないため、") + CR +
                                     QStringLiteral("コピーは行いませんでした。コピー先の部屋は元のままです。"),
                                 why),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("ｺﾋﾟｰ警告"));
    focus_ = HeyaFocus::List;
}

// The source of a waiting copy cannot be copied (any more): nothing is written, and the copy
// ends, as there is nothing left to copy from.
void HeyaNoList::copySourceRefused(int src, int part, core::CopySource source)
{
    if (source == core::CopySource::NoData) {
        plat::MsgBox(QStringLiteral("コピーするデータがありません"), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("ｺﾋﾟｰ警告"));
    } else {
        plat::MsgBox(QStringLiteral("コピー元の部屋（室№") + core::threeDigits(src) + QStringLiteral("）の") +
                         core::partName(part) + QStringLiteral("のデータを読めませんでした。") + CR +
                         plat::joinPath(sheet_.kojiFolder() + core::roomFolderName(src), core::partFileName(part)) +
                         CR + QStringLiteral("コピーは行いませんでした。コピー先の部屋は元のままです。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("ｺﾋﾟｰ警告"));
    }
    endPending(false);
    cursorTo(src, HeyaMotoCol);
    sheet_.reloadRoom();
    focus_ = HeyaFocus::List;
}

// ---- move -------------------------------------------------------------------------------------

void HeyaNoList::Room_Move()
{
    if (sheet_.HeyaIdoFlag == 1) return moveSecondStep();
    if (sheet_.HeyaIdoFlag != 0) return;
    const int src = HeyaMotoGyo;
    readRoom(src);
    if (!holdsData(sheet_, src)) {
        plat::MsgBox(QStringLiteral("移動するデータがありません"), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("移動警告"));
        focus_ = HeyaFocus::List;
        return;
    }
    label_ = QStringLiteral("この部屋のデータを移動します。移動先を指示して下さい(中止→[ESC])");
    labelBack_ = kHeyaMarkColor;
    printShown_ = false;
    wholeRows_ = true;
    for (int c = 3; c < kHeyaCols; ++c) markSource(src, c, kHeyaMarkColor);
    cursorTo(src, 2);
    sheet_.HeyaIdoFlag = 1;
    focus_ = HeyaFocus::List;
}

void HeyaNoList::moveSecondStep()
{
    const int src = HeyaMotoGyo, dst = row_;
    focus_ = HeyaFocus::List;
    // A room moved onto itself stays as it is.
    if (dst == src) return;
    core::RoomHeaders& h = sheet_.headers();
    core::DKaz& d = sheet_.dKazRef();
    // The target's folder goes with the move: one holding the user's own files refuses it
    // before the overwrite question. The move keeps waiting for another target.
    if (const core::RenumberResult f = core::RoomFolder_ForeignCheck(sheet_.kojiFolder(), dst);
        f.status == core::RenumberStatus::Foreign)
        return foreignRefused(f, moveWhy(), QStringLiteral("移動警告"));
    readRoom(dst);
    const bool overwrite = holdsData(sheet_, dst);
    if (overwrite) {
        // Files that cannot be read are named: what they hold is gone with the overwrite.
        const core::RoomUnread* unread = sheet_.unreadOf(dst);
        const QString unreadLines = unread ? QStringLiteral("（次のファイルは読み込めませんでした）") + CR +
                                                 unread->lines().join(CR) + CR
                                           : QString();
        const int a = plat::MsgBox(QStringLiteral("ここには既にデータがあります。") + CR + unreadLines +
                                       QStringLiteral("上書きしますか"),
                                   plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2,
                                   QStringLiteral("移動警告"));
        if (a != plat::vbYes) return;
    }
    // Held back, the move keeps waiting; the settling may have renamed folders, so the sheet
    // reads its room again.
    if (!settleFirst()) {
        sheet_.reloadRoom();
        return;
    }
    // The overwritten room's quantities leave the totals, as with a copy or a delete: a saved
    // second-order table would still carry them. Stopped there, the move keeps waiting.
    if (overwrite && !dropSecondOrder()) return;
    readRoom(src);
    // The room's folder takes the target's number whole and the source gets an empty one, with
    // a note of the move that a run cut short finishes on the next opening. The target's
    // folder is set aside before the source takes its place, and removed only after.
    const core::RenumberResult r = core::RoomFolder_Move(sheet_.kojiFolder(), src, dst, rename);
    if (r.status == core::RenumberStatus::Foreign) {
        foreignRefused(r, moveWhy(), QStringLiteral("移動警告"));
        sheet_.reloadRoom();
        return;
    }
    if (r.status != core::RenumberStatus::Ok) {
        // Held: the settling of the job left from before has told why nothing moved.
        if (r.status != core::RenumberStatus::Held)
            plat::MsgBox(r.status == core::RenumberStatus::LeftHalfway
                             ? core::renumberFailedText(r)
                             : QStringLiteral("移動先の部屋に書き込めませんでした。") + CR +
                                   QStringLiteral("部屋は移動していません。") + CR + sheet_.kojiFolder() +
                                   core::roomFolderName(dst),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("移動警告"));
        sheet_.reloadRoom();
        return;
    }
    h.RM_NM[dst] = h.RM_NM[src];
    h.FLR_NM[dst] = h.FLR_NM[src];
    h.BySu[dst] = h.BySu[src];
    h.RM_NM[src].clear();
    h.FLR_NM[src].clear();
    h.BySu[src].clear();
    for (int p = 1; p <= core::kPartCount; ++p) {
        d(dst, p) = d(src, p);
        d(src, p) = 0;
    }
    changed(dst);
    changed(src);
    endPending(true);
    cursorTo(dst, HeyaMotoCol);
    sheet_.reloadRoom();
}

// ---- delete -----------------------------------------------------------------------------------

void HeyaNoList::RoomBui_Delete()
{
    const int room = row_, col = col_;
    const bool partCol = isPartCol(col);
    const QString part = partCol ? core::partName(col - 3) : QString();
    const QString shown = sheet_.roomNameShown(room);
    const QString name = shown.isEmpty() ? QStringLiteral("部屋名なし") : shown;
    const QString all = QStringLiteral("部屋名［") + name + QStringLiteral("］床～天井のデータは削除されます。");
    const QString again = QStringLiteral("もう１度確認します。") + CR;
    focus_ = HeyaFocus::List;
    const QString koji = sheet_.kojiFolder();
    // A whole-room delete removes the room's folder: one holding the user's own files refuses
    // it, told as soon as the whole room is the only thing left to be asked about.
    const auto foreign = [&] {
        const core::RenumberResult f = core::RoomFolder_ForeignCheck(koji, room);
        if (f.status != core::RenumberStatus::Foreign) return false;
        foreignRefused(f, deleteWhy(), QStringLiteral("削除警告"));
        return true;
    };
    bool whole = true;
    if (holdsData(sheet_, room)) {
        int a;
        if (partCol) {
            a = plat::MsgBox(all + CR + QStringLiteral("［いいえ］を押すと") + part +
                                 QStringLiteral("のデータのみ削除されます。よろしいですか？") + CR,
                             plat::vbYesNoCancel | plat::vbExclamation, QStringLiteral("削除警告"));
        } else {
            // Without a part column only the whole room can be meant.
            if (foreign()) return;
            a = plat::MsgBox(all + CR + QStringLiteral("よろしいですか？"),
                             plat::vbOKCancel | plat::vbExclamation, QStringLiteral("削除警告"));
            if (a == plat::vbOK) a = plat::vbYes;
        }
        if (a != plat::vbYes && a != plat::vbNo) return;
        whole = a == plat::vbYes;
        if (whole && partCol && foreign()) return;
        const QString second = whole ? again + all
                                     : again + QStringLiteral("部屋名［") + name + QStringLiteral("］の") +
                                           part + QStringLiteral("データのみ削除されます。");
        if (plat::MsgBox(second, plat::vbOKCancel | plat::vbCritical, QStringLiteral("削除警告")) != plat::vbOK)
            return;
    } else if (foreign()) {
        return;
    }
    if (!settleFirst()) {
        // A settling held back may still have renamed folders: the list shows them as they stand.
        rescan();
        HeyaNoGrid_Dsp();
        cursorTo(room, col);
        return;
    }
    if (!dropSecondOrder()) return;
    if (whole) {
        const core::RenumberResult r = core::RoomFolder_Delete(koji, room, rename);
        if (r.status == core::RenumberStatus::Foreign)
            foreignRefused(r, deleteWhy(), QStringLiteral("削除警告"));
        else if (r.status != core::RenumberStatus::Ok && r.status != core::RenumberStatus::Held)
            plat::MsgBox(core::renumberFailedText(r), plat::vbOKOnly | plat::vbExclamation,
                         QStringLiteral("部屋削除エラー"));
    } else {
        const QString file = plat::joinPath(koji + core::roomFolderName(room), core::partFileName(col - 3));
        const plat::FsResult removed = plat::fileExists(file) ? plat::removeFile(file) : plat::FsResult();
        if (!removed)
            plat::MsgBox(plat::withCause(QStringLiteral("部位のファイルを削除できませんでした。") + CR + file, removed),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("部屋削除エラー"));
    }
    rescan();
    HeyaNoGrid_Dsp();
    cursorTo(room, col);
}

// ---- insert -----------------------------------------------------------------------------------

void HeyaNoList::INStext_Heya_Show()
{
    col_ = 2;
    label_ = QStringLiteral("行を挿入します。上(↑)か下(↓)か矢印ｷｰを押して下さい(中止→[ESC])");
    printShown_ = false;
    insPrompt_ = true;
    focus_ = HeyaFocus::Prompt;
}

void HeyaNoList::INStext_KeyDown(int keyCode)
{
    if (keyCode != kKeyEsc && keyCode != kKeyUp && keyCode != kKeyDown) return;
    // Refused, the prompt keeps waiting for its answer (ESC cancels it).
    if (keyCode != kKeyEsc && planScreenRefuses(operationTitle(kKeyInsert), HeyaFocus::Prompt)) return;
    insPrompt_ = false;
    focus_ = HeyaFocus::List;
    if (keyCode == kKeyEsc) {
        cursorTo(HeyaMotoGyo, HeyaMotoCol);
        normalLabel();
        printShown_ = true;
        return;
    }
    const int at = keyCode == kKeyUp ? row_ : row_ + 1;
    const core::RenumberResult r = at > core::kRoomCount
                                       ? core::RenumberResult{core::RenumberStatus::Refused, {}, {}, {}}
                                       : core::RoomFolder_Insert(sheet_.kojiFolder(), at, rename);
    if (r.status == core::RenumberStatus::Refused || r.status == core::RenumberStatus::Foreign ||
        r.status == core::RenumberStatus::Held) {
        if (r.status == core::RenumberStatus::Foreign)
            foreignRefused(r, insertWhy(), QStringLiteral("部屋挿入不可"));
        else if (r.status == core::RenumberStatus::Refused)
            plat::MsgBox(QStringLiteral("最終の部屋(256)にデータがあり、部屋の挿入ができません！！") + CR +
                             QStringLiteral("途中に空きの部屋があれば削除してから挿入して下さい。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("部屋挿入不可"));
        // Nothing moved: the list stays as it was, the cursor on its cell.
        cursorTo(HeyaMotoGyo, HeyaMotoCol);
        normalLabel();
        printShown_ = true;
        return;
    }
    if (r.status != core::RenumberStatus::Ok)
        plat::MsgBox(core::renumberFailedText(r), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("部屋挿入エラー"));
    rescan();
    normalLabel();
    HeyaNoGrid_Dsp();
    printShown_ = true;
    col_ = 3;
}

void HeyaNoList::INStext_Click(int selStart)
{
    switch (masters::InsertPrompt_Click(insPromptText(), selStart)) {
    case masters::InsertAnswer::Above: return INStext_KeyDown(kKeyUp);
    case masters::InsertAnswer::Below: return INStext_KeyDown(kKeyDown);
    default: return;
    }
}

// ---- printing ---------------------------------------------------------------------------------

void HeyaNoList::ComKsanALLinsatu_Click()
{
    if (!printControl_ || !printer_) return;
    // The pages are laid out for the printer and paper the set-up has chosen.
    const printing::SheetPrintInput in = sheet_.printInput();
    core::RoomsUnread unread;
    printControl_->run(printing::sheetAllRoomsButton(in.kojiName), [&](printing::PageOut* out) {
        printing::SheetPrint print(*printer_, in, printing::roomStoreReader(sheet_.kojiFolder()), out);
        plat::PrintDocument rest = print.allRooms();
        unread = print.unread();
        return rest;
    });
    // Rooms printed without what could not be read are told once the print has run.
    if (!unread.empty())
        plat::MsgBox(printing::SheetPrint_UnreadMessage(unread, in.posNames), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("計算書印刷"));
    focus_ = HeyaFocus::List;
}

void HeyaNoList::ComKsanECHinsatu_Click()
{
    if (!printControl_ || !printer_) return;
    const int room = row_;
    const printing::SheetPrintInput in = sheet_.printInput();
    core::RoomsUnread unread;
    printControl_->run(printing::sheetEachRoomButton(in.kojiName, room), [&](printing::PageOut* out) {
        printing::SheetPrint print(*printer_, in, printing::roomStoreReader(sheet_.kojiFolder()), out);
        plat::PrintDocument rest = print.oneRoom(room);
        unread = print.unread();
        return rest;
    });
    if (!unread.empty())
        plat::MsgBox(printing::SheetPrint_UnreadMessage(unread, in.posNames), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("計算書印刷"));
    focus_ = HeyaFocus::List;
}

}  // namespace sheet
