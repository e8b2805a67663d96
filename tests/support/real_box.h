#pragma once
// The program's own message box (not a queued answer) for the tests of what the user's keys do
// around one: while a RealBoxes lives, every message box is the real dialog, and a test
// answers the next one with a key pressed on the box's focused button, as typed keys arrive.

#include "platform/msgbox.h"
#include "platform/ui/buttonkeys.h"
#include "platform/ui/msgdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct RealBoxes {
    plat::MsgHandler previous;
    RealBoxes()
    {
        previous = plat::setMsgHandler(&plat::ui::showMessageBox);
        // Enter on a focused button clicks it, as in the program.
        plat::ui::installEnterClicksButtons();
    }
    ~RealBoxes() { plat::setMsgHandler(previous); }
};

// Runs `act` on the next message box once it is up. When none comes within two seconds the
// test fails; a box still up then is closed, so that a broken test cannot hang.
inline void onNextBox(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(box);
            if (box->isVisible()) {
                ADD_FAILURE() << "the box stayed up: " << box->text().toStdString();
                box->done(0);
            }
        } else if (clock->elapsed() > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box appeared";
        }
    });
    timer->start(5);
}

// Presses `key` on the next box's focused control and keeps it down: the box goes at the
// press, and the rest of the key (its repeats and its release) is left to the test. The box's
// title is noted in `title`, and its picture saved as `shotPath` when one is given.
inline void pressOnNextBox(Qt::Key key, QString* title = nullptr, const QString& shotPath = QString())
{
    onNextBox([key, title, shotPath](QMessageBox* box) {
        if (title) *title = box->windowTitle();
        if (!shotPath.isEmpty()) EXPECT_TRUE(box->grab().save(shotPath));
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyPress(target, key);
    });
}

// While it lives, a message box that comes up fails the test and is closed.
struct NoFurtherBox {
    QTimer timer;
    NoFurtherBox()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ADD_FAILURE() << "a message box nobody asked for: " << box->text().toStdString();
            box->done(0);
        });
        timer.start(5);
    }
};

// The rest of a key held down after its press, delivered to `target` as the window system
// delivers it to the focused control: a repeat marked as one, a repeat sent as a release and a
// press of the same moment, then the release.
inline void holdAndRelease(QWidget* target, Qt::Key key)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                         : key == Qt::Key_Escape ? QString(QChar(27))
                                                 : QString();
    const auto send = [&](QEvent::Type type, bool repeat, quint64 time) {
        QKeyEvent e(type, key, Qt::NoModifier, text, repeat);
        e.setTimestamp(time);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::KeyPress, true, 1100);
    send(QEvent::KeyRelease, false, 1140);
    send(QEvent::KeyPress, false, 1140);
    send(QEvent::KeyRelease, false, 1180);
    QApplication::processEvents();
}
