#include "core/state.h"
#include "masters/itemeditor.h"
#include "masters/kmkeditor.h"
#include "masters/masterindex.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"
#include "tests/masters/fixture.h"

#include <QDirIterator>

#include <filesystem>

#include <gtest/gtest.h>

using namespace masters;

namespace {

// A library set with the given work items in use, item i named "科目<i>" with i rows in 床.
struct KmkFixture : MasterFixture {
    QString set;
    KmkEditor ed{core::state()};
    explicit KmkFixture(std::initializer_list<int> used)
    {
        set = makeSet(QStringLiteral("T6M003_基本"), QStringLiteral("基本"),
                      QStringLiteral("202401010000"));
        for (int i : used) makeKmk(set, i, QStringLiteral("科目%1").arg(i), 1, i);
        useSet(QStringLiteral("T6M003_基本"));
        MasterIndex_Load(core::state());
    }
    QString name(int i) const { return core::state().master.KmkNameList[i]; }
    int count(int i) const { return core::state().master.SaimokuCountTbl[i][1]; }
};

}  // namespace

TEST(KmkEditor, GridTexts)
{
    KmkFixture f({1, 3});
    EXPECT_EQ(f.ed.cellText(0, 1), QStringLiteral("実行科目名"));
    EXPECT_EQ(f.ed.cellText(0, 5), QStringLiteral("壁見切"));
    EXPECT_EQ(f.ed.cellText(3, 0), QStringLiteral("003"));
    EXPECT_EQ(f.ed.cellText(3, 1), QStringLiteral("科目3"));
    EXPECT_EQ(f.ed.cellText(3, 2), QStringLiteral("3"));
    EXPECT_EQ(f.ed.cellText(3, 3), QString());  // a count of 0 shows empty
    EXPECT_EQ(f.ed.cellText(2, 1), QString());
    EXPECT_EQ(f.ed.masterNoCaption(), QStringLiteral("№003"));
    EXPECT_EQ(f.ed.masterNameCaption(), QStringLiteral("  基本  "));
}

TEST(KmkEditor, DeletingWorkItem5Of10RenumbersTheRest)
{
    KmkFixture f({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // A folder of the set that is not a work item is left alone.
    ASSERT_TRUE(plat::makePath(f.set + QStringLiteral("\\keep")));
    {
        MsgScript s;
        s.expect(plat::vbYes, QStringLiteral("科目名［科目5］のﾏｽﾀｰデータは床～天井まで全部削除されます。"));
        EXPECT_EQ(f.ed.deleteKmk(5), KmkEditor::Delete::Deleted);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.name(i), QStringLiteral("科目%1").arg(i));
    for (int i = 5; i <= 9; ++i) {
        EXPECT_EQ(f.name(i), QStringLiteral("科目%1").arg(i + 1));
        EXPECT_EQ(f.count(i), i + 1);
    }
    EXPECT_EQ(f.name(10), QString());
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(f.set, 10)));
    EXPECT_TRUE(plat::dirExists(f.set + QStringLiteral("\\keep")));
    EXPECT_TRUE(plat::fileExists(MasterNamePath(f.set)));
}

TEST(KmkEditor, DeleteAnsweredNoOrOnAnEmptySlot)
{
    KmkFixture f({1, 3});
    {
        MsgScript s;
        s.expect(plat::vbNo);
        EXPECT_EQ(f.ed.deleteKmk(1), KmkEditor::Delete::Cancelled);
    }
    EXPECT_EQ(f.name(1), QStringLiteral("科目1"));
    // An empty slot is asked about too, and the later work items move up.
    {
        MsgScript s;
        s.expect(plat::vbYes, QStringLiteral("科目名［科目名なし］"));
        EXPECT_EQ(f.ed.deleteKmk(2), KmkEditor::Delete::Deleted);
    }
    EXPECT_EQ(f.name(2), QStringLiteral("科目3"));
    EXPECT_EQ(f.name(3), QString());
}

TEST(KmkEditor, DeleteActsOnlyInsideAValidSetFolder)
{
    KmkFixture f({1, 2});
    core::state().master.MasterFolder = QStringLiteral("T6M003_..\\..\\x");
    MsgScript s;
    s.expect(plat::vbYes).expect(plat::vbOK, QStringLiteral("マスターデータのフォルダがありません。"));
    EXPECT_EQ(f.ed.deleteKmk(1), KmkEditor::Delete::Failed);
    EXPECT_TRUE(plat::dirExists(KmkFolderPath(f.set, 1)));
}

TEST(KmkEditor, InsertAboveAndBelowKeepsEmptySlotsInPlace)
{
    {
        KmkFixture f({1, 2, 4});
        f.ed.showInsertPrompt();
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 2), 2);
        EXPECT_FALSE(f.ed.insertPromptOpen());
        EXPECT_EQ(f.name(1), QStringLiteral("科目1"));
        EXPECT_EQ(f.name(2), QString());
        EXPECT_EQ(f.name(3), QStringLiteral("科目2"));
        EXPECT_EQ(f.name(4), QString());
        EXPECT_EQ(f.name(5), QStringLiteral("科目4"));
        EXPECT_EQ(f.count(5), 4);
    }
    {
        KmkFixture f({1, 2, 4});
        EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Below, 2), 3);
        EXPECT_EQ(f.name(2), QStringLiteral("科目2"));
        EXPECT_EQ(f.name(3), QString());
        EXPECT_EQ(f.name(4), QString());
        EXPECT_EQ(f.name(5), QStringLiteral("科目4"));
    }
}

// Work items renumbered by a delete or an insert take their folders along, and every folder
// keeps its own mode wherever it now stands: a work item's folder the user keeps private, a
// read-only folder of the user's inside a part folder (with its file), a part folder closed to
// others. No folder takes the mode of the folder that stood at its new number before.
TEST(KmkEditor, FoldersKeepTheirOwnModesWhenWorkItemsAreRenumbered)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool insert;  // above work item 1; else work item 1 is deleted
        int shift;    // how far each work item moves
    };
    const Case cases[] = {{"work item 1 deleted", false, -1}, {"a work item inserted above 1", true, +1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KmkFixture f({1, 2, 3, 4});
        const QString setRel = QStringLiteral("E/KDM_siageMaster/T6M003_基本");
        const auto real = [&](int kmk, const QString& below) {
            const QString rel = setRel + QLatin1Char('/') + KmkFolderName(kmk) + below;
            return f.drives.real(rel).toStdString();
        };
        const auto modeOf = [](const std::string& p) { return int(fs::symlink_status(p).permissions()); };
        for (int k = 1; k <= 4; ++k) f.writePart(f.set, k, 3, {});  // every work item has its 壁
        f.drives.writeBytes(setRel + QStringLiteral("/JKkmk003/床/ユーザ/メモ.txt"), "memo");
        const int made = modeOf(real(1, QString()));
        // Where each of the user's folders stands before, with its mode.
        struct Folder {
            int kmk;
            QString below;
            int mode;
        };
        const Folder users[] = {
            {2, QString(), 0750}, {3, QStringLiteral("/床/ユーザ"), 0555}, {4, QStringLiteral("/壁"), 0700}};
        OrdinaryUserTree owned(f.drives.root());
        for (const Folder& u : users) fs::permissions(real(u.kmk, u.below), fs::perms(u.mode));
        {
            AsOrdinaryUser user;
            MsgScript s;
            if (c.insert) {
                EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, 1), 1);
            } else {
                s.expect(plat::vbYes, QStringLiteral("科目名［科目1］"));
                EXPECT_EQ(f.ed.deleteKmk(1), KmkEditor::Delete::Deleted);
            }
        }
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(f.name(k + c.shift), QStringLiteral("科目%1").arg(k));
        for (const Folder& u : users)
            EXPECT_EQ(modeOf(real(u.kmk + c.shift, u.below)), u.mode) << u.kmk << u.below.toStdString();
        EXPECT_EQ(f.drives.readBytes(setRel + QLatin1Char('/') + KmkFolderName(3 + c.shift) +
                                     QStringLiteral("/床/ユーザ/メモ.txt")),
                  QByteArray("memo"));
        // The folders that moved onto the places the user's stood at keep the program's mode:
        // the work item's folder that is now 002 when 1 is deleted, the 壁 that is now
        // JKkmk004's when one is inserted above 1.
        for (const Folder& u : users) {
            if (fs::exists(real(u.kmk, u.below)))
                EXPECT_EQ(modeOf(real(u.kmk, u.below)), made) << "now at " << u.kmk << u.below.toStdString();
        }
    }
}

TEST(KmkEditor, InsertIsRefusedWhenSlot256IsInUse)
{
    KmkFixture f({1, 2});
    // Even a nameless folder 256 holds something that an insert would push out.
    ASSERT_TRUE(plat::makePath(KmkFolderPath(f.set, 256)));
    for (InsertAnswer a : {InsertAnswer::Above, InsertAnswer::Below}) {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("最終行にデータがあり、行挿入ができません！！"));
        EXPECT_EQ(f.ed.insertAnswer(a, 1), -1);
    }
    EXPECT_EQ(f.name(1), QStringLiteral("科目1"));
    EXPECT_TRUE(plat::dirExists(KmkFolderPath(f.set, 1)));
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(f.set, 257)));
    // Below the last slot there is nothing to free; Esc and other keys change nothing.
    EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Below, 256), -1);
    EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Cancel, 1), -1);
}

TEST(KmkEditor, NameCommit)
{
    KmkFixture f({1, 3});
    auto& m = core::state().master;
    m.MasterStamp = QStringLiteral("202401010000");
    // Another work item's name is refused; the stamp stays.
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("同名の科目名があります。名称を違えて下さい"));
        EXPECT_EQ(f.ed.commitName(2, QStringLiteral("科目3")), KmkEditor::Commit::Duplicate);
    }
    EXPECT_EQ(m.MasterStamp, QStringLiteral("202401010000"));
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(f.set, 2)));
    // Its own name is accepted; a new slot gets its folder and name file.
    EXPECT_EQ(f.ed.commitName(3, QStringLiteral("科目3")), KmkEditor::Commit::Committed);
    EXPECT_EQ(f.ed.commitName(2, QStringLiteral("a,b:c;'\"")), KmkEditor::Commit::Committed);
    EXPECT_EQ(f.name(2), QStringLiteral("abc"));
    QString stored;
    KmkName_Read(f.set, 2, stored);
    EXPECT_EQ(stored, QStringLiteral("abc"));
    EXPECT_EQ(m.MasterStamp, QStringLiteral("202405201030"));
    EXPECT_EQ(m.SaimokuCountTbl[2][1], 0);
    // The stamp is in the set file too, so a reload keeps it.
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202405201030"));
    MasterIndex_Load(core::state());
    EXPECT_EQ(m.MasterStamp, QStringLiteral("202405201030"));
    // An empty name is accepted even when other slots are empty too; the folder stays.
    EXPECT_EQ(f.ed.commitName(1, QString()), KmkEditor::Commit::Committed);
    EXPECT_EQ(f.name(1), QString());
    EXPECT_TRUE(plat::fileExists(SMKmasterPath(f.set, 1, 1)));
    EXPECT_EQ(KmkEditor::nameBoxFilter(QString(), QStringLiteral("a\r\nb")), QStringLiteral("ab"));
    // A name as its file holds it keeps what the box would not take; only what is entered goes.
    EXPECT_EQ(KmkEditor::nameBoxFilter(QStringLiteral("床\t仕上"), QStringLiteral("床\t仕上,2")),
              QStringLiteral("床\t仕上2"));
}

TEST(KmkEditor, AFailedNameWriteChangesNothing)
{
    KmkFixture f({1});
    auto& m = core::state().master;
    m.MasterStamp = QStringLiteral("202401010000");
    // A file where the work-item folder should be.
    f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M003_基本/JKkmk002"), "x");
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("科目名を保存できませんでした。"));
    EXPECT_EQ(f.ed.commitName(2, QStringLiteral("新")), KmkEditor::Commit::Failed);
    EXPECT_EQ(f.name(2), QString());
    EXPECT_EQ(m.MasterStamp, QStringLiteral("202401010000"));
}

// The window closes with the name box open: the text is committed as Enter would commit it,
// and the answer says whether the window may go.
TEST(KmkEditor, ANameStandingInTheBoxIsCommittedWhenTheWindowCloses)
{
    struct Case {
        const char* what;
        int row;
        QString text;
        bool itemFolderGone;  // a file where work item 2's folder should be
        QStringList messages;  // what each box must hold, in order
        int answer;            // the answer to the last box
        bool closes;
        QString name;          // the work item's name afterwards
    };
    const QString failed = QStringLiteral("科目名を保存できませんでした。");
    const Case cases[] = {
        {"the name unchanged", 1, QStringLiteral("科目1"), false, {}, 0, true, QStringLiteral("科目1")},
        {"a new name", 2, QStringLiteral("新"), false, {}, 0, true, QStringLiteral("新")},
        {"a name another work item has", 2, QStringLiteral("科目1"), false,
         {QStringLiteral("同名の科目名があります。")}, plat::vbOK, false, QString()},
        {"a name that cannot be saved, closed without it", 2, QStringLiteral("新"), true,
         {failed, plat::kCloseWithoutSavingText}, plat::vbYes, true, QString()},
        {"a name that cannot be saved, the window kept", 2, QStringLiteral("新"), true,
         {failed, plat::kCloseWithoutSavingText}, plat::vbNo, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KmkFixture f({1});
        if (c.itemFolderGone) f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M003_基本/JKkmk002"), "x");
        MsgScript s;
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            s.expect(i + 1 == c.messages.size() ? c.answer : int(plat::vbOK), c.messages[i]);
        EXPECT_EQ(f.ed.commitOnClose(c.row, c.text), c.closes);
        EXPECT_EQ(f.name(c.row), c.name);
        QString stored;
        KmkName_Read(f.set, c.row, stored);
        EXPECT_EQ(stored, c.itemFolderGone ? QString() : c.name);
    }
}

// Every file of a set with its bytes, and the library's entries: what an edit that failed
// must leave exactly as it found.
QStringList setSnapshot(const MasterFixture& f, const QString& set)
{
    QStringList out = f.dirs(f.lib);
    QDirIterator it(*plat::realPath(set), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile file(p);
        out << p + QLatin1Char('=') +
                   (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString());
    }
    out.sort();
    return out;
}

TEST(KmkEditor, ARenumberingThatFailsHalfwayLeavesTheSetAsItWas)
{
    struct Case {
        const char* what;
        std::initializer_list<int> used;
        int blocker;  // a file standing where a work-item folder would be renamed to
        bool insert;
        int row;
    };
    const Case cases[] = {
        // Work item 1 goes, then 3 cannot take number 2.
        {"delete", {1, 3, 4}, 2, false, 1},
        // Work item 4 moves to 5, then 2 cannot take number 3.
        {"insert", {1, 2, 4}, 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KmkFixture f(c.used);
        f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M003_基本/JKkmk%1")
                                .arg(c.blocker, 3, 10, QLatin1Char('0')),
                            "x");
        const QStringList before = setSnapshot(f, f.set);
        const auto names = core::state().master.KmkNameList;
        MsgScript s;
        if (!c.insert) s.expect(plat::vbYes);
        s.expect(plat::vbOK, QStringLiteral("科目のフォルダの番号を付け替えられませんでした。"));
        if (c.insert)
            EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, c.row), -1);
        else
            EXPECT_EQ(f.ed.deleteKmk(c.row), KmkEditor::Delete::Failed);
        EXPECT_EQ(setSnapshot(f, f.set), before);
        EXPECT_EQ(core::state().master.KmkNameList, names);
    }
}

// A work item's folder that is a symbolic link of the user's to a folder elsewhere: a delete or
// an insert that would renumber or remove it is refused naming it, and the set, the link and
// what it points to stay as they were.
TEST(KmkEditor, AWorkItemFolderThatIsALinkIsNeitherRenumberedNorRemoved)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool insert;
        int row;
    };
    const Case cases[] = {
        {"delete of an earlier work item", false, 1},
        {"delete of the linked work item", false, 3},
        {"insert above an earlier work item", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KmkFixture f({1, 2});
        ASSERT_TRUE(plat::makePath(QStringLiteral("E:\\共有\\外の科目")));
        f.makeKmk(QStringLiteral("E:\\共有\\外の科目"), 1, QStringLiteral("科目3"), 1, 3);
        const std::string elsewhere = f.drives.real(QStringLiteral("E/共有/外の科目/JKkmk001")).toStdString();
        fs::create_directory_symlink(elsewhere,
                                     f.drives.real(QStringLiteral("E/KDM_siageMaster/T6M003_基本/JKkmk003")).toStdString());
        const QString linkLine =
            plat::FsResult::failure(plat::FsCause::SymLink, f.set + QStringLiteral("\\JKkmk003")).failureLine();
        {
            // The set as loaded tells that the linked work item cannot be read.
            MsgScript load;
            load.expect(plat::vbOK, linkLine);
            MasterIndex_Load(core::state());
        }
        const QStringList before = setSnapshot(f, f.set);
        const auto outside = f.drives.treeBytes(QStringLiteral("E/共有"));
        const auto names = core::state().master.KmkNameList;
        MsgScript s;
        if (!c.insert) s.expect(plat::vbYes);
        s.expect(plat::vbOK, linkLine);
        // The set read again after the refusal tells it once more.
        s.expect(plat::vbOK, QStringLiteral("読込不可"));
        if (c.insert)
            EXPECT_EQ(f.ed.insertAnswer(InsertAnswer::Above, c.row), -1);
        else
            EXPECT_EQ(f.ed.deleteKmk(c.row), KmkEditor::Delete::Failed);
        EXPECT_EQ(setSnapshot(f, f.set), before);
        EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/共有")), outside);
        EXPECT_EQ(core::state().master.KmkNameList, names);
    }
}

TEST(KmkEditor, ANameWhoseStampCannotBeSavedIsNotSavedEither)
{
    KmkFixture f({1});
    auto& m = core::state().master;
    m.MasterStamp = QStringLiteral("202401010000");
    m.MasterSaveStamp = QStringLiteral("202401010000");
    // A folder where the set's name file should be: the stamp cannot be written.
    ASSERT_TRUE(plat::removeFile(MasterNamePath(f.set)));
    ASSERT_TRUE(plat::makeDir(MasterNamePath(f.set)));
    const QStringList before = setSnapshot(f, f.set);
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("マスターデータ（科目名）を保存できませんでした。\n"
                                            "更新日時（MasterName.t6d）を書き込めませんでした。\n") +
                                 f.set);
        EXPECT_EQ(f.ed.commitName(1, QStringLiteral("新しい名")), KmkEditor::Commit::Failed);
        ASSERT_EQ(s.shown.size(), 1u);
    }
    EXPECT_EQ(setSnapshot(f, f.set), before);
    QString stored;
    KmkName_Read(f.set, 1, stored);
    EXPECT_EQ(stored, QStringLiteral("科目1"));
    EXPECT_EQ(f.name(1), QStringLiteral("科目1"));
    EXPECT_EQ(m.MasterStamp, QStringLiteral("202401010000"));
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202401010000"));
}

TEST(KmkEditor, PartCellOfAWorkItemWithoutName)
{
    KmkFixture f({1});
    ItemEditor items{core::state()};
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("実行科目名を入力して下さい"));
    EXPECT_EQ(f.ed.openPart(2, 3, items), KmkEditor::PartOpen::NoName);
    EXPECT_EQ(f.ed.openPart(2, 0, items), KmkEditor::PartOpen::Nothing);
}

TEST(KmkEditor, CloseGoesToTheMenuOrTheSetList)
{
    KmkFixture f({1});
    f.ed.showInsertPrompt();
    EXPECT_EQ(f.ed.close(), KmkEditor::Close::PromptClosed);
    EXPECT_EQ(f.ed.close(), KmkEditor::Close::ToSetList);
    core::state().project.KojiNo = QStringLiteral("002");
    EXPECT_EQ(f.ed.close(), KmkEditor::Close::ToMenu);
}

TEST(KmkEditor, PartCellOpensTheItemEditorOnThatPart)
{
    KmkFixture f({1, 2});
    SaimokuArray rows;
    rows[1] = {QStringLiteral("K1"), QStringLiteral("壁紙"), QString(), QStringLiteral("㎡"),
               QStringLiteral("1200"), QStringLiteral("1300"), QString(), QString(), QString()};
    rows[4].SM_Nm = QStringLiteral("壁紙");
    rows[4].TN_ka3 = QStringLiteral("1200");
    f.writePart(f.set, 2, 3, rows);
    ItemEditor items{core::state()};
    EXPECT_EQ(f.ed.openPart(2, 4, items), KmkEditor::PartOpen::Opened);
    EXPECT_EQ(items.kmk(), 2);
    EXPECT_EQ(items.part(), 3);
    EXPECT_EQ(items.rows()[1].TN_I, QStringLiteral("m2"));  // units read normalised
    EXPECT_EQ(items.rows()[4].TN_ka3, QStringLiteral("1200"));
    EXPECT_EQ(core::state().sheet.CurBuiName, QStringLiteral("壁"));
    EXPECT_EQ(items.list(FieldEditor::Name), QStringList{QStringLiteral("壁紙")});
    EXPECT_EQ(items.list(FieldEditor::Price),
              (QStringList{QStringLiteral("1200"), QStringLiteral("1300")}));
}
