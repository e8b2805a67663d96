/*
 * Supplies the program's printer and the 印刷中 panel that a screen shows while printing.
 * programPrinter returns the installed printer, or makes Qt's printer and installs it.
 * installedPrinter hands out a forwarder that looks the printer up again on every call.
 * PrintTyuPanel holds the box, label and stop button, all hidden until PrintControl calls
 * showPrinting and showStop. While stopOnlyAnswers is on, the panel filters input for the whole
 * application so that only the stop button answers clicks.
 */
#include "printing/ui/printtyupanel.h"

#include "core/state.h"
#include "platform/ui/metrics.h"
#include "platform/ui/qtprinter.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace printing::ui {

namespace {
constexpr quint32 kBoxBack = 0x00FFFF00;  // cyan
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
}  // namespace

plat::Printer& programPrinter()
{
    if (plat::Printer* p = plat::printer()) return *p;
    // The static owner keeps Qt's printer alive after return. Once it is installed, later calls
    // return it from the first branch.
    static std::unique_ptr<plat::ui::QtPrinter> qt;
    qt = std::make_unique<plat::ui::QtPrinter>();
    plat::setPrinter(qt.get());
    return *qt;
}

namespace {
// Each method asks programPrinter() again, so the forwarder follows whichever printer is installed
// at that moment.
struct Forwarding : plat::Printer {
    QString restore(const plat::PrinterChoice& c) override { return programPrinter().restore(c); }
    plat::PrinterChoice save() const override { return programPrinter().save(); }
    plat::SetupAnswer setupDialog(QWidget* owner) override { return programPrinter().setupDialog(owner); }
    plat::PaperArea area() override { return programPrinter().area(); }
    plat::FontMeasure measure(const QString& font, double size) override
    {
        return programPrinter().measure(font, size);
    }
    std::unique_ptr<plat::PrintJob> begin(const QString& title) override { return programPrinter().begin(title); }
    QString errorText() const override { return programPrinter().errorText(); }
    void purgeOwnJobs() override { programPrinter().purgeOwnJobs(); }
};
}  // namespace

plat::Printer& installedPrinter()
{
    static Forwarding f;
    return f;
}

PrintTyuPanel::PrintTyuPanel(QWidget* parent, const QString& stopCaption) : QObject(parent)
{
    // The box and the button are children of parent, which owns them.
    box_ = new QFrame(parent);
    box_->setObjectName(QStringLiteral("PicPrintTyuu"));
    box_->setFrameShape(QFrame::Box);
    plat::ui::setBackColor(box_, kBoxBack);
    label_ = new QLabel(QStringLiteral("印刷中！"), box_);
    label_->setObjectName(QStringLiteral("LabelPrintTyu"));
    label_->setAlignment(Qt::AlignCenter);
    stop_ = new QPushButton(stopCaption, parent);
    stop_->setObjectName(QStringLiteral("comPrintStop"));
    stop_->setFocusPolicy(Qt::NoFocus);
    wire();
}

PrintTyuPanel::PrintTyuPanel(QFrame* box, QLabel* label, QPushButton* stop)
    : QObject(box->parentWidget()), box_(box), label_(label), stop_(stop)
{
    wire();
}

void PrintTyuPanel::wire()
{
    // Both stay hidden until PrintControl shows them; a click on the button goes through
    // comPrintStop_Click.
    box_->hide();
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, [this] { comPrintStop_Click(); });
}

void PrintTyuPanel::centreLabel(QFrame* box, QLabel* label, double points)
{
    label->setFont(plat::ui::vbFont(kGothic, points));
    label->adjustSize();
    // adjustSize runs first so that the label's fitted size is the one used to centre it in the
    // box.
    label->move((box->width() - label->width()) / 2, (box->height() - label->height()) / 2);
}

void PrintTyuPanel::stopFont(QPushButton* stop, double points)
{
    stop->setFont(plat::ui::vbFont(kGothic, points));
}

void PrintTyuPanel::showPrinting(bool on)
{
    if (on) {
        // Placement runs on every show, so the screen can size and place the box anew each time;
        // raise keeps the box above sibling widgets.
        if (placeBox) placeBox(box_, label_);
        box_->raise();
    }
    box_->setVisible(on);
}

void PrintTyuPanel::showStop(bool on)
{
    if (on) {
        // The stop button is placed by the screen's own callback on each show and raised above its
        // siblings.
        if (placeStop) placeStop(stop_);
        stop_->raise();
    }
    stop_->setVisible(on);
}

bool PrintTyuPanel::run(const PrintButton& button, QWidget* owner,
                        const std::function<plat::PrintDocument(plat::Printer&, PageOut*)>& report)
{
    plat::Printer& printer = programPrinter();
    PrintControl control(printer, *this, keptPrinterSetup(printer, core::state().printer, owner));
    return control.run(button, [&](PageOut* out) { return report(printer, out); });
}

void PrintTyuPanel::stopOnlyAnswers(bool on)
{
    // Repeating the current value does nothing, so the filter is installed at most once and
    // removed only when it was installed.
    if (on == stopOnly_) return;
    stopOnly_ = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool PrintTyuPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a window first and is then handed to the widget under the mouse or with
    // the focus: it is judged at the widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The stop button takes its click; anything else clicked waits for the print's end.
        return widget != stop_;
    // Keys, shortcuts, the wheel and context menus are dropped everywhere, the stop button
    // included.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::Close:
        // A window closed meanwhile would take the print's screen with it.
        return event->spontaneous();
    default:
        return false;
    }
}

void PrintTyuPanel::comPrintStop_Click()
{
    // A temporary PrintControl on the same printer and panel carries out the stop; its third
    // argument is default-constructed.
    PrintControl(programPrinter(), *this, {}).stop();
}

}  // namespace printing::ui
