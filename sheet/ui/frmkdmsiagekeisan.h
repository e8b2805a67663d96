#pragma once
// The calculation-sheet screen: the room button with 前室 and 次室, the room header (floor,
// room name, multiplier), the five part tabs with one grid each, the buttons under them and
// the work-item panel's frame. What happens is decided by sheet::KsanSheet; this screen lays
// the controls out from the display and the sheet's font size, passes their events on and
// shows the state the logic leaves. A tab switch or a room change fills cells again; the
// controls are made once.

#include "core/screennames.h"
#include "formula_aids/calcpad.h"
#include "formula_aids/headings.h"
#include "sheet/entrypanels.h"
#include "platform/ui/forms.h"
#include "sheet/entrypanels.h"
#include "printing/printcontrol.h"
#include "sheet/ksansheet.h"

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace item_select::ui {
class ItemPictures;
class SamplePicture;
}
namespace sheet {
class SansyoPanel;
}
namespace sheet::ui {
class HeyaNoPicture;
class SansyoPicture;
}

namespace formula_aids::ui {
class BikoComboBox;
class CalcPicture;
}  // namespace formula_aids::ui

namespace printing::ui {
class PrintTyuPanel;
}

namespace plat::ui {
class FlexGrid;
class ProgressBar;
class ScreenBar;
class TabControl;
}  // namespace plat::ui

// The calculation sheet's screen (計算): five part grids over KsanSheet.
class frmKDMsiageKeisan : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = core::screens::kSheet;
    frmKDMsiageKeisan();  // built by the screen manager
    ~frmKDMsiageKeisan() override;

    void Load() override;
    void Activate() override;
    // The window's close (its close button, Alt+F4) and any unload but the one after ESC or
    // 終了: the sheet is left as they leave it, or the window stays (cancel).
    void Unload(int& cancel) override;
    void KeyDown(int& keyCode, int shift) override;
    plat::WaitDisplay* waitDisplay() override;

    sheet::KsanSheet& logic() { return *logic_; }
    formula_aids::CalcPad& calcPad() { return *pad_; }
    formula_aids::HeadingCombo& headingCombo() { return *heading_; }
    // The reference panel at the left edge.
    sheet::SansyoPanel& sansyoPanel() { return *sansyo_; }
    // The work-item and item panels beside the sheet.
    item_select::ui::ItemPictures& itemPanels() { return *items_; }
    // The stacked-item legend.
    item_select::ui::SamplePicture& legend() { return *legend_; }
    // The sheet's base font size (the first size of which 65 lines no longer fit).
    float KsanFontSize() const { return ksanFontSize_; }
    // Shows what the logic left after a handler that a test called directly.
    void sync();

    // Controls (names as the sheet's handlers know them).
    std::array<plat::ui::FlexGrid*, sheet::kTabs> KsanGrid{};
    plat::ui::TabControl* SiageTab = nullptr;
    QPushButton* ComRoomNb = nullptr;
    QPushButton* ComRoomMae = nullptr;
    QPushButton* ComRoomAto = nullptr;
    QFrame* PicKaiNamBai = nullptr;
    QLabel* KaiLabel = nullptr;
    QComboBox* FlrNmbCombo = nullptr;
    QLabel* HeyaLabel = nullptr;
    QComboBox* RoomNameCombo = nullptr;
    // The box "印刷中！" (PicPrintTyuu) and the printer-stop button (comPrintStop).
    printing::ui::PrintTyuPanel* PrintTyu = nullptr;
    QLabel* BaiLabel = nullptr;
    QComboBox* BaisuCombo = nullptr;
    QPushButton* ComKsanEnd = nullptr;
    QPushButton* ComK_Gyo_INS = nullptr;
    QPushButton* ComK_Gyo_DEL = nullptr;
    QPushButton* ComKsan_IFM = nullptr;
    QFrame* KsanMstSelectPic = nullptr;
    QLabel* KsanMstLabel = nullptr;
    QLabel* KsanMstSelectIFMLabel = nullptr;
    plat::ui::FlexGrid* KsanMstSlectGrid = nullptr;
    QPushButton* ComKMKEnd = nullptr;
    QPushButton* ComKMK_INS = nullptr;
    QPushButton* ComKMK_DEL = nullptr;
    QLineEdit* TabNameText = nullptr;
    QLineEdit* INStext = nullptr;
    plat::ui::ProgressBar* ProgressBar = nullptr;
    formula_aids::ui::CalcPicture* CalcPicture = nullptr;
    formula_aids::ui::BikoComboBox* BikoCombo = nullptr;
    sheet::ui::HeyaNoPicture* HeyaNoPicture = nullptr;
    sheet::ui::SansyoPicture* SansyoPicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panels the row editor opens: the item panels and the calculator pad of this screen.
    struct Panels : sheet::EntryPanels {
        frmKDMsiageKeisan* f;
        explicit Panels(frmKDMsiageKeisan* form) : f(form) {}
        void openItemPanel(sheet::KsanSheet& sheet) override;
        void openCalcPad(sheet::KsanSheet&, const QString& text) override { f->pad_->open(text); }
        void itemPanelEsc(sheet::KsanSheet&) override;
        bool storeItemPanels(sheet::KsanSheet&) override;
        void calcPadEquals(sheet::KsanSheet&) override { f->pad_->equals(); }
        bool storeHeading(sheet::KsanSheet& sheet) override;
        bool closeForWindow(sheet::KsanSheet& sheet) override;
        void closeCalcPad(sheet::KsanSheet& sheet) override;
    };
    // The parts of the constructor, in the order they are made.
    void createRoomHeader();
    void createPartGrids();
    void createRowEditors();
    void createPanels();
    void connectHandlers();
    void placePrintBox(QFrame* box, QLabel* label);
    void placePrintStop(QPushButton* stop);

    void KsanForm_FontSizeSet();
    void layOut();
    void fillRow(int tab, int row);
    void placeTabName();
    QComboBox* headerBox(sheet::HeaderBox box) const;
    void comboKeyDown(sheet::HeaderBox box, int& keyCode, int shift);
    void run(const std::function<void()>& handler);

    void placeCalcPicture();
    void placeBikoCombo(int row);

    std::unique_ptr<plat::ui::ScreenBar> wait_;  // the progress bar as the wait display
    std::unique_ptr<printing::PrintControl> printControl_;
    std::unique_ptr<sheet::KsanSheet> logic_;
    std::unique_ptr<formula_aids::CalcPad> pad_;
    std::unique_ptr<formula_aids::HeadingCombo> heading_;
    std::unique_ptr<sheet::SansyoPanel> sansyo_;
    item_select::ui::ItemPictures* items_ = nullptr;
    item_select::ui::SamplePicture* legend_ = nullptr;
    Panels panels_{this};
    float ksanFontSize_ = 0;
    double itemRowTw_ = 0, rowTw_ = 0;  // heights of an item row and of any other row
    bool syncing_ = false;
    bool closing_ = false;
    bool left_ = false;                  // left through ESC or 終了: checked and saved
    int shownTab_ = -1;                  // the grid whose cells show the current room
    int tabNamePlaced_ = -1;             // the tab the name box was placed over
    QStringList shownLists_[3];
};
