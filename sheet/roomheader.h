#pragma once
// The room header of the calculation sheet: the floor, room-name and multiplier boxes (階, 室名,
// 倍数) of the room on the sheet, what they show and what their keys and focus changes do. The
// sheet owns it; a name box stores what it commits into the sheet's room headers, and the
// multiplier box commits through the sheet, which recalculates the blocks of the room.

#include "sheet/combolists.h"

#include <QString>

#include <array>

namespace sheet {

class KsanSheet;
enum class SheetFocus;

// The three boxes of the room header.
enum HeaderBox : int { kHeaderFloor = 0, kHeaderRoomName, kHeaderBaisu };

// What the floor and room-name boxes show while the room has no floor or no name: "…" and
// "…………". It only stands in for an empty name and is never stored as one.
QString headerPlaceholder(HeaderBox box);
// Whether a box's text is the placeholder (or what is left of it): nothing but "…". A name
// that merely holds the character, such as 会議…室, is a name.
bool isHeaderPlaceholder(const QString& text);

class RoomHeader {
public:
    explicit RoomHeader(KsanSheet& sheet) : s_(sheet) {}

    // --- what the boxes show
    // The text of a box as typed or as the sheet put it there.
    const QString& text(HeaderBox box) const { return text_[box]; }
    void setText(HeaderBox box, const QString& text) { text_[box] = text; }
    // The boxes take input only on the first part's tab.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // The back colour of a box's line (&H00BBGGRR).
    quint32 back(HeaderBox box) const { return back_[box]; }

    // --- the boxes' handlers (階, 室名, 倍数)
    void FlrNmbCombo_GotFocus();
    void FlrNmbCombo_KeyDown(int& keyCode, int shift, int caret);
    void FlrNmbCombo_LostFocus();
    void RoomNameCombo_GotFocus();
    void RoomNameCombo_KeyDown(int& keyCode, int shift, int caret);
    void RoomNameCombo_LostFocus();
    void BaisuCombo_GotFocus();
    void BaisuCombo_KeyDown(int& keyCode, int shift, int caret);
    void BaisuCombo_LostFocus();

private:
    // Whether the header's keys act: on the first tab, with no item panel or room list open.
    bool guard() const;
    // The floor and room-name boxes share their keys.
    void nameBoxKeyDown(HeaderBox box, ComboId list, int& keyCode, int caret, SheetFocus enter,
                        SheetFocus left);
    // The text of a name box into the room headers of the room on the sheet; the placeholder
    // stores an empty name.
    void nameBoxStore(HeaderBox box);
    // A name box taking the focus with the placeholder empties it, so that what the user
    // types is the name; leaving it with the placeholder empties it too.
    void dropPlaceholder(HeaderBox box);

    KsanSheet& s_;
    std::array<QString, 3> text_;
    std::array<quint32, 3> back_{0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    bool enabled_ = true;
};

}  // namespace sheet
