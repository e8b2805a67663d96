/*
 * Wraps a SeqReader so that plan-file readers take records item by item, and records in the
 * ReadReport whether the file opened, was damaged, lost records or was read only in part.
 */
#include "plan_data/recordreader.h"

#include "platform/drives.h"

namespace plan_data {

RecordReader::RecordReader(const QString& winPath, ReadReport& report)
    : name_(plat::nameOf(winPath)), report_(report)
{
    report_.open = reader_.open(winPath);
    // A file that fails to open reads as already ended, so more() is false at once.
    if (report_.open != core::FileStatus::Ok) ended_ = true;
}

RecordReader::~RecordReader()
{
    if (!report_.whole() && !report_.partFiles.contains(name_)) report_.partFiles << name_;
}

bool RecordReader::more()
{
    if (stopped_ || ended_) return false;
    if (reader_.atEnd()) {
        ended_ = true;
        return false;
    }
    return true;
}

void RecordReader::begin()
{
    got_ = false;
    cut_ = false;
}

bool RecordReader::end()
{
    if (stopped_) return false;
    if (ended_) {
        // A record ended after some items is taken but marks the file damaged; one with none is
        // not taken.
        cut_ = got_;
        if (got_) report_.damaged = true;
        return got_;
    }
    return true;
}

void RecordReader::skip(int n)
{
    QString dummy;
    for (int i = 0; i < n && !stopped_ && !ended_; ++i) item(dummy);
}

int readCount(RecordReader& rr)
{
    qint16 count = 0;
    rr.begin();
    rr.item(count);
    if (!rr.end()) return 0;
    if (count < 0) {
        rr.lacking();
        return 0;
    }
    return count;
}

}  // namespace plan_data
