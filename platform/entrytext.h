#pragma once
// What an entry box takes of the text typed or pasted into it. Every data file is CP932 text
// with its strings in double quotes, one record a line, so a box keeps only what a file can
// hold and read back as itself: the characters CP932 writes as a twin (〜 → ～, ‖ → ∥,
// − → －, ¢ → ￠, £ → ￡, ¬ → ￢, — → ―) become that twin, the double quote and line ends are
// dropped, and a character CP932 cannot hold at all (an emoji, é, ¥) or a control character
// (NUL, TAB, ESC, DEL ...: nothing a user means to store in a name, a formula or a unit, and
// the files' readers take some of them as the end of an item) is refused and named to the
// user. Every entry box and combo box of the program goes through this one filter
// (platform/ui/entrybox.h); the logic that cleans a text it is handed uses it too.

#include <QString>

namespace plat {

struct EntryText {
    QString text;     // what the box keeps
    QString refused;  // the characters CP932 cannot hold, each once, in the order typed
};

// The filter itself. A box that also leaves out characters of its own (`dropped`: the
// work-item name drops , ' : ;) drops them here too, unremarked, as it drops a double quote.
EntryText entryText(const QString& typed, QStringView dropped = {});
// The part of `after` that a change from `before` brought: [from, from + length); the text
// around it is as `before` held it. A surrogate pair is never split.
struct TextChange {
    qsizetype from = 0;
    qsizetype length = 0;
};
TextChange textChange(const QString& before, const QString& after);
// What an entry keeps when its text goes from `before` to `after`: the characters the change
// brought pass the filter; the text around them stays as `before` held it, so a text read from a
// file keeps a character no entry takes (a TAB) until the user deletes it. `cursor`, when given,
// is a place in `after` and becomes the same place in the text kept.
EntryText entryChange(const QString& before, const QString& after, QStringView dropped = {},
                      int* cursor = nullptr);
// Whether a box keeps the character as it is (a character CP932 writes as a twin is not kept:
// its twin is).
bool entryCharAllowed(char32_t c);

// Whether the character is a control character (C0, DEL, C1): refused by every box.
bool entryControlChar(char32_t c);

// Names each character with its code, joined by 、: 「😀」（U+1F600）、制御文字（U+0009）. An emoji
// may show as a blank square in the program's fonts, and a control character shows as nothing
// (or breaks the line), so the code is what the user can read back.
QString namedChars(const QString& chars);

// The message that refuses the characters of EntryText::refused, naming each with its code
// (an emoji may show as a blank square in the program's fonts; a control character, which
// shows as nothing, is named 制御文字), and its title. It says which characters an entry
// takes rather than that no file could hold them: a string item holds a TAB, which a file
// read back keeps; only what is entered is refused it.
QString entryRefusedMessage(const QString& refused);
QString entryRefusedTitle();

}  // namespace plat
