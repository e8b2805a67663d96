#include "core/seqtextfile.h"

#include "platform/atomicfile.h"
#include "platform/cp932.h"
#include "platform/drives.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace core {
namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Sign, digits with an optional point (digits before it may be missing), optional exponent.
// `single`, when given, receives the value rounded once, straight from the digits, to single
// precision (rounding through a double first could land on the neighbouring Single).
bool parseNumber(const QString& t, double& out, float* single = nullptr)
{
    QByteArray a = t.trimmed().toLatin1();
    if (a.isEmpty()) {
        out = 0;
        if (single) *single = 0;
        return true;
    }
    const char* s = a.constData();
    qsizetype n = a.size(), i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    qsizetype digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        qsizetype expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') { ++j; ++expDigits; }
        if (expDigits == 0) return false;
        i = j;
    }
    if (i != n) return false;
    // from_chars takes no leading "+" and needs a digit before the point.
    QByteArray norm = a;
    if (norm.startsWith('+')) norm.remove(0, 1);
    bool neg = norm.startsWith('-');
    if (neg) norm.remove(0, 1);
    if (norm.startsWith('.')) norm.prepend('0');
    double v = 0;
    auto r = std::from_chars(norm.constData(), norm.constData() + norm.size(), v);
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return false;
    out = neg ? -v : v;
    if (!std::isfinite(out)) return false;
    if (single && std::fabs(out) <= std::numeric_limits<float>::max()) {
        float f = 0;
        auto rf = std::from_chars(norm.constData(), norm.constData() + norm.size(), f);
        if (rf.ec != std::errc()) f = static_cast<float>(v);  // below the smallest Single
        *single = neg ? -f : f;
    }
    return true;
}

// The shortest digits that read back as the same value, always without an exponent: a whole
// number has no point ("100000", not "1e+05"), and minus zero is written as 0.
template <class T>
void appendFixed(QString& line, T v)
{
    if (v == 0) v = 0;
    char buf[400];  // the longest fixed form of a double is some 330 characters
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    line += QLatin1String(buf, r.ptr - buf);
}

QString quoteSafe(const QString& s)
{
    if (!s.contains(QLatin1Char('"'))) return s;
    QString t = s;
    t.replace(QLatin1Char('"'), QChar(0xFF02));  // ＂ rather than a broken record
    return t;
}

}  // namespace

const char* toString(FileStatus s)
{
    switch (s) {
    case FileStatus::Ok: return "Ok";
    case FileStatus::MissingFile: return "MissingFile";
    case FileStatus::MissingPath: return "MissingPath";
    case FileStatus::EndOfFile: return "EndOfFile";
    case FileStatus::BadItem: return "BadItem";
    case FileStatus::WriteFailed: return "WriteFailed";
    }
    return "?";
}

SeqReader::SeqReader() = default;

SeqReader::~SeqReader() { close(); }

SeqReader::SeqReader(SeqReader&& o) noexcept { *this = std::move(o); }

SeqReader& SeqReader::operator=(SeqReader&& o) noexcept
{
    if (this != &o) {
        close();
        fd_ = std::exchange(o.fd_, -1);
        left_ = std::exchange(o.left_, 0);
        bytes_ = std::move(o.bytes_);
        decoded_ = std::exchange(o.decoded_, 0);
        text_ = std::move(o.text_);
        pos_ = std::exchange(o.pos_, 0);
        open_ = std::exchange(o.open_, false);
    }
    return *this;
}

void SeqReader::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    left_ = 0;
    open_ = false;
    bytes_.clear();
    decoded_ = 0;
    text_.clear();
    pos_ = 0;
}

FileStatus SeqReader::open(const QString& winPath)
{
    close();
    auto real = plat::realPath(winPath);
    if (!real) return FileStatus::MissingPath;
    // Only regular files are read; opening without blocking keeps a pipe or device in the
    // file's place from hanging the program. The folder is looked at only to tell a missing
    // file from a missing path.
    const QByteArray native = QFile::encodeName(*real);
    int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        return QFileInfo(QFileInfo(*real).path()).isDir() ? FileStatus::MissingFile
                                                          : FileStatus::MissingPath;
    }
    fd_ = fd;
    left_ = st.st_size;
    open_ = true;
    // Room for the whole file at once: growing stretch by stretch would copy it again and
    // again. Nothing is read before it is needed.
    if (left_ > 0 && left_ < (qint64(1) << 28)) {
        bytes_.reserve(left_);
        text_.reserve(left_);
    }
    return FileStatus::Ok;
}

void SeqReader::openBytes(const QByteArray& bytes)
{
    close();
    bytes_ = bytes;
    open_ = true;
}

bool SeqReader::readMoreBytes() const
{
    if (fd_ < 0) return false;
    // A small first read: many readers need only the first line.
    const qsizetype had = bytes_.size();
    const qint64 want = std::min<qint64>(std::max<qint64>(left_, 1), had == 0 ? 2048 : 32768);
    bytes_.resize(had + want);
    ssize_t got;
    do {
        got = ::read(fd_, bytes_.data() + had, static_cast<size_t>(want));
    } while (got < 0 && errno == EINTR);
    bytes_.resize(had + (got > 0 ? got : 0));
    left_ -= got > 0 ? got : 0;
    // The end of the file (or a read error) ends the reading.
    if (got <= 0 || left_ <= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return got > 0;
}

bool SeqReader::decodeMore() const
{
    // Stretches end just after a line feed, which is never part of a double-byte character,
    // so decoding stretch by stretch gives the same text as decoding the whole at once, and
    // a CR LF pair is never split. The first stretch is short: many readers need only the
    // first line.
    const qsizetype stretch = decoded_ == 0 ? 256 : 8192;
    const qsizetype want = decoded_ + stretch;
    qsizetype end = -1;
    for (;;) {
        if (bytes_.size() >= want) {
            const qsizetype lf = bytes_.indexOf('\n', want - 1);
            if (lf >= 0) {
                end = lf + 1;
                break;
            }
        }
        if (!readMoreBytes()) {
            end = bytes_.size();
            break;
        }
    }
    if (end <= decoded_) return false;
    text_ += plat::cp932::decode(bytes_.constData() + decoded_, end - decoded_);
    decoded_ = end;
    return true;
}

bool SeqReader::atEnd() const
{
    for (qsizetype i = pos_;; ++i) {
        if (i >= text_.size() && !decodeMore()) return true;
        QChar c = text_.at(i);
        if (!isBlank(c) && !isLineEnd(c)) return false;
    }
}

FileStatus SeqReader::nextRaw(QString& text, bool& quoted)
{
    if (!open_) return FileStatus::EndOfFile;
    for (;;) {
        // Scans one item over the text decoded so far; when the scan runs into the end of
        // that text while bytes are left, more is decoded and the item scanned again.
        const qsizetype n = text_.size();
        qsizetype p = pos_;
        while (p < n && isBlank(text_.at(p))) ++p;
        if (p >= n) {
            if (decodeMore()) continue;
            pos_ = n;
            return FileStatus::EndOfFile;
        }
        bool hitEnd = false;
        QString item;
        quoted = text_.at(p) == QLatin1Char('"');
        if (quoted) {
            qsizetype close = text_.indexOf(QLatin1Char('"'), p + 1);
            if (close < 0) {
                hitEnd = true;
                close = n;  // an unterminated quote runs to the end of the file
            }
            item = text_.mid(p + 1, close - p - 1);
            p = close < n ? close + 1 : n;
            // Whatever stands between the closing quote and the separator is skipped.
            while (p < n && text_.at(p) != QLatin1Char(',') && !isLineEnd(text_.at(p))) ++p;
        } else {
            qsizetype q = p;
            while (q < n && text_.at(q) != QLatin1Char(',') && !isLineEnd(text_.at(q))) ++q;
            item = text_.mid(p, q - p);
            while (!item.isEmpty() && isBlank(item.back())) item.chop(1);
            p = q;
        }
        // The separator, or a CR that may pair with a LF, must lie in the decoded text.
        if (p >= n || (p == n - 1 && text_.at(p) == QLatin1Char('\r'))) hitEnd = true;
        if (hitEnd && decodeMore()) continue;
        // Consume one separator: a comma, or one line end (CR LF, CR or LF).
        if (p < n) {
            if (text_.at(p) == QLatin1Char(',')) {
                ++p;
            } else if (text_.at(p) == QLatin1Char('\r')) {
                ++p;
                if (p < n && text_.at(p) == QLatin1Char('\n')) ++p;
            } else if (text_.at(p) == QLatin1Char('\n')) {
                ++p;
            }
        }
        pos_ = p;
        text = item;
        return FileStatus::Ok;
    }
}

FileStatus SeqReader::read(QString& target)
{
    QString t;
    bool quoted = false;
    FileStatus s = nextRaw(t, quoted);
    if (s == FileStatus::Ok) target = t;
    return s;
}

FileStatus SeqReader::readNumber(double& value)
{
    QString t;
    bool quoted = false;
    FileStatus s = nextRaw(t, quoted);
    if (s != FileStatus::Ok) return s;
    return parseNumber(t, value) ? FileStatus::Ok : FileStatus::BadItem;
}

FileStatus SeqReader::read(qint16& target)
{
    double v = 0;
    FileStatus s = readNumber(v);
    if (s != FileStatus::Ok) return s;
    double r = std::nearbyint(v);  // halves to even, as the run time converts
    if (r < -32768.0 || r > 32767.0) return FileStatus::BadItem;
    target = static_cast<qint16>(r);
    return s;
}

FileStatus SeqReader::read(qint32& target)
{
    double v = 0;
    FileStatus s = readNumber(v);
    if (s != FileStatus::Ok) return s;
    double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) return FileStatus::BadItem;
    target = static_cast<qint32>(r);
    return s;
}

FileStatus SeqReader::read(float& target)
{
    QString t;
    bool quoted = false;
    FileStatus s = nextRaw(t, quoted);
    if (s != FileStatus::Ok) return s;
    double v = 0;
    float f = 0;
    if (!parseNumber(t, v, &f)) return FileStatus::BadItem;
    if (std::fabs(v) > std::numeric_limits<float>::max()) return FileStatus::BadItem;
    target = f;
    return s;
}

FileStatus SeqReader::read(double& target)
{
    double v = 0;
    FileStatus s = readNumber(v);
    if (s == FileStatus::Ok) target = v;
    return s;
}

void SeqItem::appendTo(QString& line) const
{
    if (auto s = std::get_if<QString>(&v_)) {
        line += QLatin1Char('"');
        line += quoteSafe(*s);
        line += QLatin1Char('"');
    } else if (auto i = std::get_if<qint64>(&v_)) {
        line += QString::number(*i);
    } else if (auto f = std::get_if<float>(&v_)) {
        appendFixed(line, *f);
    } else if (auto d = std::get_if<double>(&v_)) {
        appendFixed(line, *d);
    }
}

SeqWriter::SeqWriter() = default;

SeqWriter::~SeqWriter() = default;

FileStatus SeqWriter::open(const QString& winPath)
{
    file_.reset();
    content_.clear();
    staged_ = false;
    auto f = std::make_unique<plat::AtomicFile>();
    switch (f->open(winPath)) {
    case plat::AtomicFile::Open::Ok: break;
    case plat::AtomicFile::Open::MissingPath: return FileStatus::MissingPath;
    case plat::AtomicFile::Open::Failed: return FileStatus::WriteFailed;
    }
    file_ = std::move(f);
    return FileStatus::Ok;
}

QString SeqWriter::formatRecord(std::initializer_list<SeqItem> items)
{
    QString line;
    bool first = true;
    for (const SeqItem& it : items) {
        if (!first) line += QLatin1Char(',');
        first = false;
        it.appendTo(line);
    }
    line += QLatin1String("\r\n");
    return line;
}

void SeqWriter::write(std::initializer_list<SeqItem> items)
{
    content_ += formatRecord(items);
}

QByteArray SeqWriter::bytes() const { return plat::cp932::encode(content_); }

FileStatus SeqWriter::stage()
{
    if (!file_) return FileStatus::WriteFailed;
    if (staged_) return FileStatus::Ok;
    // A character the code page cannot hold is never written in another's place: the old
    // file stays as it was.
    bool encoded = true;
    const QByteArray b = plat::cp932::encode(content_, &encoded);
    if (!encoded || !file_->writeAll(b)) {
        file_.reset();
        content_.clear();
        return FileStatus::WriteFailed;
    }
    staged_ = true;
    content_.clear();
    return FileStatus::Ok;
}

FileStatus SeqWriter::commit()
{
    FileStatus s = stage();
    if (s != FileStatus::Ok) return s;
    const bool ok = file_->commit();
    file_.reset();
    staged_ = false;
    return ok ? FileStatus::Ok : FileStatus::WriteFailed;
}

FileStatus readStrings(const QString& winPath, std::initializer_list<QString*> targets)
{
    SeqReader r;
    FileStatus s = r.open(winPath);
    if (s != FileStatus::Ok) return s;
    for (QString* t : targets) {
        s = r.read(*t);
        if (s != FileStatus::Ok) return s;
    }
    return FileStatus::Ok;
}

FileStatus writeRecordFile(const QString& winPath, std::initializer_list<SeqItem> items)
{
    SeqWriter w;
    FileStatus s = w.open(winPath);
    if (s != FileStatus::Ok) return s;
    w.write(items);
    return w.commit();
}

}  // namespace core
