#include "fittings/tategu.h"
#include "platform/cp932.h"
#include "support/as_ordinary_user.h"
#include "support/ordinary_user_tree.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <map>
#include <string>
#include <vector>

using namespace fittings;

namespace {

const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_テスト工事\\");
const QString kFileRel = QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/TateguDat.t6d");

QByteArray emptyLines(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += "\"\",\"\",\"\",\"\",\"\"\r\n";
    return b;
}

QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

}  // namespace

TEST(TateguFile, NewProjectSavesTwoHundredFiftySixEmptyLines)
{
    TempDrives drives;
    drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/tytle.T6d"), "x");
    TateguTable t;
    ASSERT_EQ(TateguDat_Load(t, kKoji), core::FileStatus::MissingFile);
    EXPECT_EQ(t.usedCount(), 0);
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(drives.readBytes(kFileRel), emptyLines(256));
}

TEST(TateguFile, WritesByteExactlyAndReadsBack)
{
    TempDrives drives;
    drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/tytle.T6d"), "x");
    TateguTable t;
    TateguRec& r1 = t.at(1);
    r1.建具名 = QStringLiteral("AW-1");
    r1.TYP = QStringLiteral("1");
    r1.面積計算式 = QStringLiteral("1.8*2.0");
    r1.周長計算式 = QStringLiteral("(1.8+2.0)*2");
    r1.底辺計算式 = QStringLiteral("1.8");
    r1.Sunpo[0] = QStringLiteral("1.8");  // working values are not saved
    t.at(3).建具名 = QStringLiteral("SD2扉");
    t.at(256).建具名 = QStringLiteral("Z");
    t.at(256).TYP = QStringLiteral("5");
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);

    QByteArray expected = sjis(QStringLiteral("\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n"));
    expected += emptyLines(1);
    expected += sjis(QStringLiteral("\"SD2扉\",\"\",\"\",\"\",\"\"\r\n"));
    expected += emptyLines(252);
    expected += "\"Z\",\"5\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(drives.readBytes(kFileRel), expected);

    TateguTable back;
    back.at(7).建具名 = QStringLiteral("stale");  // loading replaces the whole table
    ASSERT_EQ(TateguDat_Load(back, kKoji), core::FileStatus::Ok);
    r1.Sunpo[0].clear();
    EXPECT_EQ(back, t);
}

TEST(TateguFile, ShortFileFillsTheRowsPresent)
{
    TempDrives drives;
    QByteArray b;
    for (int i = 1; i <= 10; ++i)
        b += QStringLiteral("\"N%1\",\"7\",\"1.0*2.0/2\",\"\",\"1.0\"\r\n").arg(i).toLatin1();
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    int damaged = -1;
    ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(t.usedCount(), 10);
    EXPECT_EQ(t.at(10).建具名, QStringLiteral("N10"));
    EXPECT_EQ(t.at(10).面積計算式, QStringLiteral("1.0*2.0/2"));
    EXPECT_FALSE(t.at(11).inUse());
    ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(drives.readBytes(kFileRel).count("\r\n"), 256);
}

TEST(TateguFile, DamagedLinesLeaveTheirRowEmptyAndTheRestIsRead)
{
    TempDrives drives;
    QByteArray b;
    b += "\"A1\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\",\"1.0\"\r\n";  // 1 sound
    b += "\"A2\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\"\r\n";           // 2 four items
    b += "\"A3\",\"1\",\"1.0*1.0\",\"(1.0+1.\r\n";                  // 3 cut inside a string
    b += "\"A4\",\"1\",\"1,5\",x,\"\",\"1.0\"\r\n";                 // 4 six items
    b += "\r\n";                                                    // 5 blank line
    b += "\"\",\"3\",\"9*9\",\"\",\"\"\n";                          // 6 no name, LF only
    b += "\"A7\",\"2\",\"\",\"\",\"\"\r";                           // 7 sound, CR only
    b += "\"A8\",\"8\",\"\",\"\",\"0.45*2\"";                       // 8 sound, no line end
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    int damaged = 0;
    ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
    EXPECT_EQ(damaged, 4);
    EXPECT_EQ(t.at(1).底辺計算式, QStringLiteral("1.0"));
    // A damaged row shows empty and keeps its line as it stood.
    const QByteArray unread[] = {"\"A2\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\"", "\"A3\",\"1\",\"1.0*1.0\",\"(1.0+1.",
                                 "\"A4\",\"1\",\"1,5\",x,\"\",\"1.0\"", ""};
    for (int row : {2, 3, 4, 5}) {
        TateguRec expected;
        expected.unreadLine = unread[row - 2];
        EXPECT_EQ(t.at(row), expected) << row;
    }
    EXPECT_EQ(t.unreadRows(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(t.at(6), TateguRec());
    EXPECT_EQ(t.at(7).建具名, QStringLiteral("A7"));
    EXPECT_EQ(t.at(7).TYP, QStringLiteral("2"));
    EXPECT_EQ(t.at(8).底辺計算式, QStringLiteral("0.45*2"));
    EXPECT_EQ(t.usedCount(), 3);
}

namespace {

// One line as TateguDat_Save writes it.
QByteArray written(const QStringList& fields)
{
    QByteArray b;
    for (qsizetype i = 0; i < fields.size(); ++i) b += (i ? ",\"" : "\"") + sjis(fields[i]) + '"';
    return b + "\r\n";
}

QStringList fields(const QString& name, const QString& typ, const QString& area, const QString& perimeter,
                   const QString& base)
{
    return {name, typ, area, perimeter, base};
}

// A row of the program's own writing, named `name`.
QStringList sound(const QString& name)
{
    return fields(name, QStringLiteral("1"), QStringLiteral("1.8*2.0"), QStringLiteral("(1.8+2.0)*2"),
                  QStringLiteral("1.8"));
}

// A fittings file: the rows the program wrote, and the rows whose line is damaged (a string
// cut short), as their bytes stand without the line end. Every other row is an empty row.
struct FileCase {
    std::string what;
    std::map<int, QStringList> rows;
    std::map<int, QByteArray> damaged;

    QByteArray bytes() const
    {
        QByteArray b;
        for (int r = 1; r <= kTateguRows; ++r) {
            if (damaged.count(r))
                b += damaged.at(r) + "\r\n";
            else if (rows.count(r))
                b += written(rows.at(r));
            else
                b += emptyLines(1);
        }
        return b;
    }
};

// Rows 1..256 all named, each after its number, except those in `except`.
std::map<int, QStringList> namedRows(std::initializer_list<int> except = {})
{
    std::map<int, QStringList> rows;
    for (int r = 1; r <= kTateguRows; ++r)
        if (std::find(except.begin(), except.end(), r) == except.end())
            rows[r] = sound(QStringLiteral("AW%1").arg(r));
    return rows;
}

std::vector<FileCase> fileCases()
{
    const QString CR = QStringLiteral("\r"), LF = QStringLiteral("\n"), CRLF = QStringLiteral("\r\n");
    std::vector<FileCase> cases;
    // The file: row 1's name holds a CR, row 2 follows, row 256 is the last.
    cases.push_back({"a CR inside a name",
                     {{1, sound(QStringLiteral("A") + CR + QStringLiteral("W1"))}, {2, sound(QStringLiteral("AW2"))},
                      {256, sound(QStringLiteral("Z256"))}},
                     {}});
    cases.push_back({"an LF inside a name",
                     {{1, sound(QStringLiteral("A") + LF + QStringLiteral("W1"))}, {2, sound(QStringLiteral("AW2"))},
                      {256, sound(QStringLiteral("Z256"))}},
                     {}});
    cases.push_back({"a CR LF inside a name",
                     {{1, sound(QStringLiteral("A") + CRLF + QStringLiteral("W1"))}, {2, sound(QStringLiteral("AW2"))},
                      {256, sound(QStringLiteral("Z256"))}},
                     {}});
    cases.push_back({"a CR, an LF and a CR LF inside the formulas",
                     {{1, fields(QStringLiteral("AW1"), QStringLiteral("1"), QStringLiteral("1.8") + CR + QStringLiteral("*2.0"),
                                 QStringLiteral("(1.8+2.0)") + LF + QStringLiteral("*2"), QStringLiteral("1.8") + CRLF)},
                      {2, sound(QStringLiteral("AW2"))},
                      {256, sound(QStringLiteral("Z256"))}},
                     {}});
    cases.push_back({"line ends at the start and the end of strings, alone, doubled and reversed",
                     {{1, sound(CRLF + QStringLiteral("AW1"))},
                      {2, sound(QStringLiteral("AW2") + CRLF)},
                      {3, fields(CRLF, CR, LF, CRLF + CRLF, LF + CR)},
                      {4, sound(QStringLiteral("A") + CR + CR + LF + LF + QStringLiteral("扉"))},
                      {5, sound(QStringLiteral("AW5"))}},
                     {}});
    cases.push_back({"a name with a comma and a line end",
                     {{1, sound(QStringLiteral(",") + CRLF + QStringLiteral("AW1,"))}, {2, sound(QStringLiteral("AW2"))}},
                     {}});
    // A string cut short in row 5, in each of its fields.
    const QByteArray cuts[] = {"\"A5", "\"A5\",\"1", "\"A5\",\"1\",\"1.0*1.0", "\"A5\",\"1\",\"1.0*1.0\",\"(1.0+1.",
                               "\"A5\",\"1\",\"1.0*1.0\",\"(1.0+1.0)*2\",\"1."};
    for (int k = 0; k < 5; ++k)
        cases.push_back({"a string cut short in field " + std::to_string(k + 1) + " of row 5", namedRows({5}),
                         {{5, cuts[k]}}});
    {
        // The string cut short is followed by rows whose names hold line ends.
        FileCase c{"a string cut short in row 5, line ends in the names around it", namedRows({5}), {{5, cuts[2]}}};
        c.rows[4] = sound(QStringLiteral("AW4") + CRLF);
        c.rows[6] = sound(QStringLiteral("A") + CRLF + QStringLiteral("W6"));
        cases.push_back(c);
    }
    {
        // The last field cut short, and the next name begins with a line end: its closing
        // quote could close the cut string, but a whole row of the program's form begins there.
        FileCase c{"the last field of row 5 cut short, row 6's name begins with a line end", namedRows({5}),
                   {{5, cuts[4]}}};
        c.rows[6] = sound(CRLF + QStringLiteral("AW6"));
        cases.push_back(c);
    }
    {
        FileCase c{"a string cut short in row 5, row 6's name begins with a comma", namedRows({5}), {{5, cuts[2]}}};
        c.rows[6] = sound(QStringLiteral(",AW6"));
        cases.push_back(c);
    }
    cases.push_back({"a string cut short in row 5 after a name that holds a line end", namedRows({5}),
                     {{5, "\"A\r\n5\",\"1\",\"1.0*"}}});
    cases.push_back({"strings cut short in rows 5 and 6", namedRows({5, 6}), {{5, cuts[3]}, {6, cuts[1]}}});
    cases.push_back({"a string cut short in the last row", namedRows({256}), {{256, cuts[2]}}});
    {
        // Every row named and every field filled; the names and formulas of many rows hold
        // line ends of each kind.
        FileCase c{"256 full rows", {}, {}};
        const QString ends[] = {QString(), CR, LF, CRLF};
        for (int r = 1; r <= kTateguRows; ++r) {
            const QString e = ends[r % 4];
            c.rows[r] = fields(QStringLiteral("建具") + e + QString::number(r), QString::number(1 + r % 8),
                               QStringLiteral("1.8*2.0") + ends[(r / 4) % 4], QStringLiteral("(1.8+2.0)*2"),
                               ends[(r / 16) % 4] + QStringLiteral("1.8"));
        }
        cases.push_back(c);
    }
    return cases;
}

}  // namespace

TEST(TateguFile, EveryRowReadsBackWhereItWasAndASaveWithoutAnEditKeepsTheFile)
{
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.what);
        TempDrives drives;
        const QByteArray file = c.bytes();
        drives.writeBytes(kFileRel, file);
        TateguTable t;
        int damaged = -1;
        ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
        EXPECT_EQ(damaged, int(c.damaged.size()));
        for (int r = 1; r <= kTateguRows; ++r) {
            TateguRec expected;
            if (c.rows.count(r)) {
                const QStringList& f = c.rows.at(r);
                expected.建具名 = f[0];
                expected.TYP = f[1];
                expected.面積計算式 = f[2];
                expected.周長計算式 = f[3];
                expected.底辺計算式 = f[4];
            }
            if (c.damaged.count(r)) expected.unreadLine = c.damaged.at(r);
            EXPECT_EQ(t.at(r), expected) << "row " << r;
        }
        EXPECT_EQ(t.usedCount(), int(c.rows.size()));
        ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
        EXPECT_EQ(drives.readBytes(kFileRel), file);
    }
}

TEST(TateguFile, AStringLeftOpenCostsOnlyItsOwnRow)
{
    // Quotes left open in rows 5 and 9 (a line cut short by hand, not as the program writes):
    // each costs its own row; the rows after keep their numbers.
    QByteArray b;
    for (int r = 1; r <= 10; ++r) {
        if (r == 5)
            b += "\"A5\",\"1\",\"1.0\r\n";  // cut, then a line end inside the string
        else if (r == 9)
            b += "\"A9\",\"1\",\"1.0\",\"\",\"\"\"\r\n";  // one quote too many
        else
            b += written(sound(QStringLiteral("AW%1").arg(r)));
    }
    b += "\"A11\",\"2";  // the last line, cut at the end of the file
    const QList<TateguLine> lines = TateguDat_Records(b);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[4].cutInString);
    EXPECT_EQ(lines[4].bytes, QByteArray("\"A5\",\"1\",\"1.0"));
    EXPECT_TRUE(lines[10].cutInString);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 9}) EXPECT_FALSE(lines[i].cutInString) << i;

    TempDrives drives;
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    int damaged = 0;
    ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
    EXPECT_EQ(damaged, 3);
    EXPECT_EQ(t.unreadRows(), (std::vector<int>{5, 9, 11}));
    for (int r : {1, 2, 3, 4, 6, 7, 8, 10}) EXPECT_EQ(t.at(r).建具名, QStringLiteral("AW%1").arg(r)) << r;
    EXPECT_EQ(t.usedCount(), 8);
}

// A double quote inside an item makes its line unreadable: the row shows empty, the rows
// around it stay in place, and a save without an edit writes the line back as it stood. Items
// that stand whole (quoted with blanks around, or plain without a quote) are still read, and so
// are the empty plain items a spreadsheet writes for empty cells at the end of a line.
TEST(TateguFile, AQuoteInsideAnItemMakesItsLineUnreadableAndKeepsIt)
{
    struct Case {
        const char* line;
        const char* name;  // nullptr: the line is unreadable
        const char* typ = "1";
        const char* area = "1.8*2.0";
    };
    const Case cases[] = {
        {"x\"a\",\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},  // text before the opening quote
        {"\"a\"x,\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},  // text after the closing quote
        {"\"AW\"1\",\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},  // a quote inside a string
        {"AW\"1,\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},  // a quote inside a plain item
        {"\"AW1\",\"1\",\"1.8*2.0\",\"\",\"\"x", nullptr},  // text after the last string
        {"\"AW1\",\"1\",\"1.8*2.0\",\"\",\"\"\"", nullptr},  // a quote left over
        {" \"AW1\" ,\"1\",\"1.8*2.0\",\"\",\"\"", "AW1"},  // blanks around a string
        {"AW1,1,1.8*2.0,(1.8+2.0)*2,1.8", "AW1"},  // plain items
        // Empty cells at the end, as a spreadsheet writes them: empty plain items.
        {"AW1,1,1.8*2.0,,", "AW1"},
        {"\"SD2\",\"2\",\"0.9*2.1\",\"\",", "SD2", "2", "0.9*2.1"},
        {"AW3,,,,", "AW3", "", ""},
        {"AW1,1,1.8*2.0,, ", "AW1"},
        {"AW1,1,1.8*2.0,,\t", "AW1"},
        {"AW1,1,1.8*2.0,", nullptr},  // four items
        {"AW1,1,1.8*2.0,(1.8+2.0)*2", nullptr},  // four items, the last not empty
        {"AW1,1,1.8*2.0,,,x", nullptr},  // six items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDrives drives;
        const QByteArray line = c.line;
        const QByteArray file = line + "\r\n" + written(sound(QStringLiteral("AW2"))) + emptyLines(254);
        drives.writeBytes(kFileRel, file);
        TateguTable t;
        int damaged = -1;
        ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
        EXPECT_EQ(t.at(2).建具名, QStringLiteral("AW2"));
        EXPECT_EQ(t.at(2).底辺計算式, QStringLiteral("1.8"));
        if (c.name) {
            EXPECT_EQ(damaged, 0);
            EXPECT_EQ(t.at(1).建具名, QString::fromLatin1(c.name));
            EXPECT_EQ(t.at(1).TYP, QString::fromLatin1(c.typ));
            EXPECT_EQ(t.at(1).面積計算式, QString::fromLatin1(c.area));
            EXPECT_EQ(t.unreadRows(), std::vector<int>{});
            continue;
        }
        EXPECT_EQ(damaged, 1);
        TateguRec expected;
        expected.unreadLine = line;
        EXPECT_EQ(t.at(1), expected);
        EXPECT_EQ(t.unreadRows(), std::vector<int>{1});
        ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
        EXPECT_EQ(drives.readBytes(kFileRel), file);
    }
}

// Bytes that are no CP932 text make their line unreadable as a stray quote does: the row shows
// empty, a save writes the line back byte for byte, and an edit elsewhere is saved. Read as a
// row, the name would hold a character no file can hold and every save would fail. A pair that
// is a second code for a character is text and reads as before.
TEST(TateguFile, BytesThatAreNoTextMakeTheirLineUnreadableAndKeepIt)
{
    struct Case {
        const char* what;
        QByteArray line;
        const char16_t* name;  // nullptr: the line is unreadable
    };
    const Case cases[] = {
        {"a lone lead byte before the closing quote", "\"AW\x83\",\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},
        {"a lone lead byte before a comma", "AW\x83,\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},
        {"a lone lead byte at the end of the line", "\"AW1\",\"1\",\"1.8*2.0\",\"\",\x83", nullptr},
        {"0xA0", "\"AW\xA0" "1\",\"1\",\"1.8*2.0\",\"\",\"\"", nullptr},
        {"0xFD in a formula", "\"AW1\",\"1\",\"1.8\xFD*2.0\",\"\",\"\"", nullptr},
        {"0x80", "\"\x80\",\"\",\"\",\"\",\"\"", nullptr},
        {"87 90, a second code of ≒", "\"AW\x87\x90\",\"1\",\"1.8*2.0\",\"\",\"\"", u"AW≒"},
        {"EE EF, a second code of ⅰ", "\"AW\xEE\xEF\",\"1\",\"1.8*2.0\",\"\",\"\"", u"AWⅰ"},
        {"FA 5B, a second code of ∵", "\"AW\xFA\x5B\",\"1\",\"1.8*2.0\",\"\",\"\"", u"AW∵"},
        {"a lead byte with its pair", "\"\x8C\x9A\x8B\xEF\",\"1\",\"1.8*2.0\",\"\",\"\"", u"建具"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDrives drives;
        const QByteArray file = c.line + "\r\n" + written(sound(QStringLiteral("AW2"))) + emptyLines(254);
        drives.writeBytes(kFileRel, file);
        TateguTable t;
        int damaged = -1;
        ASSERT_EQ(TateguDat_Load(t, kKoji, &damaged), core::FileStatus::Ok);
        EXPECT_EQ(t.at(2).建具名, QStringLiteral("AW2"));
        if (c.name) {
            EXPECT_EQ(damaged, 0);
            EXPECT_EQ(t.at(1).建具名, QString::fromUtf16(c.name));
            EXPECT_EQ(t.at(1).面積計算式, QStringLiteral("1.8*2.0"));
            EXPECT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
            continue;
        }
        EXPECT_EQ(damaged, 1);
        TateguRec expected;
        expected.unreadLine = c.line;
        EXPECT_EQ(t.at(1), expected);
        EXPECT_EQ(t.unreadRows(), std::vector<int>{1});
        // An edit elsewhere is saved, and the line goes back as it stood.
        t.at(2).TYP = QStringLiteral("3");
        ASSERT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::Ok);
        QStringList edited = sound(QStringLiteral("AW2"));
        edited[1] = QStringLiteral("3");
        EXPECT_EQ(drives.readBytes(kFileRel), c.line + "\r\n" + written(edited) + emptyLines(254));
    }
}

TEST(TateguFile, LinesPastTheLastRowAreIgnored)
{
    TempDrives drives;
    QByteArray b = emptyLines(256) + "\"EXTRA\",\"1\",\"\",\"\",\"\"\r\n";
    drives.writeBytes(kFileRel, b);
    TateguTable t;
    ASSERT_EQ(TateguDat_Load(t, kKoji), core::FileStatus::Ok);
    EXPECT_EQ(t.usedCount(), 0);
}

TEST(TateguFile, SaveWithoutAProjectFolderFailsAndWritesNothing)
{
    TempDrives drives;
    TateguTable t;
    t.at(1).建具名 = QStringLiteral("AW-1");
    EXPECT_EQ(TateguDat_Save(t, kKoji), core::FileStatus::MissingPath);
    EXPECT_EQ(TateguDat_Save(t, QString()), core::FileStatus::MissingPath);
    EXPECT_TRUE(drives.readBytes(kFileRel).isEmpty());
}

TEST(TateguTable, FindsNamesExactlyAndSkipsTheAskingRow)
{
    TateguTable t;
    t.at(7).建具名 = QStringLiteral("AW-1");
    EXPECT_EQ(t.findName(QStringLiteral("AW-1")), 7);
    EXPECT_EQ(t.findName(QStringLiteral("AW-1"), 7), 0);
    EXPECT_EQ(t.findName(QStringLiteral("aw-1")), 0);
    EXPECT_EQ(t.findName(QStringLiteral("AW-1 ")), 0);
    EXPECT_EQ(t.findName(QString()), 0);
}

// A file that stands there but cannot be read is never replaced by a save: the table saved was
// not read from it. The save says Unreadable, names the file and why, and leaves it (and a
// link's target) byte for byte; a missing file is written as ever.
TEST(TateguFile, ASaveNeverReplacesAFileThatCannotBeRead)
{
    namespace fs = std::filesystem;
    TempDrives drives;
    const QByteArray theirs = "\"AW-1\",\"1\",\"1.8*2.0\",\"\",\"\"\r\n";
    TateguTable t;
    t.at(1).建具名 = QStringLiteral("X");
    struct Case { const char* what; plat::FsCause cause; bool asUser; } cases[] = {
        {"link", plat::FsCause::SymLink, false},
        {"folder", plat::FsCause::IsAFolder, false},
        {"another owner's file", plat::FsCause::AccessDenied, true},
    };
    for (const Case& c : cases) {
        if (c.asUser && geteuid() != 0) continue;  // the test's own file opens for its owner
        const fs::path file(drives.real(kFileRel).toStdString());
        fs::remove_all(file);
        drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/tytle.T6d"), "x");
        std::optional<OrdinaryUserTree> owned;
        if (c.asUser) owned.emplace(drives.root());
        const fs::path target(drives.real(QStringLiteral("D/他/TateguDat.t6d")).toStdString());
        drives.writeBytes(QStringLiteral("D/他/TateguDat.t6d"), theirs);
        if (c.cause == plat::FsCause::SymLink) fs::create_symlink(target, file);
        if (c.cause == plat::FsCause::IsAFolder) fs::create_directory(file);
        if (c.asUser) {
            drives.writeBytes(kFileRel, theirs);
            fs::permissions(file, fs::perms(0600));
        }
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        plat::FsResult why;
        EXPECT_EQ(TateguDat_Save(t, kKoji, &why), core::FileStatus::Unreadable) << c.what;
        EXPECT_EQ(why.cause(), c.cause) << c.what;
        EXPECT_EQ(why.path(), kKoji + QStringLiteral("TateguDat.t6d")) << c.what;
        user.reset();
        EXPECT_EQ(drives.readBytes(QStringLiteral("D/他/TateguDat.t6d")), theirs) << c.what;
        if (c.asUser) EXPECT_EQ(drives.readBytes(kFileRel), theirs) << c.what;
        if (c.cause == plat::FsCause::SymLink) EXPECT_TRUE(fs::is_symlink(file)) << c.what;
        if (c.cause == plat::FsCause::IsAFolder) EXPECT_TRUE(fs::is_directory(file)) << c.what;
    }
    const fs::path file(drives.real(kFileRel).toStdString());
    fs::remove_all(file);
    plat::FsResult why;
    EXPECT_EQ(TateguDat_Save(t, kKoji, &why), core::FileStatus::Ok);
    EXPECT_TRUE(why.ok());
    EXPECT_TRUE(drives.readBytes(kFileRel).startsWith("\"X\""));
}
