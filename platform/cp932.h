#pragma once
// The Japanese Windows code page, which every data file of the program is written in.
// Conversion goes through iconv's "CP932" (not plain Shift_JIS: ㎡ is 87 75, ① is 87 40,
// ～ is U+FF5E).

#include <QByteArray>
#include <QString>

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

// Whether decoding goes through the tables: false only when iconv converted some byte or pair
// in a way the tables cannot express, and then decoding calls iconv itself.
bool decodesByTable();

// The same conversion done by iconv itself, call by call (the tables are checked against it).
QString decodeWithIconv(const char* data, qsizetype size);

// Text to bytes. A character CP932 cannot hold becomes "?"; `ok`, when given, tells
// whether every character could be held.
QByteArray encode(const QString& text, bool* ok = nullptr);

// Whether every character of the text can be written in CP932.
bool canEncode(const QString& text);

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
