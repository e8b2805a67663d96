#pragma once
// What the start-up, the data store and the project operations need from outside their own
// logic: the screen's step before the folder browser, its hint label and progress bar, the
// listing of the master library and the conversions of old folder layouts. The start screen
// fills these in (StoreSteps_Install of start/migrate.h gives the real listing and
// conversions); tests script them. A member left empty is skipped (without a wait display
// nothing is shown). The folder browser itself is the program's one browser
// (plat::Folder_Browse).

#include <QString>

#include <functional>

namespace start {

// The start screen's hint label and progress bar while a long step (a folder copy, the
// conversion of old master folders) runs, and the letting-through of pending window events
// so that they repaint. The screen implements it with its controls and a busy guard that keeps
// a second click out while events run.
class StartWait {
public:
    virtual ~StartWait() = default;
    // Sets the hint label's caption, places it centred under the title picture and shows it.
    virtual void hintShow(const QString& caption) = 0;
    // Sets the caption only (the label keeps its place and visibility).
    virtual void hintCaption(const QString& caption) = 0;
    virtual void hintHide() = 0;
    // The progress bar takes the hint label's width, height and left edge and stands right
    // under it.
    virtual void progressUnderHint() = 0;
    virtual void progressRange(int min, int max) = 0;
    virtual void progressValue(int value) = 0;
    virtual void progressVisible(bool visible) = 0;
    // Lets pending window events run.
    virtual void doEvents() = 0;
};

struct StartServices {
    // The hint label and progress bar; null: nothing is shown.
    StartWait* wait = nullptr;

    // Runs before the folder browser opens for the data folder: the screen makes room for it
    // and says what is asked.
    std::function<void()> beforeFolderBrowse;

    // Lists the master sets of the library (MasterDrv + "\KDM_siageMaster", key "T6M") into
    // MasterCount and MasterFolderList of the shared state.
    std::function<void()> listMasterSets;

    // Conversions of old folder layouts, in the order the start-up runs them.
    std::function<void()> oldMasterFolderConvert;  // old master folders into the library
    std::function<void()> oldDataFolderRename;     // may set DataPath for this run
    // Old project folders inside the data folder. False when the folder cannot be searched:
    // the caller then deletes the two data-folder settings files and asks for another folder.
    std::function<bool(const QString& dataPath)> oldKojiFolderConvert;
};

}  // namespace start
