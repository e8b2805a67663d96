#pragma once
// The one form in which every data file of the program is written and read: CP932 text,
// items separated by ",", strings in double quotes, numbers bare, CR LF after every record.
// Reading is item by item; line ends separate items exactly as commas do.

#include "platform/fsresult.h"

#include <QByteArray>
#include <QString>

#include <QByteArrayView>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace plat {
class AtomicFile;
class FolderHandle;
}

namespace core {

enum class FileStatus {
    Ok,
    MissingFile,  // the folder exists, the file does not
    MissingPath,  // the folder does not exist (or the path is refused)
    EndOfFile,    // no item left to read
    BadItem,      // the item does not suit its target
    WriteFailed,  // the file could not be created, written or put in place
    Unreadable,   // the file is there but cannot be read: a symbolic link in its place or on
                  // its way, no permission, a folder in its place, a read error of the disk.
                  // Never a missing file: what it held is unknown, not empty.
};

const char* toString(FileStatus s);

// Decoded texts shared by equal bytes. A reader that meets the same texts again and again (the
// totals read the same item names in every room) decodes each once, and every target shares
// that one copy instead of holding its own.
class TextPool {
public:
    // The text the bytes decode to.
    const QString& text(QByteArrayView bytes);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

// Reads a file from its start, item by item. The file is read only as far as the reads reach
// (a small file at once) and each item is decoded on its own, straight into its target; a
// target that a read did not fill keeps its value.
//
// A file that is missing (or whose folder is) opens as MissingFile or MissingPath. A file
// that is there but cannot be read opens as Unreadable, and a read error of the disk met while
// reading makes that read and every later one Unreadable instead of EndOfFile: either way
// failure() names the file and why, so that no caller takes what it could not read for an
// empty file.
class SeqReader {
public:
    SeqReader();
    explicit SeqReader(const QString& winPath) : SeqReader() { open(winPath); }
    ~SeqReader();
    SeqReader(SeqReader&&) noexcept;
    SeqReader& operator=(SeqReader&&) noexcept;

    FileStatus open(const QString& winPath);
    // Opens the file `name` of a folder held open: one system call when the name is spelled
    // as on disk; otherwise (or when the folder could not be opened) as open() with the
    // folder's path and the name, with the same outcomes.
    FileStatus open(const plat::FolderHandle& folder, const QString& name);
    // Reads the rest of the file now (a file read whole by open() costs nothing more): Ok, or
    // Unreadable when a read error of the disk stops it. A caller that must not hand on part
    // of a file it then cannot finish reads it whole first.
    FileStatus readWhole();
    // Why the file could not be read although it is there (after open() or any read that
    // returned Unreadable), naming it; ok otherwise, also for a missing file.
    const plat::FsResult& failure() const { return failure_; }
    // Reads from bytes in memory (as if they were a file's content).
    void openBytes(const QByteArray& bytes);
    bool isOpen() const { return open_; }
    void close();
    // Whether only blanks and line ends are left.
    bool atEnd() const;

    FileStatus read(QString& target);   // String
    FileStatus read(QString& target, TextPool& pool);  // String, shared through the pool
    FileStatus read(qint16& target);    // Integer (16-bit)
    FileStatus read(qint32& target);    // Long
    FileStatus read(float& target);     // Single
    FileStatus read(double& target);    // Double or an untyped number

    // Reads several targets in order; stops at the first read that fails and returns its
    // outcome (the targets after it keep their values).
    template <class T, class... Rest>
    FileStatus readAll(T& first, Rest&... rest)
    {
        FileStatus s = read(first);
        if (s != FileStatus::Ok) return s;
        if constexpr (sizeof...(rest) > 0) return readAll(rest...);
        return s;
    }

    // Passes over the next item without decoding it, as a read of a string would; `size`
    // receives the number of its bytes (0 for an empty item, and only an empty item decodes
    // to an empty text).
    FileStatus skip(qsizetype& size);
    // Passes over the next `count` items as skip() would, each found but none looked at;
    // the first outcome that is not Ok ends it.
    FileStatus skipItems(int count);
    // Passes over the next item as skip() does and gives its bytes undecoded (without the
    // quotes of a string); they stay valid until the next read.
    FileStatus readRaw(QByteArrayView& item);

    // Passes over the next line when its bytes are exactly `line` followed by a line end (or
    // the end of the file), and tells whether it did. Reading such a line item by item gives
    // the items it spells, so a caller that knows what a line means (an empty row) takes it
    // whole instead of parsing it.
    bool skipLine(const QByteArray& line);

    friend FileStatus readFileBytes(const QString& winPath, QByteArray& bytes, plat::FsResult* why);

private:
    // Finds the next item: its bytes are bytes_[begin, begin + size).
    FileStatus nextItem(qsizetype& begin, qsizetype& size);
    // `single`, when given, receives the value rounded once to single precision.
    FileStatus readNumber(double& value, float* single = nullptr);
    // The number an item's bytes spell (blanks around it dropped); false when none.
    static bool numberOf(const char* b, qsizetype size, double& value, float* single);
    // A number rounded half to even into an integer type; out of its range is BadItem.
    template <class Int>
    FileStatus readInteger(Int& target);
    // Reads the start of an opened file (and closes it when that was all); false, with the
    // file closed and the reader's failure set at `winPath`, when it is no regular file or
    // cannot be read.
    bool start(int fd, const QString& winPath);
    // Reads more of the file onto bytes_; false when the whole file is read already, or a
    // read error ended it (failure_ then tells).
    bool readMore() const;
    // A path the platform refuses: Unreadable for a symbolic link on its way, else MissingPath.
    FileStatus refused(const QString& winPath);
    // The outcome of a read that found nothing more: the end, or the read error that ended it.
    FileStatus endStatus() const { return failure_.ok() ? FileStatus::EndOfFile : FileStatus::Unreadable; }

    mutable int fd_ = -1;            // open while bytes are left to read from it
    mutable qint64 left_ = -1;       // bytes of the file not read yet; -1 while not known
    mutable QByteArray bytes_;       // the bytes read so far
    qsizetype pos_ = 0;              // the next byte to look at
    bool open_ = false;
    mutable QString path_;           // the file's path while more of it is left to read
    mutable plat::FsResult failure_; // why the file could not be read
};

// One item of a record to write. Numbers are written bare in the shortest digits that read
// back as the same value, never with an exponent: 100000, 1.5, 0.0001, -2.25.
class SeqItem {
public:
    SeqItem(const QString& s) : v_(s) {}
    SeqItem(const char* s) : v_(QString::fromUtf8(s)) {}
    SeqItem(int i) : v_(static_cast<qint64>(i)) {}      // Integer or Long
    SeqItem(qint64 i) : v_(i) {}
    SeqItem(float f) : v_(f) {}                          // Single
    SeqItem(double d) : v_(d) {}                         // a number held untyped
    void appendTo(QString& line) const;
    // The longest a number item is written: the fixed form of a double runs to some 330
    // characters.
    static constexpr qsizetype kMaxNumberBytes = 400;
    // The most bytes the item takes as the writer writes it.
    qsizetype maxBytes() const;
    // Writes the item encoded in CP932 as the writer writes it into `out`, which has room
    // for maxBytes(); returns the end of what was written and clears `encoded` when a
    // character could not be held.
    char* writeTo(char* out, bool& encoded) const;

private:
    std::variant<QString, qint64, float, double> v_;
};

// Writes a whole file. Records gather in memory; commit() puts the file in place
// atomically (temporary file "~siage_<name>.XXXXXX" in the same folder, flush, rename; what
// interrupted writes of the same file left in the folder is cleared when it is opened). A writer that is destroyed
// without a successful commit leaves the old file as it was. Text that CP932 cannot hold
// fails the write (WriteFailed) and is never written in another character's place.
class SeqWriter {
public:
    SeqWriter();
    explicit SeqWriter(const QString& winPath) : SeqWriter() { open(winPath); }
    ~SeqWriter();
    SeqWriter(const SeqWriter&) = delete;
    SeqWriter& operator=(const SeqWriter&) = delete;

    // Fails as MissingPath when the folder does not exist (or a symbolic link stands in place
    // of the file or a folder above it), WriteFailed when it cannot be written.
    FileStatus open(const QString& winPath);
    // Why open(), stage() or commit() failed on the file system, naming the entry (a link in
    // place of the file, say); ok otherwise, also for text the code page cannot hold.
    const plat::FsResult& failure() const { return failure_; }
    bool isOpen() const { return static_cast<bool>(file_); }
    void write(std::initializer_list<SeqItem> items);
    // Writes the bytes of a record as a file held them, followed by CR LF: a record that
    // could not be read is given back as it stood instead of being lost.
    void writeLine(const QByteArray& bytes);
    // Writes the gathered records into the temporary file and pushes them to the system, so
    // that a full disk shows now; the old file stays in place until commit(). Writers of
    // files that must change together stage all, then commit all.
    FileStatus stage();
    FileStatus commit();
    // The bytes that commit() would write (tests).
    QByteArray bytes() const;

    // Formats one record line (with CR LF) as the writer would.
    static QString formatRecord(std::initializer_list<SeqItem> items);

private:
    std::unique_ptr<plat::AtomicFile> file_;
    QByteArray content_;   // the records, encoded as they are written
    bool encoded_ = true;  // false once a character could not be encoded
    bool staged_ = false;
    plat::FsResult failure_;
};

// Convenience: reads a whole file of one record of strings; missing items stay empty. `why`,
// when given, takes the reader's failure() (Unreadable: the file is there but could not be
// read).
FileStatus readStrings(const QString& winPath, std::initializer_list<QString*> targets,
                       plat::FsResult* why = nullptr);
// Reads a whole file's bytes as they stand (for a reader of its own form): Ok, a missing
// file's status with `bytes` empty, or Unreadable with `why`, when given, naming it and why.
FileStatus readFileBytes(const QString& winPath, QByteArray& bytes, plat::FsResult* why = nullptr);
// Convenience: writes a file of one record; `why`, when given, takes the writer's failure().
FileStatus writeRecordFile(const QString& winPath, std::initializer_list<SeqItem> items,
                           plat::FsResult* why = nullptr);

}  // namespace core
