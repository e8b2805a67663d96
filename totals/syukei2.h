#pragma once
// The second-order totals (２次集計): the first-order item columns regrouped by work item, with
// the estimator's conversions and moves, and their file Syukei2Dat.t6d in the project folder.
// The build is a pure function from the first-order tables; the file is read and written
// through the common reader and writer.

#include "core/syukei2file.h"
#include "core/seqtextfile.h"
#include "platform/fsresult.h"
#include "totals/syukei1.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace totals {

// The bounds of the file format: work items per table, rows per work item.
constexpr int kSyukei2MaxKmk = 257;
constexpr int kSyukei2MaxGyo = 320;  // rows (行) per work item

// One row of the second-order table; the fields in file and grid order.
struct Syukei2Rec {
    QString Bui;         // 部位: the project's tab name of the part
    QString Code;        // コード
    QString SmkName;     // 細目名称
    QString Tekiyo;      // 摘要
    QString Biko;        // 備考 (the item's attribute)
    QString Tani;        // 単位
    QString Kei1;        // １次計, a tagged value text
    QString HenkanSiki;  // 変換式
    QString SinTani;     // 新単位
    QString HenkanAtai;  // 変換後数値
    QString Idosaki;     // 移動先
    QString KeikaSiki;   // 経過計算式, lines joined by a bare CR
    QString Kei2;        // 2次集計値
    QString Tanka1, Tanka2, Tanka3;  // three unit prices (単価)
    QString Konkyo;      // 根拠

    static constexpr int kFields = 17;
    std::array<QString*, kFields> fields();
    bool operator==(const Syukei2Rec&) const = default;
};

// One work item (科目) of the second-order totals (集計2) and its rows.
struct Syukei2Kmk {
    QString name;
    std::vector<Syukei2Rec> rows;  // row r at index r - 1
    bool operator==(const Syukei2Kmk&) const = default;
};

// Work item k (1..count) at index k - 1. An empty table is "no table".
struct Syukei2Table {
    std::vector<Syukei2Kmk> kmk;  // the work items (科目)
    int count() const { return int(kmk.size()); }
    bool operator==(const Syukei2Table&) const = default;
};

// KojiFolder & "Syukei2Dat.t6d".
using core::Syukei2Dat_Path;

// How reading the second-order totals file (集計2) went.
enum class Syukei2Read {
    Read,     // the whole file read
    Missing,  // no file, or an empty one (or one of no work items): build anew
    Damaged,  // cut, not parsing, out of the format's bounds, or holding a text that a save would
              // not give back (core::textStorable); the table holds what was read before
    Unreadable,  // the file is there but cannot be read (a link, another owner's, a read error):
                 // what it holds is unknown, the table is empty, and nothing may be saved over it
};

// Reads the file into table (replacing it). A damaged file leaves in table what was read
// before the damage; counts never exceed the format's bounds. `why`, when given, names an
// unreadable file and why (ok otherwise).
Syukei2Read Syukei2data_INP(const QString& kojiFolder, Syukei2Table& table, plat::FsResult* why = nullptr);
// The same from a reader already open on the file's records.
Syukei2Read Syukei2data_Parse(core::SeqReader& reader, Syukei2Table& table);

// Writes the table, replacing the file atomically. An empty 新単位 becomes the row's 単位 in
// the table first. A table past the format's bounds is refused (WriteFailed) before anything
// is written.
core::FileStatus Syukei2data_Out(const QString& kojiFolder, Syukei2Table& table);
// The file's bytes as the writer gives them.
QByteArray Syukei2data_Bytes(Syukei2Table& table);

// Renames a damaged file beside itself: Syukei2Dat_damaged.t6d, or Syukei2Dat_damaged2.t6d ...
// when that name is taken. Returns the new name, empty when it could not be renamed.
QString Syukei2Dat_SetAside(const QString& kojiFolder);

// The work-item names of the project's master copy in the order of their folders
// (JKkmk001 .. JKkmk256); missing, damaged and empty names are passed over. A name file that
// is there but cannot be read is passed over too, and `unread`, when given, takes why, naming
// it (the table's order of work items would lack that name).
QStringList Syukei2_MasterKmkNames(const QString& kojiFolder, const QString& masterFolder,
                                   std::vector<plat::FsResult>* unread = nullptr);

// What the build reads of the first-order view.
struct Syukei2Source {
    const Syukei1Table& table;
    std::function<QString(int part, int j)> togoAtai;  // 統合値 of a column
    std::array<QString, 5> posNames;                    // the tab names
};

// Builds the table: one work item per distinct work-item name, master names first in folder
// order, then the names the first order adds in order of first occurrence; a work item gets
// one row per first-order column of its name with a non-zero total that was not merged into
// another column. Names are never doubled. What the format cannot hold (work items past 257,
// rows past 320) is left out and listed in dropped, one line each, for the estimator.
Syukei2Table Syukei2_Make(const Syukei2Source& source, const QStringList& masterNames,
                          QStringList* dropped = nullptr);

// Completes the tags of a first-order value: two decimals get "__", three "_".
QString Syukei2_TagKei1(const QString& value);

}  // namespace totals
