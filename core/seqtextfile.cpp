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
#include <cstring>
#include <limits>
#include <utility>

namespace core {
namespace {

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }
bool isLineEndByte(char c) { return c == '\r' || c == '\n'; }
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Sign, digits with an optional point (digits before it may be missing), optional exponent.
// The bytes are those of the item without blanks around it. `single`, when given, receives
// the value rounded once, straight from the digits, to single precision (rounding through a
// double first could land on the neighbouring Single).
bool parseNumber(const char* s, qsizetype n, double& out, float* single)
{
    if (n == 0) {
        out = 0;
        if (single) *single = 0;
        return true;
    }
    qsizetype i = 0;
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
    const bool neg = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') {
        ++s;
        --n;
    }
    QByteArray norm;
    if (s[0] == '.') {
        norm = '0' + QByteArray(s, n);
        s = norm.constData();
        n = norm.size();
    }
    double v = 0;
    auto r = std::from_chars(s, s + n, v);
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return false;
    out = neg ? -v : v;
    if (!std::isfinite(out)) return false;
    if (single && std::fabs(out) <= std::numeric_limits<float>::max()) {
        float f = 0;
        auto rf = std::from_chars(s, s + n, f);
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

template <class T>
char* writeFixed(char* out, T v)
{
    if (v == 0) v = 0;
    return std::to_chars(out, out + SeqItem::kMaxNumberBytes, v, std::chars_format::fixed).ptr;
}

// A number item of any characters: blanks of every kind around it are dropped, and a
// character outside Latin-1 makes it no number.
bool parseNumber(const QString& t, double& out, float* single)
{
    const QByteArray a = t.trimmed().toLatin1();
    return parseNumber(a.constData(), a.size(), out, single);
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
    case FileStatus::Unreadable: return "Unreadable";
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
        left_ = std::exchange(o.left_, -1);
        bytes_ = std::move(o.bytes_);
        pos_ = std::exchange(o.pos_, 0);
        open_ = std::exchange(o.open_, false);
        path_ = std::exchange(o.path_, QString());
        failure_ = std::exchange(o.failure_, plat::FsResult());
    }
    return *this;
}

namespace {

// The first read takes a whole file of the usual sizes at once.
constexpr qsizetype kFirstRead = 64 * 1024;
constexpr qsizetype kLaterRead = 64 * 1024;

// The buffer of the last reader closed on this thread, kept for the next one: files are read
// one after another by the thousand, and a fresh buffer of the first read's size for each
// costs more than reading a small file.
QByteArray& spareBuffer()
{
    thread_local QByteArray spare;
    return spare;
}

}  // namespace

void SeqReader::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    left_ = -1;
    open_ = false;
    path_.clear();
    failure_ = plat::FsResult();
    QByteArray& spare = spareBuffer();
    if (bytes_.isDetached() && bytes_.capacity() >= kFirstRead &&
        bytes_.capacity() <= 4 * kFirstRead && spare.capacity() < kFirstRead) {
        bytes_.resize(0);
        spare = std::move(bytes_);
    }
    bytes_ = QByteArray();
    pos_ = 0;
}

namespace {

int openForReading(const QString& real)
{
    // Opening without blocking keeps a pipe or device in the file's place from hanging; a
    // symbolic link in the file's place is not followed.
    int fd;
    do {
        fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t readSome(int fd, char* into, qsizetype want)
{
    ssize_t got;
    do {
        got = ::read(fd, into, static_cast<size_t>(want));
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

namespace {

// Whether an open that failed with `error` found nothing there (the file, or a folder on its
// way, is missing) rather than something it may not or cannot read.
bool nothingThere(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

FileStatus SeqReader::open(const QString& winPath)
{
    close();
    // The path as spelled first; only when nothing is there is it looked up ignoring case.
    const auto exact = plat::exactPath(winPath);
    if (!exact) return refused(winPath);
    QString real = *exact;
    int fd = openForReading(real);
    if (fd < 0 && nothingThere(errno)) {
        const auto found = plat::realPath(winPath);
        if (!found) return refused(winPath);
        if (*found != real) {
            real = *found;
            fd = openForReading(real);
        }
    }
    if (fd >= 0) return start(fd, winPath) ? FileStatus::Ok : FileStatus::Unreadable;
    const int error = errno;
    if (!nothingThere(error)) {
        // O_NOFOLLOW answers a link in the file's place with ELOOP: named as the link it is.
        failure_ = error == ELOOP ? plat::FsResult::failure(plat::FsCause::SymLink, winPath)
                                  : plat::FsResult::fromErrno(error, winPath);
        return FileStatus::Unreadable;
    }
    return QFileInfo(QFileInfo(real).path()).isDir() ? FileStatus::MissingFile
                                                     : FileStatus::MissingPath;
}

FileStatus SeqReader::refused(const QString& winPath)
{
    // A symbolic link on the way is something there that the program will not read through;
    // a path without a drive (or a bad one) names nothing there at all.
    const plat::FsResult why = plat::whyRefused(winPath);
    if (why.cause() != plat::FsCause::SymLink) return FileStatus::MissingPath;
    failure_ = why;
    return FileStatus::Unreadable;
}

FileStatus SeqReader::open(const plat::FolderHandle& folder, const QString& name)
{
    close();
    const int fd = folder.openEntry(name);
    // Whatever the folder's own open cannot settle (a name spelled otherwise on disk, a link,
    // no folder) goes the path's way, which answers it as it always does.
    if (fd < 0) return open(plat::joinPath(folder.winPath(), name));
    return start(fd, plat::joinPath(folder.winPath(), name)) ? FileStatus::Ok : FileStatus::Unreadable;
}

bool SeqReader::start(int fd, const QString& winPath)
{
    // The first read answers for most files what a look at the file would: a file that is
    // read whole by it (shorter than the read) is a regular file at its end. Only a file
    // that is empty, fills the read or cannot be read is looked at, so that only regular
    // files are read and a device never runs on.
    QByteArray& spare = spareBuffer();
    if (spare.capacity() >= kFirstRead) bytes_ = std::move(spare);
    bytes_.resize(kFirstRead);
    const ssize_t got = readSome(fd, bytes_.data(), kFirstRead);
    const int readError = got < 0 ? errno : 0;
    bytes_.resize(got > 0 ? got : 0);
    if (got > 0 && got < kFirstRead) {
        ::close(fd);  // the whole file is read
        open_ = true;
        return true;
    }
    struct stat st;
    const bool looked = ::fstat(fd, &st) == 0;
    const int lookError = looked ? 0 : errno;
    if (!looked || !S_ISREG(st.st_mode) || got < 0) {
        ::close(fd);
        close();
        if (!looked) failure_ = plat::FsResult::fromErrno(lookError, winPath);
        else if (S_ISDIR(st.st_mode)) failure_ = plat::FsResult::failure(plat::FsCause::IsAFolder, winPath);
        else if (!S_ISREG(st.st_mode)) failure_ = plat::FsResult::failure(plat::FsCause::NotAFile, winPath);
        else failure_ = plat::FsResult::fromErrno(readError, winPath);  // the disk failed to read it
        return false;
    }
    if (got == kFirstRead && st.st_size > got) {
        fd_ = fd;
        left_ = st.st_size - got;
        path_ = winPath;  // a later read that fails names it
        // Room for the whole file at once: growing chunk by chunk would copy it again
        // and again. Nothing more is read before it is needed.
        if (st.st_size < (qint64(1) << 28)) bytes_.reserve(st.st_size);
    } else {
        ::close(fd);  // empty, or read whole
    }
    open_ = true;
    return true;
}

void SeqReader::openBytes(const QByteArray& bytes)
{
    close();
    bytes_ = bytes;
    open_ = true;
}

bool SeqReader::readMore() const
{
    if (fd_ < 0) return false;
    const qsizetype had = bytes_.size();
    const qint64 want = std::min<qint64>(std::max<qint64>(left_, 1), kLaterRead);
    bytes_.resize(had + want);
    const ssize_t got = readSome(fd_, bytes_.data() + had, want);
    if (got < 0) failure_ = plat::FsResult::fromErrno(errno, path_);
    bytes_.resize(had + (got > 0 ? got : 0));
    left_ -= got > 0 ? got : 0;
    // The end of the file (or a read error) ends the reading.
    if (got <= 0 || left_ <= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return got > 0;
}

FileStatus SeqReader::readWhole()
{
    if (!open_) return failure_.ok() ? FileStatus::EndOfFile : FileStatus::Unreadable;
    while (readMore()) {}
    return failure_.ok() ? FileStatus::Ok : FileStatus::Unreadable;
}

bool SeqReader::atEnd() const
{
    for (qsizetype i = pos_;; ++i) {
        // What a read error left unread is not known to be blank.
        if (i >= bytes_.size() && !readMore()) return failure_.ok();
        const char c = bytes_.at(i);
        if (!isBlankByte(c) && !isLineEndByte(c)) return false;
    }
}

namespace {

// One item found among bytes [0, n) from `p`: its bytes are [begin, begin + size), and `next`
// is where the item after it starts (its separator consumed). `complete` is false when the
// item or its separator may go on in bytes not read yet (its end, or a CR that a LF may
// follow, is the end of the bytes).
struct ItemScan {
    qsizetype begin = 0, size = 0, next = 0;
    bool complete = true;
};

inline ItemScan scanItem(const char* b, qsizetype n, qsizetype p)
{
    ItemScan it;
    if (b[p] == '"') {
        // Strings are short: a plain loop finds the closing quote sooner than a call would.
        qsizetype close = p + 1;
        while (close < n && b[close] != '"') ++close;
        if (close >= n) it.complete = false;  // an unterminated quote runs to the end of the file
        it.begin = p + 1;
        it.size = close - p - 1;
        p = close < n ? close + 1 : n;
        // Whatever stands between the closing quote and the separator is skipped.
        while (p < n && b[p] != ',' && !isLineEndByte(b[p])) ++p;
    } else {
        qsizetype q = p;
        while (q < n && b[q] != ',' && !isLineEndByte(b[q])) ++q;
        it.begin = p;
        it.size = q - p;
        while (it.size > 0 && isBlankByte(b[it.begin + it.size - 1])) --it.size;
        p = q;
    }
    // The separator, or a CR that may pair with a LF, must lie in the bytes read.
    if (p >= n || (p == n - 1 && b[p] == '\r')) it.complete = false;
    // Consume one separator: a comma, or one line end (CR LF, CR or LF).
    if (p < n) {
        if (b[p] == ',') {
            ++p;
        } else if (b[p] == '\r') {
            ++p;
            if (p < n && b[p] == '\n') ++p;
        } else if (b[p] == '\n') {
            ++p;
        }
    }
    it.next = p;
    return it;
}

}  // namespace

// Items are found among the bytes before they are decoded: the separators (comma, double
// quote, CR, LF) and the blanks are single bytes of CP932 that are never the second byte of
// a character, so each item decodes alone to what it is within the decoded file.
FileStatus SeqReader::nextItem(qsizetype& begin, qsizetype& size)
{
    if (!open_) return FileStatus::EndOfFile;
    for (;;) {
        // Scans one item over the bytes read so far; when the scan runs into their end while
        // more of the file is left, more is read and the item scanned again.
        const char* b = bytes_.constData();
        const qsizetype n = bytes_.size();
        qsizetype p = pos_;
        while (p < n && isBlankByte(b[p])) ++p;
        if (p >= n) {
            if (readMore()) continue;
            pos_ = n;
            return endStatus();
        }
        const ItemScan it = scanItem(b, n, p);
        if (!it.complete && readMore()) continue;
        // An item that a read error cut off is not taken for the file's last.
        if (!failure_.ok()) return FileStatus::Unreadable;
        begin = it.begin;
        size = it.size;
        pos_ = it.next;
        return FileStatus::Ok;
    }
}

FileStatus SeqReader::skipItems(int count)
{
    for (; count > 0; --count) {
        // While the items lie in the bytes read, they are passed over here; an item at the
        // end of the bytes goes the way of every read.
        const char* b = bytes_.constData();
        const qsizetype n = bytes_.size();
        qsizetype p = pos_;
        while (p < n && isBlankByte(b[p])) ++p;
        if (open_ && p < n) {
            const ItemScan it = scanItem(b, n, p);
            if (it.complete || (fd_ < 0 && failure_.ok())) {
                pos_ = it.next;
                continue;
            }
        }
        qsizetype begin, size;
        const FileStatus s = nextItem(begin, size);
        if (s != FileStatus::Ok) return s;
    }
    return FileStatus::Ok;
}

bool SeqReader::skipLine(const QByteArray& line)
{
    if (!open_) return false;
    const qsizetype need = line.size() + 2;  // the line and a CR LF
    while (bytes_.size() - pos_ < need && readMore()) {}
    const char* b = bytes_.constData();
    const qsizetype n = bytes_.size();
    qsizetype p = pos_ + line.size();
    // A line that a read error cut off is not taken for one that ends the file.
    if (p >= n && !failure_.ok()) return false;
    if (p > n || std::memcmp(b + pos_, line.constData(), static_cast<size_t>(line.size())) != 0)
        return false;
    if (p < n) {
        if (b[p] == '\r') {
            ++p;
            if (p < n && b[p] == '\n') ++p;
        } else if (b[p] == '\n') {
            ++p;
        } else {
            return false;
        }
    }
    pos_ = p;
    return true;
}

FileStatus SeqReader::skip(qsizetype& size)
{
    qsizetype begin = 0;
    return nextItem(begin, size);
}

FileStatus SeqReader::readRaw(QByteArrayView& item)
{
    qsizetype begin = 0, size = 0;
    FileStatus s = nextItem(begin, size);
    item = s == FileStatus::Ok ? QByteArrayView(bytes_.constData() + begin, size) : QByteArrayView();
    return s;
}

FileStatus SeqReader::read(QString& target, TextPool& pool)
{
    QByteArrayView item;
    FileStatus s = readRaw(item);
    if (s == FileStatus::Ok) target = pool.text(item);
    return s;
}

const QString& TextPool::text(QByteArrayView bytes)
{
    const std::string_view key(bytes.data(), size_t(bytes.size()));
    auto it = texts_.find(key);
    if (it == texts_.end())
        it = texts_.emplace(std::string(key), plat::cp932::decode(bytes.data(), bytes.size())).first;
    return it->second;
}

FileStatus SeqReader::read(QString& target)
{
    qsizetype begin = 0, size = 0;
    FileStatus s = nextItem(begin, size);
    if (s == FileStatus::Ok) plat::cp932::decodeInto(bytes_.constData() + begin, size, target);
    return s;
}

FileStatus SeqReader::readNumber(double& value, float* single)
{
    qsizetype begin = 0, size = 0;
    FileStatus s = nextItem(begin, size);
    if (s != FileStatus::Ok) return s;
    return numberOf(bytes_.constData() + begin, size, value, single) ? FileStatus::Ok
                                                                     : FileStatus::BadItem;
}

bool SeqReader::numberOf(const char* b, qsizetype size, double& value, float* single)
{
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i) ascii = static_cast<unsigned char>(b[i]) < 0x80;
    bool ok;
    if (ascii) {
        while (size > 0 && isAsciiSpace(b[0])) {
            ++b;
            --size;
        }
        while (size > 0 && isAsciiSpace(b[size - 1])) --size;
        ok = parseNumber(b, size, value, single);
    } else {
        ok = parseNumber(plat::cp932::decode(b, size), value, single);
    }
    return ok;
}

template <class Int>
FileStatus SeqReader::readInteger(Int& target)
{
    qsizetype begin = 0, size = 0;
    FileStatus s = nextItem(begin, size);
    if (s != FileStatus::Ok) return s;
    // Most integers are a few plain digits, which are their own value.
    const char* b = bytes_.constData() + begin;
    if (size >= 1 && size <= 4) {
        int value = 0;
        qsizetype i = 0;
        for (; i < size && b[i] >= '0' && b[i] <= '9'; ++i) value = value * 10 + (b[i] - '0');
        if (i == size) {
            target = static_cast<Int>(value);
            return s;
        }
    }
    double v = 0;
    if (!numberOf(b, size, v, nullptr)) return FileStatus::BadItem;
    const double r = std::nearbyint(v);  // halves to even, as the run time converts
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return FileStatus::BadItem;
    target = static_cast<Int>(r);
    return s;
}

FileStatus SeqReader::read(qint16& target) { return readInteger(target); }

FileStatus SeqReader::read(qint32& target) { return readInteger(target); }

FileStatus SeqReader::read(float& target)
{
    double v = 0;
    float f = 0;
    FileStatus s = readNumber(v, &f);
    if (s != FileStatus::Ok) return s;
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

qsizetype SeqItem::maxBytes() const
{
    if (auto s = std::get_if<QString>(&v_)) return 2 * s->size() + 2;
    return kMaxNumberBytes;
}

char* SeqItem::writeTo(char* out, bool& encoded) const
{
    if (auto s = std::get_if<QString>(&v_)) {
        *out++ = '"';
        char* end = plat::cp932::encodeTo(*s, out, encoded);
        // A double quote is never part of a two-byte character: one among the bytes is one
        // of the text, and the text is written again with the quotes replaced.
        if (std::memchr(out, '"', size_t(end - out))) end = plat::cp932::encodeTo(quoteSafe(*s), out, encoded);
        *end++ = '"';
        return end;
    }
    if (auto i = std::get_if<qint64>(&v_)) return std::to_chars(out, out + kMaxNumberBytes, *i).ptr;
    if (auto f = std::get_if<float>(&v_)) return writeFixed(out, *f);
    if (auto d = std::get_if<double>(&v_)) return writeFixed(out, *d);
    return out;
}

SeqWriter::SeqWriter() = default;

SeqWriter::~SeqWriter() = default;

FileStatus SeqWriter::open(const QString& winPath)
{
    file_.reset();
    content_.clear();
    encoded_ = true;
    staged_ = false;
    auto f = std::make_unique<plat::AtomicFile>();
    const plat::AtomicFile::Open opened = f->open(winPath);
    failure_ = f->failure();
    switch (opened) {
    case plat::AtomicFile::Open::Ok: break;
    case plat::AtomicFile::Open::MissingPath: return FileStatus::MissingPath;
    case plat::AtomicFile::Open::Failed: return FileStatus::WriteFailed;
    }
    file_ = std::move(f);
    return FileStatus::Ok;
}

namespace {

void appendRecord(QString& text, std::initializer_list<SeqItem> items)
{
    bool first = true;
    for (const SeqItem& it : items) {
        if (!first) text += QLatin1Char(',');
        first = false;
        it.appendTo(text);
    }
    text += QLatin1String("\r\n");
}

}  // namespace

QString SeqWriter::formatRecord(std::initializer_list<SeqItem> items)
{
    QString line;
    appendRecord(line, items);
    return line;
}

void SeqWriter::write(std::initializer_list<SeqItem> items)
{
    // Encoded straight onto the file's bytes, room made once for the whole record: no line
    // or text of its own to copy.
    qsizetype room = qsizetype(items.size()) + 2;
    for (const SeqItem& it : items) room += it.maxBytes();
    const qsizetype at = content_.size();
    content_.resize(at + room);
    char* out = content_.data() + at;
    bool first = true;
    for (const SeqItem& it : items) {
        if (!first) *out++ = ',';
        first = false;
        out = it.writeTo(out, encoded_);
    }
    *out++ = '\r';
    *out++ = '\n';
    content_.resize(out - content_.constData());
}

void SeqWriter::writeLine(const QByteArray& bytes)
{
    content_ += bytes;
    content_ += "\r\n";
}

QByteArray SeqWriter::bytes() const { return content_; }

FileStatus SeqWriter::stage()
{
    if (!file_) return FileStatus::WriteFailed;
    if (staged_) return FileStatus::Ok;
    // A character the code page cannot hold is never written in another's place: the old
    // file stays as it was.
    if (!encoded_ || !file_->writeAll(content_)) {
        failure_ = file_->failure();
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
    failure_ = file_->failure();
    file_.reset();
    staged_ = false;
    return ok ? FileStatus::Ok : FileStatus::WriteFailed;
}

FileStatus readStrings(const QString& winPath, std::initializer_list<QString*> targets, plat::FsResult* why)
{
    SeqReader r;
    FileStatus s = r.open(winPath);
    for (QString* t : targets) {
        if (s != FileStatus::Ok) break;
        s = r.read(*t);
    }
    if (why) *why = r.failure();
    return s;
}

FileStatus readFileBytes(const QString& winPath, QByteArray& bytes, plat::FsResult* why)
{
    bytes.clear();
    SeqReader r;
    FileStatus s = r.open(winPath);
    if (s == FileStatus::Ok) s = r.readWhole();
    if (why) *why = r.failure();
    if (s == FileStatus::Ok) bytes = std::exchange(r.bytes_, QByteArray());
    return s;
}

FileStatus writeRecordFile(const QString& winPath, std::initializer_list<SeqItem> items, plat::FsResult* why)
{
    SeqWriter w;
    FileStatus s = w.open(winPath);
    if (s == FileStatus::Ok) {
        w.write(items);
        s = w.commit();
    }
    if (why) *why = w.failure();
    return s;
}

}  // namespace core
