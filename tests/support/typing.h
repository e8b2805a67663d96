#pragma once
// Types a text into a widget character by character as a user does: ASCII by its keys, the
// rest as the input method hands over characters that no key of its own stands for.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

inline void typeAsUser(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
