#pragma once
// Types a text into a widget character by character as a user does: ASCII by its keys, the
// rest as the input method hands over characters that no key of its own stands for.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

inline void typeAsUser(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        // A character beyond the BMP (an emoji) comes as one event of two UTF-16 units.
        const qsizetype len = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, len);
        i += len - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(w, &release);
    }
}
