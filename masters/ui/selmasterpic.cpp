#include "masters/ui/selmasterpic.h"

#include "core/state.h"
#include "masters/masterdrive.h"
#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "masters/ui/look.h"
#include "masters/ui/startside.h"
#include "platform/doevents.h"
#include "platform/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "platform/waitdisplay.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace masters::ui {

using namespace plat::ui;

namespace {

constexpr quint32 kYellow = 0x0000FFFF;
constexpr quint32 kCopyBack = 0x00FFFFC0;
const QString kWait = QStringLiteral("しばらくお待ち下さい");

// The drive box as the drive change sees it.
class DriveBox : public MasterDriveBox {
public:
    explicit DriveBox(DriveList* box) : box_(box) {}
    QString boxDrive() const override { return box_->Drive(); }
    void setBoxDrive(const QString& drive) override { box_->setDrive(drive); }

private:
    DriveList* box_;
};

}  // namespace

// ---- the floating copy label ----------------------------------------------------------------

MasterCopyPicture::MasterCopyPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterCopyPicture"));
    setBackColor(this, kCopyBack);
    // Clicks go through to the list under it: the label only follows the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MasterCopyPicture::setTexts(const QString& name, const QString& time, double timeLeft)
{
    name_ = name;
    time_ = time;
    timeLeft_ = timeLeft;
    update();
}

void MasterCopyPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(font());
    p.setPen(Qt::black);
    const int ascent = QFontMetrics(font()).ascent();
    p.drawText(pxX(100), ascent, name_);
    p.drawText(pxX(timeLeft_), ascent, time_);
}

// ---- the panel ---------------------------------------------------------------------------------

SelMasterPic::SelMasterPic(QWidget* startScreen, StartSide* side, core::AppState& app)
    : QFrame(startScreen), list_(app), side_(side)
{
    setObjectName(QStringLiteral("SelMasterPic"));
    setFrameShape(QFrame::Box);
    setBackColor(this, kPanelGrey);

    label_ = new QLabel(caption::Edit(), this);
    label_->setAlignment(Qt::AlignCenter);
    setBackColor(label_, kPanelGrey);
    setForeColor(label_, kYellow);

    grid_ = new FlexGrid(this);
    grid_->setCols(SetListView::kColumns);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setSelectionMode(flexSelectionByRow);
    grid_->setScrollBars(flexScrollBarVertical);
    for (int c = 0; c < SetListView::kColumns; ++c) {
        grid_->setColAlignment(c, flexAlignCenterCenter);
        grid_->setFixedAlignment(c, flexAlignCenterCenter);
    }

    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    kettei_ = button(QStringLiteral("決定"));
    copy_ = button(QStringLiteral("コピー"));
    namCng_ = button(QStringLiteral("名称変更"));
    kill_ = button(QStringLiteral("削除"));
    end_ = button(QStringLiteral("閉じる"));
    drive_ = new DriveList(this);

    nameBox_ = new QLineEdit(this);
    nameBox_->setFrame(false);
    setBackColor(nameBox_, kEntryBack);
    entryBox(nameBox_);
    nameBox_->hide();
    // A name typed over a row is that row's set: the rename and the new set take their number
    // from the current row.
    grid_->OpenEditor = [this]() -> QWidget* { return nameBox_; };

    copyPicture_ = new MasterCopyPicture(this);

    connect(kettei_, &QPushButton::clicked, this, [this] { ComMasterKettei_Click(); });
    connect(copy_, &QPushButton::clicked, this, [this] { ComMasterCopy_Click(); });
    connect(namCng_, &QPushButton::clicked, this, [this] { ComNamCNG_Click(); });
    connect(kill_, &QPushButton::clicked, this, [this] { ComMasterKILL_Click(); });
    connect(end_, &QPushButton::clicked, this, [this] { ComMasterEnd_Click(); });
    drive_->Change = [this] { MstDriveCNGbox_Change(); };

    grid_->RowColChange = [this] {
        if (syncing_) return;
        list_.rowColChange(grid_->Row());
        sync();
    };
    grid_->EnterCell = [this] {
        if (syncing_) return;
        list_.enterCell(grid_->Row());
        sync();
    };
    grid_->Click = [this] {
        if (syncing_) return;
        const bool placing = list_.click(grid_->Row(), grid_->RowSel());
        // A click on the headings places no copy.
        if (placing && grid_->MouseRow() >= 1) {
            plat::BusyGuard busy;
            if (!busy) return;
            if (MasterCopy_Place(list_, grid_->Row()) != CopyPlace::Pending) {
                sync();
                selectWholeRow();
            }
        }
        sync();
    };
    grid_->DblClick = [this] { ComMasterKettei_Click(); };
    grid_->KeyPress = [this](int& ascii) {
        if (ascii == vbKeyReturn) {
            ascii = 0;
            ComMasterKettei_Click();
        } else if (ascii == 'e') {
            ascii = 0;
            if (nameBoxHolds()) return;
            const NameBoxOpen box = list_.keyE(grid_->Row());
            if (box.row >= 1) openNameBox(box);
        }
    };
    grid_->view()->installEventFilter(this);
    grid_->view()->viewport()->installEventFilter(this);
    grid_->view()->viewport()->setMouseTracking(true);

    setKeyHandlers(nameBox_, {nullptr,
                              [this](int& ascii) {
                                  if (ascii != vbKeyReturn) return;
                                  ascii = 0;
                                  MSTR_NameText_Enter();
                              },
                              nullptr});
    nameBox_->installEventFilter(this);
    hide();
}

SetListScreen SelMasterPic::editors() const
{
    return editorState_ ? editorState_() : SetListScreen{};
}

void SelMasterPic::layOut()
{
    QWidget* screen = parentWidget();
    const core::FontSizeSet fonts = fontsOf(screen);
    const QFont sf = screenFont(screen);
    const StartMeasures m = side_->measures();

    setFont(sf);
    label_->setFont(sf);
    grid_->setFont(sf);
    const QFont buttonFont = vbFont(kGothic, fonts.FontSize_M4);
    for (QWidget* w : {static_cast<QWidget*>(kettei_), static_cast<QWidget*>(copy_),
                       static_cast<QWidget*>(namCng_), static_cast<QWidget*>(kill_),
                       static_cast<QWidget*>(end_), static_cast<QWidget*>(drive_)})
        w->setFont(buttonFont);
    nameBox_->setFont(vbFont(kGothic, fonts.FontSize_M1));
    copyPicture_->setFont(vbFont(kGothic, m.kojiListFontSize > 0 ? m.kojiListFontSize
                                                                   : fonts.FontSize_M3));

    const double c0 = textWidthTw(sf, QStringLiteral("M.№*"));
    const double c1 = textWidthTw(sf, QString(19, QChar(0x56FD)));  // 19 × 国
    const double c2 = textWidthTw(sf, QStringLiteral("9999999"));
    // The update time is as wide as its sample; the cell's text margins get a blank more.
    const double c3 = textWidthTw(sf, QStringLiteral("1999-08-22*17:56*"));
    grid_->setColWidth(0, c0);
    grid_->setColWidth(1, c1);
    grid_->setColWidth(2, c2);
    grid_->setColWidth(3, c3);
    r0_ = grid_->RowHeight(0);
    // The last column gets a tenth more: room for the scroll bar. Where the scroll bar and the
    // grid's border take more than that, the grid is as wide as they need, so that the update
    // time is never cut off.
    const double chrome =
        twX(grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grid_->frameWidth());
    const double gridW = c0 + c1 + c2 + c3 + std::max(0.1 * c3, chrome);
    const double gridH = 10.4 * r0_;

    const double fw = twX(frameWidth());
    moveTw(this, (widthTw(screen) - 1.01 * gridW) / 2, m.kojiMeiInpTop + 1.2 * m.kojiMeiInpHeight,
           1.02 * gridW + 2 * fw, 13 * r0_ + 2 * fw);
    placeIn(this, label_, gridW, r0_, 0, 0);
    placeIn(this, grid_, gridW, gridH, 0, r0_);

    // One row of buttons under the grid, 50 twips apart; the drive box fills the gap before
    // 閉じる, whose right edge is the grid's.
    const double b = gridW / 6;
    const double top = r0_ + gridH + 100;
    double x = 50;
    placeIn(this, kettei_, b, r0_, x, top);
    x += b + 50;
    placeIn(this, copy_, b, r0_, x, top);
    x += b + 50;
    placeIn(this, namCng_, b, r0_, x, top);
    x += b + 50;
    placeIn(this, kill_, 0.75 * b, r0_, x, top);
    x += 0.75 * b + 50;
    placeIn(this, drive_, gridW - (4.75 * b + 350), r0_ + 10, x, top - 10);
    placeIn(this, end_, b, r0_, gridW - b, top);

    panelPlace_ = geometry();
    ketteiPlace_ = kettei_->geometry();
    copyPlace_ = copy_->geometry();
    namCngPlace_ = namCng_->geometry();
    killPlace_ = kill_->geometry();
    endPlace_ = end_->geometry();
    drivePlace_ = drive_->geometry();
    syncDriveBox();
}

void SelMasterPic::syncDriveBox()
{
    // Only while the list is hidden: the box's change event then does nothing.
    if (!list_.view().panelVisible) drive_->setDrive(list_.app().store.MasterDrv);
}

void SelMasterPic::sync()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    const SetListView& v = list_.view();
    label_->setText(v.caption);

    const int rows = std::max<int>(1, int(v.cells.size()));
    if (grid_->Rows() != rows) grid_->setRows(rows);
    for (int r = 0; r < int(v.cells.size()); ++r)
        for (int c = 0; c < SetListView::kColumns; ++c)
            if (grid_->TextMatrix(r, c) != v.cells[size_t(r)][size_t(c)])
                grid_->setTextMatrix(r, c, v.cells[size_t(r)][size_t(c)]);
    alignNames(v.nameLeftRows);

    auto apply = [](QPushButton* b, const SetListButton& s) {
        // A list never filled keeps the buttons' own captions.
        if (!s.caption.isEmpty()) b->setText(s.caption);
        b->setVisible(s.visible);
        b->setEnabled(s.enabled);
    };
    apply(kettei_, v.kettei);
    apply(copy_, v.copy);
    apply(namCng_, v.namCng);
    apply(kill_, v.kill);
    apply(end_, v.end);

    const double gridH = v.gridHeightRows * r0_;
    setHeightTw(grid_, gridH);
    if (v.libraryLayout) {
        setGeometry(panelPlace_);
        kettei_->setGeometry(ketteiPlace_);
        copy_->setGeometry(copyPlace_);
        namCng_->setGeometry(namCngPlace_);
        kill_->setGeometry(killPlace_);
        end_->setGeometry(endPlace_);
        drive_->setGeometry(drivePlace_);
    } else {
        // Only as tall as the sets offered, the buttons right under the grid.
        const double top = topTw(grid_) + gridH + 100;
        for (QPushButton* b : {kettei_, namCng_, end_}) setTopTw(b, top);
        setHeightTw(this, gridH + heightTw(kettei_) + heightTw(label_) + 200 +
                              2 * twY(frameWidth()));
    }

    // The drive box belongs to the library; the sets offered to a project come from the
    // library of the drive in use.
    drive_->setVisible(v.libraryLayout);
    grid_->setHighLight(v.highlightAlways ? flexHighlightAlways : flexHighlightNever);
    if (!v.nameBoxVisible) nameBox_->hide();
    copyPicture_->setVisible(list_.copyLabelShown);
    if (v.panelVisible && !isVisible()) {
        show();
        raise();
    } else if (!v.panelVisible && isVisible()) {
        hide();
    }
    syncing_ = wasSyncing;
}

void SelMasterPic::alignNames(const std::vector<int>& leftRows)
{
    // Every cell keeps its column's centring, but the name of a set just named, which stands
    // left-aligned.
    std::vector<int> wanted;
    for (int r : leftRows)
        if (r >= 1 && r < grid_->Rows()) wanted.push_back(r);
    if (wanted == nameLeftShown_) return;
    const int row = grid_->Row(), col = grid_->Col(), rowSel = grid_->RowSel(), colSel = grid_->ColSel();
    const int top = grid_->TopRow();
    auto alignAt = [this](int r, int alignment) {
        grid_->setRow(r);
        grid_->setCol(1);
        grid_->setRowSel(r);
        grid_->setColSel(1);
        grid_->setCellAlignment(alignment);
    };
    for (int r : nameLeftShown_)
        if (r < grid_->Rows()) alignAt(r, flexAlignCenterCenter);
    for (int r : wanted) alignAt(r, flexAlignLeftCenter);
    grid_->setRow(row);
    grid_->setCol(col);
    grid_->setRowSel(rowSel);
    grid_->setColSel(colSel);
    if (grid_->TopRow() != top) grid_->setTopRow(top);
    nameLeftShown_ = wanted;
}

void SelMasterPic::focusGrid()
{
    if (!isVisible()) return;
    const bool had = grid_->view()->hasFocus();
    focusSeen_ = false;
    grid_->SetFocus();
    // A window that is not active gets no focus event; the grid's GotFocus step runs all the
    // same, as it does when the focus really moves.
    if (!had && !focusSeen_) gotFocus();
}

void SelMasterPic::selectWholeRow()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    grid_->setCol(0);
    grid_->setColSel(SetListView::kColumns - 1);
    syncing_ = wasSyncing;
}

void SelMasterPic::gotFocus()
{
    list_.gotFocus(grid_->Row());
    sync();
}

bool SelMasterPic::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == grid_->view() && e->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Coming back to the window (after a message box, say) is no move of the focus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            focusSeen_ = true;
            if (!syncing_) gotFocus();
        }
    } else if (watched == grid_->view()->viewport() && e->type() == QEvent::MouseMove) {
        if (copyPicture_->isVisible()) {
            const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
            moveCopyPicture(grid_->view()->viewport()->mapTo(grid_, at).y());
        }
    } else if (watched == nameBox_ && e->type() == QEvent::MouseButtonDblClick) {
        MSTR_NameText_Enter();
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

void SelMasterPic::moveCopyPicture(int pointerY)
{
    // Left on column 1, top a third of its height below the pointer (pointerY in the grid).
    copyPicture_->move(grid_->x() + pxX(grid_->ColWidth(0)),
                       grid_->y() + pointerY + copyPicture_->height() * 4 / 3);
    copyPicture_->raise();
}

bool SelMasterPic::nameBoxHolds()
{
    if (!nameBox_->isVisible()) return false;
    nameBox_->setFocus(Qt::OtherFocusReason);
    return true;
}

void SelMasterPic::openNameBox(const NameBoxOpen& box)
{
    grid_->setCol(1);
    grid_->placeEditor(nameBox_, grid_->Row(), 1);
    // The set's name as the list or its name file gives it: shown as it stands.
    setStoredText(nameBox_, box.text);
    sync();
    nameBox_->show();
    nameBox_->raise();
    nameBox_->setFocus(Qt::OtherFocusReason);
}

// ---- entry points ------------------------------------------------------------------------------

void SelMasterPic::ComMaster_Click()
{
    if (list_.view().panelVisible) return;
    syncDriveBox();
    const int row = side_->hideProjectList();
    list_.ComMaster_Click(row);
    sync();
    selectWholeRow();
    focusGrid();
}

void SelMasterPic::MasterSelect_Dsp(int count, std::span<const QString> entries)
{
    syncDriveBox();
    list_.MasterSelect_Dsp(count, entries);
    sync();
    syncing_ = true;
    grid_->setRow(std::min(1, grid_->Rows() - 1));
    grid_->setTopRow(1);
    syncing_ = false;
    selectWholeRow();
    sync();
    focusGrid();
}

void SelMasterPic::showView()
{
    syncDriveBox();
    sync();
    focusGrid();
}

void SelMasterPic::kmkEditorClosed()
{
    const int row = list_.kmkEditorClosed();
    sync();
    if (row >= 1 && row < grid_->Rows()) {
        grid_->setRow(row);
        scrollRowIntoView(grid_, row);
    }
    selectWholeRow();
    sync();
    focusGrid();
}

// ---- handlers ----------------------------------------------------------------------------------

void SelMasterPic::ComMasterKettei_Click()
{
    // 決定 with a name typed in the box decides that name: it is stored as Enter stores it,
    // so the text is never lost to a box opened afresh and a rename stays a rename of its set.
    if (nameBox_->isVisible()) {
        MSTR_NameText_Enter();
        return;
    }
    plat::BusyGuard busy;
    if (!busy) return;
    // The write-back closes the project: its name and date standing typed are stored first.
    if (list_.mode() == SetListMode::WriteBack && !side_->storeProjectEntry()) return;
    const int row = grid_->Row();
    // A set copied into the project takes a while: the hint says so.
    bool hint = false;
    if (list_.mode() == SetListMode::Project) {
        const QString e = list_.displayedEntry(row);
        const QString folder = list_.app().project.KojiFolder;
        if (SetFolderName_Ok(e) && !folder.isEmpty() && !plat::dirExists(plat::joinPath(folder, e))) {
            plat::Wait().hintShow(kWait);
            plat::DoEvents();
            hint = true;
        }
    }
    const SetList::Kettei k = list_.kettei(row, editors());
    if (hint) plat::Wait().hintHide();
    switch (k.action) {
    case SetList::Kettei::OpenEditor:
        sync();
        grid_->setRow(0);
        sync();
        emit openKmkEditor();
        return;
    case SetList::Kettei::OpenNameBox:
        openNameBox(k.nameBox);
        return;
    case SetList::Kettei::UsedForProject:
        sync();
        side_->projectOpened();
        return;
    case SetList::Kettei::PanelHidden:
        sync();
        return;
    case SetList::Kettei::ShowProjectList:
        plat::Wait().hintHide();
        sync();
        side_->showNameStrip(false);
        side_->showMenu(false);
        side_->showProjectList();
        return;
    case SetList::Kettei::Nothing:
        break;
    }
    if (k.selectRow >= 0 && k.selectRow < grid_->Rows()) grid_->setRow(k.selectRow);
    sync();
    focusGrid();
}

void SelMasterPic::ComMasterCopy_Click()
{
    const CopyStart c = masters::ComMasterCopy_Click(list_, grid_->Row());
    if (c.started) {
        const double w1 = grid_->ColWidth(1), w2 = grid_->ColWidth(2), w3 = grid_->ColWidth(3);
        copyPicture_->resize(pxX(w1 + w2 + w3), pxY(grid_->CellHeight()));
        copyPicture_->setTexts(c.labelName, c.labelTime, w1 + w2 + 100);
        moveCopyPicture(pxY(grid_->CellTop()));
    }
    sync();
    focusGrid();
}

void SelMasterPic::ComMasterKILL_Click()
{
    if (masters::ComMasterKILL_Click(list_, grid_->Row(), editors()) == KillResult::Deleted) {
        sync();
        selectWholeRow();
    }
    sync();
    focusGrid();
}

void SelMasterPic::ComNamCNG_Click()
{
    if (nameBoxHolds()) return;
    const NamCng n = masters::ComNamCNG_Click(list_, grid_->Row());
    switch (n.action) {
    case NamCng::Nothing: sync(); return;
    case NamCng::ListShown:
        sync();
        selectWholeRow();
        focusGrid();
        return;
    case NamCng::Column1: grid_->setCol(1); sync(); return;
    case NamCng::OpenNameBox: openNameBox(n.nameBox); return;
    }
}

bool SelMasterPic::closeForExit()
{
    if (!nameBox_->isVisible()) return true;
    // The grid holds its cursor on the row the box stands over (OpenEditor).
    const int row = grid_->Row();
    if (!masters::MSTR_NameText_Close(list_, row, nameBox_->text())) {
        sync();
        if (nameBox_->isVisible()) nameBox_->setFocus(Qt::OtherFocusReason);
        else focusGrid();
        return false;
    }
    nameBox_->hide();
    sync();
    return true;
}

void SelMasterPic::ComMasterEnd_Click()
{
    // The editors open over the list close first as their own 閉じる closes them: left open
    // over the project list they would go on editing a set no list stands behind. A name
    // typed in the box is stored next; refused, it keeps the box and the list open.
    if (closeEditors_ && !closeEditors_()) return;
    if (!closeForExit()) return;
    // The project closes: its name and date standing typed are stored before its title is.
    if (!side_->storeProjectEntry()) return;
    list_.close();
    sync();
    side_->showNameStrip(false);
    side_->showMenu(false);
    side_->showProjectList();
}

void SelMasterPic::MSTR_NameText_Enter()
{
    if (!nameBox_->isVisible()) return;
    const NameEnter r = masters::MSTR_NameText_Enter(list_, grid_->Row(), nameBox_->text());
    if (r.boxOpen) {
        sync();
        nameBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (r.usedForProject) {
        nameBox_->hide();
        sync();
        side_->projectOpened();
        return;
    }
    nameBox_->hide();
    selectWholeRow();
    sync();
    focusGrid();
}

void SelMasterPic::MstDriveCNGbox_Change()
{
    if (syncing_) return;
    plat::BusyGuard busy;
    if (!busy) return;
    DriveBox box(drive_);
    const DriveChange d = masters::MstDriveCNGbox_Change(list_, box, editors());
    switch (d.action) {
    case DriveChange::Nothing: return;
    case DriveChange::Restored:
        sync();
        // Refused while a set name is typed: the name box keeps its text and gets the focus.
        nameBoxHolds();
        return;
    case DriveChange::ListShown:
        side_->hideProjectList();
        sync();
        selectWholeRow();
        focusGrid();
        // The list shows no highlight after a drive change.
        list_.setHighlightAlways(false);
        sync();
        return;
    }
}

}  // namespace masters::ui
