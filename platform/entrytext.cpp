#include "platform/entrytext.h"

#include "platform/cp932.h"

namespace plat {

bool entryControlChar(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool entryCharAllowed(char32_t c)
{
    if (c == U'"' || entryControlChar(c)) return false;
    if (c < 0x80) return true;
    if (c > 0xFFFF) return false;  // nothing beyond the BMP is in CP932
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
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate();
        const qsizetype len = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : char32_t(text.at(i).unicode());
        const QString one = text.mid(i, len);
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
    return namedChars(refused) + QStringLiteral("はデータに保存できない文字のため、入力できません。") + QChar(13) +
           QStringLiteral("別の文字で入力して下さい。");
}

QString entryRefusedTitle() { return QStringLiteral("入力文字エラー"); }

}  // namespace plat
