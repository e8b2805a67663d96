#pragma once
// Types a text into a widget character by character as a user does: ASCII by its keys, the
// rest as the input method hands over characters that no key of its own stands for; and
// brings a text into a box the other ways it arrives (paste, input method, drop, setText).

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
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

// The other ways a text arrives in a box besides its keys.
enum class Arrival { Paste, InputMethod, Drop, SetText };

inline const char* arrivalName(Arrival how)
{
    switch (how) {
    case Arrival::Paste: return "paste";
    case Arrival::InputMethod: return "input method";
    case Arrival::Drop: return "drop";
    case Arrival::SetText: return "setText";
    }
    return "?";
}

// Brings `text` into the line edit: a paste with Ctrl+V from the clipboard or the input
// method's commit at its cursor, a drag dropped on the middle of the box, or the program's
// own setText in place of its text.
inline void arriveAsUser(QLineEdit* box, const QString& text, Arrival how)
{
    switch (how) {
    case Arrival::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Arrival::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case Arrival::Drop: {
        QMimeData mime;
        mime.setText(text);
        const QPointF at = QRectF(box->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    case Arrival::SetText: box->setText(text); break;
    }
}
