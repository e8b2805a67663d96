#include "platform/ui/forms.h"

#include "platform/msgbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace plat::ui {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form() = default;

void Form::setControlBox(bool on)
{
    Qt::WindowFlags f = windowFlags();
    if (on) {
        f &= ~Qt::CustomizeWindowHint;
        f |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        f &= ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    setWindowFlags(f);
}

double Form::Left() const { return leftTw(this); }
double Form::Top() const { return topTw(this); }
double Form::Width() const { return widthTw(this); }
double Form::Height() const { return heightTw(this); }
void Form::setLeft(double twips) { setLeftTw(this, twips); }
void Form::setTop(double twips) { setTopTw(this, twips); }
void Form::setWidth(double twips) { setWidthTw(this, twips); }
void Form::setHeight(double twips) { setHeightTw(this, twips); }

void Form::Show()
{
    if (!name_.isEmpty()) forms().Show(name_);
    else show();
}

void Form::Hide()
{
    if (!name_.isEmpty()) forms().Hide(name_);
    else hide();
}

void Form::UnloadMe()
{
    if (!name_.isEmpty()) forms().Unload(name_);
    else hide();
}

namespace {

// The child of `form` that holds `w` (w itself when it is one).
const QWidget* childOfForm(const QWidget* form, const QWidget* w)
{
    while (w && w->parentWidget() != form) w = w->parentWidget();
    return w;
}

// Whether `w` is a control Tab would give the focus to: shown, enabled, taking the focus by
// Tab itself (not through another widget), in the window of `form`.
bool takesTabFocus(const QWidget* form, const QWidget* w)
{
    return w && w != form && w->window() == form && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

}  // namespace

void Form::addCoveringPanel(QWidget* panel)
{
    if (panel && isAncestorOf(panel)) coveringPanels_.emplace_back(panel);
}

bool Form::coveredByPanel(const QWidget* w) const
{
    if (!w || !isAncestorOf(w)) return false;
    const QObjectList& stack = children();  // back to front
    const QWidget* under = childOfForm(this, w);
    const QRect place(w->mapTo(this, QPoint(0, 0)), w->size());
    for (const QPointer<QWidget>& panel : coveringPanels_) {
        if (!panel || !panel->isVisible() || panel == w || panel->isAncestorOf(w)) continue;
        const QWidget* over = childOfForm(this, panel);
        // A panel inside the child that holds w counts as standing over it.
        if (over != under && stack.indexOf(const_cast<QWidget*>(over)) < stack.indexOf(const_cast<QWidget*>(under)))
            continue;
        if (QRect(panel->mapTo(this, QPoint(0, 0)), panel->size()).intersects(place)) return true;
    }
    return false;
}

bool Form::focusNextPrevChild(bool next)
{
    const bool panelShown = std::any_of(coveringPanels_.begin(), coveringPanels_.end(),
                                        [](const QPointer<QWidget>& p) { return p && p->isVisible(); });
    if (!panelShown) return QWidget::focusNextPrevChild(next);
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from)) from = this;
    // Round the focus order once, from the control that has the focus.
    QWidget* w = from;
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) break;
        if (takesTabFocus(this, w) && !coveredByPanel(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // None besides it: the focus stays where it is when the user may type there.
    return takesTabFocus(this, from) && !coveredByPanel(from);
}

void Form::closeEvent(QCloseEvent* e)
{
    // The close button unloads the screen through the manager, which runs Unload.
    if (name_.isEmpty() || forms().form(name_) != this) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    forms().Unload(name_);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Only keys meant for the screen itself: a key that a control of the screen had and
    // passed on stays the control's, so Enter or F5 typed into a box does not also run the
    // screen's command for that key.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus)) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A key whose handler showed a message box is finished (see plat::msgBoxCount).
    const int boxes = plat::msgBoxCount();
    int code = keyCodeOf(e);
    if (code != 0) {
        QPointer<Form> alive(this);
        KeyDown(code, shiftOf(e));
        if (!alive) return;
        if (code == 0 || plat::msgBoxCount() != boxes) {
            e->accept();
            return;
        }
    }
    int ascii = keyAsciiOf(e);
    if (ascii != 0) {
        QPointer<Form> alive(this);
        KeyPress(ascii);
        if (!alive) return;
        if (plat::msgBoxCount() != boxes) {
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void FormManager::registerForm(const QString& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

bool FormManager::isRegistered(const QString& name) const
{
    return factories_.count(name) != 0;
}

Form* FormManager::form(const QString& name) const
{
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.data();
}

Form* FormManager::Load(const QString& name)
{
    if (ended_) return nullptr;
    if (Form* f = form(name)) return f;
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        qWarning("screen %s is not registered", qPrintable(name));
        return nullptr;
    }
    Form* f = it->second();
    if (!f) return nullptr;
    f->name_ = name;
    // The shared reference is set before Load runs: Load may read it.
    loaded_[name] = f;
    QPointer<Form> alive(f);
    const QPointer<Form> outer = std::exchange(loading_, f);
    f->Load();
    loading_ = outer;
    if (!alive || form(name) != f) return nullptr;  // unloaded during its own Load
    return f;
}

void FormManager::touch(Form* f)
{
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [f](const QPointer<Form>& p) { return !p || p == f; }),
                 order_.end());
    order_.push_back(f);
}

Form* FormManager::Show(const QString& name)
{
    Form* f = Load(name);
    if (!f) return nullptr;
    const bool wasShown = f->isVisible();
    f->show();
    f->raise();
    f->activateWindow();
    touch(f);
    if (!wasShown || active_ != f) {
        active_ = f;
        QPointer<Form> alive(f);
        f->Activate();
        if (!alive) return nullptr;
    }
    return form(name) == f ? f : nullptr;
}

void FormManager::bringBack()
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Form* f = it->data();
        if (f && f->isVisible() && form(f->formName()) == f) {
            active_ = f;
            touch(f);
            f->raise();
            f->activateWindow();
            f->Activate();
            return;
        }
    }
}

void FormManager::Hide(const QString& name)
{
    Form* f = form(name);
    if (!f) return;
    const bool wasActive = active_ == f;
    f->hide();
    if (wasActive) {
        active_ = nullptr;
        bringBack();
    }
    checkWorkingScreens();
}

bool FormManager::Unload(const QString& name)
{
    Form* f = form(name);
    if (!f) return true;
    int cancel = 0;
    QPointer<Form> alive(f);
    f->Unload(cancel);
    if (!alive) return true;
    if (cancel != 0) return false;
    if (form(name) != f) return true;  // already unloaded while its Unload ran
    loaded_.erase(name);
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [f](const QPointer<Form>& p) { return !p || p == f; }),
                 order_.end());
    const bool wasActive = active_ == f;
    if (wasActive) active_ = nullptr;
    f->hide();
    f->deleteLater();  // it may be inside one of its own handlers
    if (wasActive) bringBack();
    if (loaded_.empty()) emit allUnloaded();
    checkWorkingScreens();
    return true;
}

void FormManager::checkWorkingScreens()
{
    if (working_.isEmpty()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (working_.isEmpty()) return;
            if (std::any_of(working_.begin(), working_.end(), [this](const QString& n) { return form(n); })) return;
            // A screen the user still sees (the plan screen over a sheet that went) keeps the
            // program; once it is hidden too, the program is over.
            if (std::any_of(loaded_.begin(), loaded_.end(), [](const auto& e) { return e.second && e.second->isVisible(); }))
                return;
            emit workingScreensGone();
        },
        Qt::QueuedConnection);
}

void FormManager::setWorkingScreens(const QStringList& names) { working_ = names; }

void FormManager::EndProgram()
{
    ended_ = true;
    for (auto& [name, f] : loaded_) {
        if (f) {
            f->hide();
            f->deleteLater();
        }
    }
    loaded_.clear();
    order_.clear();
    active_ = nullptr;
    emit programEnded();
}

void FormManager::reset()
{
    for (auto& [name, f] : loaded_) delete f.data();
    loaded_.clear();
    order_.clear();
    factories_.clear();
    active_ = nullptr;
    ended_ = false;
    working_.clear();
}

FormManager& forms()
{
    static FormManager m;
    return m;
}

}  // namespace plat::ui
