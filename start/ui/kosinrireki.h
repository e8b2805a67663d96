#pragma once
// The update history the start screen shows under its 更新履歴 button: the column titles and
// the dated notes on the changes of the program, oldest first.

#include <QString>

#include <array>

namespace start::ui {

inline constexpr int kKosinRows = 128;     // rows of the table, the title row included
inline constexpr int kKosinEntries = 43;   // rows 1..43 hold entries
inline constexpr int kKosinFirstShown = 25;  // the first scrollable row shown when opened

// One entry of the update history (更新履歴).
struct KosinEntry {
    QString date;  // yy/mm/dd
    QString text;
};

// The titles of columns 0 and 1.
std::array<QString, 2> KosinRireki_Titles();
// Entries 1..43 (entry 0 is empty).
const std::array<KosinEntry, kKosinEntries + 1>& KosinRireki_Entries();

}  // namespace start::ui
