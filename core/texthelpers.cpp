/*
 * Measures and cuts text by its CP932 byte width, and keeps list entries and stored texts within
 * what a data file holds. forEachChar walks the text one character at a time, a surrogate pair as
 * one character, and gives each character's byte width. ByteFix_Cut stops at the first character
 * that would pass the limit, and ByteFix_Pad pads that cut result. storableText rewrites,
 * character by character, what textStorable refuses, and comboEntryAllowed builds on textStorable,
 * so any text it allows is also storable.
 */
#include "core/texthelpers.h"

#include "platform/cp932.h"
#include "platform/msgbox.h"

#include <algorithm>

namespace core {
namespace {

// Calls f(start, length, bytes) for each character of the text (a surrogate pair is one
// character) until f returns false.
template <class F>
void forEachChar(const QString& text, F f)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = text.at(i);
        qsizetype len = 1;
        int bytes = 0;
        // A high surrogate with no low surrogate after it is measured alone by charBytes.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            len = 2;
            bytes = 2;  // never in CP932
        } else {
            bytes = plat::cp932::charBytes(c.unicode());
        }
        if (!f(i, len, bytes)) return;
        i += len;
    }
}

}  // namespace

qint32 GridIndex_Get(int cols, int row, int col) { return qint32(cols) * row + col; }

int ByteLen_Get(const QString& text) { return plat::cp932::byteLen(text); }

QString ByteFix_Cut(const QString& text, int limit)
{
    qsizetype end = 0;
    int used = 0;
    forEachChar(text, [&](qsizetype start, qsizetype len, int bytes) {
        // Stops at the first character that would pass the limit, so nothing after it is kept even
        // if it would fit: with limit 2, "aあb" gives "a" (1 byte, then あ would make 3).
        if (used + bytes > limit) return false;
        used += bytes;
        end = start + len;
        return true;
    });
    return text.left(end);
}

QString ByteFix_Pad(const QString& text, int limit)
{
    QString out = ByteFix_Cut(text, limit);
    const int width = ByteLen_Get(out);
    // Only a cut that ended short of the limit is padded: "aあb" at limit 2 becomes "a" plus one
    // space.
    if (width < limit) out += QString(limit - width, QLatin1Char(' '));
    return out;
}

void ComboItem_Add(QStringList& list, int index, const QString& text)
{
    if (text.isEmpty() || text.contains(QChar(0x2026)) || list.contains(text)) return;
    if (index < 0 || index > list.size()) list.append(text);
    else list.insert(index, text);
}

void ComboList_Add(QStringList& list, const QString& text, int /*row*/)
{
    if (text.isEmpty()) return;
    // Starts at 1, so a text equal to entry 0 is still appended.
    for (qsizetype i = 1; i < list.size(); ++i) {
        if (list.at(i) == text) return;
    }
    list.append(text);
}

QString Char_Remove(const QString& text, const QString& find)
{
    const qsizetype p = find.isEmpty() ? -1 : text.indexOf(find);
    if (p < 0) return text.left(10);
    // Drops one character at p whatever the length of find: "ab-cd" with find "-" gives "abcd".
    return text.left(p) + text.mid(p + 1, 10);
}

void MaxValue_Get(int n, std::span<const double> values, int& index, double& maximum)
{
    maximum = -30000;
    // values[0] is never read, and an n larger than the span is cut down to its last index.
    const int last = std::min<int>(n, int(values.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (values[i] > maximum) {
            maximum = values[i];
            index = i;
        }
    }
}

void GyoInsert_NG_Msg()
{
    plat::MsgBox(QStringLiteral("最終行にデータがあり、行挿入ができません！！") + QChar(13) +
                     QStringLiteral("途中に空白行があれば削除し行挿入して下さい。"),
                 plat::vbExclamation + plat::vbOKOnly, QStringLiteral("行挿入不可"));
}

bool comboEntryAllowed(const QString& text)
{
    return !text.isEmpty() && !text.contains(QStringLiteral("…")) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QLatin1Char('\n')) && textStorable(text);
}

bool textStorable(const QString& text)
{
    return !text.contains(QLatin1Char('"')) && plat::cp932::canEncode(text);
}

QString storableText(const QString& text)
{
    if (textStorable(text)) return text;
    const QString twins = plat::cp932::normalize(text);
    QString out;
    out.reserve(twins.size());
    // Each character of the normalized text is judged on its own; a surrogate pair (len 2) becomes
    // a single "？".
    forEachChar(twins, [&](qsizetype start, qsizetype len, int) {
        const QChar c = twins.at(start);
        if (c == QLatin1Char('"'))
            out += QChar(0xFF02);
        else if (len == 1 && (c.unicode() < 0x80 || plat::cp932::canEncode(QString(c))))
            out += c;
        else
            out += QChar(0xFF1F);  // ？
        return true;
    });
    return out;
}

}  // namespace core
