/*
 * Filters what an entry box takes in. entryText normalizes the text, walks it one code point at a
 * time (a surrogate pair read as one), silently drops quotes, line ends and the box's own dropped
 * characters, keeps what entryCharAllowed passes, and lists every other character once in
 * `refused`. entryChange runs only the span that textChange finds through that filter, keeps the
 * text around it as it was, and moves the cursor to match. namedChars and entryRefusedMessage turn
 * `refused` into the message the user is shown.
 */
#include "platform/entrytext.h"

#include "platform/cp932.h"

namespace plat {

bool entryControlChar(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool entryCharAllowed(char32_t c)
{
    if (c == U'"' || entryControlChar(c)) return false;
    if (c < 0x80) return true;
    if (c > 0xFFFF) return false;  // nothing beyond the BMP is in CP932
    // Only one UTF-16 unit reaches this point, so the encoder is asked about exactly one
    // character.
    return cp932::canEncode(QString(QChar(char16_t(c))));
}

EntryText entryText(const QString& typed, QStringView dropped)
{
    // What is typed or pasted shows as it will read back from the file.
    const QString text = cp932::normalize(typed);
    EntryText out;
    out.text.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // A high surrogate without a low one after it is taken alone as one unit, with its own
        // code as the character.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate();
        const qsizetype len = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : char32_t(text.at(i).unicode());
        const QString one = text.mid(i, len);
        // The box's own `dropped` list is checked only against single units, so a surrogate pair
        // is never dropped by it.
        if (c == U'"' || c == U'\r' || c == U'\n' || (len == 1 && dropped.contains(text.at(i)))) {
            // A quote or a line end cannot be part of a stored string and goes unremarked (a
            // pasted line break joins the lines), as do the characters the box leaves out.
        } else if (entryCharAllowed(c)) {
            out.text += one;
        } else if (!out.refused.contains(one)) {
            out.refused += one;  // refused by name
        }
        i += len;
    }
    return out;
}

TextChange textChange(const QString& before, const QString& after)
{
    const qsizetype size = after.size();
    const qsizetype old = before.size();
    qsizetype head = 0;
    while (head < size && head < old && after.at(head) == before.at(head)) ++head;
    // Stepping back keeps a pair whose low half alone changed from being split: the whole pair
    // counts as changed.
    if (head > 0 && after.at(head - 1).isHighSurrogate()) --head;
    qsizetype tail = 0;
    // Both limits keep head and tail from overlapping: "aa" → "aaa" gives head 2 and tail 0, so
    // the change is {2, 1}.
    while (tail < size - head && tail < old - head && after.at(size - 1 - tail) == before.at(old - 1 - tail))
        ++tail;
    // As with head: a tail that would start on a low surrogate leaves that pair inside the change.
    if (tail > 0 && after.at(size - tail).isLowSurrogate()) --tail;
    return {head, size - head - tail};
}

EntryText entryChange(const QString& before, const QString& after, QStringView dropped, int* cursor)
{
    const TextChange c = textChange(before, after);
    const QString added = after.mid(c.from, c.length);
    EntryText kept = entryText(added, dropped);
    // When the filter kept the added text as it was, `after` is returned whole, including any
    // characters from `before` that the filter would refuse.
    if (kept.text == added) {
        kept.text = after;
        return kept;
    }
    const qsizetype end = c.from + c.length;
    // A cursor after the change moves back by the units the filter removed; a cursor inside it
    // lands at the filtered length of the part before it. Example: "ab" → "a""b" with the cursor
    // at 3: the change is {1, 2} and keeps "", so the cursor becomes 3 − 2 = 1.
    if (cursor && *cursor >= end)
        *cursor -= int(added.size() - kept.text.size());
    else if (cursor && *cursor > c.from)
        *cursor = int(c.from + entryText(added.left(*cursor - c.from), dropped).text.size());
    kept.text = after.left(c.from) + kept.text + after.mid(end);
    return kept;
}

QString namedChars(const QString& chars)
{
    QString names;
    const qsizetype size = chars.size();
    for (qsizetype i = 0; i < size;) {
        const bool pair = chars.at(i).isHighSurrogate() && i + 1 < size && chars.at(i + 1).isLowSurrogate();
        const qsizetype len = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(chars.at(i), chars.at(i + 1)) : char32_t(chars.at(i).unicode());
        if (!names.isEmpty()) names += QStringLiteral("、");
        names += (entryControlChar(c) ? QStringLiteral("制御文字")
                                      : QStringLiteral("「") + chars.mid(i, len) + QStringLiteral("」")) +
                 QStringLiteral("（U+") +
                 QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                 QStringLiteral("）");
        i += len;
    }
    return names;
}

QString entryRefusedMessage(const QString& refused)
{
    // The three sentences are joined by a bare CR, QChar(13).
    return namedChars(refused) + QStringLiteral("は入力できない文字です。") + QChar(13) +
           QStringLiteral("データに保存できない文字と、制御文字（タブなど）は入力できません。") + QChar(13) +
           QStringLiteral("別の文字で入力して下さい。");
}

QString entryRefusedTitle() { return QStringLiteral("入力文字エラー"); }

}  // namespace plat
