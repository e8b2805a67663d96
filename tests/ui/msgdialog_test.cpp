#include "platform/ui/buttonkeys.h"
#include "platform/ui/msgdialog.h"

#include "support/qt_print.h"
#include "support/real_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;

namespace {

QPushButton* buttonNamed(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    }
    return nullptr;
}

QStringList buttonTexts(QMessageBox* box)
{
    // In the order the button row shows them.
    QList<QAbstractButton*> bs = box->buttons();
    std::sort(bs.begin(), bs.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList t;
    for (QAbstractButton* b : bs) t << b->text();
    return t;
}

}  // namespace

TEST(MessageBoxDialog, EveryButtonAnswersWithItsRunTimeResult)
{
    struct Case { int style; QStringList texts; QList<int> results; } cases[] = {
        {vbOKOnly, {"OK"}, {vbOK}},
        {vbOKCancel, {"OK", "キャンセル"}, {vbOK, vbCancel}},
        {vbAbortRetryIgnore, {"中止(&A)", "再試行(&R)", "無視(&I)"}, {vbAbort, vbRetry, vbIgnore}},
        {vbYesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, {vbYes, vbNo, vbCancel}},
        {vbYesNo, {"はい(&Y)", "いいえ(&N)"}, {vbYes, vbNo}},
        {vbRetryCancel, {"再試行(&R)", "キャンセル"}, {vbRetry, vbCancel}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.texts.size(); ++i) {
            QStringList shown;
            onNextBox([&](QMessageBox* box) {
                shown = buttonTexts(box);
                QPushButton* b = buttonNamed(box, c.texts.at(i));
                ASSERT_NE(b, nullptr);
                b->click();
            });
            const int result = ui::showMessageBox({QStringLiteral("本文"), c.style, QStringLiteral("題")});
            EXPECT_EQ(result, c.results.at(i)) << c.style << " " << c.texts.at(i).toStdString();
            EXPECT_EQ(shown, c.texts) << c.style;
        }
    }
}

TEST(MessageBoxDialog, EnterPressesTheDefaultButton)
{
    struct Case { int style; int result; } cases[] = {
        {vbOKCancel, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbOKOnly + vbDefaultButton3, vbOK},  // no third button: the first
    };
    for (const Case& c : cases) {
        onNextBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(ui::showMessageBox({QStringLiteral("本文"), c.style, QString()}), c.result) << c.style;
    }
}

TEST(MessageBoxDialog, EscapeCancelsOnlyWhereTheButtonsOfferAWayOut)
{
    struct Case { int style; int result; } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbCancel},
        {vbYesNoCancel, vbCancel},
        {vbRetryCancel, vbCancel},
        {vbYesNo, 0},             // ESC does nothing
        {vbAbortRetryIgnore, 0},
    };
    for (const Case& c : cases) {
        bool stillOpen = false;
        onNextBox([&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            stillOpen = box->isVisible();
            if (stillOpen) {
                box->close();  // the close button does nothing either
                stillOpen = box->isVisible();
                box->buttons().first()->click();
            }
        });
        const int result = ui::showMessageBox({QStringLiteral("本文"), c.style, QString()});
        if (c.result) {
            EXPECT_EQ(result, c.result) << c.style;
        } else {
            EXPECT_TRUE(stillOpen) << c.style;
        }
    }
}

TEST(MessageBoxDialog, IconTitleAndLineBreaks)
{
    struct Case { int style; QMessageBox::Icon icon; } cases[] = {
        {vbCritical, QMessageBox::Critical},
        {vbQuestion + vbYesNo, QMessageBox::Question},
        {vbExclamation, QMessageBox::Warning},
        {vbInformation + vbOKCancel, QMessageBox::Information},
        {vbOKOnly, QMessageBox::NoIcon},
    };
    QCoreApplication::setApplicationName(QStringLiteral("kdmSiageMain"));
    for (const Case& c : cases) {
        QMessageBox::Icon icon{};
        QString title, text;
        onNextBox([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            box->buttons().first()->click();
        });
        ui::showMessageBox({QStringLiteral("一行目\r二行目\r\n三行目"), c.style, QString()});
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(title, QStringLiteral("kdmSiageMain"));  // no title: the program's name
        EXPECT_EQ(text, QStringLiteral("一行目\n二行目\n三行目"));
    }
}

TEST(MessageBoxDialog, InstalledAsTheProgramsMessageBox)
{
    const MsgHandler testRunHandler = setMsgHandler(nullptr);
    ui::installMessageBoxes();
    onNextBox([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("行挿入不可"));
        buttonNamed(box, QStringLiteral("いいえ(&N)"))->click();
    });
    const int r = MsgBox(QStringLiteral("挿入しますか"), vbYesNo + vbQuestion, QStringLiteral("行挿入不可"));
    EXPECT_EQ(r, vbNo);
    EXPECT_EQ(lastMsg().text, QStringLiteral("挿入しますか"));
    // Back to the test run's handler: a box nobody expected fails the test again.
    setMsgHandler(testRunHandler);
}

namespace {

// Notes the keys that reach it.
class KeyRecorder : public QWidget {
public:
    std::vector<std::string> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(note("press", e)); }
    void keyReleaseEvent(QKeyEvent* e) override { keys.push_back(note("release", e)); }

private:
    static std::string note(const char* what, const QKeyEvent* e)
    {
        return std::string(what) + (e->isAutoRepeat() ? " repeat " : " ") + std::to_string(e->key());
    }
};

void sendKeyEvent(QWidget* to, QEvent::Type type, Qt::Key key, bool repeat, quint64 time)
{
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
    e.setTimestamp(time);
    QApplication::sendEvent(to, &e);
}

}  // namespace

// The key that answers a box goes down in the box and comes up after the box has gone, on the
// window behind it; held a moment, it repeats there first, its repeats marked as such or sent
// as a release and a press of the same moment. Its repeats and its release are the box's: the
// window behind sees the next key only. A box answered with the mouse, or a key that went up
// inside the box, leaves the keys after it alone.
TEST(MessageBoxDialog, TheRestOfTheKeyThatAnsweredABoxStaysWithIt)
{
    ui::installEnterClicksButtons();
    enum Answer { PressEnter, PressEsc, TypeTabThenClick };
    struct Case { Answer answer; Qt::Key key; int result; std::vector<std::string> behind; } cases[] = {
        {PressEnter, Qt::Key_Return, vbOK, {"press 16777220", "release 16777220"}},
        {PressEsc, Qt::Key_Escape, vbCancel, {"press 16777216", "release 16777216"}},
        {TypeTabThenClick, Qt::Key_Tab, vbOK,
         {"press repeat 16777217", "release 16777217", "press 16777217", "release 16777217",
          "press 16777217", "release 16777217"}},
    };
    for (const Case& c : cases) {
        KeyRecorder behind;
        behind.show();
        onNextBox([&](QMessageBox* box) {
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            switch (c.answer) {
            case PressEnter: QTest::keyPress(focus, Qt::Key_Return); break;
            case PressEsc: QTest::keyPress(focus, Qt::Key_Escape); break;
            case TypeTabThenClick:
                QTest::keyClick(focus, Qt::Key_Tab);
                buttonNamed(box, QStringLiteral("OK"))->click();
                break;
            }
        });
        EXPECT_EQ(ui::showMessageBox({QStringLiteral("本文"), vbOKCancel, QString()}), c.result) << c.answer;
        // The rest of the key (a marked repeat, an unmarked one, the release), then the same
        // key pressed again.
        sendKeyEvent(&behind, QEvent::KeyPress, c.key, true, 1100);
        sendKeyEvent(&behind, QEvent::KeyRelease, c.key, false, 1140);
        sendKeyEvent(&behind, QEvent::KeyPress, c.key, false, 1140);
        sendKeyEvent(&behind, QEvent::KeyRelease, c.key, false, 1180);
        sendKeyEvent(&behind, QEvent::KeyPress, c.key, false, 1500);
        sendKeyEvent(&behind, QEvent::KeyRelease, c.key, false, 1550);
        EXPECT_EQ(behind.keys, c.behind) << c.answer;
    }
}
