#pragma once
// The stacked-item legend: the distinct runs of item rows that the saved rooms of a project
// hold for one part (a base, a board and a finish recurring room after room), offered as
// samples, and the copy of a chosen sample into the sheet as the item rows of a new block.

#include "core/records.h"
#include "sheet/sheethost.h"
#include "platform/fsresult.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace sheet {
class KsanSheet;
}

namespace item_select {

constexpr int kSampleMax = 256;     // samples kept
constexpr int kSampleRowsMax = 16;  // item rows of a sample

// One item row of a sample: what the row shows and costs, without its numbers and quantity.
struct SampleRow {
    // Work item (科目), item (細目), description (摘要), unit (単位), three prices (単価), attribute (属性), basis (根拠).
    QString KmkMei, SmkMeiSiki, TekiyoAtai, Tani, Tanka1, Tanka2, Tanka3, Zokusei, Konkyo;
};

struct Sample {
    QString roomNo;    // the room where it was found first, three digits
    QString roomName;
    std::vector<SampleRow> rows;
};

class SampleData {
public:
    // Adds the runs of one part of room `room`: each run of item rows (kind 1) that a formula
    // row (kind 2) closes, unless an equal run is kept already. A run is equal to a sample when
    // both hold the same rows as a multiset, rows comparing by work-item name, item name,
    // description, unit and attribute. An empty row (kind 0) ends a run without closing it;
    // runs of more than 16 rows are not offered, and past 256 samples nothing more is kept.
    // `rows` are rows 1..256 of the part (index 0 unused).
    void addRoom(int room, const QString& roomName, const std::vector<core::KsanGyoRec>& rows);

    const std::vector<Sample>& samples() const { return samples_; }
    int SampleCount() const { return int(samples_.size()); }
    // Distinct runs that were not kept: longer than 16 rows or past the 256th sample.
    int leftOut() const { return leftOut_; }

    // A room whose part file is there but could not be read: its runs are unknown, not none.
    void addUnread(int room, const plat::FsResult& why) { unread_.emplace_back(room, why); }
    // Such rooms in room order, each with why (naming its file).
    const std::vector<std::pair<int, plat::FsResult>>& unread() const { return unread_; }

private:
    void addRun(int room, const QString& roomName, const std::vector<core::KsanGyoRec>& rows,
                int first, int last);
    std::vector<Sample> samples_;
    std::vector<QString> keys_;  // one key per sample: its rows' keys sorted
    int leftOut_ = 0;
    std::vector<std::pair<int, plat::FsResult>> unread_;
};

// Collects the samples of part `part` from the saved files of rooms 1..256 of the project
// folder `kojiFolder`, showing its progress on the wait display's bar. A room without a
// RoomPlate.t6d (or with a short one) is skipped; a part file that ends early gives the rows
// read. A header that is there but cannot be read does not skip its room (the room is there;
// its name comes from `roomNames`); a part file that is there but cannot be read gives no
// rows and is kept in unread(). Room names are those of `roomNames` (the sheet's headers,
// indexed by room).
SampleData Get_Bui_AllData(const QString& kojiFolder, int part,
                           const std::array<QString, core::kRoomCount + 1>& roomNames);

// The message the legend gives when part files could not be read: each room with its number
// and name and every file with why (at most 20, the rest counted), and that their runs are
// not offered. Empty when there are none.
QString Sample_UnreadMessage(const SampleData& data, const QString& partName,
                             const std::array<QString, core::kRoomCount + 1>& roomNames);

// The two lines a sample row shows in the legend's list.
QString sampleLine1(const SampleRow& r);
QString sampleLine2(const SampleRow& r);

// Adopts sample `s` into part `part` at anchor row `anchor`: the sample's rows and three more
// (formula, (計), (倍計)) must be empty rows within the sheet, else false and nothing changes.
// The rows take the sample's fields as item rows without heading, numbers or quantity, and the
// row under them becomes the open item row where entry goes on.
bool SampleAdopt(core::KsanGyoData& rows, int part, int anchor, const Sample& s);

// The legend on the sheet: opened and closed by the hint button under the part grids, it
// offers the samples of the part shown and adopts the one clicked at the row that had the
// cursor when it opened.
class SampleLegend {
public:
    // The hint button: closes an open legend, else collects the samples of the part shown from
    // the saved rooms and, when there are any, opens the legend and locks the sheet.
    void ComKsan_IFM_Click(sheet::KsanSheet& sheet);
    // A click on sample `k` (0-based): adopted at the anchor row when its rows and three more
    // are free there, else refused with a message; the legend closes either way.
    void SampleList_Click(int k);
    // 閉じる[ESC].
    void ComSamplePictureEnd_Click();

    bool shown() const { return shown_; }
    const SampleData& data() const { return data_; }
    int anchor() const { return anchor_; }
    // Whether the lists are to be drawn afresh (after an opening), once.
    bool takeRedraw() { return std::exchange(redraw_, false); }

private:
    sheet::KsanSheet* sheet_ = nullptr;
    SampleData data_;
    int anchor_ = 0;
    bool shown_ = false;
    bool redraw_ = false;
};

}  // namespace item_select
