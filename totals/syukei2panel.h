#pragma once
// What the second-order panel decides: entering and leaving the second-order view (read the
// saved table or build it, save it on leaving), the work item shown, and the editing of its
// rows: conversion formulas with their default, new units, moves between rows of one unit and
// their undoing. The panel forwards its Qt events to the handlers below and shows what they
// leave; messages go through plat::MsgBox. Nothing here knows a widget.

#include "totals/syukei2.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace totals {

// The grid's columns that the editing uses.
constexpr int kColSiki = 7, kColSinTani = 8, kColIdosaki = 10;

// The conversion formula offered for a row: its first-order value (without a "__" tag), "*",
// and the number its description holds (a number above 9 read as millimetres); digits in
// several runs are used as they stand, a description without digits gives 0.0, an empty one
// nothing.
QString Syukei2_DefaultSiki(const QString& kei1, const QString& tekiyo);
// One line of a 経過計算式: "(", the row's three digits, ")", the value right-aligned in 12.
QString Syukei2_KeikaLine(int row, const QString& value);
// The lines of a 経過計算式 and the sum of their values.
int Syukei2_KeikaLines(const QString& keika);
// The sum of the values of a 経過計算式's lines.
double Syukei2_KeikaSum(const QString& keika);
// The height of a row in heading rows: one line or none gives 1, n lines 0.75 × n. The same
// rule holds when a row is shown, after a move and after a removal.
double Syukei2_RowHeightFactor(const QString& keika);
// The row a move mark names ("↓005" → 5), 0 when it names none.
int Syukei2_MarkRow(const QString& mark);

// The second-order totals view (集計2): its table, cursor, editors and moves, without widgets.
class Syukei2PanelLogic {
public:
    enum class Focus { None, Grid, Editor, Combo, List };

    // --- the view
    // Entering the second-order view: reads the saved table; a missing one is built with
    // build (which lists in its argument what it could not hold). A damaged file is
    // reported, set aside beside itself, and a rebuild offered. False, after a message, when
    // the view stays closed, so that nothing is saved from it: the saved file is there but
    // cannot be read (a table built now would be saved over it), or a table is to be built
    // while `unreadInputs` (asked only then) names files the build reads from that cannot be
    // read (the table would be saved lacking their quantities, order, codes or names).
    bool enter(const QString& kojiFolder, const std::function<Syukei2Table(QStringList*)>& build,
               const std::function<QStringList()>& unreadInputs = {});
    // Leaving the view or closing the screen: saves the table when the view was entered in this
    // visit. False (after its message) when the file could not be written.
    bool save(const QString& kojiFolder);
    bool entered() const { return entered_; }
    // Whether an editor or the work-item list is open (they keep the focus).
    bool editorOpen() const { return editorShown_ || comboShown_ || listShown_; }
    // Gives the focus back to the open editor, unit box or list (in that order); false when
    // none is open.
    bool focusOpenEditor();
    // Closing the totals screen (its closing button, ESC or the window's close): an open
    // editor, unit box or list keeps the screen and takes the focus back with its text as
    // typed; otherwise the table is saved as leaving the view saves it, and a save that fails
    // asks whether to close without it. True when the screen may go.
    bool closeScreen(const QString& kojiFolder);

    // --- the table and the work item shown
    void setTable(Syukei2Table table);
    const Syukei2Table& table() const { return table_; }
    int curKmk() const { return curKmk_; }  // the work item (科目) shown
    QString kmkName() const;  // its name
    int rowCount() const;
    const Syukei2Rec& rec(int row) const;
    // Shows work item k (a pending move is given up first); fills empty 新単位; cursor on the
    // last row in the 変換式 column.
    void Syukei2Grid_Dsp(int k);
    // 工事科目変更 and the work-item list.
    void ComKMKjmp_Click();
    void KmkHenkoList_Choose(int index);  // a work item chosen in the list (科目変更)
    bool listShown() const { return listShown_; }

    // --- the unit list of the combo box
    void setTaniList(QStringList list) { taniList_ = std::move(list); }
    const QStringList& taniList() const { return taniList_; }  // the units (単位) offered

    // --- grid events
    int row() const { return row_; }
    int col() const { return col_; }
    void Syukei2Grid_RowColChange(int row, int col);  // the cursor moved
    void Syukei2Grid_KeyPress(int& keyAscii);  // a character typed in the grid
    void Syukei2Grid_DblClick();  // a double click: opens the cell's editor
    void Syukei2Grid_Click();  // a click in the grid

    // --- the formula editor
    bool editorShown() const { return editorShown_; }
    const QString& editorText() const { return editorText_; }
    void setEditorText(const QString& t) { editorText_ = t; }
    int editGyo() const { return editGyo_; }  // the row (行) the editor edits
    // A character typed in the formula editor: Enter stores the formula and its value, ESC
    // closes the editor and leaves the row as it was.
    void Syukei2Text_KeyPress(int& keyAscii);

    // --- the unit combo box
    bool comboShown() const { return comboShown_; }
    const QString& comboText() const { return comboText_; }
    void setComboText(const QString& t) { comboText_ = t; }
    void TaniTextCombo_KeyPress(int& keyAscii);  // a character typed in the unit (単位) box

    // --- moves
    int idoMotoGyo() const { return idoMoto_; }
    // Gives up a pending move: its source's 移動先 and 2次集計値 are what they were before.
    void cancelMove();

    // One-shot requests for the widget.
    Focus takeFocus() { return std::exchange(focus_, Focus::None); }
    bool takeCursor(int& row, int& col);
    bool takeScrollLeft() { return std::exchange(scrollLeft_, false); }

private:
    Syukei2Rec& at(int row);
    void moveCursor(int row, int col);
    void openEditor();
    void storeSiki();
    void removeConversion();
    void enterUnit();
    void completeMove();
    void removeLine(int from, int target);
    bool validRow(int r) const { return r >= 1 && r <= rowCount(); }

    Syukei2Table table_;
    int curKmk_ = 1;
    bool entered_ = false;
    QStringList taniList_;
    int row_ = 0, col_ = 0;
    bool editorShown_ = false, comboShown_ = false, listShown_ = false;
    QString editorText_, comboText_;
    int editGyo_ = 0;
    int idoMoto_ = 0;
    QString idoMotoMark_;  // the source's 移動先 before the pending move
    QString idoMotoKei2_;  // ... and its 2次集計値
    Focus focus_ = Focus::None;
    bool cursorPending_ = false, scrollLeft_ = false;
};

}  // namespace totals
