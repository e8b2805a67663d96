#pragma once
// Screens and the screen manager.
//
// A screen (Form) has the events its handlers are written for: Load when it is created,
// Activate each time the manager shows it or brings it back, Unload when it is unloaded (which
// may cancel), and KeyDown/KeyPress for keys that no control of the screen took. The manager holds at most one
// screen per name (the shared reference of that name), creates and loads a screen that does
// not exist when it is shown, and runs Activate itself: Qt's own window activation, which
// also follows every message box, never runs it.
//
// A screen's size: Width/Height are its client size (the window frame is the desktop's and is
// not counted), so Width = ScaleWidth and Height = ScaleHeight.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace plat {
class WaitDisplay;
}

namespace plat::ui {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The name the manager knows it by ("" for a screen made outside the manager).
    QString formName() const { return name_; }

    // Events, run by the manager.
    virtual void Load() {}
    virtual void Activate() {}
    virtual void Unload(int& cancel) { (void)cancel; }
    // Keys meant for the screen itself (no control of it has the focus).
    virtual void KeyDown(int& keyCode, int shift) { (void)keyCode; (void)shift; }
    virtual void KeyPress(int& keyAscii) { (void)keyAscii; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // No control box: no system menu, no minimise, maximise or close button.
    void setControlBox(bool on);

    // Place and size in twips of the display.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    double ScaleWidth() const { return Width(); }
    double ScaleHeight() const { return Height(); }
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // The hint label and progress bar of this screen while a long step runs; none by default.
    virtual plat::WaitDisplay* waitDisplay() { return nullptr; }

    // A panel of the screen (a widget inside it) that, while shown, stands over the screen's
    // other controls. A control that a shown panel covers (stacked under the panel, its place
    // overlapping the panel's) takes no focus from Tab or Shift+Tab, nor from a box that has
    // the focus as it is hidden or disabled: the focus goes on to the next control the user
    // sees, so no key reaches a control hidden behind a panel.
    void addCoveringPanel(QWidget* panel);
    // Whether a shown panel of addCoveringPanel covers `w`.
    bool coveredByPanel(const QWidget* w) const;

    // Shows, hides or unloads this screen through the manager.
    void Show();
    void Hide();
    void UnloadMe();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Tab, Shift+Tab and the focus leaving a box that is hidden or disabled: while a covering
    // panel is shown, the next control in the focus order that takes the focus and that no
    // shown panel covers.
    bool focusNextPrevChild(bool next) override;

private:
    friend class FormManager;
    QString name_;
    std::vector<QPointer<QWidget>> coveringPanels_;
};

class FormManager : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Form*()>;

    // Names a kind of screen and how to make one.
    void registerForm(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // Creates the screen and runs its Load when it does not exist; the screen stays hidden.
    Form* Load(const QString& name);
    // Load when needed, show, and run Activate unless it already was the active screen.
    Form* Show(const QString& name);
    // Hides the screen; when it was the active one, the most recent screen still shown is
    // brought back (its Activate runs).
    void Hide(const QString& name);
    // Runs the screen's Unload; unless cancelled, the screen is gone (its shared reference
    // is cleared at once, the widget deleted when control returns to the event loop).
    // Unloading a screen that does not exist does nothing. False when cancelled.
    bool Unload(const QString& name);

    // The shared reference: the screen of that name, nullptr when it does not exist.
    Form* form(const QString& name) const;
    template <class T>
    T* form(const QString& name) const { return qobject_cast<T*>(form(name)); }
    Form* activeForm() const { return active_; }
    // The screen the user sees working: the one whose Load runs, else the active one.
    Form* frontForm() const { return loading_ ? loading_.data() : active_.data(); }

    // The screens the user works in. The program is over when none of them is left, even
    // while a screen called from one of them (the plan screen) stays loaded but hidden; never
    // while any screen is shown.
    void setWorkingScreens(const QStringList& names);

    // Ends the program at once: every screen goes without any of its events.
    void EndProgram();
    bool ended() const { return ended_; }

    // Tests: every screen goes without its events, the names are forgotten.
    void reset();

signals:
    // The last screen was unloaded.
    void allUnloaded();
    // EndProgram was called.
    void programEnded();
    // No working screen is left and no screen is shown, once a switch between screens is
    // over (checked when control returns to the event loop after an unload or a hide, since a
    // switch unloads one screen before it shows the next).
    void workingScreensGone();

private:
    void bringBack();
    void checkWorkingScreens();
    void touch(Form* f);

    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<Form>> loaded_;
    std::vector<QPointer<Form>> order_;  // activation order, most recent last
    QPointer<Form> active_;
    QPointer<Form> loading_;
    bool ended_ = false;
    QStringList working_;
};

// The manager of the program.
FormManager& forms();

}  // namespace plat::ui
