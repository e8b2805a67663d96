#include "core/texthelpers.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(TextHelpers, GridIndexIsColsTimesRowPlusCol)
{
    EXPECT_EQ(GridIndex_Get(10, 2, 3), 23);
    EXPECT_EQ(GridIndex_Get(4, 0, 0), 0);
    EXPECT_EQ(GridIndex_Get(4, 256, 3), 1027);
}

TEST(TextHelpers, ByteWidths)
{
    struct Case { const char* text; int width; } cases[] = {
        {"", 0},
        {"ab国", 4},      // two letters and a kanji
        {"ｶ", 1},         // half-width katakana
        {"カ", 2},        // the same kana in full width
        {"ＡＢ12", 6},    // full-width letters count 2
        {"㎡①", 4},       // Windows extensions of the code page
        {"a😀", 3},       // a character CP932 cannot hold counts 2, not per UTF-16 unit
        {"é", 2},         // not in CP932 either
    };
    for (const Case& c : cases) EXPECT_EQ(ByteLen_Get(u(c.text)), c.width) << c.text;
}

TEST(TextHelpers, CutAndPadToAByteWidth)
{
    struct Case { const char* text; int limit; const char* cut; const char* pad; } cases[] = {
        {"ab国土", 4, "ab国", "ab国"},
        {"ab国土", 3, "ab", "ab "},      // the kanji would cross the limit: one space for it
        {"ab国土", 6, "ab国土", "ab国土"},
        {"ab国土", 8, "ab国土", "ab国土  "},
        {"", 5, "", "     "},
        {"", 0, "", ""},
        {"abc", 0, "", ""},
        {"abc", -3, "", ""},              // a negative width is taken as 0
        {"ｶﾅ漢字", 3, "ｶﾅ", "ｶﾅ "},
        {"a😀b", 3, "a😀", "a😀"},       // never splits a surrogate pair
        {"a😀b", 2, "a", "a "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteFix_Cut(u(c.text), c.limit), u(c.cut)) << c.text << " " << c.limit;
        EXPECT_EQ(ByteFix_Pad(u(c.text), c.limit), u(c.pad)) << c.text << " " << c.limit;
    }
}

TEST(TextHelpers, ComboItemAddKeepsEntriesUnique)
{
    struct Case { QStringList before; int index; const char* text; QStringList after; } cases[] = {
        {{u("壁"), u("床")}, -1, "壁", {u("壁"), u("床")}},              // listed at 0
        {{u("Abc")}, -1, "abc", {u("Abc"), u("abc")}},                   // case matters
        {{u("Ａ")}, -1, "A", {u("Ａ"), u("A")}},                         // so does width
        {{u("a")}, -1, "x…y", {u("a")}},                                 // ellipsis: never
        {{u("a")}, -1, "…", {u("a")}},
        {{u("a")}, -1, "", {u("a")}},                                     // empty: never
        {{u("a"), u("b")}, 0, "c", {u("c"), u("a"), u("b")}},            // at a position
        {{u("a"), u("b")}, 1, "c", {u("a"), u("c"), u("b")}},
        {{u("a"), u("b")}, 2, "c", {u("a"), u("b"), u("c")}},
        {{u("a"), u("b")}, 9, "c", {u("a"), u("b"), u("c")}},            // past the end
        {{}, -1, "a", {u("a")}},
    };
    for (const Case& c : cases) {
        QStringList list = c.before;
        ComboItem_Add(list, c.index, u(c.text));
        EXPECT_EQ(list, c.after) << c.text << " at " << c.index;
    }
}

TEST(TextHelpers, ComboListAddDoesNotCompareEntryZero)
{
    struct Case { QStringList before; const char* text; QStringList after; } cases[] = {
        {{u("㎡"), u("m")}, "㎡", {u("㎡"), u("m"), u("㎡")}},  // equals item 0: added again
        {{u("㎡"), u("m")}, "m", {u("㎡"), u("m")}},            // equals a later item
        {{u("㎡"), u("m")}, "", {u("㎡"), u("m")}},
        {{u("a")}, "x…", {u("a"), u("x…")}},                    // no ellipsis rule here
        {{}, "a", {u("a")}},
    };
    for (const Case& c : cases) {
        QStringList list = c.before;
        ComboList_Add(list, u(c.text), 1);
        EXPECT_EQ(list, c.after) << c.text;
    }
}

TEST(TextHelpers, CharRemove)
{
    struct Case { const char* text; const char* find; const char* result; } cases[] = {
        {"12A34", "A", "1234"},
        {"A123456789012", "A", "1234567890"},        // the rest, at most 10 characters
        {"123456789012", "B", "1234567890"},         // not found: the first 10
        {"1A23456789012", "A", "12345678901"},       // 13 characters: 1 + the 10 after A
        {"ABAB", "A", "BAB"},                        // only the first occurrence
        {"12AB34", "AB", "12B34"},                   // only one character is removed
        {"", "A", ""},
        {"ABC", "", "ABC"},                          // an empty find occurs nowhere
        {"寸法A", "A", "寸法"},
    };
    for (const Case& c : cases) EXPECT_EQ(Char_Remove(u(c.text), u(c.find)), u(c.result)) << c.text;
}

TEST(TextHelpers, MaxValue)
{
    struct Case { std::vector<double> values; int n; int indexBefore; int index; double max; } cases[] = {
        {{0, 3, 7, 7, 2}, 4, 0, 2, 7},               // ties keep the first
        {{0, -30000, -40000}, 2, 5, 5, -30000},      // nothing above -30000: index kept
        {{0, 1, 2}, 0, 9, 9, -30000},                // n < 1
        {{0, 1, 9}, 1, 0, 1, 1},                     // only values(1..n) count
        {{0, 4, 5}, 7, 0, 2, 5},                     // n past the end reads what exists
        {{0, -29999.5}, 1, 0, 1, -29999.5},
    };
    for (const Case& c : cases) {
        int index = c.indexBefore;
        double max = 0;
        MaxValue_Get(c.n, c.values, index, max);
        EXPECT_EQ(index, c.index) << c.n;
        EXPECT_EQ(max, c.max) << c.n;
    }
}

TEST(TextHelpers, RowInsertRefusalMessage)
{
    MsgScript s;
    s.expect(plat::vbOK);
    GyoInsert_NG_Msg();
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0].title, u("行挿入不可"));
    EXPECT_EQ(s.shown[0].text, u("最終行にデータがあり、行挿入ができません！！\r途中に空白行があれば削除し行挿入して下さい。"));
    EXPECT_EQ(s.shown[0].style, plat::vbExclamation + plat::vbOKOnly);
}
