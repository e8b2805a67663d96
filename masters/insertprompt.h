#pragma once
// The small prompt laid over the current cell of either master editor when the user asks to
// insert: Up arrow (or a click left of "・") inserts above, Down arrow (or a click right of
// it) below, Esc closes it.

#include <QString>

namespace masters {

// The prompt texts of the item editor and of the work-item editor.
QString InsertPrompt_ItemText();  // "▲上に挿入↑・下に挿入↓▼"
QString InsertPrompt_KmkText();   // "▲上挿入・下挿入▼"

enum class InsertAnswer { None, Above, Below, Cancel };

// A key in the prompt: 38 Above, 40 Below, 27 Cancel, anything else None (the prompt stays).
InsertAnswer InsertPrompt_Key(int keyCode);

// A click that leaves the caret at `selStart` (characters before it) in the prompt's text:
// left of "・" is Above, right of it Below, directly before it nothing. Decided by where "・"
// stands in that text, so both prompts split at their own middle dot.
InsertAnswer InsertPrompt_Click(const QString& promptText, int selStart);

// A click at x on the prompt where "・" is drawn from dotLeft to dotRight (same units): left
// of the dot's middle is Above, from the middle on Below. Every click on the prompt decides,
// a click on the dot itself too.
InsertAnswer InsertPrompt_ClickAt(double x, double dotLeft, double dotRight);

// The refusal when the last row (or the last work item) holds data: "最終行にデータがあり、
// 行挿入ができません！！" and its advice, titled "行挿入不可".
void InsertRefused_Msg();

}  // namespace masters
