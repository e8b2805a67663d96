#include "platform/ui/msgdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace plat::ui {
namespace {

// A box whose ESC and close button do nothing when the buttons offer no way out (Yes/No,
// Abort/Retry/Ignore): the user must choose one of the answers, the only results the caller
// acts on.
class RunTimeBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool escapeAllowed = true;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!escapeAllowed && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!escapeAllowed) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

// Notes the key held down in a box: the key whose press answers the box (Enter, ESC, Y, N ...)
// is still down when the box has gone.
class HeldKeyWatch : public QObject {
public:
    explicit HeldKeyWatch(QWidget* box) : box_(box) { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldKeyWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int held = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* e = static_cast<QKeyEvent*>(event);
        if (!w || w->window() != box_ || e->isAutoRepeat()) return false;
        if (t == QEvent::KeyPress) held = e->key();
        else if (e->key() == held) held = 0;
        return false;
    }

private:
    QWidget* box_;
};

// Takes the rest of the key that answered a box: its repeats while it is held and its release.
// The screen behind the box gets the focus back while the key is still down; a repeated Enter
// or ESC would act there (jump to a room, close a list) although the user only answered the
// box. A repeat does not always come marked as one: the window system may send it as a release
// and a press of the same moment, so a press at the very time of the release is a repeat too.
// Ends at a press of another key or of the same key later, or at a mouse press.
class HeldKeyEater : public QObject {
public:
    explicit HeldKeyEater(int key) : key_(key) { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* e = static_cast<QKeyEvent*>(event);
            if (e->key() == key_ && (e->isAutoRepeat() || (releasedAt_ != 0 && e->timestamp() == releasedAt_))) {
                releasedAt_ = 0;
                return true;
            }
            finish();
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* e = static_cast<QKeyEvent*>(event);
            if (e->key() != key_) return false;
            if (!e->isAutoRepeat()) {
                // A release without a time (made by the program) cannot be followed by a repeat.
                if (e->timestamp() == 0) finish();
                else releasedAt_ = e->timestamp();
            }
            return true;
        }
        case QEvent::MouseButtonPress: finish(); return false;
        default: return false;
        }
    }

private:
    void finish()
    {
        if (done_) return;
        done_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    int key_;
    quint64 releasedAt_ = 0;  // the time of the key's last release; 0: still held
    bool done_ = false;
};

QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

MsgButtons msgButtonsFor(int style)
{
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("キャンセル");
    const QString yes = QStringLiteral("はい(&Y)");
    const QString no = QStringLiteral("いいえ(&N)");
    const QString abort = QStringLiteral("中止(&A)");
    const QString retry = QStringLiteral("再試行(&R)");
    const QString ignore = QStringLiteral("無視(&I)");
    MsgButtons b;
    switch (style & 7) {
    case vbOKCancel:
        b.texts = {ok, cancel};
        b.results = {vbOK, vbCancel};
        b.escapeResult = vbCancel;
        break;
    case vbAbortRetryIgnore:
        b.texts = {abort, retry, ignore};
        b.results = {vbAbort, vbRetry, vbIgnore};
        b.escapeResult = 0;
        break;
    case vbYesNoCancel:
        b.texts = {yes, no, cancel};
        b.results = {vbYes, vbNo, vbCancel};
        b.escapeResult = vbCancel;
        break;
    case vbYesNo:
        b.texts = {yes, no};
        b.results = {vbYes, vbNo};
        b.escapeResult = 0;
        break;
    case vbRetryCancel:
        b.texts = {retry, cancel};
        b.results = {vbRetry, vbCancel};
        b.escapeResult = vbCancel;
        break;
    default:  // vbOKOnly (and the unused values 6 and 7)
        b.texts = {ok};
        b.results = {vbOK};
        b.escapeResult = vbOK;
        break;
    }
    const int d = (style >> 8) & 3;  // vbDefaultButton2 = 256, vbDefaultButton3 = 512
    b.defaultIndex = d < b.texts.size() ? d : 0;
    return b;
}

int showMessageBox(const plat::MsgRequest& request)
{
    const MsgButtons wanted = msgButtonsFor(request.style);
    RunTimeBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title.isEmpty() ? QCoreApplication::applicationName()
                                               : request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));
    switch ((request.style >> 4) & 7) {
    case 1: box.setIcon(QMessageBox::Critical); break;
    case 2: box.setIcon(QMessageBox::Question); break;
    case 3: box.setIcon(QMessageBox::Warning); break;
    case 4: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Every button takes the same role so no desktop style reorders them: they stand in the
    // order the message's text speaks of them (はい before いいえ).
    QList<QPushButton*> buttons;
    for (const QString& t : wanted.texts) buttons << box.addButton(t, QMessageBox::ActionRole);
    box.setDefaultButton(buttons.at(wanted.defaultIndex));
    box.escapeAllowed = wanted.escapeResult != 0;
    if (box.escapeAllowed) box.setEscapeButton(buttons.at(wanted.results.indexOf(wanted.escapeResult)));
    int held = 0;
    {
        HeldKeyWatch watch(&box);
        box.exec();
        held = watch.held;
    }
    if (held != 0) new HeldKeyEater(held);
    const int i = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    if (i >= 0) return wanted.results.at(i);
    return wanted.escapeResult != 0 ? wanted.escapeResult : wanted.results.first();
}

void installMessageBoxes() { plat::setMsgHandler(&showMessageBox); }

}  // namespace plat::ui
