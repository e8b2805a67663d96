// The one filter of every entry box: what it keeps of a typed or pasted text, what it refuses
// and how the refusal names the characters.
#include "platform/cp932.h"
#include "platform/entrytext.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(EntryText, EachOneWayCharacterBecomesTheTwinItsFileBytesReadBackAs)
{
    // The character an input method types, what the box shows, and the CP932 bytes a file
    // holds for it.
    struct Case { const char* typed; const char* kept; QByteArray bytes; } cases[] = {
        {"〜", "～", QByteArray("\x81\x60", 2)},   // U+301C wave dash: から
        {"‖", "∥", QByteArray("\x81\x61", 2)},   // U+2016
        {"−", "－", QByteArray("\x81\x7C", 2)},   // U+2212 minus sign
        {"¢", "￠", QByteArray("\x81\x91", 2)},
        {"£", "￡", QByteArray("\x81\x92", 2)},
        {"¬", "￢", QByteArray("\x81\xCA", 2)},
        {"—", "―", QByteArray("\x81\x5C", 2)},   // U+2014 em dash
    };
    for (const Case& c : cases) {
        const EntryText e = entryText(u(c.typed));
        EXPECT_EQ(e.text, u(c.kept)) << c.typed;
        EXPECT_TRUE(e.refused.isEmpty()) << c.typed;
        bool ok = false;
        EXPECT_EQ(cp932::encode(e.text, &ok), c.bytes) << c.typed;
        EXPECT_TRUE(ok) << c.typed;
        EXPECT_EQ(cp932::decode(c.bytes), e.text) << c.typed;
        // The mapping is the one the files' own conversion makes.
        EXPECT_EQ(cp932::normalize(u(c.typed)), e.text) << c.typed;
    }
}

TEST(EntryText, KeepsWhatAFileHoldsDropsQuotesAndLineEndsRefusesTheRestByName)
{
    struct Case { const char* typed; const char* kept; const char* refused; } cases[] = {
        {"1.8〜2.7", "1.8～2.7", ""},          // a heading typed with the input method
        {"ab\"c", "abc", ""},                   // no string item can hold a double quote
        {"a\r\nb", "ab", ""},                   // a pasted line break joins the lines
        {"㎡①～ｶ所", "㎡①～ｶ所", ""},          // the code page's own characters stay
        {"＂", "＂", ""},                       // the full-width quote is fine
        {"a,b\tc", "a,bc", "\t"},             // a pasted cell border: a control character
        {"A〜B‖C−D—E", "A～B∥C－D―E", ""},
        {"¢£¬", "￠￡￢", ""},
        {"壁😀", "壁", "😀"},                   // beyond the BMP
        {"a😀b😀c🍣", "abc", "😀🍣"},          // each refused character named once
        {"é", "", "é"},                          // not in CP932
        {"a¥b‾c", "abc", "¥‾"},                 // would read back as \ and ~
    };
    for (const Case& c : cases) {
        const EntryText e = entryText(u(c.typed));
        EXPECT_EQ(e.text, u(c.kept)) << c.typed;
        EXPECT_EQ(e.refused, u(c.refused)) << c.typed;
    }
    EXPECT_FALSE(entryCharAllowed(U'"'));
    EXPECT_FALSE(entryCharAllowed(0x1F600));
    EXPECT_FALSE(entryCharAllowed(0xD800));  // a lone surrogate
    EXPECT_TRUE(entryCharAllowed(U'国'));
    EXPECT_FALSE(entryCharAllowed(0x301C));  // 〜 arrives as ～ through the filter
    EXPECT_EQ(entryText(QString(QChar(0xD83D))).refused.size(), 1);  // half an emoji: refused
}

TEST(EntryText, ControlCharactersAreRefusedByNameWhereverTheyArrive)
{
    // NUL, TAB, ESC, DEL and the rest of C0 and C1; CR and LF stay dropped unremarked.
    struct Case { QString typed; QString kept; QString refused; };
    const QChar nul(0), tab(9), esc(27), del(0x7F), bel(7), c1(0x85);
    const Case cases[] = {
        {u("a") + nul + u("b"), u("ab"), QString(nul)},
        {u("天") + tab + u("井"), u("天井"), QString(tab)},
        {u("1.8") + esc + u("*2"), u("1.8*2"), QString(esc)},
        {u("m") + del + u("2"), u("m2"), QString(del)},
        {QString(bel) + u("x") + bel, u("x"), QString(bel)},   // each named once
        {u("y") + c1, u("y"), QString(c1)},
        {tab + u("a\r\nb") + nul, u("ab"), QString(tab) + nul},
    };
    for (const Case& c : cases) {
        const EntryText e = entryText(c.typed);
        EXPECT_EQ(e.text, c.kept) << c.typed.toStdString();
        EXPECT_EQ(e.refused, c.refused) << c.typed.toStdString();
    }
    for (char32_t c : {U'\0', U'\t', char32_t(27), char32_t(0x7F), char32_t(0x9F)}) {
        EXPECT_TRUE(entryControlChar(c)) << unsigned(c);
        EXPECT_FALSE(entryCharAllowed(c)) << unsigned(c);
    }
    for (char32_t c : {U' ', U'~', char32_t(0xA0), U'国'}) EXPECT_FALSE(entryControlChar(c)) << unsigned(c);
    // The message names a control character, which shows as nothing, by what it is.
    EXPECT_EQ(entryRefusedMessage(QString(tab) + u("😀") + nul),
              u("制御文字（U+0009）、「😀」（U+1F600）、制御文字（U+0000）は入力できない文字です。") + QChar(13) +
                  u("データに保存できない文字と、制御文字（タブなど）は入力できません。") + QChar(13) +
                  u("別の文字で入力して下さい。"));
}

TEST(EntryText, ABoxsOwnCharactersAreDroppedUnremarked)
{
    // The work-item name box leaves out , ' " : ; as they arrive.
    struct Case { const char* typed; const char* kept; const char* refused; };
    const Case cases[] = {
        {"天,井'仕\":上;", "天井仕上", ""},
        {"a:b😀;c", "abc", "😀"},       // refusals stay refusals
        {"〜,", "～", ""},               // twins first
        {"，：；", "，：；", ""},         // the full-width ones are other characters
    };
    for (const Case& c : cases) {
        const EntryText e = entryText(u(c.typed), u(",'\":;"));
        EXPECT_EQ(e.text, u(c.kept)) << c.typed;
        EXPECT_EQ(e.refused, u(c.refused)) << c.typed;
    }
    EXPECT_EQ(entryText(u("a,b")).text, u("a,b"));  // other boxes keep them
}

TEST(EntryText, OnlyWhatAChangeBringsIsFilteredAndTheTextAroundItStaysAsStored)
{
    // A name read from a file holding a TAB and a comma: what the user adds is filtered, what
    // was there stays; the cursor keeps its place among the characters that stay.
    struct Case {
        const char* before;
        const char* after;
        const char* dropped;
        int cursor;
        const char* kept;
        const char* refused;
        int keptCursor;
    } cases[] = {
        {"会議\t室", "会議\t室", "", 4, "会議\t室", "", 4},            // nothing entered
        {"会議\t室", "会議\t室A", "", 5, "会議\t室A", "", 5},          // typed after it
        {"会議\t室", "会議\t\t室", "", 4, "会議\t室", "\t", 3},        // a TAB pasted beside it
        {"会議\t室", "会\t😀x議\t室", "", 5, "会x議\t室", "\t😀", 2}, // a paste inside
        {"会議\t室", "第\t2", "", 3, "第2", "\t", 2},                 // the whole text replaced
        {"会議\t室", "会議室", "", 2, "会議室", "", 2},                  // the user deleted the TAB
        {"本,社", "本,社,2", ",", 5, "本,社2", "", 4},                   // the box's own characters
        {"a😀b", "a😁b", "", 3, "ab", "😁", 1},                         // a pair is never split
        {"", "1.8〜2", "", 5, "1.8～2", "", 5},                          // twins as typed
    };
    for (const Case& c : cases) {
        int cursor = c.cursor;
        const EntryText e = entryChange(u(c.before), u(c.after), u(c.dropped), &cursor);
        EXPECT_EQ(e.text, u(c.kept)) << c.after;
        EXPECT_EQ(e.refused, u(c.refused)) << c.after;
        EXPECT_EQ(cursor, c.keptCursor) << c.after;
    }
}

TEST(EntryText, TheRefusalNamesEachCharacterWithItsCode)
{
    EXPECT_EQ(entryRefusedMessage(u("😀")),
              u("「😀」（U+1F600）は入力できない文字です。") + QChar(13) +
                  u("データに保存できない文字と、制御文字（タブなど）は入力できません。") + QChar(13) +
                  u("別の文字で入力して下さい。"));
    EXPECT_TRUE(entryRefusedMessage(u("é¥")).startsWith(u("「é」（U+00E9）、「¥」（U+00A5）は")));
    EXPECT_EQ(entryRefusedTitle(), u("入力文字エラー"));
}

TEST(EntryText, EveryCharacterTheFilterKeepsReadsBackAsItself)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const EntryText e = entryText(QString(QChar(char16_t(c))));
        ASSERT_EQ(e.text.size() + e.refused.size() + (c == U'"' || c == U'\r' || c == U'\n'), 1)
            << std::hex << unsigned(c);
        if (e.text.isEmpty()) continue;
        ASSERT_EQ(cp932::decode(cp932::encode(e.text)), e.text) << std::hex << unsigned(c);
    }
}
