#pragma once
// The Japanese Windows code page, which every data file of the program is written in.
// Conversion goes through iconv's "CP932" (not plain Shift_JIS: ㎡ is 87 75, ① is 87 40,
// ～ is U+FF5E).

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace plat::cp932 {

// Bytes to text. A byte sequence that is not CP932 becomes U+FFFD, one per bad byte, and
// decoding goes on with the next byte: a damaged file still reads as far as it is sound.
// Decoding goes through tables that are built from iconv's own conversion of every single
// byte and every byte pair on first use, so that it gives what iconv gives, character for
// character.
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// As decode, into `out` (its earlier content replaced, its storage reused).
void decodeInto(const char* data, qsizetype size, QString& out);

// Whether the bytes are CP932 text throughout: every byte is a character of its own or one
// of a pair that is a character. A lone lead byte (0x83 before a quote or at the end) or a
// byte that begins no character (0x80, 0xA0, 0xFD..0xFF) is not; decode() would give U+FFFD
// for it, which no CP932 character decodes to. A pair that is a second code for a character
// (87 90 and 81 E0 both for ≒) is text.
bool isText(const char* data, qsizetype size);
inline bool isText(const QByteArray& bytes) { return isText(bytes.constData(), bytes.size()); }

// Whether decoding goes through the tables: false only when iconv converted some byte or pair
// in a way the tables cannot express, and then decoding calls iconv itself.
bool decodesByTable();

// The same conversion done by iconv itself, call by call (the tables are checked against it).
QString decodeWithIconv(const char* data, qsizetype size);

// Text to bytes. A character CP932 cannot hold becomes "?"; `ok`, when given, tells
// whether every character could be held. "¥" (U+00A5) and "‾" (U+203E), which the code page
// would write as the bytes of "\" and "~", count as characters it cannot hold. The seven
// characters that normalize() replaces are written as their twins.
QByteArray encode(const QString& text, bool* ok = nullptr);
// As encode, appending to `out`; `ok` is cleared when a character could not be held (and
// never set). Encoding goes through a table of iconv's conversion of every UTF-16 unit, built
// on first use.
void encodeAppend(QStringView text, QByteArray& out, bool& ok);
// As encodeAppend, into `out`, which has room for two bytes per UTF-16 unit of the text;
// returns the end of what was written.
char* encodeTo(QStringView text, char* out, bool& ok);

// Whether encoding goes through the table: false only when iconv converted some unit in a way
// the table cannot express, and then encoding calls iconv itself.
bool encodesByTable();

// The same conversion done by iconv itself (the table is checked against it).
QByteArray encodeWithIconv(const QString& text, bool* ok = nullptr);

// Whether every character of the text reads back from CP932 as itself.
bool canEncode(const QString& text);

// The character CP932 writes for one it maps one way only (〜 U+301C → ～ U+FF5E, ‖ → ∥,
// − U+2212 → －, ¢ → ￠, £ → ￡, ¬ → ￢, — U+2014 → ―); any other character is itself.
char16_t twinOf(char16_t c);
// The text with every such character replaced by its twin: what it will read back as.
QString normalize(const QString& text);

// Width of one character in CP932 bytes: ASCII and half-width katakana 1, everything else
// 2 (also characters CP932 cannot hold, so that a width never comes out too small).
inline int charBytes(char32_t c)
{
    if (c < 0x80) return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;
    return 2;
}

// Width of a text in CP932 bytes, counted as charBytes does.
int byteLen(const QString& text);

}  // namespace plat::cp932
