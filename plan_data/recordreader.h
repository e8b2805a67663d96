#pragma once
// The reading rules shared by the plan-file readers (see planfiles.h): record by record,
// items in order, never past what the file holds.

#include "core/seqtextfile.h"
#include "plan_data/planfiles.h"

#include <QString>

#include <vector>

namespace plan_data {

class RecordReader {
public:
    // Opens the file; the report keeps the outcome and, at the end, whether the file was
    // read whole.
    RecordReader(const QString& winPath, ReadReport& report);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // Whether another record can start: the file is open, no unreadable item was met and
    // items are left.
    bool more();
    // Whether items are left inside the record being read (lists inside a record stop here).
    bool itemsLeft() { return more(); }

    void begin();
    // Reads one item of the record. Past the end of the file, or after an unreadable item,
    // the target is set empty or 0.
    template <class T>
    void item(T& target)
    {
        target = T{};
        if (stopped_ || ended_) return;
        const core::FileStatus s = reader_.read(target);
        if (s == core::FileStatus::Ok) {
            got_ = true;
        } else if (s == core::FileStatus::EndOfFile) {
            ended_ = true;
        } else {
            target = T{};
            stopped_ = true;
            report_.damaged = true;
        }
    }
    // Ends the record: true when it is to be taken (read whole, or cut short by the end of
    // the file after its first item, which marks the file damaged).
    bool end();
    // Whether the record just ended was cut short by the end of the file.
    bool cutShort() const { return cut_; }
    // Skips n items of the record (those this program does not use).
    void skip(int n);

    // The file holds less than it announces, or more than it can hold: both are reported.
    void lacking() { report_.damaged = true; }
    void drop(int n = 1) { report_.dropped += n; }

private:
    QString name_;
    ReadReport& report_;
    core::SeqReader reader_;
    bool stopped_ = false;
    bool ended_ = false;
    bool got_ = false;
    bool cut_ = false;
};

// Reads records with `read` (which fills one record and says whether to take it) until the
// file ends, or while `count` (when not negative) announces more; a record announced but
// missing is reported, and at most `capacity` records are kept.
template <class Rec, class ReadFn>
void readRecords(RecordReader& rr, int count, int capacity, std::vector<Rec>& out, ReadFn read)
{
    for (int i = 0; count < 0 || i < count; ++i) {
        if (!rr.more()) {
            if (count >= 0) rr.lacking();
            break;
        }
        Rec rec;
        rr.begin();
        const bool take = read(rec);
        if (!rr.end()) break;
        if (!take) continue;
        if (int(out.size()) >= capacity) {
            rr.drop();
            continue;
        }
        out.push_back(std::move(rec));
    }
}

// The count at the head of a file; a negative count is damage and reads as 0.
int readCount(RecordReader& rr);

}  // namespace plan_data
