#include "formula_aids/ui/bikocombo.h"

#include "platform/ui/entrybox.h"
#include "platform/ui/keys.h"

#include <QFocusEvent>
#include <QLineEdit>

using namespace plat::ui;

namespace formula_aids::ui {

BikoComboBox::BikoComboBox(QWidget* parent, HeadingCombo& logic, Runner run)
    : PickCombo(parent), logic_(logic), run_(std::move(run))
{
    setObjectName(QStringLiteral("BikoCombo"));
    entryCombo(this);
    setToolTip(QStringLiteral("計算式の見出しです。"));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!syncing_) run_([&] { logic_.BikoCombo_Change(text); });
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!syncing_ && picked()) run_([&] { logic_.BikoCombo_Click(index); });
    });
    // The box holds the focus and receives the keys (it hands them to its line past any filter).
    setKeyHandlers(this, {.KeyDown = [this](int& keyCode, int shift) {
                              // The arrows step through the list by the logic's own entry, so
                              // the box never holds an entry other than the one it shows.
                              if (keyCode != vbKeyUp && keyCode != vbKeyDown) return;
                              run_([&] { logic_.BikoCombo_KeyDown(keyCode, shift); });
                          },
                          .KeyPress = [this](int& keyAscii) {
                              if (keyAscii != 13 && keyAscii != 27) return;
                              // The typed text as the box holds it at this moment.
                              const QString text = currentText();
                              run_([&] {
                                  logic_.BikoCombo_Change(text);
                                  logic_.BikoCombo_KeyPress(keyAscii);
                              });
                          },
                          .KeyUp = [this](int&, int) { run_([&] { logic_.BikoCombo_KeyUp(); }); }});
    hide();
}

void BikoComboBox::sync()
{
    syncing_ = true;
    const QStringList& list = logic_.list();
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown << itemText(i);
    if (shown != list) {
        clear();
        addItems(list);
    }
    if (currentText() != logic_.text()) {
        setStoredText(this, logic_.text());
        lineEdit()->setCursorPosition(int(logic_.text().size()));
    }
    if (!logic_.shown() && isVisible()) hide();
    syncing_ = false;
}

void BikoComboBox::focusOutEvent(QFocusEvent* e)
{
    PickCombo::focusOutEvent(e);
    // A message box or the drop-down list takes the focus only for a moment.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (syncing_ || !logic_.shown()) return;
    const QString text = currentText();
    run_([&] {
        logic_.BikoCombo_Change(text);
        logic_.BikoCombo_LostFocus();
    });
}

}  // namespace formula_aids::ui
