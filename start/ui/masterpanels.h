#pragma once
// The master panels of the start screen and what the start screen offers them.
//
// The start screen carries five panels of the master sets: the set list (SelMasterPic), the
// current-master display (MasterHyojiPic), the work-item editor (MstEditPicture), the
// item-master editor (MST_S_Picture) and the insert prompt (INStext). They are widgets of
// their own, made by the master screens; the start screen only holds them, lets them lay
// themselves out by its measures at its Load, hides them, and calls them where the project
// flow hands over to the masters.
//
//   StartLayout      the start screen's measures (W, H, SW, SH, u, tw/th of its font, the
//                    places of its own panels) so that every panel is placed by the same rules
//   StartScreenSide  what the start screen does for the panels (the project list, the name
//                    panel, the menu, the progress bar and hint label, the rescan)
//   MasterPanelsHost the panels as the start screen calls them
//
// setMasterPanelsFactory() installs the real panels (the program does it once at start, before
// the first start screen is made); without it the start screen makes the small default set of
// start/ui/masterpanels.cpp, which shows a set list to choose from when a project is opened and
// the current master, and nothing more. This header needs nothing of the start screen's library.

#include "core/state.h"
#include "platform/ui/metrics.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <span>

class QWidget;

namespace plat::ui {
class ProgressBar;
}
namespace start {
class StartWait;
struct StartServices;
}  // namespace start

namespace start::ui {

// A control's place and size in twips of its container.
struct TwRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The measures of the start screen, taken at its Load.
struct StartLayout {
    double W = 0, H = 0;    // the screen's outer width and height after the fit (twips)
    double SW = 0, SH = 0;  // its inner width and height (the client area)
    double u = 0;           // SW / 150: the column unit of the item-master grid
    core::FontSizeSet fonts;
    QFont screenFont;       // "ＭＳ ゴシック" at FontSize_0

    // Width and height of a text in the screen's font (twips).
    double tw(const QString& s) const { return plat::ui::textWidthTw(screenFont, s); }
    double th(const QString& s) const { return plat::ui::textHeightTw(screenFont, s); }
    // n times the character c ("20 × 国").
    static QString times(int n, QChar c) { return QString(n, c); }

    // Places the start screen computes for its own controls.
    TwRect informationLabel1;
    TwRect tytleImage;
    TwRect KojiMeiInpPic;
    TwRect MenuPicture;
    TwRect ComKosinRireki;

    // Where the master panels go by the screen's rules.
    // SelMasterPic: its top (its width and left follow from its grid).
    double selMasterTop() const { return KojiMeiInpPic.top + 1.2 * KojiMeiInpPic.height; }
    // MasterHyojiPic: as wide as the menu and at its left, th("8") under the name panel.
    double masterHyojiLeft() const { return MenuPicture.left; }
    double masterHyojiTop() const { return KojiMeiInpPic.bottom() + th(QStringLiteral("8")); }
    double masterHyojiWidth() const { return MenuPicture.width; }
    // MST_S_Picture: width W − tw("**"), at the 更新履歴 button's left, 1.5 × the title's top.
    double mstSWidth() const { return W - tw(QStringLiteral("**")); }
    double mstSLeft() const { return ComKosinRireki.left; }
    double mstSTop() const { return 1.5 * tytleImage.top; }
};

// What the start screen does for its master panels.
class StartScreenSide {
public:
    virtual ~StartScreenSide() = default;

    // The start screen (the parent of every panel) and its measures.
    virtual QWidget* screen() = 0;
    virtual const StartLayout& layout() const = 0;
    // The hint label, progress bar, folder browser and library listing of the start screen.
    virtual const start::StartServices& services() = 0;
    virtual start::StartWait& wait() = 0;
    virtual plat::ui::ProgressBar* progressBar() = 0;

    // The project list: scans the data folder (DataPath) and shows the list again.
    virtual void ProjectList_Show() = 0;
    // Hides the hint label, the list and its six buttons.
    virtual void ProjectList_Hide() = 0;
    // The list's current row (1..512).
    virtual int KojiList_Row() const = 0;

    // The name and date panel, the menu and their focus targets.
    virtual void KojiMeiInpPic_SetVisible(bool on) = 0;
    virtual void MenuPicture_SetVisible(bool on) = 0;
    virtual QString KojiMeiText_Text() const = 0;
    virtual void KojiMeiText_SetFocus() = 0;
    virtual void ComKeisansyo_SetFocus() = 0;

    // A set has been taken into the open project (決定 of the set list): hides the progress
    // bar and the hint label, shows the name panel, the current master and the menu, and
    // gives the focus to 仕上げ計算書 (to the name box when it is empty).
    virtual void ProjectOpened() = 0;
};

// The master panels as the start screen calls them.
class MasterPanelsHost {
public:
    virtual ~MasterPanelsHost() = default;

    // The panels (children of the start screen); MasterCopyPicture may be null.
    virtual QWidget* SelMasterPic() const = 0;
    virtual QWidget* MasterHyojiPic() const = 0;
    virtual QWidget* MstEditPicture() const = 0;
    virtual QWidget* MST_S_Picture() const = 0;
    virtual QWidget* INStext() const = 0;
    virtual QWidget* MasterCopyPicture() const = 0;

    // The start screen's Load: fonts, sizes and places by the layout's measures, every panel
    // and the copy marker hidden.
    virtual void Load(const StartLayout& layout) = 0;

    // First start: the master-drive list takes MasterDrv (a drive that is not there is
    // ignored), and the insert prompt goes to the front so that it covers what it is shown
    // over.
    virtual void MstDriveCNGbox_SetDrive(const QString& drive) = 0;
    virtual void INStext_ToFront() = 0;

    // The set list: entries 1..count of `list` (entry 0 unused). The caller then gives the
    // list the focus.
    virtual void MasterSelect_Dsp(int count, std::span<const QString> list) = 0;
    virtual void MasterSelectGrid_SetFocus() = 0;
    // The current master in the master display, which is shown together with the menu.
    virtual void MasterHyoji_Dsp() = 0;

    // マスタ-編集 under the project list.
    virtual void ComMaster_Click() = 0;
    // ﾏｽﾀｰデータ編集 of the menu.
    virtual void ComMasterSet_Click() = 0;
    // 終 了 of the menu: closes the project and ends at the project list.
    virtual void ComFileOPRT_Click() = 0;

    // Whether a master-set copy waits for its target (the project list's hints read it).
    virtual bool MasterCopyPicture_Visible() const = 0;
};

using MasterPanelsFactory = std::function<std::unique_ptr<MasterPanelsHost>(StartScreenSide&)>;

// Installs the panels every new start screen makes; an empty function returns to the default.
void setMasterPanelsFactory(MasterPanelsFactory factory);
// The panels for a new start screen.
std::unique_ptr<MasterPanelsHost> MasterPanels_Create(StartScreenSide& side);

}  // namespace start::ui
