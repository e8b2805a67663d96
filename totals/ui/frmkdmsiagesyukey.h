#pragma once
// The totals screen: the first-order tables of the open project on five part tabs, the merging
// of item columns, and 集計表閉じる back to the start screen. The screen forwards its events to
// totals::SyukeiScreenLogic and shows each part through its grid model. The print buttons and
// the second-order switch stand in their places, inactive.

#include "core/screennames.h"
#include "platform/ui/forms.h"
#include "printing/totals1print.h"
#include "totals/syukeiscreen.h"

#include <array>
#include <memory>

class QPushButton;

namespace plat::ui {
class FlexGrid;
class ProgressBar;
class ScreenBar;
class TabControl;
}  // namespace plat::ui

namespace totals {
class Syukei1GridModel;
class Syukei2Picture;
}

namespace printing::ui {
class PrintTyuPanel;
}

// The totals screen (集計): five part tables and the second-order view.
class frmKDMsiageSYUKEY : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = core::screens::kTotals;
    frmKDMsiageSYUKEY();  // built by the screen manager
    ~frmKDMsiageSYUKEY() override;

    void Load() override;
    void Activate() override;
    void KeyDown(int& keyCode, int shift) override;
    // Closing the screen, by 集計表閉じる, ESC or the window's close: an open editor or list of
    // the second-order panel keeps the screen and the focus; otherwise the second-order table
    // is saved (a failed save asks whether to close without it) and the merged master files
    // are deleted.
    void Unload(int& cancel) override;
    plat::WaitDisplay* waitDisplay() override;

    void SYUKEYTab_Click(int previousTab);  // a part tab (集計) clicked
    void SYUKEYGrid_Click(int index);  // a click in a part table
    void ComTogoEnd_Click();  // 統合終了: the merge ends
    // 集計表閉じる[ESC]: unloads the screen (see Unload) and shows the start screen again.
    void ComSyukeyEnd_Click();
    // ２次集計へ / １次集計へ: enters the second-order view (the saved table, or one built from
    // the first-order tables) or saves it and goes back to the part tabs.
    void ComSyukei2_Click();
    // 床～天井 印刷 (全科目印刷 in the second-order view), one part's だけ印刷, and この科目だけ印刷
    // of the second-order panel.
    void ComSyukeyALLinsatu_Click();
    void ComSyukeyECHinsatu_Click();
    void ComKMKinsatu_Click();

    const totals::SyukeiScreenLogic& logic() const { return logic_; }
    float SyukeiFontSize = 0;  // the tables' font size

    // Controls: the part tabs and tables, the print buttons (印刷) per part and for all, 終了, 統合終了, 2次集計, and the second-order view.
    plat::ui::TabControl* SYUKEYTab = nullptr;
    std::array<plat::ui::FlexGrid*, 5> SYUKEYGrid{};
    std::array<QPushButton*, 5> ComSyukeyECHinsatu{};
    QPushButton* ComSyukeyALLinsatu = nullptr;
    QPushButton* ComSyukeyEnd = nullptr;
    QPushButton* ComTogoEnd = nullptr;
    QPushButton* ComSyukei2 = nullptr;
    plat::ui::ProgressBar* ProgressBar = nullptr;
    totals::Syukei2Picture* Syukei2Picture = nullptr;
    // The box "印刷中！" (PicPrintTyuu) and the printer-stop button (comPrintStop).
    printing::ui::PrintTyuPanel* PrintTyu = nullptr;
    float SyukeiFontSize_Save = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormFontSize_Fit();
    void SYUKEYGrid_Dsp();
    void fillGrid(int tab);
    printing::Totals1PrintInput print1Input() const;
    // After a print of the first-order tables: what they were made without, when anything.
    void tellPrintedWithoutUnread();
    void sync();

    totals::SyukeiScreenLogic logic_;
    std::array<totals::Syukei1GridModel*, 5> models_{};
    std::unique_ptr<plat::ui::ScreenBar> wait_;  // the progress bar as the wait display
};
