/*
 * Table tests for three name helpers. FolderName_Check maps a folder name and a byte limit to a
 * single NameFault. FolderName_Message turns a fault into a message. FileName_Safe rewrites a file
 * name so that no reserved character is left in it. Each table row is checked on its own, and the
 * failing input is streamed into the failure message.
 */
#include "core/names.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using core::FolderName_Check;
using core::NameFault;

TEST(FolderName, CheckTable)
{
    // The limit counts bytes: single-byte characters and half-width kana count one, full-width
    // characters count two. So 16 full-width characters make 32 bytes, over 30. A limit of 0 lets
    // any length through. The dot-name fault applies only to a whole name of "." or "..", so names
    // with separators report ForbiddenChar instead.
    struct Case { QString name; int limit; NameFault fault; } cases[] = {
        {QStringLiteral("内装A"), 30, NameFault::None},
        {QString(), 30, NameFault::Empty},
        {QStringLiteral("."), 30, NameFault::DotName},
        {QStringLiteral(".."), 30, NameFault::DotName},
        {QStringLiteral("..x"), 30, NameFault::None},  // only the bare dot names are special
        {QStringLiteral("a\\..\\b"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("\\..\\"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a/b"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("C:x"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a*"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a?"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a\"b"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("<a>"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a|b"), 30, NameFault::ForbiddenChar},
        {QStringLiteral("a\tb"), 30, NameFault::ControlChar},
        {QStringLiteral("a\r\nb"), 30, NameFault::ControlChar},
        {QStringLiteral("a") + QChar(0x85), 30, NameFault::ControlChar},
        {QStringLiteral("壁😀"), 30, NameFault::NotCp932},
        // Full-width forms of the forbidden characters are ordinary characters.
        {QStringLiteral("壁／天井：＊"), 30, NameFault::None},
        // Byte limits: 30 single-byte characters pass, 31 do not; 15 full-width pass, 16 not.
        {QString(30, QLatin1Char('a')), 30, NameFault::None},
        {QString(31, QLatin1Char('a')), 30, NameFault::TooLong},
        {QString(15, QChar(0x58C1)), 30, NameFault::None},
        {QString(16, QChar(0x58C1)), 30, NameFault::TooLong},
        {QString(40, QChar(0xFF71)), 40, NameFault::None},  // half-width kana count 1
        {QString(20, QChar(0x5DE5)), 40, NameFault::None},
        {QString(21, QChar(0x5DE5)), 40, NameFault::TooLong},
        {QString(300, QLatin1Char('a')), 0, NameFault::None},  // no limit
    };
    // The name is streamed through toStdString so a failing row shows which input broke.
    for (const auto& c : cases)
        EXPECT_EQ(FolderName_Check(c.name, c.limit), c.fault) << c.name.toStdString();
}

// Every fault other than None must have a non-empty message.
TEST(FolderName, EveryFaultHasAMessage)
{
    for (NameFault f : {NameFault::Empty, NameFault::DotName, NameFault::ForbiddenChar,
                        NameFault::ControlChar, NameFault::NotCp932, NameFault::TooLong})
        EXPECT_FALSE(core::FolderName_Message(f, 30).isEmpty());
    // The TooLong message must carry the limit it was checked against.
    EXPECT_TRUE(core::FolderName_Message(core::NameFault::TooLong, 30).contains(QStringLiteral("30")));
}

TEST(FileName, SafeTable)
{
    // Each reserved or control character becomes one underscore, so CR LF becomes two. Leading
    // dots stay, and trailing dots and blanks are stripped until none remain. That turns " . "
    // into an empty name.
    const struct { const char* text; const char* safe; } cases[] = {
        {"見本ビル_計算書", "見本ビル_計算書"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"..\\..\\etc", ".._.._etc"},  // no separator is left to climb with
        {"行\t改\r\n行", "行_改__行"},
        {"末尾 . .", "末尾"},  // a name ending in dots or blanks is not a name on every system
        {"壁／天井：＊", "壁／天井：＊"},  // full-width forms are ordinary characters
        {"", ""},
        {" . ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::FileName_Safe(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe)) << c.text;
}
