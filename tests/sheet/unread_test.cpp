// Files of the calculation sheet that are there but cannot be read (a link in a file's place,
// another owner's file): going to the room tells them, every way out of the room leaves them
// as they stand on disk (a link stays a link, a file the user has mended keeps its bytes), and
// what the user typed into one is refused, not written over it. The part names, the fittings
// table and the remembered lists are told once and never saved over; the reference room tells
// its own.
#include "sheet/ksansheet.h"

#include "core/posname.h"
#include "fittings/tategu.h"
#include "platform/cp932.h"
#include "sheet/combolists.h"
#include "sheet/heyanolist.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"

#include "sheet/sheet_project.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

namespace fs = std::filesystem;

const QChar CR(13);
constexpr int kEsc = 27, kEnter = 13;

// Room 1 (事務室, 1F) with a formula row in 壁; room 2 (会議室, 2F, multiplier 001) whose 床
// holds the block ビニル床タイル 3.0*4.0 = 12.00. The sheet shows room 1, part 床.
struct UnreadTest : ::testing::Test {
    SheetProject project;
    std::unique_ptr<KsanSheet> sheet;

    void SetUp() override
    {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            fixture::fill(d, 3, 1, QStringLiteral("F4.00__"));
        });
        project.writeRoom(2, S("2F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 1, QStringLiteral("I12.00__ F12.00__ K12.00__ B12.00__"), QStringLiteral("001"));
            d.at(1, 1).SmkMeiSiki = S("ビニル床タイル");
            d.at(1, 2).SmkMeiSiki = QStringLiteral("3.0*4.0");
        });
        sheet = open();
    }
    std::unique_ptr<KsanSheet> open()
    {
        auto s = std::make_unique<KsanSheet>(core::state());
        s->Load();
        s->Activate();
        return s;
    }
    QString fileRel(int room, const char* file) const { return project.roomRel(room) + QLatin1Char('/') + S(file); }
    QString fileWin(int room, const char* file) const
    {
        return project.koji + core::roomFolderName(room) + QLatin1Char('\\') + S(file);
    }
    // Puts a link in place of the file at `rel` (below the drive root), to the file moved
    // elsewhere; returns the file's bytes.
    QByteArray linkInPlace(const QString& rel)
    {
        const QByteArray bytes = project.drives.readBytes(rel);
        const QString outside = QStringLiteral("D/別の場所/") + QString::number(qHash(rel));
        project.drives.writeBytes(outside, bytes);
        fs::remove(project.drives.real(rel).toStdString());
        fs::create_symlink(project.drives.real(outside).toStdString(), project.drives.real(rel).toStdString());
        return bytes;
    }
    // The user puts the file itself back in place of the link.
    void mend(const QString& rel, const QByteArray& bytes)
    {
        fs::remove(project.drives.real(rel).toStdString());
        project.drives.writeBytes(rel, bytes);
    }
    bool isLink(const QString& rel) const { return fs::is_symlink(project.drives.real(rel).toStdString()); }
    static QString linkLine(const QString& win)
    {
        return S("原因：シンボリックリンクを通したファイル操作はできません 「") + win + S("」");
    }
    void key(int code)
    {
        int k = code;
        sheet->KsanGrid_KeyDown(sheet->currentTab(), k, 0);
    }
};

// The message that tells files that could not be read, naming each with why.
void expectTold(const plat::MsgRequest& m, const QStringList& lines)
{
    EXPECT_EQ(m.title, S("読込エラー"));
    EXPECT_EQ(m.style, int(plat::vbOKOnly | plat::vbExclamation));
    EXPECT_EQ(m.text, KsanSheet::unreadText(lines));
    EXPECT_TRUE(m.text.startsWith(S("次のファイルを読み込めませんでした。") + CR + lines.join(CR) + CR))
        << m.text.toStdString();
}

// The ways a room is left, each saving what the room shows: 前室 and the room list's jump save
// the part on screen, ESC and the window's close the whole room.
struct WayOut {
    const char* name;
    std::function<void(UnreadTest&)> leave;
    int roomAfter;  // the room on the sheet afterwards (0: the sheet was left)
};
const WayOut kWaysOut[] = {
    {"前室", [](UnreadTest& t) { t.sheet->ComRoomMae_Click(); }, 1},
    {"the room list's jump",
     [](UnreadTest& t) {
         int enter = kEnter;
         t.sheet->ComRoomNb_KeyDown(enter, 0);
         ASSERT_TRUE(t.sheet->heyaNoShown());
         t.sheet->heyaNo().HeyaNoGrid_UserMove(1, kHeyaPartCol);
         int k = kEnter;
         t.sheet->heyaNo().HeyaNoGrid_KeyPress(k);
     },
     1},
    {"ESC", [](UnreadTest& t) { t.key(kEsc); }, 0},
    {"the window's close", [](UnreadTest& t) { EXPECT_TRUE(t.sheet->closeWindow()); }, 0},
};

}  // namespace

// Room 2's header, or its 床, is a link: 次室 to room 2 tells, naming the file, and shows that
// header or part empty. The user then puts the file itself in place of the link (or leaves the
// link) and leaves room 2 by any way: the file keeps its bytes (its name and floor, the block
// ビニル床タイル 3.0*4.0 = 12.00), the link stays the same link, and the room reads as before.
TEST_F(UnreadTest, GoingToARoomWithAFileThatCannotBeReadTellsAndNoSaveWritesOverIt)
{
    for (const char* file : {"RoomPlate.t6d", "床.T6d"}) {
        for (const bool mended : {true, false}) {
            for (const WayOut& way : kWaysOut) {
                SCOPED_TRACE(std::string(file) + (mended ? " mended, " : " a link, ") + way.name);
                sheet = open();
                const QString rel = fileRel(2, file);
                const QByteArray bytes = linkInPlace(rel);
                const auto roomBefore = project.drives.treeBytes(project.roomRel(2));
                {
                    MsgScript msgs;
                    msgs.expect(plat::vbOK);
                    sheet->ComRoomAto_Click();
                    ASSERT_EQ(msgs.shown.size(), 1u);
                    expectTold(msgs.shown[0], {linkLine(fileWin(2, file))});
                }
                ASSERT_EQ(sheet->room(), 2);
                const bool header = QString::fromUtf8(file) == S("RoomPlate.t6d");
                EXPECT_EQ(sheet->header().text(kHeaderRoomName), header ? QString() : S("会議室"));
                EXPECT_EQ(sheet->rows().at(1, 1).SmkMeiSiki, header ? S("ビニル床タイル") : QString());
                if (mended) mend(rel, bytes);
                {
                    MsgScript none;
                    way.leave(*this);
                }
                EXPECT_EQ(sheet->room(), way.roomAfter ? way.roomAfter : 2);
                EXPECT_EQ(isLink(rel), !mended);
                EXPECT_EQ(project.drives.treeBytes(project.roomRel(2)), roomBefore);
                if (!mended) {
                    fs::remove(project.drives.real(rel).toStdString());
                    project.drives.writeBytes(rel, bytes);
                }
                // Room 2 reads as it was written.
                QString bySu;
                const auto back = project.readRoom(2, &bySu);
                EXPECT_EQ(back->at(1, 1).SmkMeiSiki, S("ビニル床タイル"));
                EXPECT_EQ(back->at(1, 2).SmkMeiSiki, QStringLiteral("3.0*4.0"));
                EXPECT_EQ(back->at(1, 3).TekiyoAtai, QStringLiteral("12.00__"));
                core::RoomPlateRec h;
                EXPECT_EQ(core::RoomPlate_Read(project.koji, 2, h), core::FileStatus::Ok);
                EXPECT_EQ(h.RM_NM, S("会議室"));
                EXPECT_EQ(h.FLR_NM, S("2F"));
            }
        }
    }
}

// Run as an ordinary user, room 2's 床 or header belongs to another user at 0600: going there
// tells that it may not be read, naming it; the room shows that part or header empty.
TEST_F(UnreadTest, AFileOfAnotherOwnerIsToldOnGoingToTheRoom)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    OrdinaryUserTree owned(project.drives.root());
    for (const char* file : {"床.T6d", "RoomPlate.t6d"}) {
        SCOPED_TRACE(file);
        const QString rel = fileRel(2, file);
        const QByteArray bytes = project.drives.readBytes(rel);
        // Made anew as root: another owner's file, which only its owner may read.
        fs::remove(project.drives.real(rel).toStdString());
        project.drives.writeBytes(rel, bytes);
        fs::permissions(project.drives.real(rel).toStdString(), fs::perms(0600));
        MsgScript msgs;
        msgs.expect(plat::vbOK);
        {
            AsOrdinaryUser user;
            sheet->ComRoomAto_Click();
        }
        ASSERT_EQ(msgs.shown.size(), 1u);
        expectTold(msgs.shown[0], {S("原因：アクセスが拒否されました 「") + fileWin(2, file) + S("」")});
        EXPECT_EQ(sheet->room(), 2);
        EXPECT_EQ(sheet->rows().at(1, 1).SmkMeiSiki, QString::fromUtf8(file) == S("床.T6d") ? QString() : S("ビニル床タイル"));
        EXPECT_EQ(project.drives.readBytes(rel), bytes);
        // Back on room 1 as root, for the next case.
        fs::permissions(project.drives.real(rel).toStdString(), fs::perms(0644));
        {
            MsgScript none;
            sheet->ComRoomMae_Click();
        }
        ASSERT_EQ(sheet->room(), 1);
        EXPECT_EQ(project.drives.readBytes(rel), bytes);
    }
}

// What the user typed into a part or a header that could not be read is not written over that
// file: the save is refused naming it, and the room stays; ESC is told, then asks whether to
// leave without saving (default No). Once the typing is gone, the save goes through and leaves
// the file as it stands. What was typed into the parts that were read is saved as ever.
TEST_F(UnreadTest, WhatIsTypedIntoAFileThatCouldNotBeReadIsRefusedNamingIt)
{
    struct Case {
        const char* file;
        std::function<void(KsanSheet&)> type, undo;
    } cases[] = {
        {"床.T6d",
         [](KsanSheet& s) { s.rows().at(1, 20).SikiBiko = S("北面"); },
         [](KsanSheet& s) { s.rows().at(1, 20) = core::KsanGyoRec(); }},
        {"RoomPlate.t6d",
         [](KsanSheet& s) {
             s.header().setText(kHeaderRoomName, S("新しい名前"));
             s.header().RoomNameCombo_LostFocus();
         },
         [](KsanSheet& s) {
             s.header().setText(kHeaderRoomName, QString());
             s.header().RoomNameCombo_LostFocus();
         }},
        {"RoomPlate.t6d",
         [](KsanSheet& s) {
             s.headers().BySu[2] = QStringLiteral("004");
             s.header().setText(kHeaderBaisu, QStringLiteral("004"));
         },
         [](KsanSheet& s) {
             s.headers().BySu[2] = QStringLiteral("001");
             s.header().setText(kHeaderBaisu, QStringLiteral("001"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sheet = open();
        const QString rel = fileRel(2, c.file);
        const QByteArray bytes = linkInPlace(rel);
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, S("次のファイルを読み込めませんでした。"));
            sheet->ComRoomAto_Click();
        }
        ASSERT_EQ(sheet->room(), 2);
        c.type(*sheet);
        // A row typed into 壁, which was read, is saved with the room later.
        sheet->rows().at(3, 5).GyoSyu = core::kGyoFormula;
        sheet->rows().at(3, 5).SmkMeiSiki = QStringLiteral("5");
        const QString refused = S("部屋のデータを保存できませんでした。") + CR +
                                S("次のファイルは読み込めなかったため、入力した内容で書き換えません。") + CR +
                                linkLine(fileWin(2, c.file)) + CR +
                                S("読み込めなかった部分に入力した内容を消すと、保存できます。");
        const auto roomBefore = project.drives.treeBytes(project.roomRel(2));
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK);
            sheet->ComRoomMae_Click();
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].text, refused);
            EXPECT_EQ(msgs.shown[0].title, S("保存エラー"));
        }
        EXPECT_EQ(sheet->room(), 2);
        for (const int answer : {plat::vbNo, plat::vbYes}) {
            MsgScript msgs;
            msgs.expect(plat::vbOK, refused);
            msgs.expect(answer, plat::kCloseWithoutSavingText);
            key(kEsc);
            EXPECT_EQ(sheet->takeLeave(), answer == plat::vbYes);
            EXPECT_EQ(msgs.shown.back().style & plat::vbDefaultButton2, plat::vbDefaultButton2);
        }
        EXPECT_TRUE(isLink(rel));
        EXPECT_EQ(project.drives.treeBytes(project.roomRel(2)), roomBefore);

        // With the typing gone (and the file mended meanwhile) the room is saved, the file as
        // it stands.
        c.undo(*sheet);
        mend(rel, bytes);
        {
            MsgScript none;
            sheet->ComRoomMae_Click();
        }
        EXPECT_EQ(sheet->room(), 1);
        EXPECT_EQ(project.drives.readBytes(rel), bytes);
        EXPECT_EQ(project.readRoom(2)->at(1, 1).SmkMeiSiki, S("ビニル床タイル"));
        // 前室 saved 床, the part on screen; 壁 waits for a whole-room save.
        ASSERT_TRUE(sheet->HeyaJump(2));
        sheet->rows().at(3, 5).GyoSyu = core::kGyoFormula;
        sheet->rows().at(3, 5).SmkMeiSiki = QStringLiteral("5");
        key(kEsc);
        EXPECT_TRUE(sheet->takeLeave());
        EXPECT_EQ(project.readRoom(2)->at(3, 5).SmkMeiSiki, QStringLiteral("5"));
        EXPECT_EQ(project.readRoom(2)->at(1, 3).TekiyoAtai, QStringLiteral("12.00__"));
    }
}

// The reference room chosen from the chooser (or at the sheet's opening) tells the files of it
// that could not be read; its parts that were read show as saved.
TEST_F(UnreadTest, TheReferenceRoomTellsItsFilesThatCouldNotBeRead)
{
    linkInPlace(fileRel(2, "床.T6d"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK);
        sheet->loadReference(2);
        ASSERT_EQ(msgs.shown.size(), 1u);
        expectTold(msgs.shown[0], {linkLine(fileWin(2, "床.T6d"))});
    }
    EXPECT_EQ(sheet->SansyoHeyaNo(), 2);
    EXPECT_EQ(sheet->sansyo().at(1, 1), core::KsanGyoRec());
    // Chosen again, it is told again: the user looks at it anew.
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, linkLine(fileWin(2, "床.T6d")));
        sheet->loadReference(2);
    }
    // A readable room tells nothing.
    {
        MsgScript none;
        sheet->loadReference(1);
    }
    EXPECT_EQ(sheet->sansyo().at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
}

// Opening the sheet tells, in one message, every file it reads and cannot: the part names, the
// rooms' files the scan meets, the fittings table and the remembered lists. Their saves leave
// them as they stand: a tab rename is refused naming the part-name file, and leaving the sheet
// writes no list over its file. Coming back to the sheet (from the plan screen) tells nothing
// already told; going to the room tells it again.
TEST_F(UnreadTest, OpeningTheSheetTellsEveryFileItCannotReadOnceAndSavesNoneOverIt)
{
    ASSERT_EQ(core::PosName_Save(project.koji, {S("床"), S("幅木"), S("壁"), S("壁見切"), S("天井")}),
              core::FileStatus::Ok);
    project.drives.writeBytes(project.rel + S("/TateguDat.t6d"), plat::cp932::encode(S("\"ドア\",\"1\",\"2\",\"3\",\"4\"\r\n")));
    key(kEsc);  // writes the remembered lists
    ASSERT_TRUE(sheet->takeLeave());
    const QString posRel = project.rel + S("/PosName.T6d");
    const QString listRel = QStringLiteral("C/VODudoraRuvuvaz/") + comboFileName(kComboFL);
    const QStringList linked{posRel, project.rel + S("/TateguDat.t6d"), listRel, fileRel(2, "RoomPlate.t6d")};
    std::map<QString, QByteArray> held;
    for (const QString& rel : linked) held[rel] = linkInPlace(rel);
    const QString posWin = core::PosName_Path(project.koji);
    const QStringList lines{linkLine(posWin), linkLine(fileWin(2, "RoomPlate.t6d")),
                            linkLine(fittings::TateguDat_Path(project.koji)),
                            linkLine(comboFilePath(QStringLiteral("C:"), kComboFL))};
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK);
        sheet = open();
        ASSERT_EQ(msgs.shown.size(), 1u);
        expectTold(msgs.shown[0], lines);
    }
    // What could not be read shows its defaults: the fixed part names, no fittings names.
    EXPECT_EQ(sheet->PosNameList()[1], S("巾木"));
    EXPECT_EQ(sheet->TateguCount(), 0);
    EXPECT_EQ(sheet->roomNameShown(2), S("（読み込めません）"));
    EXPECT_EQ(sheet->roomNameShown(1), S("事務室"));

    // The rename of a tab would write the four fixed names over the file.
    sheet->SiageTab_MouseDown(2, 3);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK);
        sheet->TabNameText_Enter(S("見切"));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, S("部位名称を変更できませんでした。") + CR +
                                          S("部位名称のファイルを読み込めなかったため、書き換えません。") + CR +
                                          S("ファイルを読めるようにしてから、計算書を開き直して下さい。") + CR +
                                          linkLine(posWin));
        EXPECT_EQ(msgs.shown[0].title, S("保存エラー"));
    }
    EXPECT_FALSE(sheet->tabNameOpen());
    EXPECT_EQ(sheet->PosNameList()[3], S("壁見切"));

    // Back on the sheet: nothing new to tell. Going to room 2 tells its header again.
    {
        MsgScript none;
        sheet->Activate();
    }
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, linkLine(fileWin(2, "RoomPlate.t6d")));
        sheet->ComRoomAto_Click();
    }
    ASSERT_EQ(sheet->room(), 2);
    // Leaving writes the lists that were read and the room, nothing of what was not read.
    sheet->comboListRef(kComboFL) << S("9F");
    sheet->comboListRef(kComboTNI) << S("枚");
    {
        MsgScript none;
        EXPECT_TRUE(sheet->saveComboList(kComboFL));
        key(kEsc);
    }
    EXPECT_TRUE(sheet->takeLeave());
    // Each link stands, to its file as it was (read through the link).
    for (const QString& rel : linked) {
        EXPECT_TRUE(isLink(rel)) << rel.toStdString();
        EXPECT_EQ(project.drives.readBytes(rel), held[rel]) << rel.toStdString();
    }
    EXPECT_TRUE(ComboList_Load(comboFilePath(QStringLiteral("C:"), kComboTNI), kComboTNI).contains(S("枚")));
}
