#pragma once
// What the project list shows, apart from the widgets: the cells of its 512 rows, its titles,
// the row to select, the caption of the data-folder button and the hint above the list.

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace start {

// The project list's (工事) slots.
inline constexpr int kKojiSlots = 512;

// Hint captions (the half-width and the full-width full stop differ on purpose: the first is
// the layout's, the second the selected project's).
QString hintChooseFileLayout();  // "工事ファイルを選んで下さい｡"
QString hintChooseFile();        // "工事ファイルを選んで下さい。"
QString hintNewData();           // "新規データです。"
QString hintCopyTarget();        // "コピー先を指示して下さい｡"
QString hintPleaseWait();        // "しばらくお待ち下さい"

// Row 0 titles of the columns №, 工事名, 積算年月日.
QStringList KojiList_Titles();

// The three cells of row n (1..512): " №" + NNN + "  ", the project name, the date. A slot
// whose title file cannot be read (KojiTytleUnread) shows KojiList_UnreadableName instead of
// a blank name, so that it never looks like a free slot.
std::array<QString, 3> KojiList_Row(int n);
// The name cell of a project whose title file cannot be read: "［工事名を読めません］" and the
// name part of its folder's name.
QString KojiList_UnreadableName(const QString& folder);

// The row to select: KojiSelRow, row 1 when it is 0 or outside 1..512.
int KojiList_SelRow();

// The data-folder button: "ドライブ変更(現在" + the data drive in capitals + the folder + ")".
QString DataDrvCHNG_Caption();

// The hint that each layout of the list sets, given the label's caption: the copy prompt
// stays, anything else becomes hintChooseFileLayout().
QString KojiDirList_Hint(const QString& current);

// Whether the data folder holds an entry "t6d_" + NNN + "_*" (any case) for a slot.
bool KojiSlot_InUse(int slot);

// The hint handlers of the list (the grid's focus and row change): the caption to set, or
// nothing when the caption stays (copy prompt shown, grid hidden, or a project slot while a
// master-set copy is waiting).
std::optional<QString> KojiList_Hint(int row, const QString& current, bool gridVisible,
                                     bool masterCopyVisible);

// The screen-setting message shown when the display is too small for the project list, and
// its title; the program ends after it.
QString screenTooSmallText();
QString screenTooSmallTitle();  // "vave ﾃﾞｽｸトップ領域不適合"

// Whether the project list can be laid out: the display is at least 1024 x 768 pixels, and the
// list and its buttons (left and right edge, bottom of the lower button row) lie inside the
// screen's client area of scaleWidth x scaleHeight. Lengths in twips.
bool KojiList_LayoutFits(QSize screenPixels, double listLeft, double listRight, double buttonsBottom,
                         double scaleWidth, double scaleHeight);

}  // namespace start
