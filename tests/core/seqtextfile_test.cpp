/*
 * Tests the reader and writer of quoted, comma-separated record files. SeqWriter formats items
 * into records that end in CR LF and commits them over a path, and writeRecordFile and readStrings
 * handle a single record. SeqReader takes items one at a time from bytes in memory, from a path,
 * or from a name inside a FolderHandle, and each call returns a FileStatus that keeps Ok, BadItem,
 * EndOfFile and the open outcomes apart. TempDrives maps drive paths such as D:\w\x.t6d onto
 * folders such as D/w under a temporary root. Several cases check that a file read in 64 KiB steps
 * yields the same items as the same bytes read from memory.
 */
#include "core/seqtextfile.h"
#include "platform/cp932.h"
#include "support/temp_drives.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "support/as_ordinary_user.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace core;

namespace {
}  // namespace

TEST(SeqTextFile, WritesItemsAsTheCommonForm)
{
    // Strings come out quoted and numbers bare, comma-joined in the order given. The float 1.5 and
    // the double 0.25 print without padding, and an empty QString still gives a pair of quotes.
    QString line = SeqWriter::formatRecord({QStringLiteral("床"), 2, -7, 1.5f, 0.25, QString()});
    EXPECT_EQ(line, QStringLiteral("\"床\",2,-7,1.5,0.25,\"\"\r\n"));
    // A double quote inside a string cannot be written; it becomes ＂ instead of breaking the
    // record.
    EXPECT_EQ(SeqWriter::formatRecord({QStringLiteral("a\"b")}), QStringLiteral("\"a＂b\"\r\n"));
}

// writeLine appends its bytes exactly as given and adds CR LF. write formats its items first.
// commit then replaces the file's old content.
TEST(SeqTextFile, WritesARecordsBytesAsTheyStand)
{
    TempDrives drives;
    drives.writeBytes(QStringLiteral("D/w/x.t6d"), "old");
    SeqWriter w(QStringLiteral("D:\\w\\x.t6d"));
    w.write({QStringLiteral("a")});
    // The bare CR and the unbalanced quotes stay in the record as they are. Only CR LF is
    // appended, giving "x\r\r\n".
    w.writeLine(QByteArray("\"cut,\"\"x\r"));
    // An empty line still adds its CR LF, so the record is blank rather than left out.
    w.writeLine(QByteArray());
    w.write({1});
    // bytes() shows the buffered record before commit, which the check below compares with the
    // disk.
    EXPECT_EQ(w.bytes(), QByteArray("\"a\"\r\n\"cut,\"\"x\r\r\n\r\n1\r\n"));
    ASSERT_EQ(w.commit(), FileStatus::Ok);
    EXPECT_EQ(drives.readBytes(QStringLiteral("D/w/x.t6d")), QByteArray("\"a\"\r\n\"cut,\"\"x\r\r\n\r\n1\r\n"));
}

// Inside quotes, the comma and the CR LF belong to the item. Only the comma after the closing
// quote and the final line end separate items.
TEST(SeqTextFile, ReadsQuotedItemsWithCommasAndLineEndsWhole)
{
    SeqReader r;
    r.openBytes(QByteArray("\"a,b\r\nc\",x\r\n"));
    QString a, b;
    ASSERT_EQ(r.readAll(a, b), FileStatus::Ok);
    EXPECT_EQ(a, QStringLiteral("a,b\r\nc"));
    EXPECT_EQ(b, QStringLiteral("x"));
    // After the last item no item is left, so the reader reports EndOfFile instead of an empty
    // string.
    EXPECT_EQ(r.read(a), FileStatus::EndOfFile);
    EXPECT_EQ(a, QStringLiteral("a,b\r\nc"));  // a failed read keeps the target
}

// Each case is read alone from memory. These include a missing leading digit, an exponent with a
// sign, a trailing point, a leading blank and a plus sign.
TEST(SeqTextFile, ReadsNumbersOfEveryForm)
{
    struct Case { const char* text; double value; } cases[] = {
        {".5", 0.5}, {"-.25", -0.25}, {"1E+20", 1e20}, {"6.", 6.0}, {" 42", 42}, {"+3", 3},
        {"1.5e-3", 0.0015},
    };
    for (const auto& c : cases) {
        SeqReader r;
        r.openBytes(QByteArray(c.text) + "\r\n");
        double v = -1;
        ASSERT_EQ(r.read(v), FileStatus::Ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    float f = 0;
    SeqReader r;
    // One reader serves all the checks below, so each read takes the next item of the same record.
    r.openBytes("1E+20,abc,7,70000\r\n");
    EXPECT_EQ(r.read(f), FileStatus::Ok);
    EXPECT_FLOAT_EQ(f, 1e20f);
    qint16 i = 9;
    // "abc" is not a number, so the read fails with BadItem and i keeps its earlier 9.
    EXPECT_EQ(r.read(i), FileStatus::BadItem);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(r.read(i), FileStatus::Ok);  // reading goes on after a bad item
    EXPECT_EQ(i, 7);
    // 70000 is above qint16's maximum of 32767, so it is rejected rather than wrapped.
    EXPECT_EQ(r.read(i), FileStatus::BadItem);  // beyond 16 bits
}

TEST(SeqTextFile, LineEndsOfEveryKindSeparateItems)
{
    SeqReader r;
    // CR, LF and CR LF each end an item. The last quoted item has no line end, and reading it
    // leaves the reader at its end.
    r.openBytes("1\r2\n3\r\n\"x\"");
    qint16 a = 0, b = 0, c = 0;
    QString s;
    ASSERT_EQ(r.readAll(a, b, c, s), FileStatus::Ok);
    // Packing the three digits makes order visible: a=1, b=2, c=3 give 1 + 20 + 300 = 321.
    EXPECT_EQ(a + b * 10 + c * 100, 321);
    EXPECT_EQ(s, QStringLiteral("x"));
    EXPECT_TRUE(r.atEnd());
}

// A missing name in an existing folder gives MissingFile, while a missing folder gives
// MissingPath.
TEST(SeqTextFile, FourReadOutcomesAreDistinct)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/f/a.t6d"), "\"x\",y\r\n");
    SeqReader r;
    EXPECT_EQ(r.open(QStringLiteral("D:\\f\\missing.t6d")), FileStatus::MissingFile);
    EXPECT_EQ(r.open(QStringLiteral("D:\\nofolder\\a.t6d")), FileStatus::MissingPath);
    ASSERT_EQ(r.open(QStringLiteral("d:\\F\\A.T6D")), FileStatus::Ok);  // case ignored
    qint16 n = 0;
    QString s;
    EXPECT_EQ(r.read(s), FileStatus::Ok);
    // "y" is not a number, so BadItem is returned. The item is still used up, and the next read
    // finds the end of the data.
    EXPECT_EQ(r.read(n), FileStatus::BadItem);
    EXPECT_EQ(r.read(s), FileStatus::EndOfFile);
}

TEST(SeqTextFile, SaveIsAtomicAndReportsFailure)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/ro/a.t6d"), "old\r\n");
    // Writing keeps the existing name on disk when only the case differs.
    ASSERT_EQ(writeRecordFile(QStringLiteral("D:\\ro\\A.t6d"), {QStringLiteral("新")}), FileStatus::Ok);
    // The file under its lower-case name now holds the new record instead of "old". No second,
    // upper-case file appears.
    EXPECT_EQ(t.readBytes(QStringLiteral("D/ro/a.t6d")), QByteArray("\"\x90\x56\"\r\n"));

    // A folder that cannot be written. Root passes permission checks, so as root the check
    // runs with the file-system identity of an ordinary user.
    namespace fs = std::filesystem;
    // The temporary root and D get 0755 so the ordinary user can pass through them, while D/ro
    // gets 0555 so it can be read but not written.
    const auto open = fs::perms(0755), readOnly = fs::perms(0555);
    for (const char* d : {"", "/D"})
        fs::permissions((t.root() + QLatin1String(d)).toStdString(), open);
    fs::permissions(t.real(QStringLiteral("D/ro")).toStdString(), readOnly);
    {
        AsOrdinaryUser user;
        // Writing into the read-only folder fails, and the old content below must survive.
        EXPECT_EQ(writeRecordFile(QStringLiteral("D:\\ro\\a.t6d"), {QStringLiteral("x")}),
                  FileStatus::WriteFailed);
    }
    EXPECT_EQ(t.readBytes(QStringLiteral("D/ro/a.t6d")), QByteArray("\"\x90\x56\"\r\n"));
    // The folder is made writable again before the later cases, so nothing after this point
    // depends on permissions.
    fs::permissions(t.real(QStringLiteral("D/ro")).toStdString(), open);
    // A folder that does not exist gives MissingPath, not WriteFailed.
    EXPECT_EQ(writeRecordFile(QStringLiteral("D:\\none\\a.t6d"), {QStringLiteral("x")}),
              FileStatus::MissingPath);

    // A writer dropped without commit leaves the old file whole and no stray file behind.
    {
        // The writer goes out of scope without commit.
        SeqWriter w(QStringLiteral("D:\\ro\\a.t6d"));
        w.write({QStringLiteral("half")});
    }
    EXPECT_EQ(t.readBytes(QStringLiteral("D/ro/a.t6d")), QByteArray("\"\x90\x56\"\r\n"));
    // Only a.t6d is listed, so no buffer file was left in the folder by the dropped writer.
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/ro"))).entryList(QDir::Files),
              QStringList{QStringLiteral("a.t6d")});
}

TEST(SeqTextFile, TextTheCodePageCannotHoldFailsTheWriteAndKeepsTheOldFile)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/f/a.t6d"), "old\r\n");
    // Each of these texts holds a character the test expects the code page to reject. Every
    // attempt must fail and leave "old" in place.
    for (const char* text : {"a😀b", "한", "a¥b", "x‾"}) {
        EXPECT_EQ(writeRecordFile(QStringLiteral("D:\\f\\a.t6d"), {QString::fromUtf8(text)}),
                  FileStatus::WriteFailed)
            << text;
        EXPECT_EQ(t.readBytes(QStringLiteral("D/f/a.t6d")), QByteArray("old\r\n")) << text;
    }
    // QDir::Hidden is included so that a hidden scratch file left behind would also show up here.
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/f"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.t6d")});
    // A character the code page maps one way is written as the twin it reads back as.
    ASSERT_EQ(writeRecordFile(QStringLiteral("D:\\f\\a.t6d"), {QString::fromUtf8("A〜B")}),
              FileStatus::Ok);
    QString back;
    // readStrings fills the QString behind each pointer with one item of the record.
    ASSERT_EQ(readStrings(QStringLiteral("D:\\f\\a.t6d"), {&back}), FileStatus::Ok);
    EXPECT_EQ(back, QString::fromUtf8("A～B"));
}

// The size 19 is the full length of the literal: the two bytes that cannot be decoded sit inside
// the first item, and the second quote is never closed.
TEST(SeqTextFile, DamagedBytesNeverStopTheReader)
{
    SeqReader r;
    r.openBytes(QByteArray("\"a\xFF\xFE\",\"unterminated", 19));
    QString a, b;
    EXPECT_EQ(r.readAll(a, b), FileStatus::Ok);
    EXPECT_TRUE(a.startsWith(QLatin1Char('a')));
    // An unclosed quote runs to the end of the data, and its text is still given as the item.
    EXPECT_EQ(b, QStringLiteral("unterminated"));
    EXPECT_EQ(r.read(a), FileStatus::EndOfFile);
}

// The three runs differ only in line end. Each run has 3000 records, each holding double-byte
// text, an integer, a quoted CR LF and -.5.
TEST(SeqTextFile, LongFilesReadAlikeInEveryLineEndForm)
{
    // Far more than one read or decode step: double-byte text, quoted items holding line
    // ends, and each of the three line-end forms.
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("\"行%1 ㎡①～\",%1,\"a\r\nb%1\",-.5%2").arg(i).arg(QLatin1String(eol));
        // Text is encoded to the code page first, so the file and the memory reader get identical
        // bytes.
        const QByteArray bytes = plat::cp932::encode(text);
        TempDrives t;
        t.writeBytes(QStringLiteral("D/long.t6d"), bytes);
        SeqReader fromFile, fromBytes;
        ASSERT_EQ(fromFile.open(QStringLiteral("D:\\long.t6d")), FileStatus::Ok);
        fromBytes.openBytes(bytes);
        // The same checks run against the file reader and then against the memory reader.
        for (SeqReader* r : {&fromFile, &fromBytes}) {
            for (int i = 0; i < 3000; ++i) {
                QString s, q;
                qint32 n = -1;
                double d = 0;
                ASSERT_EQ(r->readAll(s, n, q, d), FileStatus::Ok) << i;
                ASSERT_EQ(s, QStringLiteral("行%1 ㎡①～").arg(i));
                ASSERT_EQ(n, i);
                ASSERT_EQ(q, QStringLiteral("a\r\nb%1").arg(i));
                ASSERT_EQ(d, -0.5);
            }
            EXPECT_TRUE(r->atEnd());
            QString s;
            // Once atEnd is true, a further read reports EndOfFile.
            EXPECT_EQ(r->read(s), FileStatus::EndOfFile);
        }
    }
}

// For each byte offset into the tail, the read step's boundary is moved to fall at that offset,
// one and two steps into the file.
TEST(SeqTextFile, ItemsAndLineEndsAcrossTheFileReadsReadAsFromMemory)
{
    // A file is read in steps of 64 KiB: an item, a double-byte character or a CR LF that
    // the end of a step cuts reads as if the file were read at once, whatever the cut.
    const QByteArray tail = plat::cp932::encode(
        QStringLiteral("\"床㎡\",12,\"a\r\nb\"\r\n  \"①\" ,-.5\r\n\"end\""));
    TempDrives t;
    for (int cut = 0; cut <= tail.size(); ++cut) {
        for (int steps : {1, 2}) {
            // Padding lines of "x" items put the cut at the wanted byte of the tail.
            QByteArray bytes;
            // start is where the tail begins. With steps=1 and cut=3 it is 65533, so the boundary
            // lies 3 bytes into the tail.
            const qsizetype start = steps * 65536 - cut;
            while (bytes.size() + 5 <= start) bytes += "\"x\"\r\n";
            // Blanks make up the rest, so the tail starts exactly at start.
            bytes += QByteArray(start - bytes.size(), ' ');
            bytes += tail;
            t.writeBytes(QStringLiteral("D/cut.t6d"), bytes);
            SeqReader fromFile, fromBytes;
            ASSERT_EQ(fromFile.open(QStringLiteral("D:\\cut.t6d")), FileStatus::Ok);
            fromBytes.openBytes(bytes);
            for (;;) {
                QString a, b;
                // Both readers advance in lockstep. Status and text must match at every item until
                // both stop together.
                const FileStatus sa = fromFile.read(a), sb = fromBytes.read(b);
                ASSERT_EQ(sa, sb) << cut;
                ASSERT_EQ(a, b) << cut;
                if (sa != FileStatus::Ok) break;
            }
        }
    }
    // A file exactly one step long, and one step and one byte.
    for (qsizetype size : {qsizetype(65536), qsizetype(65537)}) {
        QByteArray bytes(size - 3, 'z');
        bytes += ",\"\"";
        t.writeBytes(QStringLiteral("D/step.t6d"), bytes);
        SeqReader r;
        ASSERT_EQ(r.open(QStringLiteral("D:\\step.t6d")), FileStatus::Ok);
        QString a, b;
        ASSERT_EQ(r.readAll(a, b), FileStatus::Ok);
        // The first item is the unquoted run of z, 65533 or 65534 characters long, read whole
        // across the boundary.
        EXPECT_EQ(a.size(), size - 3);
        EXPECT_TRUE(b.isEmpty());
        EXPECT_TRUE(r.atEnd());
    }
}

// Two names that differ only in case exist side by side, and the spelling given picks the exact
// one.
TEST(SeqTextFile, ThePathAsSpelledIsOpenedAndOtherwiseFoundIgnoringCase)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/Koji/tytle.T6d"), "\"upper\"");
    t.writeBytes(QStringLiteral("D/Koji/tytle.t6d"), "\"lower\"");
    t.writeBytes(QStringLiteral("D/Koji/Only.t6d"), "\"only\"");
    // An unmapped drive letter and a path through ".." both give MissingPath, so ".." is not
    // resolved to an existing folder.
    struct Case { const char* path; FileStatus status; const char* item; } cases[] = {
        {"D:\\Koji\\tytle.T6d", FileStatus::Ok, "upper"},
        {"D:\\Koji\\tytle.t6d", FileStatus::Ok, "lower"},
        {"d:\\KOJI\\ONLY.T6D", FileStatus::Ok, "only"},
        {"D:\\Koji\\none.t6d", FileStatus::MissingFile, ""},
        {"D:\\none\\only.t6d", FileStatus::MissingPath, ""},
        {"Q:\\Koji\\only.t6d", FileStatus::MissingPath, ""},
        {"D:\\Koji\\..\\Koji\\only.t6d", FileStatus::MissingPath, ""},
    };
    for (const auto& c : cases) {
        SeqReader r;
        EXPECT_EQ(r.open(QString::fromUtf8(c.path)), c.status) << c.path;
        QString item;
        if (c.status == FileStatus::Ok) EXPECT_EQ(r.read(item), FileStatus::Ok);
        // After a failed open nothing is read, and item stays empty.
        EXPECT_EQ(item, QString::fromUtf8(c.item)) << c.path;
    }
}

TEST(SeqTextFile, OnlyRegularFilesAreRead)
{
    TempDrives t;
    QDir().mkpath(t.real(QStringLiteral("D/f/folder.t6d")));
    // A named pipe stands where a file is expected. Opening it must return instead of waiting for
    // a writer.
    ASSERT_EQ(mkfifo(t.real(QStringLiteral("D/f/pipe.t6d")).toLocal8Bit().constData(), 0644), 0);
    SeqReader r;
    // Something stands there that is no file: it is not taken for a missing one.
    EXPECT_EQ(r.open(QStringLiteral("D:\\f\\folder.t6d")), FileStatus::Unreadable);
    // failure() tells why the entry could not be read, so a folder is told apart from other kinds
    // that are not files.
    EXPECT_EQ(r.failure().cause(), plat::FsCause::IsAFolder);
    EXPECT_EQ(r.open(QStringLiteral("D:\\f\\pipe.t6d")), FileStatus::Unreadable);  // no hang
    EXPECT_EQ(r.failure().cause(), plat::FsCause::NotAFile);
    t.writeBytes(QStringLiteral("D/f/empty.t6d"), QByteArray());
    // An empty regular file opens Ok and has no first item.
    ASSERT_EQ(r.open(QStringLiteral("D:\\f\\empty.t6d")), FileStatus::Ok);
    QString s;
    EXPECT_EQ(r.read(s), FileStatus::EndOfFile);
    EXPECT_TRUE(r.atEnd());
}

TEST(SeqTextFile, NumbersAreWrittenWithoutExponentAndReadBackExactly)
{
    // None of these values is written with an exponent. -0 is written as "0", and 12345.678 keeps
    // only the digits the float needs.
    struct Case { float value; const char* text; } cases[] = {
        {100000.0f, "100000"}, {10000000.0f, "10000000"}, {-250.0f, "-250"}, {0.0001f, "0.0001"},
        {-0.0f, "0"}, {12345.678f, "12345.678"}, {0.1f, "0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeqWriter::formatRecord({c.value}), QString::fromLatin1(c.text) + "\r\n") << c.text;
    // A double of 1e20 is written out as all of its 21 digits.
    EXPECT_EQ(SeqWriter::formatRecord({1e20}), QStringLiteral("100000000000000000000\r\n"));

    // Every Single written and read again is the same Single, and writes the same text again:
    // a spread of bit patterns over the magnitudes a plan uses and beyond.
    quint32 bits = 0x2F000000u;
    for (int i = 0; i < 20000; ++i, bits += 0x00010601u) {
        float f;
        static_assert(sizeof f == sizeof bits);
        // The bit pattern is copied into a float unchanged, giving a new value each time round the
        // loop.
        std::memcpy(&f, &bits, sizeof f);
        // Both f and its negation go into one record, so the sign is round-tripped as well.
        const QString text = SeqWriter::formatRecord({f, -f});
        SeqReader r;
        // The formatted numbers hold only ASCII, so Latin-1 gives the same bytes the writer would
        // store.
        r.openBytes(text.toLatin1());
        float a = 1, b = 1;
        ASSERT_EQ(r.readAll(a, b), FileStatus::Ok) << text.toStdString();
        ASSERT_EQ(a, f) << text.toStdString();
        ASSERT_EQ(b, -f) << text.toStdString();
        // Formatting the values read back gives the same text, so the written form does not drift
        // when saved again.
        ASSERT_EQ(SeqWriter::formatRecord({a, b}), text);
    }
}

TEST(SeqTextFile, AFileOfAFolderHeldOpenOpensAsItsPathWould)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/Koji/Room001/RoomPlate.t6d"), "\"plate\"");
    t.writeBytes(QStringLiteral("D/Koji/Room001/Only.t6d"), "\"only\"");
    QDir().mkpath(t.real(QStringLiteral("D/Koji/Room001/folder.t6d")));
    t.writeBytes(QStringLiteral("D/elsewhere.t6d"), "\"outside\"");
    // link.t6d points to a file outside the room folder, and Room009 is a link to the folder
    // itself.
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/elsewhere.t6d")),
                            t.real(QStringLiteral("D/Koji/Room001/link.t6d"))));
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/Koji/Room001")), t.real(QStringLiteral("D/Koji/Room009"))));
    struct Case { const char* folder; const char* name; FileStatus status; const char* item; } cases[] = {
        {"D:\\Koji\\Room001", "RoomPlate.t6d", FileStatus::Ok, "plate"},
        {"D:\\Koji\\Room001", "ONLY.T6D", FileStatus::Ok, "only"},           // found ignoring case
        {"d:\\koji\\ROOM001", "roomplate.T6D", FileStatus::Ok, "plate"},     // the folder too
        {"D:\\Koji\\Room001", "none.t6d", FileStatus::MissingFile, ""},
        {"D:\\Koji\\Room001", "folder.t6d", FileStatus::Unreadable, ""},
        {"D:\\Koji\\Room001", "link.t6d", FileStatus::Unreadable, ""},       // never through a link
        {"D:\\Koji\\Room001", "..\\Room001\\Only.t6d", FileStatus::MissingPath, ""},
        {"D:\\Koji\\Room002", "RoomPlate.t6d", FileStatus::MissingPath, ""},
        {"D:\\Koji\\Room009", "RoomPlate.t6d", FileStatus::Unreadable, ""},  // a linked folder
    };
    for (const auto& c : cases) {
        const plat::FolderHandle folder(QString::fromUtf8(c.folder));
        // Only the two spellings of Room001 open a handle. Room002 is missing and Room009 is a
        // link, so their handles stay closed.
        EXPECT_EQ(folder.isOpen(), QByteArrayView(c.folder).endsWith("001") ||
                                       QByteArrayView(c.folder).endsWith("ROOM001")) << c.folder;
        SeqReader r;
        // Names are looked up inside the open folder ignoring case. A name containing ".." gives
        // MissingPath, as it does in the path form.
        EXPECT_EQ(r.open(folder, QString::fromUtf8(c.name)), c.status) << c.folder << " " << c.name;
        // The path's own open agrees.
        SeqReader byPath;
        // Opening the joined path must give the same status as opening through the handle, case by
        // case.
        EXPECT_EQ(byPath.open(plat::joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name))),
                  c.status) << c.name;
        QString item;
        if (c.status == FileStatus::Ok) EXPECT_EQ(r.read(item), FileStatus::Ok);
        EXPECT_EQ(item, QString::fromUtf8(c.item)) << c.name;
    }
}

// A file that is there but cannot be read opens as Unreadable, naming the entry to look at and
// why; only a missing file, or a missing folder, opens as missing.
TEST(SeqTextFile, AFileThatIsThereButCannotBeReadIsNeverTakenForAMissingOne)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/k/Room001/床.T6d"), "\"x\"\r\n");
    t.writeBytes(QStringLiteral("D/k/secret.t6d"), "\"secret\"\r\n");
    // With mode 0600 only the owner can read the file. As root that owner is the test itself.
    ASSERT_EQ(::chmod(t.real(QStringLiteral("D/k/secret.t6d")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/k/Room001/床.T6d")), t.real(QStringLiteral("D/k/link.t6d"))));
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/k/Room001")), t.real(QStringLiteral("D/k/Room002"))));
    QDir().mkpath(t.real(QStringLiteral("D/k/folder.t6d")));
    // The disk's read error: a file of the system that opens but fails every read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), t.real(QStringLiteral("P"))));
    struct Case {
        const char* path;
        FileStatus status;
        plat::FsCause cause;
        // Empty for every case where the open needs no explanation.
        const char* named;  // the entry the failure names
        bool asUser;
    } cases[] = {
        {"D:\\k\\link.t6d", FileStatus::Unreadable, plat::FsCause::SymLink, "D:\\k\\link.t6d", false},
        {"D:\\k\\Room002\\床.T6d", FileStatus::Unreadable, plat::FsCause::SymLink, "D:\\k\\Room002", false},
        {"D:\\k\\folder.t6d", FileStatus::Unreadable, plat::FsCause::IsAFolder, "D:\\k\\folder.t6d", false},
        {"D:\\k\\secret.t6d", FileStatus::Unreadable, plat::FsCause::AccessDenied, "D:\\k\\secret.t6d", true},
        {"P:\\mem", FileStatus::Unreadable, plat::FsCause::Other, "P:\\mem", false},
        {"D:\\k\\none.t6d", FileStatus::MissingFile, plat::FsCause::None, "", false},
        {"D:\\k\\none\\none.t6d", FileStatus::MissingPath, plat::FsCause::None, "", false},
        {"D:\\k\\secret.t6d", FileStatus::Ok, plat::FsCause::None, "", false},  // root may read it
    };
    // The ordinary user may pass through the temporary root.
    QFile::setPermissions(t.root(), QFileDevice::Permissions(0x7755));
    for (const Case& c : cases) {
        // Without root the ordinary-user switch is not done, and the file would simply open for
        // its owner.
        if (c.asUser && geteuid() != 0) continue;  // the test's own file opens for its owner
        // The optional is emplaced only for asUser cases, so the switch of identity is scoped to
        // this iteration.
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        SeqReader r;
        EXPECT_EQ(r.open(QString::fromUtf8(c.path)), c.status) << c.path;
        EXPECT_EQ(r.failure().cause(), c.cause) << c.path;
        EXPECT_EQ(r.failure().path(), QString::fromUtf8(c.named)) << c.path;
        QString item;
        if (c.status == FileStatus::Unreadable) {
            // A reader whose open failed yields nothing and leaves the target empty.
            EXPECT_EQ(r.read(item), FileStatus::EndOfFile) << c.path;  // nothing to take
            EXPECT_TRUE(item.isEmpty());
        }
        // The one-record reader and a room folder held open tell alike.
        plat::FsResult why;
        // readStrings reports the same status, and its FsResult out-parameter carries the same
        // cause.
        EXPECT_EQ(readStrings(QString::fromUtf8(c.path), {&item}, &why), c.status) << c.path;
        EXPECT_EQ(why.cause(), c.cause) << c.path;
        SeqReader inFolder;
        // parentOf and nameOf split the path, so the same entry is reached through a handle on its
        // folder. The failure must then name the same entry.
        const plat::FolderHandle folder(plat::parentOf(QString::fromUtf8(c.path)));
        EXPECT_EQ(inFolder.open(folder, plat::nameOf(QString::fromUtf8(c.path))), c.status) << c.path;
        EXPECT_EQ(inFolder.failure().path(), QString::fromUtf8(c.named)) << c.path;
    }
}

TEST(SeqTextFile, AFolderThatIsThereButCannotBeOpenedSaysWhy)
{
    TempDrives t;
    QDir().mkpath(t.real(QStringLiteral("D/k/Room001")));
    QDir().mkpath(t.real(QStringLiteral("D/k/Room003")));
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/k/Room001")), t.real(QStringLiteral("D/k/Room002"))));
    // Mode 0700 lets only the owner enter Room003, and the asUser case checks that the ordinary
    // user is denied.
    ASSERT_EQ(::chmod(t.real(QStringLiteral("D/k/Room003")).toLocal8Bit().constData(), 0700), 0);
    t.writeBytes(QStringLiteral("D/k/file"), "x");
    QFile::setPermissions(t.root(), QFileDevice::Permissions(0x7755));
    struct Case { const char* path; bool open; plat::FsCause cause; bool asUser; } cases[] = {
        {"D:\\k\\Room001", true, plat::FsCause::None, false},
        {"D:\\k\\ROOM001", true, plat::FsCause::None, false},
        {"D:\\k\\Room002", false, plat::FsCause::SymLink, false},
        {"D:\\k\\Room003", false, plat::FsCause::AccessDenied, true},
        {"D:\\k\\Room004", false, plat::FsCause::None, false},       // missing: reads as empty
        {"D:\\k\\file", false, plat::FsCause::None, false},          // a file: no folder there
        {"D:\\none\\Room001", false, plat::FsCause::None, false},
    };
    for (const Case& c : cases) {
        if (c.asUser && geteuid() != 0) continue;  // the test's own folder opens for its owner
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        const plat::FolderHandle folder(QString::fromUtf8(c.path));
        EXPECT_EQ(folder.isOpen(), c.open) << c.path;
        // A missing folder or a plain file leaves the handle closed with cause None. Only an entry
        // that exists but cannot be opened gives a cause.
        EXPECT_EQ(folder.unreadable().cause(), c.cause) << c.path;
        // When a cause is given, it names the folder path exactly as it was passed in.
        if (c.cause != plat::FsCause::None) EXPECT_EQ(folder.unreadable().path(), QString::fromUtf8(c.path));
    }
}

TEST(SeqTextFile, ReadersOneAfterAnotherReadTheirOwnBytes)
{
    // Readers hand their buffer on to the next: a long file after short ones and short ones
    // after it each read exactly their own content.
    TempDrives t;
    QByteArray longFile;
    // 20000 records make the long file far larger than a short one, so a buffer passed on from it
    // would expose leftover bytes.
    for (int i = 0; i < 20000; ++i) longFile += "\"line" + QByteArray::number(i) + "\"\r\n";
    t.writeBytes(QStringLiteral("D/f/long.t6d"), longFile);
    t.writeBytes(QStringLiteral("D/f/a.t6d"), "\"a\",\"aa\"");
    t.writeBytes(QStringLiteral("D/f/b.t6d"), "\"b\"");
    for (int round = 0; round < 2; ++round) {
        // The order mixes short files before and after the long one, and the second round repeats
        // it all.
        for (const char* name : {"a.t6d", "long.t6d", "b.t6d", "a.t6d"}) {
            SeqReader r(QStringLiteral("D:\\f\\") + QLatin1String(name));
            QStringList items;
            QString s;
            while (r.read(s) == FileStatus::Ok) items << s;
            if (name == QByteArrayView("long.t6d")) {
                ASSERT_EQ(items.size(), 20000);
                EXPECT_EQ(items.last(), QStringLiteral("line19999"));
            } else if (name == QByteArrayView("a.t6d")) {
                EXPECT_EQ(items, (QStringList{QStringLiteral("a"), QStringLiteral("aa")}));
            } else {
                EXPECT_EQ(items, QStringList{QStringLiteral("b")});
            }
        }
    }
}

TEST(SeqTextFile, PooledTextsAreDecodedOnceAndShared)
{
    SeqReader r;
    // The first two items are read without the pool. The rest go through it, including an empty
    // quoted item, an unquoted item with trailing blanks and a quoted one with a trailing blank.
    r.openBytes(plat::cp932::encode(QStringLiteral("\"内装\",\"㎡\",\"内装\",\"\",x  ,\"内装 \"\r\n")));
    TextPool pool;
    QString a, b, c, d, e, f;
    ASSERT_EQ(r.readAll(a, b), FileStatus::Ok);
    ASSERT_EQ(r.read(c, pool), FileStatus::Ok);
    ASSERT_EQ(r.read(d, pool), FileStatus::Ok);
    ASSERT_EQ(r.read(e, pool), FileStatus::Ok);
    ASSERT_EQ(r.read(f, pool), FileStatus::Ok);
    EXPECT_EQ(a, QStringLiteral("内装"));
    EXPECT_EQ(b, QStringLiteral("㎡"));
    EXPECT_EQ(c, QStringLiteral("内装"));
    EXPECT_TRUE(d.isEmpty());
    // Blanks after an unquoted item are dropped, while the blank inside the quotes of f is kept.
    EXPECT_EQ(e, QStringLiteral("x"));
    EXPECT_EQ(f, QStringLiteral("内装 "));
    // The pool returns the very data c points to for the same encoded bytes.
    EXPECT_EQ(pool.text(plat::cp932::encode(QStringLiteral("内装"))).constData(), c.constData());
    QString again;
    // Opening new bytes keeps the pool, so equal text read later shares the earlier copy.
    r.openBytes(plat::cp932::encode(QStringLiteral("\"内装\"")));
    ASSERT_EQ(r.read(again, pool), FileStatus::Ok);
    EXPECT_EQ(again.constData(), c.constData());  // one copy for equal bytes

    QByteArrayView raw;
    r.openBytes(QByteArray("\"a,b\" , 12 ,\r\n"));
    // readRaw gives the item's bytes without decoding. Quotes are removed and blanks around an
    // unquoted item are trimmed.
    ASSERT_EQ(r.readRaw(raw), FileStatus::Ok);
    EXPECT_EQ(raw, QByteArrayView("a,b"));
    ASSERT_EQ(r.readRaw(raw), FileStatus::Ok);
    EXPECT_EQ(raw, QByteArrayView("12"));
    ASSERT_EQ(r.readRaw(raw), FileStatus::Ok);
    // The comma before CR LF leaves one empty item to read before EndOfFile.
    EXPECT_TRUE(raw.isEmpty());
    EXPECT_EQ(r.readRaw(raw), FileStatus::EndOfFile);
}
