/*
 * Turns a key or a click on the insert prompt into Above, Below, Cancel or None, and shows the
 * message used when a row insertion is refused.
 */
#include "masters/insertprompt.h"

#include "platform/keycodes.h"
#include "platform/msgbox.h"

namespace masters {

QString InsertPrompt_ItemText() { return QStringLiteral("▲上に挿入↑・下に挿入↓▼"); }

QString InsertPrompt_KmkText() { return QStringLiteral("▲上挿入・下挿入▼"); }

InsertAnswer InsertPrompt_Key(int keyCode)
{
    switch (keyCode) {
    case plat::vbKeyUp: return InsertAnswer::Above;
    case plat::vbKeyDown: return InsertAnswer::Below;
    case plat::vbKeyEscape: return InsertAnswer::Cancel;
    default: return InsertAnswer::None;
    }
}

InsertAnswer InsertPrompt_Click(const QString& promptText, int selStart)
{
    const qsizetype dot = promptText.indexOf(QStringLiteral("・"));
    if (dot < 0) return InsertAnswer::None;
    // The caret standing exactly at the dot's index decides nothing: in "▲上挿入・下挿入▼" the dot is at
    // index 4, so selStart 3 gives Above, 4 None and 5 Below.
    if (selStart < dot) return InsertAnswer::Above;
    if (selStart > dot) return InsertAnswer::Below;
    return InsertAnswer::None;
}

InsertAnswer InsertPrompt_ClickAt(double x, double dotLeft, double dotRight)
{
    // The dot's midpoint splits the prompt: for a dot drawn from 10 to 14 the middle is 12, so x
    // 11.9 is Above and x 12 is Below.
    return x < (dotLeft + dotRight) / 2 ? InsertAnswer::Above : InsertAnswer::Below;
}

void InsertRefused_Msg()
{
    plat::MsgBox(QStringLiteral("最終行にデータがあり、行挿入ができません！！\n"
                                "途中に空白行があれば削除し行挿入して下さい。"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行挿入不可"));
}

}  // namespace masters
