#pragma once
// Small text, list and number helpers every screen uses the same way: widths of texts in
// CP932 bytes with cutting and padding to a fixed width, list entries without duplicates,
// removing one character, the largest of a list of numbers, the cell index of a grid.

#include <QString>
#include <QStringList>

#include <span>

namespace core {

// Index of cell (row, col) in the flat text array of a grid of `cols` columns.
qint32 GridIndex_Get(int cols, int row, int col);

// Width of a text in CP932 bytes: ASCII and half-width katakana 1, every other character 2
// (also one CP932 cannot hold).
int ByteLen_Get(const QString& text);
// The longest beginning of the text that fits in `limit` bytes; a double-byte character
// that would cross the limit is left out with everything after it.
QString ByteFix_Cut(const QString& text, int limit);
// As ByteFix_Cut, then padded with spaces to exactly `limit` bytes.
QString ByteFix_Pad(const QString& text, int limit);

// Adds `text` to a list once: nothing when it is empty, holds "…", or equals an entry
// exactly. Appended when index < 0, else inserted at index (at the end when index is past
// it).
void ComboItem_Add(QStringList& list, int index, const QString& text);
// Appends `text` unless it is empty or equals one of the entries from position 1 on (entry
// 0 is not compared). `row` is the master row being loaded; the rule does not use it.
void ComboList_Add(QStringList& list, const QString& text, int row);

// Removes the one character at the first occurrence of `find` and keeps at most 10
// characters after it; when `find` does not occur (or is empty) the first 10 characters.
QString Char_Remove(const QString& text, const QString& find);

// The largest of values[1..n] and its index (the first on ties). Starts from -30000: when
// nothing exceeds it, maximum is -30000 and index keeps the caller's value. Entries past the
// end of `values` are not read.
void MaxValue_Get(int n, std::span<const double> values, int& index, double& maximum);

// The message that refuses a row insert because the last row holds data.
void GyoInsert_NG_Msg();

// Whether a text may stand in a remembered list: not empty, no "…" placeholder, no line end (a
// list entry is one line of a box), and held by a data file as itself (textStorable). A TAB
// the list's file holds stays: an entry box shows an entry of its list as it stands.
bool comboEntryAllowed(const QString& text);

// Whether a data file holds the text and gives it back unchanged: no double quote (a string
// item cannot hold one) and only characters CP932 holds and reads back as themselves. Line
// ends are held (inside the quotes of a string).
bool textStorable(const QString& text);
// The text as a data file holds it: a double quote as "＂" (as the writer writes one), a
// character CP932 maps one way only as its twin, and any other character it cannot hold (what a
// byte it cannot decode reads as) as "？". A storable text is itself.
QString storableText(const QString& text);

}  // namespace core
