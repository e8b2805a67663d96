/*
 * Builds and drives the item editor panel: a grid of item rows, one hidden combo per field editor
 * and three buttons, all over an ItemEditor that decides every outcome. A double click asks the
 * editor which field the cell opens and lays that field's combo over the cell; Enter or ESC in the
 * combo goes to SaimokuInput_Check, whose action decides whether the box hides, stays open or
 * stores and redraws the row. INS opens the insert prompt over the current row and DEL deletes it,
 * both refilling the grid. Closing stores an open entry first, then saves through the editor and
 * emits closed with the result.
 */
#include "masters/ui/mst_s_picture.h"

#include "core/state.h"
#include "core/ui/formhelpers.h"
#include "masters/ui/instext.h"
#include "masters/ui/look.h"
#include "masters/ui/startside.h"
#include "platform/ui/controls.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace masters::ui {

using namespace plat::ui;

namespace {

constexpr quint32 kLineColor = 0x00C0E0FF;
constexpr double kPanelPoints = 10.5;
constexpr double kTitlePoints = 15.75;
constexpr double kNamePoints = 13.5;

// Turns a column's Qt alignment into the grid's code, always vertically centred; right wins over
// centre when both are set, anything else is left.
int flexAlignOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return flexAlignRightCenter;
    if (a & Qt::AlignHCenter) return flexAlignCenterCenter;
    return flexAlignLeftCenter;
}

}  // namespace

MST_S_Picture::MST_S_Picture(QWidget* startScreen, StartSide* side, core::AppState& app)
    : QFrame(startScreen), items_(app), side_(side)
{
    setObjectName(QStringLiteral("MST_S_Picture"));
    setFrameShape(QFrame::Box);
    setBackColor(this, vbButtonFace);
    setFont(vbFont(kGothic, kPanelPoints));

    title_ = new QLabel(QString(10, QLatin1Char(' ')) + QStringLiteral("細目マスター編集") +
                            QString(10, QLatin1Char(' ')),
                        this);
    title_->setFont(vbFont(kGothic, kTitlePoints));
    title_->setFrameShape(QFrame::Box);
    title_->setAlignment(Qt::AlignCenter);
    setBackColor(title_, kOrange);
    auto nameLabel = [this] {
        auto* l = new QLabel(this);
        l->setFont(vbFont(kGothic, kNamePoints));
        l->setFrameShape(QFrame::Box);
        setBackColor(l, 0x00000000);
        setForeColor(l, vbHighlightText);
        return l;
    };
    mstName_ = nameLabel();
    bui_ = nameLabel();

    // Row 0 holds the headings and rows 1..kItemRows the items; fill writes both from the editor.
    grid_ = newEditorGrid(this, kItemRows + 1, kItemColumns);
    // The insert prompt stands over a row the same way: its answer inserts at the current row.
    grid_->OpenEditor = [this]() -> QWidget* {
        // An open combo wins over the prompt; nullptr tells the grid no editor stands over its
        // cursor.
        if (QComboBox* c = openCombo()) return c;
        return prompt_ && prompt_->isVisible() ? prompt_ : nullptr;
    };
    for (int c = 0; c < kItemColumns; ++c)
        grid_->setColAlignment(c, flexAlignOf(ItemGrid_Column(c).alignment));

    // combos_ is indexed by the FieldEditor value, which combo(e) and storeOpenEntry rely on.
    for (int e = 0; e < kFieldEditors; ++e) {
        QComboBox* c = newFieldCombo(this);
        const auto fe = FieldEditor(e);
        // Each change of the combo's text is reported; the blocker in dblClick keeps its clearing
        // step out of these reports.
        connect(c, &QComboBox::editTextChanged, this, [this] { items_.fieldChanged(); });
        // Key down goes to comboKeyDown, which acts only on Enter and ESC; key up passes the
        // combo's list position to the editor.
        setKeyHandlers(c, {[this, fe](int& code, int) { comboKeyDown(fe, code); }, nullptr,
                           [this, fe](int&, int) { comboKeyUp(fe); }});
        combos_[size_t(e)] = c;
    }

    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    end_ = button(QStringLiteral("閉じる[ESC]"));
    ins_ = button(QStringLiteral("行挿入[INS]"));
    del_ = button(QStringLiteral("行削除[DEL]"));
    wireEditorKeys(
        grid_, end_, ins_, del_, [this](int& code) { keyDown(code); }, [this] { dblClick(); },
        [this] { ComSMKEnd_Click(); });
    hide();
}

void MST_S_Picture::layOut()
{
    QWidget* screen = parentWidget();
    const core::FontSizeSet fonts = fontsOf(screen);
    const StartMeasures m = side_->measures();
    const QFont sf = screenFont(screen);
    // u is a 150th of the screen width: a screen 15000 twips wide gives u = 100, so a 10-unit
    // column gets 1000 twips unless its heading needs more. gridW starts 3 u beyond the columns'
    // sum.
    const double u = widthTw(screen) / 150;

    grid_->setFont(vbFont(kGothic, fonts.FontSize_M6));
    double gridW = 3 * u;
    // Each column as its share of the screen gives it, and never narrower than its heading.
    const QFont gridFont = grid_->font();
    for (int c = 0; c < kItemColumns; ++c) {
        // The heading's width plus four pixels in twips, rounded up, is the least width of the
        // column.
        const double heading = textWidthTw(gridFont, ItemGrid_Column(c).heading) + twX(4);
        const double w = std::max(ItemGrid_Column(c).widthUnits * u, std::ceil(heading));
        grid_->setColWidth(c, w);
        gridW += w;
    }
    r0_ = grid_->RowHeight(0);
    // The grid's height holds 30 rows of row 1's height; the remaining rows scroll.
    const double gridH = 30 * grid_->RowHeight(1);
    title_->adjustSize();
    const double titleH = heightTw(title_);
    // A placeholder caption only so the name label's height can be measured for gridTop;
    // SaimokuGrid_Dsp sets the real one.
    mstName_->setText(QStringLiteral("№"));
    mstName_->adjustSize();

    const double fw = twX(frameWidth());
    // The panel is the screen's width less two "*" of the screen font; its height adds 4.5 title
    // heights for the title, the name line and the buttons around the grid.
    const double panelW = widthTw(screen) - textWidthTw(sf, QStringLiteral("**"));
    moveTw(this, m.kosinLeft, 1.5 * m.tytleImageTop, panelW, gridH + 4.5 * titleH + 2 * fw);

    const double inner = panelW - 2 * fw;
    // The grid is centred in the inner width, and the title centred over the grid.
    const double gridLeft = (inner - gridW) / 2;
    const double titleTop = titleH / 5;
    placeIn(this, title_, widthTw(title_), titleH, gridLeft + (gridW - widthTw(title_)) / 2, titleTop);
    // Each vertical gap is a fifth of the title's height: gap, title, gap, name labels, gap, grid.
    const double nameTop = titleTop + titleH + titleH / 5;
    const double gridTop = nameTop + heightTw(mstName_) + titleH / 5;
    placeIn(this, grid_, gridW, gridH, gridLeft, gridTop);
    placeIn(this, mstName_, widthTw(mstName_), heightTw(mstName_), gridLeft, nameTop);

    // Three buttons, each a fifth of the grid wide, side by side from the grid's left, a fifth of
    // row 0 below it.
    const double bw = gridW / 5, bh = 1.2 * r0_, top = gridTop + gridH + r0_ / 5;
    double x = gridLeft;
    for (QPushButton* b : {end_, ins_, del_}) {
        placeIn(this, b, bw, bh, x, top);
        x += bw;
    }
    for (QComboBox* c : combos_) c->setFont(vbFont(kGothic, fonts.FontSize_M3));
}

void MST_S_Picture::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    // Two lines set the title off: along its top edge and down its left edge.
    QPainter p(this);
    QPen pen(vbColor(kLineColor));
    pen.setWidth(2);
    p.setPen(pen);
    const QRect t = title_->geometry();
    p.drawLine(t.left() - 2, t.top() - 2, t.right() + 2, t.top() - 2);
    p.drawLine(t.left() - 2, t.top() - 2, t.left() - 2, t.bottom() + 2);
}

void MST_S_Picture::showRow(int row)
{
    for (int c = 0; c < kItemColumns; ++c) grid_->setTextMatrix(row, c, items_.cellText(row, c));
}

void MST_S_Picture::fill()
{
    // Clears first, then writes every row including the headings in row 0, so no text of a former
    // part stays.
    grid_->Clear();
    for (int r = 0; r <= kItemRows; ++r) showRow(r);
}

void MST_S_Picture::SaimokuGrid_Dsp()
{
    mstName_->setText(items_.workItemCaption());
    mstName_->adjustSize();
    bui_->setText(items_.partCaption());
    bui_->adjustSize();
    // The part label follows the name label with the width of a "1" between; both are sized to
    // their new texts first.
    bui_->move(mstName_->x() + mstName_->width() + pxX(textWidthTw(font(), QStringLiteral("1"))),
               mstName_->y());
    fill();
    // Any combo left open from a former opening is hidden before the panel shows.
    hideCombos();
    show();
    raise();
    // The grid is scrolled to the top, then the cursor put on row 1, column 1, and the grid given
    // the focus.
    grid_->setTopRow(1);
    grid_->setRow(1);
    grid_->setCol(1);
    grid_->SetFocus();
}

QComboBox* MST_S_Picture::openCombo() const
{
    // dblClick hides every combo before showing one, so at most one is visible and the first found
    // is it.
    for (QComboBox* c : combos_)
        if (c->isVisible()) return c;
    return nullptr;
}

void MST_S_Picture::hideCombos()
{
    for (QComboBox* c : combos_) c->hide();
}

void MST_S_Picture::reloadList(FieldEditor e)
{
    showFieldList(combo(e), items_.list(e));
}

void MST_S_Picture::keyDown(int& code)
{
    // Keys are ignored while the panel is hidden; setting code to 0 marks INS and DEL as handled.
    if (!isVisible()) return;
    if (code == vbKeyInsert) INStext_Saimoku_Show();
    else if (code == vbKeyDelete) deleteRow();
    else return;
    code = 0;
}

void MST_S_Picture::dblClick()
{
    const int row = grid_->Row(), col = grid_->Col();
    const FieldOpen f = items_.openField(row, col);
    // A non-negative moveToColumn means the editor asks for another column instead of opening a
    // box.
    if (f.moveToColumn >= 0) {
        grid_->setCol(f.moveToColumn);
        grid_->SetFocus();
        return;
    }
    if (f.editor == FieldEditor::None) return;
    hideCombos();
    QComboBox* c = combo(f.editor);
    reloadList(f.editor);
    {
        const QSignalBlocker block(c);
        const QString before = c->currentText();
        c->setCurrentIndex(-1);
        setStoredText(c, before);
    }
    // Placing the cell's text is a change of the editor's text when it differs.
    setStoredText(c, f.text);
    // Over its cell, a little wider; it goes with the cell while the grid scrolls.
    const int extra = pxX(textWidthTw(font(), QStringLiteral("99")));
    // The callback gets the cell's rectangle each time the grid places the editor, so the box
    // follows scrolling; it is wider by two "9" digits.
    grid_->placeEditor(c, row, col, [c, extra](const QRect& cell) {
        c->setGeometry(cell.x(), cell.y(), cell.width() + extra, c->sizeHint().height());
    });
    // Japanese input is turned on or off for this field on both the combo and its line edit.
    c->setAttribute(Qt::WA_InputMethodEnabled, f.japaneseInput);
    c->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, f.japaneseInput);
    c->show();
    c->raise();
    c->setFocus(Qt::OtherFocusReason);
    // All the text is selected so the first key typed replaces it.
    c->lineEdit()->selectAll();
}

void MST_S_Picture::comboKeyDown(FieldEditor e, int& code)
{
    // Keys other than Enter and ESC are left to the combo.
    if (code != vbKeyReturn && code != vbKeyEscape) return;
    QComboBox* c = combo(e);
    // The grid holds its cursor on the cell the box was opened over (OpenEditor), so the
    // current cell is the one the text belongs to.
    const int row = grid_->Row(), col = grid_->Col();
    const FieldKeyResult r = items_.SaimokuInput_Check(code, row, col, c->currentText());
    switch (r.action) {
    case FieldKeyResult::Ignored: return;
    case FieldKeyResult::Closed:
    case FieldKeyResult::Refused:
        c->hide();
        grid_->SetFocus();
        break;
    case FieldKeyResult::StayOpen:
        keepOpen(e, row, r.editorText);
        break;
    // A stored value may change the row and the lists, so both are redrawn before the cursor moves
    // to the column the editor names.
    case FieldKeyResult::Stored:
        showRow(row);
        reloadList(e);
        c->hide();
        grid_->setCol(r.nextColumn);
        grid_->SetFocus();
        break;
    }
    // Every action but Ignored consumes the key.
    code = 0;
}

void MST_S_Picture::keepOpen(FieldEditor e, int row, const QString& editorText)
{
    // A refusal may have emptied a field of the row (a duplicate, a code too long).
    showRow(row);
    reloadList(e);
    QComboBox* c = combo(e);
    // The text is put back only when it differs, so no change is reported for an equal text.
    if (c->currentText() != editorText) setStoredText(c, editorText);
    c->setFocus(Qt::OtherFocusReason);
}

bool MST_S_Picture::storeOpenEntry()
{
    QComboBox* c = openCombo();
    if (!c) return true;
    // The editor's kind is the combo's position in combos_.
    const auto e = FieldEditor(std::find(combos_.begin(), combos_.end(), c) - combos_.begin());
    const int row = grid_->Row(), col = grid_->Col();
    // An unchanged text needs no commit and counts as stored.
    if (c->currentText() == items_.cellText(row, col)) return true;
    const FieldKeyResult r = items_.commitOnClose(row, col, c->currentText());
    if (r.action != FieldKeyResult::Stored) {
        // Its message was shown: the box stays over its cell for the user to mend the text.
        keepOpen(e, row, r.editorText);
        return false;
    }
    showRow(row);
    reloadList(e);
    c->hide();
    return true;
}

void MST_S_Picture::comboKeyUp(FieldEditor e)
{
    // fieldListPosition gives -1 when the text is not the chosen entry.
    items_.fieldKeyUp(fieldListPosition(combo(e)));
}

void MST_S_Picture::deleteRow()
{
    const int row = grid_->Row();
    // When the editor deletes nothing, the grid is left as it is.
    if (!items_.deleteRow(row)) return;
    fill();
    hideCombos();
    // The cursor stays on the same row number after the refill.
    grid_->setRow(row);
    grid_->setCol(1);
    grid_->SetFocus();
}

void MST_S_Picture::INStext_Saimoku_Show()
{
    if (!prompt_) return;
    hideCombos();
    items_.showInsertPrompt();
    // The cursor goes to the name column first, so the prompt stands over the name cell of the
    // current row.
    grid_->setCol(kColName);
    prompt_->showOver(InsertPrompt_ItemText(), grid_, grid_->Row(), grid_->Col(),
                      [this](InsertAnswer a) { insertAnswer(a); });
}

void MST_S_Picture::insertAnswer(InsertAnswer a)
{
    const int row = items_.insertAnswer(a, grid_->Row());
    // A row of 1 or more means a row was inserted there; otherwise only the focus returns.
    if (row >= 1) {
        fill();
        grid_->setRow(row);
        grid_->setCol(1);
        scrollRowIntoView(grid_, row);
    }
    grid_->SetFocus();
}

bool MST_S_Picture::closeForExit()
{
    // A hidden editor has nothing to close.
    if (isHidden()) return true;
    // With the prompt open, the first call only closes the prompt (PromptClosed) and the second
    // does the real close.
    if (items_.insertPromptOpen()) ComSMKEnd_Click();
    ComSMKEnd_Click();
    // Only Saved and Unsaved hide the panel, so visibility tells whether the close went through.
    return isHidden();
}

void MST_S_Picture::ComSMKEnd_Click()
{
    // What stands typed in an open entry box is part of the user's edit: it is stored as Enter
    // would store it before the rows are checked and saved. ESC inside the box still drops it.
    if (!items_.insertPromptOpen() && !storeOpenEntry()) return;
    const ItemSaveResult r = items_.close();
    switch (r.outcome) {
    case ItemSaveResult::PromptClosed:
        if (prompt_) prompt_->dismiss();
        grid_->SetFocus();
        return;
    case ItemSaveResult::Failed:
        return;
    case ItemSaveResult::Refused:
        hideCombos();
        // The cursor goes to the cell the editor names as missing and that row is scrolled into
        // view.
        grid_->setRow(r.row);
        grid_->setCol(r.column);
        scrollRowIntoView(grid_, r.row);
        grid_->SetFocus();
        return;
    case ItemSaveResult::Saved:
    case ItemSaveResult::Unsaved:
        hideCombos();
        hide();
        // The signal follows the hide; MasterPanels refreshes the master display and hands the
        // result to the work-item editor.
        emit closed(r);
        return;
    }
}

}  // namespace masters::ui
