/*
 * Builds the second-order totals panel as widgets over Syukei2PanelLogic and copies the logic's
 * state back onto them. The constructor creates the controls and routes grid, button, list and
 * editor-key events to logic handlers; most routes then call sync(), which rewrites the changed
 * cells, row heights, cursor, scroll position, editor boxes, list visibility and focus.
 * Syukei2Grid_Dsp lays the panel out in twips from frame_ and rebuilds the grid through fillGrid,
 * so setFrame must come before it. fillGrid and sync set syncing_, so the grid's own row and
 * column changes are not reported back to the logic.
 */
#include "totals/ui/syukei2picture.h"

#include "core/records.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

using namespace plat::ui;

namespace totals {
namespace {

// The face used for the panel, its grid and its buttons; only the size varies with the screen.
const QString kFontName = QStringLiteral("ＭＳ ゴシック");
// The fill of data columns 1 to 6 in fillGrid.
constexpr quint32 kLightGrey = 14737632;  // RGB(224, 224, 224)

// A column's width in twips is times × the text width of measure in the panel font; the trailing
// "*" adds one star's margin. For example, "№" is 4.5 star widths wide.
struct Column {
    const char* heading;
    const char* measure;  // width: TW(measure) × times
    double times;
    int align;
};
// The seventeen columns: headings, widths and cell alignments.
const Column kColumns[Syukei2Rec::kFields] = {
    {"№", "*", 4.5, flexAlignCenterCenter},
    {"コード", "1234567890*", 1, flexAlignCenterCenter},
    {"部 位", "壁見切*", 1, flexAlignCenterCenter},
    {"細 目 名 称 / 摘 要", "１２３４５６７８９０１２３４５*", 1, flexAlignLeftCenter},
    {"備考", "備考備考*", 1, flexAlignLeftCenter},
    {"単位", "単位*", 1, flexAlignCenterCenter},
    {"１次計", "*", 15.5, flexAlignRightCenter},
    {"変  換  式", "*", 21.5, flexAlignLeftCenter},
    {"新単位", "新単位*", 1, flexAlignCenterCenter},
    {"変換後数値", "12345678***", 1, flexAlignRightCenter},
    {"移動先", "移動先*", 1, flexAlignRightCenter},
    {"経 過 計 算 式", "*", 18.5, flexAlignLeftCenter},
    {"2次集計値", "*", 15.5, flexAlignRightCenter},
    {"単価①", "*", 8, flexAlignRightCenter},
    {"単価②", "*", 8, flexAlignRightCenter},
    {"単価③", "*", 8, flexAlignRightCenter},
    {"根拠", "*", 15.5, flexAlignLeftCenter},
};

// The text of column c for the record on grid row `row`. Column 0 is the row number, not a record
// field. Column 3 joins the name and the 摘要 with a carriage return. The default case also serves
// column 16.
QString cellText(const Syukei2Rec& r, int row, int c)
{
    switch (c) {
    case 0: return core::threeDigits(row);
    case 1: return r.Code;
    case 2: return r.Bui;
    case 3: return r.SmkName + QChar(13) + r.Tekiyo;
    case 4: return r.Biko;
    case 5: return r.Tani;
    case 6: return r.Kei1;
    case 7: return r.HenkanSiki;
    case 8: return r.SinTani;
    case 9: return r.HenkanAtai;
    case 10: return r.Idosaki;
    case 11: return r.KeikaSiki;
    case 12: return r.Kei2;
    case 13: return r.Tanka1;
    case 14: return r.Tanka2;
    case 15: return r.Tanka3;
    default: return r.Konkyo;
    }
}

}  // namespace

Syukei2Picture::Syukei2Picture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Syukei2Picture"));
    setAutoFillBackground(true);
    setBackColor(this, QColor(128, 255, 128));
    Label2tytle = new QLabel(QStringLiteral("科目別２次集計"), this);
    Label2tytle->setObjectName(QStringLiteral("Label2tytle"));
    LabelKamokuName = new QLabel(QStringLiteral("科目名称"), this);
    LabelKamokuName->setObjectName(QStringLiteral("LabelKamokuName"));
    LabelKamokuName->setAutoFillBackground(true);
    setBackColor(LabelKamokuName, QColor(255, 255, 255));
    LabelKamokuName->setFrameShape(QFrame::Box);
    ComKMKinsatu = new QPushButton(QStringLiteral("この科目だけ印刷"), this);
    ComKMKinsatu->setObjectName(QStringLiteral("ComKMKinsatu"));
    ComKMKjmp = new QPushButton(QStringLiteral("工事科目変更"), this);
    ComKMKjmp->setObjectName(QStringLiteral("ComKMKjmp"));
    ComKMKjmp->setAutoDefault(true);
    ComKMKjmp->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 255); font-weight: bold;"));
    // Every grid and button route follows the same pattern: call the logic handler, then sync() so
    // the widgets show what the handler changed.
    connect(ComKMKjmp, &QPushButton::clicked, this, [this] {
        logic_.ComKMKjmp_Click();
        sync();
    });

    Syukei2Grid = new FlexGrid(this);
    Syukei2Grid->setObjectName(QStringLiteral("Syukei2Grid"));
    // fillGrid and sync move Row and Col themselves while syncing_ is set. Ignoring those changes
    // keeps programmatic moves from reaching the logic as if the user had moved.
    Syukei2Grid->RowColChange = [this] {
        if (syncing_) return;
        logic_.Syukei2Grid_RowColChange(Syukei2Grid->Row(), Syukei2Grid->Col());
        sync();
    };
    // The key is passed by reference, so the logic handler can change it.
    Syukei2Grid->KeyPress = [this](int& k) {
        logic_.Syukei2Grid_KeyPress(k);
        sync();
    };
    Syukei2Grid->DblClick = [this] {
        logic_.Syukei2Grid_DblClick();
        sync();
    };
    Syukei2Grid->Click = [this] {
        logic_.Syukei2Grid_Click();
        sync();
    };

    Syukei2Text = new QLineEdit(this);
    Syukei2Text->setObjectName(QStringLiteral("Syukei2Text"));
    entryBox(Syukei2Text);
    Syukei2Text->installEventFilter(this);
    // textEdited fires only on typing, not on the setStoredText in placeEditors. Without a sync
    // here, the box is not re-placed while the user types.
    connect(Syukei2Text, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.setEditorText(t); });
    Syukei2Text->hide();
    TaniTextCombo = new QComboBox(this);
    TaniTextCombo->setObjectName(QStringLiteral("TaniTextCombo"));
    entryCombo(TaniTextCombo);
    TaniTextCombo->installEventFilter(this);
    // The editable combo's keys arrive at its line edit, so both objects are filtered.
    TaniTextCombo->lineEdit()->installEventFilter(this);
    // currentTextChanged also fires on clear() and addItems() in placeEditors, so the logic sees
    // those programmatic changes as well.
    connect(TaniTextCombo, &QComboBox::currentTextChanged, this, [this](const QString& t) { logic_.setComboText(t); });
    TaniTextCombo->hide();
    KmkHenkoList = new QListWidget(this);
    KmkHenkoList->setObjectName(QStringLiteral("KmkHenkoList"));
    KmkHenkoList->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    KmkHenkoList->installEventFilter(this);
    // Choosing a work item calls Syukei2Grid_Dsp, which relists the items, refills the grid for
    // the new item and syncs.
    connect(KmkHenkoList, &QListWidget::itemDoubleClicked, this, [this] {
        logic_.KmkHenkoList_Choose(KmkHenkoList->currentRow());
        Syukei2Grid_Dsp();
    });
    KmkHenkoList->hide();
}

// Routes Enter (13) or Escape (27) from an editor to its logic handler. Returns true, swallowing
// the key, when the handler leaves k at 0; otherwise the key reaches the widget. The formula box
// passes both keys to the logic. The combo and list act only on Enter, so Escape there returns
// false untouched.
bool Syukei2Picture::editorKey(QObject* o, int key)
{
    int k = key;
    if (o == Syukei2Text) {
        logic_.Syukei2Text_KeyPress(k);
    } else if (o == TaniTextCombo || o == TaniTextCombo->lineEdit()) {
        if (key != 13) return false;
        logic_.TaniTextCombo_KeyPress(k);
    } else if (o == KmkHenkoList) {
        if (key != 13) return false;
        logic_.KmkHenkoList_Choose(KmkHenkoList->currentRow());
        Syukei2Grid_Dsp();
        return true;
    } else {
        return false;
    }
    sync();
    return k == 0;
}

// Only Return, keypad Enter and Escape are translated; every other key event passes through
// unchanged.
bool Syukei2Picture::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const int ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : 0;
        if (ascii != 0 && editorKey(o, ascii)) return true;
    }
    return QWidget::eventFilter(o, e);
}

void Syukei2Picture::Syukei2Grid_Dsp()
{
    const Frame& f = frame_;
    const double tpp = twipsPerPixelX();
    // At 15 twips per pixel this gives 9.0625 points on screens at least 1024 pixels wide, and
    // 7.25 points on narrower ones.
    const double size = screenPixels().width() >= 1024 ? tpp * 7.25 / 12 : tpp * 7.25 / 15;
    panelFont_ = vbFont(kFontName, size);
    setFont(panelFont_);
    auto TW = [&](const QString& t) { return textWidthTw(panelFont_, t); };
    const double star = TW(QStringLiteral("*"));
    // The panel takes 99% of the screen width, centred in the inner area. Its height is 90% of the
    // screen height, capped at the inner height, and it sits at the foot of the inner area.
    const double pw = 0.99 * f.screenWidth, ph = std::min(0.9 * f.screenHeight, f.innerHeight);
    moveTw(this, (f.innerWidth - pw) / 2, f.innerHeight - ph, pw, ph);

    Label2tytle->setFont(vbFont(kFontName, f.titleFontSize));
    Label2tytle->adjustSize();
    moveTw(Label2tytle, 0, star);
    LabelKamokuName->setFont(vbFont(kFontName, f.screenFontSize + 4));
    LabelKamokuName->setText(logic_.kmkName());
    LabelKamokuName->adjustSize();
    const double titleBottom = star + heightTw(Label2tytle);
    // The work item's name stands right of the title, with their bottom edges aligned.
    moveTw(LabelKamokuName, widthTw(Label2tytle), titleBottom - heightTw(LabelKamokuName));
    const double labelRight = leftTw(LabelKamokuName) + widthTw(LabelKamokuName);
    ComKMKinsatu->setFont(panelFont_);
    moveTw(ComKMKinsatu, labelRight + star, topTw(LabelKamokuName), f.tabWidth / 4, f.buttonHeight);
    const double jmpW = 2 * TW(QStringLiteral("科目名変更"));
    ComKMKjmp->setFont(panelFont_);
    // 工事科目変更 is twice the width of 科目名変更 and flush with the panel's right edge.
    moveTw(ComKMKjmp, pw - jmpW, topTw(LabelKamokuName), jmpW, f.buttonHeight);
    const double listW = 3.8 * star + TW(QStringLiteral("１２３４５６７８９０*"));
    KmkHenkoList->setFont(panelFont_);
    // The list opens under 工事科目変更 at the right edge and is twice as tall as it is wide.
    moveTw(KmkHenkoList, pw - listW, topTw(ComKMKjmp) + heightTw(ComKMKjmp), listW, 2 * listW);
    // Cleared before refilling so that repeated layouts do not list the work items twice.
    KmkHenkoList->clear();
    for (const Syukei2Kmk& k : logic_.table().kmk) KmkHenkoList->addItem(k.name);

    // The grid from below the title to the panel's foot.
    const double gTop = titleBottom + star;
    // The grid ends one star short of the right edge. Its height is capped at 90% of the panel.
    moveTw(Syukei2Grid, 0, gTop, pw - star, std::min(0.9 * ph, ph - gTop));
    // Header rows use this height; data rows scale it by their 経過計算式 in rowHeight.
    baseRowHeight_ = 2.25 * textHeightTw(panelFont_, QStringLiteral("123456789"));
    fillGrid();
    show();
    sync();
}

// Rebuilds the grid from scratch: row 0 holds the headings, fixed column 0 the row numbers, and
// rows 1 to n the records.
void Syukei2Picture::fillGrid()
{
    FlexGrid* g = Syukei2Grid;
    const int n = logic_.rowCount();
    // Restores the previous syncing_ value when the function returns.
    const QScopedValueRollback quiet(syncing_, true);
    g->setRedraw(false);
    g->Clear();
    g->setCols(Syukei2Rec::kFields);
    g->setRows(n + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setWordWrap(true);
    g->setHighLight(flexHighlightNever);
    g->setFont(panelFont_);
    // The 部位 column is as wide as the fixed names ask, or as the widest part name of the
    // table: a project may keep a caption wider than a rename gives (天井仕上), shown on one line.
    double buiWidth = 0;
    for (const Syukei2Kmk& k : logic_.table().kmk)
        for (const Syukei2Rec& r : k.rows)
            buiWidth = std::max(buiWidth, textWidthTw(panelFont_, r.Bui + QLatin1Char('*')));
    for (int c = 0; c < Syukei2Rec::kFields; ++c) {
        const Column& col = kColumns[c];
        double w = col.times * textWidthTw(panelFont_, QString::fromUtf8(col.measure));
        // Column 2 is the only one whose width may grow beyond its fixed measure.
        if (c == 2) w = std::max(w, buiWidth);
        g->setColWidth(c, w);
        g->setColAlignment(c, col.align);
        g->setFixedAlignment(c, flexAlignCenterCenter);
        g->setTextMatrix(0, c, QString::fromUtf8(col.heading));
    }
    g->setRowHeight(0, baseRowHeight_);
    // Shades rows 1 to n, columns 1 to 6 in one fill over the selection, then returns to
    // single-cell fills. With no records there is no row 1 to select, so this is skipped.
    if (n > 0) {
        g->setFillStyle(flexFillRepeat);
        g->setRow(1);
        g->setCol(1);
        g->setRowSel(n);
        g->setColSel(6);
        g->setCellBackColor(kLightGrey);
        g->setFillStyle(flexFillSingle);
    }
    for (int r = 1; r <= n; ++r) {
        const Syukei2Rec& rec = logic_.rec(r);
        for (int c = 0; c < Syukei2Rec::kFields; ++c) g->setTextMatrix(r, c, cellText(rec, r, c));
        g->setRowHeight(r, rowHeight(r));
    }
    g->setRedraw(true);
}

// Rounded to whole twips, so sync's comparison is made against the same value fillGrid set.
double Syukei2Picture::rowHeight(int row) const
{
    return std::nearbyint(Syukei2_RowHeightFactor(logic_.rec(row).KeikaSiki) * baseRowHeight_);
}

void Syukei2Picture::sync()
{
    FlexGrid* g = Syukei2Grid;
    const QScopedValueRollback quiet(syncing_, true);
    // The cells the editing may have changed, and the heights that follow the 経過計算式.
    for (int r = 1; r <= logic_.rowCount() && r < g->Rows(); ++r) {
        const Syukei2Rec& rec = logic_.rec(r);
        for (int c = 7; c <= 12; ++c) {
            const QString t = cellText(rec, r, c);
            if (g->TextMatrix(r, c) != t) g->setTextMatrix(r, c, t);
        }
        // Heights within 15 twips of the computed one are left as they are.
        if (std::abs(g->RowHeight(r) - rowHeight(r)) > 15) g->setRowHeight(r, rowHeight(r));
    }
    if (logic_.takeScrollLeft()) g->setLeftCol(1);
    int row = 0, col = 0;
    // A cursor request is applied only when it falls on a data row of the grid.
    if (logic_.takeCursor(row, col) && row >= 1 && row < g->Rows()) {
        g->setRow(row);
        g->setCol(col);
        g->setRowSel(row);
        g->setColSel(col);
    }
    placeEditors();
    KmkHenkoList->setVisible(logic_.listShown());
    switch (logic_.takeFocus()) {
    case Syukei2PanelLogic::Focus::Grid: g->SetFocus(); break;
    case Syukei2PanelLogic::Focus::Editor: Syukei2Text->setFocus(); break;
    case Syukei2PanelLogic::Focus::Combo: TaniTextCombo->setFocus(); break;
    case Syukei2PanelLogic::Focus::List: KmkHenkoList->setFocus(); break;
    case Syukei2PanelLogic::Focus::None: break;
    }
}

void Syukei2Picture::placeEditors()
{
    // Each box over its row's cell, going with it while the grid scrolls.
    FlexGrid* g = Syukei2Grid;
    // The boxes are filled and placed only as they open. Later syncs leave a visible box as it is,
    // so text being typed is not overwritten.
    if (logic_.editorShown()) {
        if (!Syukei2Text->isVisible()) {
            g->placeEditor(Syukei2Text, logic_.editGyo(), kColSiki);
            Syukei2Text->setFont(panelFont_);
            setStoredText(Syukei2Text, logic_.editorText());
            Syukei2Text->deselect();
            Syukei2Text->end(false);
            Syukei2Text->show();
            Syukei2Text->raise();
        }
    } else {
        Syukei2Text->hide();
    }
    if (logic_.comboShown()) {
        if (!TaniTextCombo->isVisible()) {
            TaniTextCombo->setFont(panelFont_);
            // clear() empties the combo's text, so the current unit is kept and restored after the
            // list is reloaded.
            const QString keep = TaniTextCombo->currentText();
            TaniTextCombo->clear();
            TaniTextCombo->addItems(logic_.taniList());
            setStoredText(TaniTextCombo, keep);
            // The combo is two star widths wider than its cell, converted to pixels.
            const int extra = pxX(2 * textWidthTw(panelFont_, QStringLiteral("*")));
            g->placeEditor(TaniTextCombo, logic_.editGyo(), kColSinTani, [this, extra](const QRect& cell) {
                TaniTextCombo->setGeometry(cell.adjusted(0, 0, extra, 0));
            });
            TaniTextCombo->show();
            TaniTextCombo->raise();
            // The unit last entered is offered selected: what is typed replaces it.
            TaniTextCombo->lineEdit()->selectAll();
        }
    } else {
        TaniTextCombo->hide();
    }
}

bool Syukei2Picture::focusOpenEditor()
{
    // Syncs only when the logic reports an open editor or list, so focus moves just then.
    if (!logic_.focusOpenEditor()) return false;
    sync();
    return true;
}

bool Syukei2Picture::closeScreen(const QString& kojiFolder)
{
    // True lets the screen close. On false, sync shows the focus or state the logic left.
    if (logic_.closeScreen(kojiFolder)) return true;
    sync();
    return false;
}

}  // namespace totals
