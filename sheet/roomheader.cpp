/*
 * Handles the keys and focus changes of the room header's three boxes. Their typed texts are kept
 * in text_ and stored into the sheet's room headers for the current room, s_.app_.sheet.CurHeyaNo.
 * The floor and room-name boxes share one key handler, which also adds committed names to the
 * box's combo list and can delete an entry from that list. The multiplier box commits through the
 * sheet and hands the focus on only when the commit succeeds. Key handling acts only when guard()
 * allows it, but the focus handlers always empty the placeholder.
 */
#include "sheet/roomheader.h"

#include "core/numtext.h"
#include "core/texthelpers.h"
#include "platform/msgbox.h"
#include "sheet/ksansheet.h"

namespace sheet {
namespace {

// Windows virtual-key codes, as delivered in the keyCode arguments.
constexpr int kKeyBack = 8, kKeyEnter = 13, kKeyEsc = 27, kKeyLeft = 37, kKeyRight = 39,
              kKeyDelete = 46;

// Reads the text with core::NumText_Read. Text that reads as zero or negative does not count.
bool positive(const QString& text) { return core::NumText_Read(text) > 0; }

}  // namespace

QString headerPlaceholder(HeaderBox box)
{
    // The floor box gets one ellipsis and each other box gets four.
    return box == kHeaderFloor ? QStringLiteral("…") : QStringLiteral("…………");
}

bool isHeaderPlaceholder(const QString& text)
{
    // Returns false for empty text, so a cleared box is not treated as a placeholder. Any run of
    // one or more U+2026 characters counts, for example what is left after a few are deleted.
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c != QChar(0x2026)) return false;
    return true;
}

// The header acts only on the first tab (tab_ 0), with no item panel open and no room list shown.
bool RoomHeader::guard() const { return s_.tab_ == 0 && !s_.itemPanel_ && !s_.heyaNoShown(); }

void RoomHeader::nameBoxStore(HeaderBox box)
{
    // Every box other than the floor box writes RM_NM. Only the two name boxes call this.
    QString& target = box == kHeaderFloor ? s_.headers_.FLR_NM[s_.app_.sheet.CurHeyaNo]
                                          : s_.headers_.RM_NM[s_.app_.sheet.CurHeyaNo];
    // A placeholder left in the box is stored as an empty name, never as its text.
    target = isHeaderPlaceholder(text_[box]) ? QString() : text_[box];
}

void RoomHeader::dropPlaceholder(HeaderBox box)
{
    if (isHeaderPlaceholder(text_[box])) text_[box].clear();
}

void RoomHeader::nameBoxKeyDown(HeaderBox box, ComboId listId, int& keyCode, int caret,
                                SheetFocus enter, SheetFocus left)
{
    if (!guard()) return;
    QStringList& list = s_.lists_[listId];
    QString& text = text_[box];
    auto add = [&] {
        // Only what a list file can hold enters the list.
        if (core::comboEntryAllowed(text)) core::ComboItem_Add(list, s_.comboListIdx_, text);
    };
    switch (keyCode) {
    case kKeyDelete:
    case kKeyBack: {
        // Delete or Backspace marks the list entry that matches the text. If the user then empties
        // the box and presses Enter, that entry is offered for deletion.
        const qsizetype i = list.indexOf(text);
        if (i >= 0) s_.comboListIdx_ = int(i);
        return;
    }
    case kKeyEsc:
        return s_.focus(enter);
    case kKeyEnter:
        // The delete prompt appears only for empty text with a marked, non-empty entry. Any other
        // Enter adds the text to the list.
        if (text.isEmpty() && s_.comboListIdx_ >= 0 && s_.comboListIdx_ < list.size() &&
            !list.at(s_.comboListIdx_).isEmpty()) {
            // vbDefaultButton2 makes "No" the default answer, so pressing Enter keeps the entry.
            const int a = plat::MsgBox(QStringLiteral("凡例データ[") + list.at(s_.comboListIdx_) +
                                           QStringLiteral("]は削除されます。よろしいですか？"),
                                       plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2,
                                       QStringLiteral("削除警告"));
            if (a != plat::vbYes) {
                // The focus loss stores the empty text.
                return s_.focus(enter);
            }
            // The index is reset after removal so a second Enter cannot delete a different entry.
            list.removeAt(s_.comboListIdx_);
            s_.comboListIdx_ = -1;
        } else {
            add();
        }
        nameBoxStore(box);
        return s_.focus(enter);
    case kKeyLeft:
        // Left arrow leaves the box only when the caret is at its start, and Right arrow only at
        // its end. Otherwise the key moves the caret inside the text.
        if (caret != 0) return;
        add();
        nameBoxStore(box);
        return s_.focus(left);
    case kKeyRight:
        if (caret < text.size()) return;
        add();
        nameBoxStore(box);
        return s_.focus(enter);
    default:
        return;
    }
}

void RoomHeader::FlrNmbCombo_GotFocus()
{
    // Clearing the marked entry on focus makes sure a mark from another box cannot cause a
    // deletion here.
    s_.comboListIdx_ = -1;
    dropPlaceholder(kHeaderFloor);
}

void RoomHeader::FlrNmbCombo_KeyDown(int& keyCode, int, int caret)
{
    nameBoxKeyDown(kHeaderFloor, kComboFL, keyCode, caret, SheetFocus::RoomName,
                   SheetFocus::RoomButton);
}

void RoomHeader::FlrNmbCombo_LostFocus()
{
    dropPlaceholder(kHeaderFloor);
    nameBoxStore(kHeaderFloor);
}

void RoomHeader::RoomNameCombo_GotFocus()
{
    s_.comboListIdx_ = -1;
    dropPlaceholder(kHeaderRoomName);
    back_[kHeaderRoomName] = kEntryBackColor;
}

void RoomHeader::RoomNameCombo_KeyDown(int& keyCode, int, int caret)
{
    nameBoxKeyDown(kHeaderRoomName, kComboRM, keyCode, caret, SheetFocus::Baisu, SheetFocus::Floor);
}

void RoomHeader::RoomNameCombo_LostFocus()
{
    dropPlaceholder(kHeaderRoomName);
    // The white colour is restored even when guard() is false, so the entry colour never stays
    // behind.
    back_[kHeaderRoomName] = 0xFFFFFF;
    nameBoxStore(kHeaderRoomName);
}

void RoomHeader::BaisuCombo_GotFocus() { back_[kHeaderBaisu] = kEntryBackColor; }

void RoomHeader::BaisuCombo_LostFocus()
{
    back_[kHeaderBaisu] = 0xFFFFFF;
    if (!guard()) return;
    if (s_.baisuCommit()) s_.focus(SheetFocus::Grid);
}

void RoomHeader::BaisuCombo_KeyDown(int& keyCode, int, int caret)
{
    if (!guard()) return;
    const int n = s_.app_.sheet.CurHeyaNo;
    switch (keyCode) {
    case kKeyEsc:
        // Esc brings back the stored multiplier only when it is positive. Otherwise the typed text
        // is kept.
        if (positive(s_.headers_.BySu[n])) {
            text_[kHeaderBaisu] = s_.headers_.BySu[n];
            s_.focus(SheetFocus::Baisu);
        }
        return;
    case kKeyEnter:
        if (s_.baisuCommit()) s_.focus(SheetFocus::Grid);
        return;
    case kKeyLeft:
        // Left arrow at the caret's start commits the multiplier before moving to the room-name
        // box. If the commit fails, the focus stays.
        if (caret == 0 && s_.baisuCommit()) s_.focus(SheetFocus::RoomName);
        return;
    default:
        return;
    }
}

}  // namespace sheet
