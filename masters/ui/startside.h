#pragma once
// The start screen as its master panels see it: the measures of its own panels that theirs
// are placed by, and the steps on its own panels (project list, name strip, menu) that the
// master panels start. The start screen implements it; tests fake it. The hint label and the
// progress bar of long steps are the wait display's (plat::Wait).

namespace masters::ui {

// Measures of the start screen, in twips of its client area.
struct StartMeasures {
    double kojiMeiInpTop = 0;     // KojiMeiInpPic: top and height
    double kojiMeiInpHeight = 0;  // the project name (工事名) panel's height
    double tytleImageTop = 0;     // tytleImage: top
    double menuLeft = 0;          // MenuPicture: left and width
    double menuWidth = 0;
    double kosinLeft = 0;         // ComKosinRireki: left
    double kojiListFontSize = 0;  // GridKojiList's font size in points (F-3)
};

class StartSide {
public:
    virtual ~StartSide() = default;

    virtual StartMeasures measures() const = 0;

    // マスタ-編集: hides the project list (hint label, grid, its buttons); returns the list's
    // current row, which it comes back to.
    virtual int hideProjectList() = 0;
    // Rescans the data folder and shows the project list.
    virtual void showProjectList() = 0;
    // The project name and date strip, and the menu.
    virtual void showNameStrip(bool on) = 0;
    virtual void showMenu(bool on) = 0;
    virtual bool menuShown() const = 0;
    // A set has been taken into the open project: the hint label and the progress bar go,
    // the name strip, the master display and the menu show, and the focus goes to
    // 仕上げ計算書 (to the name box when it is empty).
    virtual void projectOpened() = 0;
    // 仕上げ計算書 of the menu.
    virtual void focusKeisansyo() = 0;
    // Before the set list closes the open project (閉じる, or 決定 of a write-back): the
    // project's name and date standing typed in the name strip are stored as Enter stores
    // them. False when the screen must stay: a name refused, or a failed save the user chose
    // not to give up.
    virtual bool storeProjectEntry() = 0;
};

}  // namespace masters::ui
