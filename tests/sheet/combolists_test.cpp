/*
 * Tests the combo list files: loading and saving each list as a CP932 file on a temporary drive C,
 * the entry check, and how unreadable, damaged or unwritable files are reported. The fixture
 * installs the program on drive C. path() gives the path the code under test opens, and rel()
 * names the same file relative to the temporary drives, so a test can plant or read raw bytes next
 * to ComboList_Load and ComboList_Save. Each test gets a fresh fixture, so list files start out
 * missing.
 */
#include "sheet/combolists.h"

#include "core/texthelpers.h"
#include "platform/cp932.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct ComboListTest : ::testing::Test {
    TempDrives drives;
    ComboListTest() { drives.installProgram(QStringLiteral("C")); }
    QString path(ComboId id) const { return comboFilePath(QStringLiteral("C:"), id); }
    // Must name the same file that comboFilePath("C:", id) points to, or the byte reads and writes
    // here would miss what the loader and saver touch.
    QString rel(ComboId id) const { return QStringLiteral("C/VODudoraRuvuvaz/") + comboFileName(id); }
    void write(ComboId id, const char* utf8) const
    {
        // Encodes to CP932 first, so the loader sees the bytes a real list file holds rather than
        // UTF-8.
        drives.writeBytes(rel(id), plat::cp932::encode(S(utf8)));
    }
};

TEST_F(ComboListTest, ListsRoundTripByteExactlyAndKeepTheirOrder)
{
    // Each file is a count line followed by quoted CRLF-terminated entries. Every id except
    // kComboBiko ends with an empty "" line, so Save has to reproduce the right ending for each
    // id.
    struct Case { ComboId id; const char* file; QStringList entries; };
    const Case cases[] = {
        {kComboFL, "3\r\n\"1F\"\r\n\"地下1階\"\r\n\"2F\"\r\n\"\"\r\n", {S("1F"), S("地下1階"), S("2F")}},
        {kComboRM, "2\r\n\"事務室\"\r\n\"会議室\"\r\n\"\"\r\n", {S("事務室"), S("会議室")}},
        {kComboTNI, "1\r\n\"m2\"\r\n\"\"\r\n", {QStringLiteral("m2")}},
        {kComboBy, "0\r\n\"\"\r\n", {}},
        {kComboBiko, "2\r\n\"北面\"\r\n\"開口部\"\r\n", {S("北面"), S("開口部")}},
    };
    for (const Case& c : cases) {
        write(c.id, c.file);
        const QByteArray before = drives.readBytes(rel(c.id));
        // The second round loads the file the first save wrote, so a save that matched only by
        // copying the original bytes would still be caught.
        for (int round = 0; round < 2; ++round) {
            const QStringList list = ComboList_Load(path(c.id), c.id);
            EXPECT_EQ(list, c.entries) << c.file;
            ASSERT_EQ(ComboList_Save(path(c.id), c.id, list), core::FileStatus::Ok);
            // Compares against the bytes as first written, not against the previous round's
            // output.
            EXPECT_EQ(drives.readBytes(rel(c.id)), before) << c.file;
        }
    }
}

TEST_F(ComboListTest, HeadingListKeepsOnlyEntriesWithADoubleByteCharacter)
{
    ASSERT_EQ(ComboList_Save(path(kComboBiko), kComboBiko,
                             {S("壁仕上"), QStringLiteral("AW-1"), S("ｶﾍﾞ")}),
              core::FileStatus::Ok);
    // Only "壁仕上" survives out of three entries: "AW-1" is ASCII and "ｶﾍﾞ" is half-width katakana,
    // and both are single bytes in CP932. The count becomes 1, and there is no trailing "" line.
    EXPECT_EQ(drives.readBytes(rel(kComboBiko)), plat::cp932::encode(S("1\r\n\"壁仕上\"\r\n")));
}

TEST_F(ComboListTest, WhatIsReadIsWhatASaveWritesBack)
{
    struct Case { ComboId id; QByteArray file; QStringList entries; };
    // In each case the file holds entries that the load drops or keeps differently from the raw
    // text, so only the list is checked afterwards, not the bytes.
    const Case cases[] = {
        // the heading list reads only the entries its save keeps
        {kComboBiko, plat::cp932::encode(S("3\r\n\"AW-1\"\r\n\"壁仕上\"\r\n\"ｶﾍﾞ\"\r\n")), {S("壁仕上")}},
        // a bare item holding a double quote, a byte CP932 cannot decode
        {kComboRM, plat::cp932::encode(S("3\r\n\"事務室\",ba\",\"倉庫\"\r\n\"\"\r\n")), {S("事務室"), S("倉庫")}},
        {kComboFL, QByteArray("2\r\n\"\xff\"\r\n\"1F\"\r\n\"\"\r\n"), {QStringLiteral("1F")}},
        // an entry holding a TAB (written by an older version) is kept as the file holds it
        {kComboRM, plat::cp932::encode(S("2\r\n\"会議\t室\"\r\n\"倉庫\"\r\n")), {S("会議\t室"), S("倉庫")}},
    };
    for (const Case& c : cases) {
        drives.writeBytes(rel(c.id), c.file);
        const QStringList list = ComboList_Load(path(c.id), c.id);
        EXPECT_EQ(list, c.entries) << c.file.toStdString();
        ASSERT_EQ(ComboList_Save(path(c.id), c.id, list), core::FileStatus::Ok);
        // A reload after the save must give exactly the list that was saved.
        EXPECT_EQ(ComboList_Load(path(c.id), c.id), list) << c.file.toStdString();
    }
}

TEST_F(ComboListTest, DamagedFilesReadAsFarAsTheyAreSound)
{
    struct Case { const char* file; QStringList entries; };
    // Traced outcomes: a bad or negative count gives nothing; a count larger than the entries
    // present reads what is there; a repeated "A" is read once and an empty "" line is passed
    // over; "1…" is dropped; a count of 99999 still yields the single entry present.
    const Case cases[] = {
        {"", {}},
        {"x\r\n\"A\"\r\n", {}},
        {"-3\r\n\"A\"\r\n", {}},
        {"4\r\n\"A\"\r\n\"B\"\r\n", {QStringLiteral("A"), QStringLiteral("B")}},  // short
        {"4\r\n\"A\"\r\n\"A\"\r\n\"\"\r\n\"B\"\r\n", {QStringLiteral("A"), QStringLiteral("B")}},
        {"2\r\n\"1…\"\r\n\"C\"\r\n", {QStringLiteral("C")}},  // a placeholder never is an entry
        {"99999\r\n\"A\"\r\n", {QStringLiteral("A")}},
    };
    for (const Case& c : cases) {
        write(kComboFL, c.file);
        EXPECT_EQ(ComboList_Load(path(kComboFL), kComboFL), c.entries) << c.file;
    }
    // The kComboRM file was never written in this test, so a missing file loads as an empty list.
    EXPECT_TRUE(ComboList_Load(comboFilePath(QStringLiteral("C:"), kComboRM), kComboRM).isEmpty());
}

TEST_F(ComboListTest, CountsAreHeldToTheListLimit)
{
    QString file = QStringLiteral("300\r\n");
    for (int i = 1; i <= 300; ++i) file += QStringLiteral("\"F%1\"\r\n").arg(i);
    drives.writeBytes(rel(kComboFL), plat::cp932::encode(file));
    const QStringList list = ComboList_Load(path(kComboFL), kComboFL);
    // The file claims 300 entries, but the load stops at the limit and keeps the first entries in
    // order. The last one kept is F257, so the kComboFL limit is 257.
    ASSERT_EQ(list.size(), comboListLimit(kComboFL));
    EXPECT_EQ(list.last(), QStringLiteral("F257"));
}

TEST_F(ComboListTest, EntryCheck)
{
    // A TAB is allowed. An empty string, the ellipsis, a double quote, CR, LF and an emoji are
    // refused; the emoji has no CP932 form.
    EXPECT_TRUE(core::comboEntryAllowed(S("事務室")));
    EXPECT_TRUE(core::comboEntryAllowed(S("会議\t室")));
    for (const QString& bad : {QString(), S("…"), QStringLiteral("a\"b"), QStringLiteral("a\nb"),
                               QStringLiteral("a\rb"), S("😀")})
        EXPECT_FALSE(core::comboEntryAllowed(bad)) << bad.toStdString();
}

TEST_F(ComboListTest, AListThatCannotBeWrittenReportsIt)
{
    // The fixture installs only drive C, so saving to Q: must return a status other than Ok.
    EXPECT_NE(ComboList_Save(comboFilePath(QStringLiteral("Q:"), kComboFL), kComboFL, {QStringLiteral("A")}),
              core::FileStatus::Ok);
}

}  // namespace

// A list file that is there but cannot be read (a link, a folder in its place) reads as an
// empty list and names the file and why; a missing one reads as empty without a word, as does
// one that reads.
TEST_F(ComboListTest, AListThatCannotBeReadIsNamedAndReadsEmpty)
{
    write(kComboFL, "1\r\n\"1F\"\r\n\"\"\r\n");
    write(kComboRM, "1\r\n\"事務室\"\r\n\"\"\r\n");
    ASSERT_TRUE(QFile::link(drives.real(rel(kComboFL)), drives.real(rel(kComboTNI))));
    ASSERT_TRUE(QDir().mkpath(drives.real(rel(kComboBy))));
    struct Case {
        ComboId id;
        plat::FsCause cause;
        QStringList entries;
    } cases[] = {
        {kComboTNI, plat::FsCause::SymLink, {}},
        {kComboBy, plat::FsCause::IsAFolder, {}},
        {kComboRM, plat::FsCause::None, {S("事務室")}},
        {kComboBiko, plat::FsCause::None, {}},  // missing
    };
    for (const Case& c : cases) {
        // Starts from a stale failure, so the checks prove that Load overwrites the result on
        // every outcome, including a successful read and a missing file.
        plat::FsResult why = plat::FsResult::failure(plat::FsCause::Other, QStringLiteral("C:\\stale"));
        EXPECT_EQ(ComboList_Load(path(c.id), c.id, &why), c.entries) << c.id;
        EXPECT_EQ(why.cause(), c.cause) << c.id;
        // A cause of None must come with an empty path; any failure must name the list file's own
        // path.
        EXPECT_EQ(why.path(), c.cause == plat::FsCause::None ? QString() : path(c.id)) << c.id;
    }
}
