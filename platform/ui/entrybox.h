#pragma once
// The entry boxes of the program: every text box and editable combo box a user types or
// pastes into passes what is entered through the one entry filter (platform/entrytext.h).
// Whatever way the text arrives (keys, the input method, a paste, a drop, the program's own
// setText) the box keeps of it only what the filter takes: 〜 becomes ～ as it is typed, a
// double quote or a line end is dropped, and a character CP932 cannot hold (an emoji) or a
// control character (NUL, TAB, ESC, DEL) is left out and named in a message shown right after
// the key or paste that brought it. A box that leaves out characters of its own drops them as
// they arrive too, so that it always shows the text it will store.
//
// The filter judges only what a change brings, never the text around it: a text read from a
// file is shown with setStoredText and stays as it stands, byte for byte, where the user does
// not edit it (a room name holding a TAB keeps it when a character is typed after it).
//
// An editable combo box of the program is also what a Windows combo box is: the text typed is
// the text kept, never completed from the list, and Enter adds nothing to the list by itself.

#include <QString>

class QComboBox;
class QLineEdit;

namespace plat::ui {

// Puts the entry filter on a text box; `dropped`: characters the box also leaves out, silently.
void entryBox(QLineEdit* edit, const QString& dropped = QString());
// Shows a text the program already holds (a name read back from its file, the text a screen's
// logic keeps for the box) as it stands, without a message: a stored name that holds a
// character the box leaves out is shown, and kept, unchanged where the user does not edit it.
void setStoredText(QLineEdit* edit, const QString& text);
// The same for the edit text of an entry combo.
void setStoredText(QComboBox* combo, const QString& text);
// Makes a combo box editable as the program's entry combos are (no completion, no insert of
// its own) with the entry filter on its text. An entry of its list is a text the program holds:
// shown as it stands when the box shows it or the user picks it.
void entryCombo(QComboBox* combo);

// Whether the box's text passes the entry filter (for the checks that every box does).
bool hasEntryFilter(const QLineEdit* edit);

}  // namespace plat::ui
