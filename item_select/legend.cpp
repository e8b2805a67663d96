/*
 * Scans the saved part rows of every room of a project for runs of item rows closed by a formula
 * row, keeps each distinct run once as a sample, and copies a chosen sample into the sheet.
 * Get_Bui_AllData reads the rooms one after another into a row vector whose index 0 is a
 * placeholder. For each room, addRoom cuts the rows into runs and addRun keys and keeps them.
 * Rooms whose part file cannot be read are gathered for Sample_UnreadMessage. SampleLegend ties
 * this to the sheet: opening collects the samples and locks the sheet, a click adopts a sample at
 * the anchor row taken on opening, and closing unlocks the sheet.
 */
#include "item_select/legend.h"

#include "core/roomstore.h"
#include "core/texthelpers.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"
#include "sheet/ksansheet.h"

#include <algorithm>

namespace item_select {

namespace {

SampleRow sampleRow(const core::KsanGyoRec& r)
{
    // The braced list must follow SampleRow's field order, since the nine fields are matched by
    // position.
    return {r.KmkMei, r.SmkMeiSiki, r.TekiyoAtai, r.Tani, r.Tanka1, r.Tanka2, r.Tanka3, r.Zokusei, r.Konkyo};
}

// The fields a run is compared by, joined by a separator no stored text holds.
QString rowKey(const core::KsanGyoRec& r)
{
    const QChar us(0x1F);
    // Prices and basis are not in the key, so two runs that differ only in price count as one, and
    // the first one found is kept.
    return r.KmkMei + us + r.SmkMeiSiki + us + r.TekiyoAtai + us + r.Tani + us + r.Zokusei;
}

}  // namespace

void SampleData::addRun(int room, const QString& roomName, const std::vector<core::KsanGyoRec>& rows,
                        int first, int last)
{
    // first and last are inclusive row indexes into rows; rows 4..6 give n = 3.
    const int n = last - first + 1;
    std::vector<QString> keys;
    keys.reserve(size_t(n));
    for (int i = first; i <= last; ++i) keys.push_back(rowKey(rows[size_t(i)]));
    // Sorting makes the key independent of row order: runs A,B,C and C,A,B give the same key.
    std::sort(keys.begin(), keys.end());
    // The key is the row count followed by each sorted row key after a 0x1E; two rows give "2",
    // 0x1E, key1, 0x1E, key2.
    QString key = QString::number(n);
    for (const QString& k : keys) key += QChar(0x1E) + k;
    // A run equal to a kept sample is dropped before the limits are checked, so it never adds to
    // leftOut_.
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    // The limits apply only to runs not yet kept: more than kSampleRowsMax rows, or kSampleMax
    // samples already kept, counts the run as left out and stores no key for it.
    if (n > kSampleRowsMax || int(samples_.size()) >= kSampleMax) {
        ++leftOut_;
        return;
    }
    Sample s;
    // The sample names the room it was first found in, because later equal runs stop at the
    // duplicate check.
    s.roomNo = core::threeDigits(room);
    s.roomName = roomName;
    for (int i = first; i <= last; ++i) s.rows.push_back(sampleRow(rows[size_t(i)]));
    samples_.push_back(std::move(s));
    // keys_ grows together with samples_, so keys_[i] is the key of samples_[i].
    keys_.push_back(key);
}

void SampleData::addRoom(int room, const QString& roomName, const std::vector<core::KsanGyoRec>& rows)
{
    // first == 0 means no run is open; row 0 is the placeholder, so it never starts a run.
    int first = 0;
    // The scan stops at the last row read or at kRowCount, whichever is smaller; with only the
    // placeholder, last is 0 and nothing is scanned. A run still open after the last row has no
    // formula and is not added.
    const int last = std::min<int>(int(rows.size()) - 1, core::kRowCount);
    for (int r = 1; r <= last; ++r) {
        switch (rows[size_t(r)].GyoSyu) {
        case core::kGyoItem:
            // Only the first item row of a run sets first; later item rows extend the run.
            if (first == 0) first = r;
            break;
        case core::kGyoFormula:
            // A formula row closes the open run at the row above it: item rows 3..5 and a formula
            // in row 6 give addRun(3, 5). A formula row with no open run adds nothing.
            if (first > 0) addRun(room, roomName, rows, first, r - 1);
            first = 0;
            break;
        default:
            // An empty row between item rows and their formulas breaks the run.
            first = 0;
            break;
        }
    }
}

SampleData Get_Bui_AllData(const QString& kojiFolder, int part,
                           const std::array<QString, core::kRoomCount + 1>& roomNames)
{
    SampleData data;
    plat::WaitDisplay& wait = plat::Wait();
    // The bar counts rooms: 0 before the first room and kRoomCount after the last.
    wait.barRange(0, core::kRoomCount);
    wait.barValue(0);
    wait.barVisible(true);
    std::vector<core::KsanGyoRec> rows;
    rows.reserve(core::kRowCount + 1);
    for (int room = 1; room <= core::kRoomCount; ++room) {
        wait.barValue(room);
        core::RoomPlateRec plate;
        const core::FileStatus head = core::RoomPlate_Read(kojiFolder, room, plate);
        // Only a header read as Ok or Unreadable lets the room through; any other status skips the
        // room without adding it to unread().
        if (head != core::FileStatus::Ok && head != core::FileStatus::Unreadable) continue;
        // Each room starts from one empty placeholder, so rows[r] is row r of the part, the layout
        // addRoom expects.
        rows.assign(1, core::KsanGyoRec());
        plat::FsResult why;
        const core::FileStatus read = core::RoomPart_ReadRows(
            kojiFolder, room, part, [&](core::KsanGyoRec& r) { rows.push_back(std::move(r)); }, &why);
        // A part file read as Unreadable is noted and the room skipped. Any other status hands
        // addRoom whatever rows the callback appended.
        if (read == core::FileStatus::Unreadable) {
            data.addUnread(room, why);
            continue;
        }
        data.addRoom(room, roomNames[size_t(room)], rows);
    }
    wait.barVisible(false);
    return data;
}

QString Sample_UnreadMessage(const SampleData& data, const QString& partName,
                             const std::array<QString, core::kRoomCount + 1>& roomNames)
{
    // No unread rooms means an empty string, which the caller takes as "no message".
    if (data.unread().empty()) return QString();
    constexpr int kMaxFiles = 20;
    QStringList lines;
    lines << QStringLiteral("次の部屋の") + partName + QStringLiteral("のファイルは、ありますが読めませんでした。")
          << QStringLiteral("その積層細目は凡例に入っていません。");
    int shown = 0;
    for (const auto& [room, why] : data.unread()) {
        // After 20 rooms the rest are counted in one line: 25 unread rooms list 20 and end with a
        // count of 5.
        if (shown == kMaxFiles) {
            lines << QStringLiteral("　ほか %1 件").arg(qsizetype(data.unread().size()) - kMaxFiles);
            break;
        }
        // A room number outside 1..kRoomCount gets an empty name instead of indexing the array; an
        // empty name also drops the brackets.
        const QString& name = room >= 1 && room <= core::kRoomCount ? roomNames[size_t(room)] : QString();
        lines << QStringLiteral("　部屋") + core::threeDigits(room) +
                     (name.isEmpty() ? QString() : QStringLiteral("［") + name + QStringLiteral("］"));
        lines << QStringLiteral("　　") + why.failureLine();
        ++shown;
    }
    lines << QStringLiteral("ファイルを読めるようにしてから、もう一度開いて下さい。");
    // The lines are joined with carriage returns for the message box.
    return lines.join(QChar(u'\r'));
}

QString sampleLine1(const SampleRow& r)
{
    return core::ByteFix_Pad(r.KmkMei, 20) + core::ByteFix_Pad(r.SmkMeiSiki, 30) + QLatin1Char('[') +
           core::ByteFix_Pad(r.Zokusei, 8) + QLatin1Char(']') + core::ByteFix_Pad(r.Tani, 4);
}

QString sampleLine2(const SampleRow& r)
{
    // The 20 spaces take the place of the 20-wide work-item field of the first line, so the
    // description falls under the item name.
    return QString(20, QLatin1Char(' ')) + core::ByteFix_Pad(r.TekiyoAtai, 30);
}

bool SampleAdopt(core::KsanGyoData& rows, int part, int anchor, const Sample& s)
{
    const int n = int(s.rows.size());
    // Example: n = 3 at anchor 10 needs 15 <= kRowCount, and rows 10..15 must all be empty.
    if (n < 1 || anchor < 1 || anchor + n + 2 > core::kRowCount) return false;
    for (int r = anchor; r <= anchor + n + 2; ++r)
        if (rows.at(part, r).GyoSyu != core::kGyoEmpty) return false;
    for (int j = 0; j < n; ++j) {
        core::KsanGyoRec& d = rows.at(part, anchor + j);
        const SampleRow& x = s.rows[size_t(j)];
        // Each sample row becomes an item row with its formula text cleared; fields the sample
        // does not carry keep what the empty row held.
        d.GyoSyu = core::kGyoItem;
        d.SikiBiko.clear();
        d.KmkMei = x.KmkMei;
        d.SmkMeiSiki = x.SmkMeiSiki;
        d.TekiyoAtai = x.TekiyoAtai;
        d.Tani = x.Tani;
        d.Tanka1 = x.Tanka1;
        d.Tanka2 = x.Tanka2;
        d.Tanka3 = x.Tanka3;
        d.Zokusei = x.Zokusei;
        d.Konkyo = x.Konkyo;
    }
    // Row anchor + n (13 in the example) is only marked as an item row, with no fields; the two
    // rows under it stay empty.
    rows.at(part, anchor + n).GyoSyu = core::kGyoItem;
    return true;
}

namespace {
const QString kLegendHint = QStringLiteral("ｸﾘｯｸで細目凡例表示");
const QString kLegendClose = QStringLiteral("積層細目凡例閉じる");
}  // namespace

void SampleLegend::ComKsan_IFM_Click(sheet::KsanSheet& sheet)
{
    // The sheet is kept for the later click and close, which are not given a sheet of their own.
    sheet_ = &sheet;
    if (shown_) return ComSamplePictureEnd_Click();
    // The tab index is 0-based and parts are 1-based.
    const int part = sheet.currentTab() + 1;
    anchor_ = sheet.gridRow(part);
    data_ = Get_Bui_AllData(sheet.projectFolder(), part, sheet.headers().RM_NM);
    // Rooms whose part could not be read are told before the samples are offered without them.
    const QString unread =
        Sample_UnreadMessage(data_, sheet.PosNameList()[size_t(part - 1)], sheet.headers().RM_NM);
    if (!unread.isEmpty())
        plat::MsgBox(unread, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("積層細目凡例"));
    // With no samples the legend stays closed and the sheet stays unlocked, although the unread
    // message has already been shown.
    if (data_.SampleCount() == 0) return;
    sheet.KsanEdit_Lock();
    sheet.setLegendOpen(true);
    sheet.setHint(kLegendClose);
    shown_ = true;
    // takeRedraw reports this once, so the lists are drawn afresh after each opening.
    redraw_ = true;
}

void SampleLegend::SampleList_Click(int k)
{
    // Clicks count only while the legend is open and k names a kept sample.
    if (!shown_ || !sheet_ || k < 0 || k >= data_.SampleCount()) return;
    sheet::KsanSheet& sheet = *sheet_;
    const int part = sheet.currentTab() + 1;
    const Sample& s = data_.samples()[size_t(k)];
    if (!SampleAdopt(sheet.rows(), part, anchor_, s)) {
        plat::MsgBox(QStringLiteral("積層細目挿入では充分な空白行が必要です。") + QChar(u'\r') +
                         QStringLiteral("この位置では積層細目挿入はできません。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("積層細目入力エラー"));
        // RowChange_Skip is set before each move of the grid that the program makes, once per
        // move.
        sheet.flags().RowChange_Skip = 1;
        sheet.setGridRow(part, anchor_);
        return ComSamplePictureEnd_Click();
    }
    // The legend is closed and the sheet unlocked before its cells and cursor are touched.
    ComSamplePictureEnd_Click();
    const int n = int(s.rows.size());
    // Column 2 is cleared on the adopted rows and on the open row beneath them: rows 10..13 for n
    // = 3 at anchor 10.
    for (int r = anchor_; r <= anchor_ + n; ++r) sheet.setCellText(part, r, 2, QString());
    sheet.flags().RowChange_Skip = 1;
    sheet.setGridCol(part, 2);
    sheet.flags().RowChange_Skip = 1;
    // The cursor ends on the open item row, where entry goes on.
    sheet.setGridRow(part, anchor_ + n);
    sheet.focusGrid(part);
}

void SampleLegend::ComSamplePictureEnd_Click()
{
    // Without a sheet the legend was never opened. data_ is kept, and the next opening collects
    // the samples afresh.
    if (!sheet_) return;
    shown_ = false;
    sheet_->setLegendOpen(false);
    sheet_->KsanEdit_Unlock();
    sheet_->setHint(kLegendHint);
    sheet_->focusGrid(sheet_->currentTab() + 1);
}

}  // namespace item_select
