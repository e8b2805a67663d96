#pragma once
// The panels that the row editor opens on the calculation sheet and that live in folders of
// their own: the work-item panel that chooses an item for a row, and the calculator pad that
// takes a formula. Each acts on the sheet through KsanSheet; the screen that owns the sheet
// and the panels implements this, and tests fake it.

#include <QString>

namespace sheet {

class KsanSheet;

class EntryPanels {
public:
    virtual ~EntryPanels() = default;
    // The work-item panel opens to fill row flags().Edit_GyoNo of tab flags().Edit_TabNo.
    virtual void openItemPanel(KsanSheet& sheet) = 0;
    // The calculator pad opens on row flags().Edit_GyoNo of the current part with `text`
    // typed and the caret behind it.
    virtual void openCalcPad(KsanSheet& sheet, const QString& text) = 0;
    // ESC reached the sheet while the work-item or item panel is open: the open panel takes
    // it as its own ESC (its button says 閉じる[ESC]).
    virtual void itemPanelEsc(KsanSheet&) {}
    // The window is closing while the work-item or item panel is open: what was typed into
    // them and kept is stored as their own keys store it and the master's edit mode is left
    // as E leaves it, saving the items (item_select::ItemPanels::storeForClose), so that their
    // ESC can close them. False while they stay as they are, with their message.
    virtual bool storeItemPanels(KsanSheet&) { return true; }
    // The calculator pad's "=" on the formula in sheet().CalcSiki, for row flags().Edit_GyoNo:
    // a row handed back from the plan screen, or the formula row that moves up into a deleted
    // row's place, is evaluated where it lies as the pad evaluates a typed formula. Nothing
    // happens where no pad is.
    virtual void calcPadEquals(KsanSheet&) {}
    // The sheet is about to change under the heading box (another room, another part, a row
    // inserted or deleted, the sheet left) by a press that left the keyboard in the box: the
    // heading it holds is stored in its own row as leaving the box stores it. False while the
    // box stays open (its text refused, with its message). A heading on a formula row opens
    // the calculator pad there, which the caller finds open.
    virtual bool storeHeading(KsanSheet&) { return true; }
    // The window is closing: the heading box keeps what it holds as leaving it does, the
    // calculator pad closes as its 終了[ESC] does, and the legend closes. False while one of
    // them stays open: an entry refused (its message shown), or the pad a heading opened on
    // its formula row, whose formula the user has not seen yet.
    virtual bool closeForWindow(KsanSheet&) { return true; }
    // The sheet is about to change under the calculator pad by a press on another screen (the
    // plan screen's 採用し終了): the pad closes as its 終了[ESC] does, storing a changed line as
    // "=" stores it. The caller finds the pad still open when its line was refused.
    virtual void closeCalcPad(KsanSheet&) {}
};

}  // namespace sheet
