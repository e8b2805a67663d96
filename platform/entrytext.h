#pragma once
// What an entry box takes of the text typed or pasted into it. Every data file is CP932 text
// with its strings in double quotes, one record a line, so a box keeps only what a file can
// hold and read back as itself: the characters CP932 writes as a twin (〜 → ～, ‖ → ∥,
// − → －, ¢ → ￠, £ → ￡, ¬ → ￢, — → ―) become that twin, the double quote and line ends are
// dropped, and a character CP932 cannot hold at all (an emoji, é, ¥) is refused and named to
// the user. Every entry box and combo box of the program goes through this one filter
// (platform/ui/entrybox.h); the logic that cleans a text it is handed uses it too.

#include <QString>

namespace plat {

struct EntryText {
    QString text;     // what the box keeps
    QString refused;  // the characters CP932 cannot hold, each once, in the order typed
};

// The filter itself.
EntryText entryText(const QString& typed);
// Whether a box keeps the character as it is (a character CP932 writes as a twin is not kept:
// its twin is).
bool entryCharAllowed(char32_t c);

// The message that refuses the characters of EntryText::refused, naming each with its code
// (an emoji may show as a blank square in the program's fonts), and its title.
QString entryRefusedMessage(const QString& refused);
QString entryRefusedTitle();

}  // namespace plat
