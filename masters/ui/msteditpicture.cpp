/*
 * Builds and drives the work-item editor panel: labels, a grid of kKmkCount rows, a name box, five
 * buttons and a print box with its stop button, over a KmkEditor that decides every result. A
 * double click on column 1 opens the name box over the cell; columns 2 to 6 open that part in the
 * item editor, which disables this panel until itemEditorClosed enables it again. INS and DEL go
 * to the insert prompt and deletion, each redrawing the whole grid. Closing stores a typed name
 * first, then KmkEditor::close chooses between the menu and the set list. Printing runs through
 * PrintTyuPanel and tells of unreadable part files before and after.
 */
#include "masters/ui/msteditpicture.h"

#include "core/state.h"
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "masters/ui/instext.h"
#include "masters/ui/look.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/startside.h"
#include "platform/doevents.h"
#include "platform/msgbox.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "platform/waitdisplay.h"
#include "printing/masterprint.h"
#include "printing/ui/printtyupanel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cmath>

namespace masters::ui {

using namespace plat::ui;

namespace {

// Background of the print-in-progress box.
constexpr quint32 kPrintBoxBack = 0x00FFFF00;
constexpr double kLabelPoints = 15.75;

}  // namespace

MstEditPicture::MstEditPicture(QWidget* startScreen, StartSide* side, core::AppState& app)
    : QFrame(startScreen), app_(app), kmk_(app), side_(side)
{
    setObjectName(QStringLiteral("MstEditPicture"));
    setFrameShape(QFrame::Box);
    setBackColor(this, kPanelGrey);

    const QFont labelFont = vbFont(kGothic, kLabelPoints);
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(labelFont);
        return l;
    };
    title_ = label(QStringLiteral("  マスター編集  "));
    title_->setFrameShape(QFrame::Box);
    setBackColor(title_, kOrange);
    nbPreLabel_ = label(QStringLiteral("ﾏｽﾀｰ"));
    nbLabel_ = label(QStringLiteral("№"));
    meiLabel_ = label(QStringLiteral("ﾏｽﾀｰ名⇒"));
    nameLabel_ = label(QString());
    nameLabel_->setFrameShape(QFrame::Box);
    setBackColor(nameLabel_, 0x00000000);
    setForeColor(nameLabel_, vbHighlightText);

    // Row 0 holds the headings and rows 1..kKmkCount the work items.
    grid_ = newEditorGrid(this, kKmkCount + 1, kKmkColumns);
    // The area beyond the cells takes the panel's grey.
    grid_->setBackColorBkg(kPanelGrey);
    for (int c = 0; c < kKmkColumns; ++c)
        grid_->setColAlignment(c, c == 1 ? flexAlignLeftCenter : flexAlignCenterCenter);

    nameBox_ = new QLineEdit(this);
    nameBox_->setFrame(false);
    setBackColor(nameBox_, kEntryBack);
    entryBox(nameBox_, KmkEditor::nameBoxDropped());
    nameBox_->hide();
    // The insert prompt stands over a row the same way: its answer inserts at the current row.
    grid_->OpenEditor = [this]() -> QWidget* {
        // The name box wins over the prompt; nullptr tells the grid no editor stands over its
        // cursor.
        if (nameBox_->isVisible()) return nameBox_;
        return prompt_ && prompt_->isVisible() ? prompt_ : nullptr;
    };

    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    end_ = button(QStringLiteral("閉じる[ESC]"));
    ins_ = button(QStringLiteral("挿入[INS]"));
    del_ = button(QStringLiteral("削除[DEL]"));
    printOne_ = button(QStringLiteral("科目別印刷"));
    printAll_ = button(QStringLiteral("全科目印刷"));
    printStop_ = button(QStringLiteral("稼働中プリンタ強制停止"));
    printStop_->hide();
    printBox_ = new QFrame(this);
    printBox_->setFrameShape(QFrame::Box);
    setBackColor(printBox_, kPrintBoxBack);
    printLabel_ = new QLabel(QStringLiteral("印刷中！"), printBox_);
    printLabel_->setAlignment(Qt::AlignCenter);
    printBox_->hide();

    wireEditorKeys(
        grid_, end_, ins_, del_, [this](int& code) { keyDown(code); }, [this] { dblClick(); },
        [this] { ComKMKEnd_Click(); });
    // The box: a third of the panel wide, a quarter of that high, centred in the panel. The stop
    // button: right beside the editor's title, up to the panel's right edge.
    printTyu_ = new printing::ui::PrintTyuPanel(printBox_, printLabel_, printStop_);
    // Worked example: an inner width of 9000 twips gives a box 3000 wide and 750 high, at left
    // 3000, centred vertically.
    printTyu_->placeBox = [this](QFrame* box, QLabel* label) {
        const double w = innerWidthTw(this) / 3, h = w / 4;
        placeIn(this, box, w, h, (innerWidthTw(this) - w) / 2, (innerHeightTw(this) - h) / 2);
        printing::ui::PrintTyuPanel::centreLabel(box, label, fontsOf(parentWidget()).FontSize_0);
    };
    // The button starts at the title's right edge in inner coordinates and reaches the inner right
    // edge, as high as the title and at its top.
    printTyu_->placeStop = [this](QPushButton* stop) {
        printing::ui::PrintTyuPanel::stopFont(stop, fontsOf(parentWidget()).FontSize_M3);
        const double left = leftTw(title_) - twX(frameWidth()) + widthTw(title_);
        placeIn(this, stop, innerWidthTw(this) - left, heightTw(title_), left, topTw(title_) - twX(frameWidth()));
    };
    connect(printAll_, &QPushButton::clicked, this, [this] { ComALL_INSATU_Click(); });
    connect(printOne_, &QPushButton::clicked, this, [this] { ComKMK_INSATU_Click(); });
    // When the cursor moves while the name box is open, the focus goes back to the box so typing
    // continues there.
    grid_->RowColChange = [this] {
        if (nameBox_->isVisible()) nameBox_->setFocus(Qt::OtherFocusReason);
    };

    setKeyHandlers(nameBox_, {nullptr,
                              [this](int& ascii) {
                                  // Enter stores the name, ESC drops it; printable characters that
                                  // nameBoxAccepts refuses are swallowed, control characters below
                                  // 32 pass on.
                                  if (ascii == vbKeyReturn) {
                                      ascii = 0;
                                      commitName();
                                  } else if (ascii == vbKeyEscape) {
                                      ascii = 0;
                                      cancelNameBox();
                                  } else if (ascii >= 32 && !KmkEditor::nameBoxAccepts(QChar(ascii))) {
                                      ascii = 0;
                                  }
                              },
                              nullptr});
    nameBox_->installEventFilter(this);
    hide();
}

bool MstEditPicture::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == nameBox_) {
        switch (e->type()) {
        // While the box has the focus the grid's highlight is off; it comes back when the focus
        // leaves.
        case QEvent::FocusIn: grid_->setHighLight(flexHighlightNever); break;
        case QEvent::FocusOut: grid_->setHighLight(flexHighlightAlways); break;
        // A double click in the box stores the name, and the event is consumed.
        case QEvent::MouseButtonDblClick: commitName(); return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, e);
}

void MstEditPicture::ComMasterSet_Click()
{
    // An open editor is only kept; the index is not loaded again.
    if (isVisible()) return;
    // A set whose name file cannot be read is not opened (the load said why).
    const bool opens = MasterIndex_Load(app_);
    // The wait bar is hidden whether or not the load succeeded.
    plat::Wait().barVisible(false);
    if (opens) KmkGrid_Dsp();
}

void MstEditPicture::layOut()
{
    QWidget* screen = parentWidget();
    const core::FontSizeSet fonts = fontsOf(screen);
    const StartMeasures m = side_->measures();
    const QFont sf = screenFont(screen);
    // d is a 70th of the screen width; column widths are counted in it.
    const double d = widthTw(screen) / 70;

    // The project list's font size is used when it is set (above 0), else FontSize_M3.
    const double listPoints = m.kojiListFontSize > 0 ? m.kojiListFontSize : fonts.FontSize_M3;
    grid_->setFont(vbFont(kGothic, listPoints));
    nameBox_->setFont(vbFont(kGothic, fonts.FontSize_M3));
    double gridW = 3 * d;
    for (int c = 0; c < kKmkColumns; ++c) {
        // Each width is rounded to whole twips; gridW ends 3 d wider than the columns' sum.
        const double w = std::round(KmkEditor::columnWidthUnits(c) * d);
        grid_->setColWidth(c, w);
        gridW += w;
    }
    // The grid is 16.2 heading rows high; further rows scroll.
    const double gridH = 16.2 * grid_->RowHeight(0);

    // The captions are set before the labels are sized to their texts.
    nbLabel_->setText(kmk_.masterNoCaption());
    nameLabel_->setText(kmk_.masterNameCaption());
    for (QLabel* l : {title_, nbPreLabel_, nbLabel_, meiLabel_, nameLabel_}) l->adjustSize();
    const double titleH = heightTw(title_);

    const double fw = twX(frameWidth());
    // The panel is 5% wider than the grid, which is centred in it: a grid 10000 twips wide gives a
    // panel of 10500 and gridLeft 250.
    const double panelW = gridW * 1.05;
    // A tenth of the set list's width from the screen's left when the set list panel is known,
    // else at the left edge.
    const double left = setList_ ? widthTw(setList_) / 10 : 0;
    moveTw(this, left, m.tytleImageTop, panelW + 2 * fw, gridH + 4.5 * titleH + 2 * fw);

    const double gridLeft = (panelW - gridW) / 2;
    placeIn(this, title_, widthTw(title_), titleH, gridLeft + (gridW - widthTw(title_)) / 2,
            titleH / 5);
    const double gridTop = 1.2 * heightTw(nameLabel_) + 1.2 * titleH;
    placeIn(this, grid_, gridW, gridH, gridLeft, gridTop);

    // The line of labels above the grid, standing on its top edge.
    double x = gridLeft;
    // Every label stands with its bottom on the grid's top edge; a "9" of the screen font
    // separates the number from the name part.
    const double preTop = gridTop - heightTw(nbPreLabel_);
    placeIn(this, nbPreLabel_, widthTw(nbPreLabel_), heightTw(nbPreLabel_), x, preTop);
    x += widthTw(nbPreLabel_);
    placeIn(this, nbLabel_, widthTw(nbLabel_), heightTw(nbLabel_), x, gridTop - heightTw(nbLabel_));
    x += widthTw(nbLabel_) + textWidthTw(sf, QStringLiteral("9"));
    placeIn(this, meiLabel_, widthTw(meiLabel_), heightTw(meiLabel_), x, preTop);
    x += widthTw(meiLabel_);
    placeIn(this, nameLabel_, widthTw(nameLabel_), heightTw(nameLabel_), x,
            gridTop - heightTw(nameLabel_));

    // One row of buttons under the grid, each a fifth of its width.
    const double bw = gridW / 5, bh = 1.25 * titleH, top = gridTop + gridH + 100;
    double bx = gridLeft;
    for (QPushButton* b : {end_, ins_, del_, printOne_, printAll_}) {
        b->setFont(vbFont(kGothic, fonts.FontSize_M3));
        placeIn(this, b, bw, bh, bx, top);
        bx += bw;
    }
    // The print-in-progress box and the stop button, shown by printing over the grid.
    printLabel_->setFont(vbFont(kGothic, fonts.FontSize_P2));
    printStop_->setFont(vbFont(kGothic, fonts.FontSize_M3));
    // The box is two buttons wide and three high, centred over the grid, with the stop button just
    // below its middle row.
    const double boxW = 2 * bw, boxH = 3 * bh;
    placeIn(this, printBox_, boxW, boxH, gridLeft + (gridW - boxW) / 2, gridTop + (gridH - boxH) / 2);
    // The label fills the box's contents.
    printLabel_->setGeometry(printBox_->contentsRect());
    placeIn(this, printStop_, 2 * bw, bh, gridLeft + (gridW - 2 * bw) / 2,
            gridTop + (gridH + boxH) / 2 + 100);
}

void MstEditPicture::fill()
{
    grid_->Clear();
    for (int c = 0; c < kKmkColumns; ++c) grid_->setTextMatrix(0, c, kmk_.cellText(0, c));
    for (int r = 1; r <= kKmkCount; ++r)
        for (int c = 0; c < kKmkColumns; ++c) grid_->setTextMatrix(r, c, kmk_.cellText(r, c));
}

void MstEditPicture::KmkGrid_Dsp()
{
    // Laid out at each open, so the set number and name captions and the widths are current.
    layOut();
    fill();
    grid_->setHighLight(flexHighlightAlways);
    printBox_->hide();
    nameBox_->hide();
    printStop_->hide();
    show();
    raise();
    grid_->setTopRow(1);
    grid_->setRow(1);
    grid_->setCol(1);
    // With the cursor at row 1, column 1, the selection runs to column 3 of row 1.
    grid_->setRowSel(1);
    grid_->setColSel(3);
    grid_->SetFocus();
}

void MstEditPicture::redraw(int row, int col)
{
    // The grid is hidden while it is rebuilt, then shown with its cursor restored.
    grid_->hide();
    KmkGrid_Dsp();
    grid_->show();
    // A row outside 1..kKmkCount keeps the cursor on row 1 as KmkGrid_Dsp left it.
    if (row >= 1 && row <= kKmkCount) {
        grid_->setRow(row);
        grid_->setRowSel(row);
        scrollRowIntoView(grid_, row);
    }
    grid_->setCol(col);
    grid_->SetFocus();
}

void MstEditPicture::keyDown(int& code)
{
    // Keys are ignored while the item editor has this panel disabled.
    if (!isVisible() || !isEnabled()) return;
    if (code == vbKeyInsert) INStext_Kmk_Show();
    else if (code == vbKeyDelete) deleteKmk();
    else return;
    code = 0;
}

void MstEditPicture::dblClick()
{
    const int row = grid_->Row(), col = grid_->Col();
    if (col == 1) {
        openNameBox();
        return;
    }
    // Only the part columns 2 to 6 open, and only when the item panel is known.
    if (col < 2 || col > 6 || !items_) return;
    plat::BusyGuard busy;
    // When the guard reports false, nothing is opened.
    if (!busy) return;
    const KmkEditor::PartOpen r = kmk_.openPart(row, col, items_->editor());
    plat::Wait().barVisible(false);
    if (r == KmkEditor::PartOpen::NoName) {
        grid_->setCol(1);
        grid_->SetFocus();
    } else if (r == KmkEditor::PartOpen::Unreadable) {
        // The cell says that the part could not be read.
        grid_->setTextMatrix(row, col, kmk_.cellText(row, col));
        grid_->SetFocus();
    } else if (r == KmkEditor::PartOpen::Opened) {
        // The panel stays disabled until itemEditorClosed; the item editor has the rows.
        setEnabled(false);
        items_->SaimokuGrid_Dsp();
    }
}

void MstEditPicture::openNameBox()
{
    // A name whose file could not be read is not typed over (the refusal says why).
    if (!kmk_.nameBoxMayOpen(grid_->Row())) {
        grid_->SetFocus();
        return;
    }
    // The name as its file holds it: shown as it stands, and taken back unchanged unless the
    // user edits it.
    setStoredText(nameBox_, kmk_.cellText(grid_->Row(), 1));
    // Placed without a callback; RowColChange brings the focus back while it stands.
    grid_->placeEditor(nameBox_, grid_->Row(), grid_->Col());
    nameBox_->show();
    nameBox_->raise();
    nameBox_->setFocus(Qt::OtherFocusReason);
}

void MstEditPicture::commitName()
{
    if (!nameBox_->isVisible()) return;
    const int row = grid_->Row(), col = grid_->Col();
    // A refused name keeps the box open with the focus.
    if (kmk_.commitName(row, nameBox_->text()) != KmkEditor::Commit::Committed) {
        nameBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    nameStored(row, col);
}

void MstEditPicture::nameStored(int row, int col)
{
    // Only column 1 of the row is rewritten with the stored name.
    grid_->setTextMatrix(row, 1, kmk_.cellText(row, 1));
    nameBox_->hide();
    grid_->setRow(row);
    grid_->setCol(col);
    // The highlight comes back since the focus leaves the box.
    grid_->setHighLight(flexHighlightAlways);
    grid_->SetFocus();
}

bool MstEditPicture::closeForExit()
{
    // Without an open box no name is waiting.
    if (!nameBox_->isVisible()) return true;
    // The grid holds its cursor on the cell the box stands over (OpenEditor).
    const int row = grid_->Row(), col = grid_->Col();
    if (!kmk_.commitOnClose(row, nameBox_->text())) {
        nameBox_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    nameStored(row, col);
    return true;
}

bool MstEditPicture::closePanel()
{
    if (isHidden()) return true;
    // With the prompt open, the first call only closes the prompt and the second does the real
    // close; visibility tells the outcome.
    if (kmk_.insertPromptOpen()) ComKMKEnd_Click();
    ComKMKEnd_Click();
    return isHidden();
}

void MstEditPicture::cancelNameBox()
{
    // The typed text is dropped; nothing is stored.
    grid_->setHighLight(flexHighlightAlways);
    nameBox_->hide();
    grid_->SetFocus();
}

void MstEditPicture::deleteKmk()
{
    plat::BusyGuard busy;
    if (!busy) return;
    const KmkEditor::Delete r = kmk_.deleteKmk(grid_->Row());
    plat::Wait().barVisible(false);
    // After a delete the whole grid is redrawn with the cursor on row 1, column 2.
    if (r == KmkEditor::Delete::Cancelled) return;
    redraw(1, 2);
}

void MstEditPicture::INStext_Kmk_Show()
{
    if (!prompt_) return;
    kmk_.showInsertPrompt();
    // The cursor goes to the name column first, so the prompt stands over the name cell.
    grid_->setCol(1);
    prompt_->showOver(InsertPrompt_KmkText(), grid_, grid_->Row(), grid_->Col(),
                      [this](InsertAnswer a) { insertAnswer(a); });
}

void MstEditPicture::insertAnswer(InsertAnswer a)
{
    plat::BusyGuard busy;
    if (!busy) return;
    const int row = kmk_.insertAnswer(a, grid_->Row());
    plat::Wait().barVisible(false);
    // An inserted row is redrawn with the cursor on its name; otherwise only the focus returns.
    if (row >= 1) redraw(row, 1);
    else grid_->SetFocus();
}

void MstEditPicture::ComKMKEnd_Click()
{
    // A name standing typed in the box is stored as Enter would store it before the editor
    // closes; a name refused keeps the box open over its row, and the editor with it.
    if (!kmk_.insertPromptOpen() && !closeForExit()) return;
    // Only the prompt closing keeps the panel; both other results hide it.
    switch (kmk_.close()) {
    case KmkEditor::Close::PromptClosed:
        if (prompt_) prompt_->dismiss();
        grid_->SetFocus();
        return;
    case KmkEditor::Close::ToMenu:
        hide();
        if (side_->menuShown()) side_->focusKeisansyo();
        return;
    case KmkEditor::Close::ToSetList:
        hide();
        emit closedToSetList();
        return;
    }
}

void MstEditPicture::itemEditorClosed(const ItemSaveResult& result)
{
    // The row is the work item the item editor worked on when it names one (above 0), else the
    // cursor row.
    const int row = items_ && items_->editor().kmk() > 0 ? items_->editor().kmk() : grid_->Row();
    const int col = result.kmkGridColumn;
    // Only a part column inside the grid is rewritten from the editor's cell text.
    if (col >= 2 && col < kKmkColumns) {
        grid_->setRow(row);
        grid_->setCol(col);
        grid_->setTextMatrix(row, col, kmk_.cellText(row, col));
    }
    show();
    // Enabled again after the item editor disabled it in dblClick.
    setEnabled(true);
    grid_->SetFocus();
}

// ---- printing ---------------------------------------------------------------------------------

namespace {

// The part files that the print reads are put in `unread` when they cannot be read: printed
// without their rows.
printing::MasterPrintInput masterPrintInput(core::AppState& st, core::MasterUnread& unread)
{
    const core::MasterState& m = st.master;
    return {m.MasterNo, m.CurMasterName, &m.KmkNameList, &m.SaimokuCountTbl,
            [&st, &unread](int kmk, MasterParts& parts) {
                Master_1to5_INP(SetFolderPath(st), kmk, parts, st.sheet.CurBuiName, &unread);
            }};
}

// Of `unread`, what work item `kmk` could not be read of (all of it for 0).
core::MasterUnread unreadOf(const core::MasterUnread& unread, int kmk)
{
    // Work item 0 stands for the whole set, so everything is kept.
    if (kmk == 0) return unread;
    core::MasterUnread out;
    // Only the parts 0..kPartCount of the one work item are copied.
    for (int p = 0; p <= core::kPartCount; ++p) out.set(kmk, p, unread.of(kmk, p));
    return out;
}

// A print never leaves out a work item or part without a word: what the set could not be
// read of is told before it starts, and what the print itself met afterwards.
void tellLeftOut(const core::MasterUnread& unread, const QStringList& told = {})
{
    core::MasterUnread left = unread;
    // Parts whose failure line was already told are cleared, so each failure is told once.
    for (const auto& [k, files] : unread.kmk)
        for (int p = 0; p <= core::kPartCount; ++p)
            if (told.contains(files[size_t(p)].failureLine())) left.set(k, p, plat::FsResult());
    // Nothing left to tell means no message.
    if (!left.any()) return;
    plat::MsgBox(core::MasterUnread_Text(QStringLiteral("次のファイルを読み込めないため、"
                                                        "その科目・細目を除いて印刷します。"),
                                         left),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("仕上積算マスター印刷"));
}

}  // namespace

void MstEditPicture::ComALL_INSATU_Click() { printMaster(0); }

void MstEditPicture::ComKMK_INSATU_Click() { printMaster(grid_->Row()); }

void MstEditPicture::printMaster(int kmk)
{
    // Failures known from loading the set are told before the print starts.
    const core::MasterUnread known = unreadOf(app_.master.Unread, kmk);
    tellLeftOut(known);
    core::MasterUnread met;
    if (kmk == 0) {
        printTyu_->run(printing::masterAllButton(app_.project.KojiName), parentWidget(),
                       [this, &met](plat::Printer& printer, printing::PageOut* out) {
                           return printing::MasterPrint(printer, masterPrintInput(app_, met), out).allKmk();
                       });
    } else {
        // A number outside 1..256 gives an empty work-item name.
        const QString kmkName = kmk >= 1 && kmk <= 256 ? app_.master.KmkNameList[size_t(kmk)] : QString();
        printTyu_->run(printing::masterOneButton(app_.project.KojiName, kmkName), parentWidget(),
                       [this, kmk, &met](plat::Printer& printer, printing::PageOut* out) {
                           return printing::MasterPrint(printer, masterPrintInput(app_, met), out).oneKmk(kmk);
                       });
    }
    // Failures met during the print are told afterwards, less those already told before it.
    tellLeftOut(met, known.lines());
}

}  // namespace masters::ui
