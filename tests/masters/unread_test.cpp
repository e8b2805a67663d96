// Files of a master set that are there but cannot be read: the index load tells them, no such
// work item is a free slot, the item editor stays closed on such a part, no save writes over
// them, and no copy or conversion carries a set on as if they were missing.
#include "core/itemmaster.h"
#include "core/oldmasters.h"
#include "core/state.h"
#include "masters/itemeditor.h"
#include "masters/kmkeditor.h"
#include "masters/masterindex.h"
#include "masters/setcommands.h"
#include "masters/setlist.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"
#include "tests/masters/library_fixture.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace masters;
namespace fs = std::filesystem;

namespace {

const QString kSet = QStringLiteral("T6M001_内装");

// Set T6M001_内装 of drive E: with work item 1 床仕上 (three rows of 床, two of 壁), 2 壁仕上
// and 4 天井仕上; the current set, with no project open.
struct UnreadFixture : MasterFixture {
    QString set;
    KmkEditor kmk{core::state()};
    ItemEditor items{core::state()};

    UnreadFixture()
    {
        set = makeSet(kSet, QStringLiteral("内装"), QStringLiteral("202401010000"));
        makeKmk(set, 1, QStringLiteral("床仕上"), 1, 3);
        makeKmk(set, 1, QStringLiteral("床仕上"), 3, 2);
        makeKmk(set, 2, QStringLiteral("壁仕上"));
        makeKmk(set, 4, QStringLiteral("天井仕上"));
        useSet(kSet);
        core::state().master.MasterSaveStamp = QStringLiteral("202401010000");
    }
    // The real path of a file below the set ("JKkmk001/床/SMKmaster.T6d").
    QString real(const QString& rel) const { return drives.real(QStringLiteral("E/KDM_siageMaster/") + kSet + QLatin1Char('/') + rel); }
    QString win(const QString& rel) const { return set + QLatin1Char('\\') + QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')); }
    // Puts the file `rel` of the set aside on E:\外 and a symbolic link to it in its place:
    // the link holds what the file held, but the program reads nothing through it.
    void linkInPlaceOf(const QString& rel) const
    {
        const QString aside = drives.real(QStringLiteral("E/外/") + QString(rel).replace(QLatin1Char('/'), QLatin1Char('_')));
        fs::create_directories(fs::path(QFile::encodeName(aside).toStdString()).parent_path());
        fs::rename(QFile::encodeName(real(rel)).toStdString(), QFile::encodeName(aside).toStdString());
        fs::create_symlink(QFile::encodeName(aside).toStdString(), QFile::encodeName(real(rel)).toStdString());
    }
    // The user puts the file itself back in place of the link.
    void mend(const QString& rel) const
    {
        const std::string link = QFile::encodeName(real(rel)).toStdString();
        const fs::path target = fs::read_symlink(link);
        fs::remove(link);
        fs::copy_file(target, link);
    }
    QByteArray bytes(const QString& rel) const { return drives.readBytes(QStringLiteral("E/KDM_siageMaster/") + kSet + QLatin1Char('/') + rel); }
    static QString linkLine(const QString& winPath)
    {
        return plat::FsResult::failure(plat::FsCause::SymLink, winPath).failureLine();
    }
    // Loads the set's index as the editor's opening does, the message answered.
    void load(const QStringList& told)
    {
        MsgScript s;
        if (!told.isEmpty()) s.expect(plat::vbOK, told.first());
        EXPECT_TRUE(MasterIndex_Load(core::state()));
        if (!told.isEmpty() && !s.shown.empty())
            for (const QString& t : told) EXPECT_TRUE(s.shown[0].text.contains(t)) << t.toStdString();
    }
};

}  // namespace

// A work item's name file and a part file in place of which stand links: the load tells both,
// naming each; the work item is no free slot, the part shows no count of 0, and neither can
// be named over or opened, also after the user puts the files themselves in place.
TEST(MasterUnread, TheIndexLoadTellsEachFileAndNoSuchWorkItemIsFree)
{
    UnreadFixture f;
    f.linkInPlaceOf(QStringLiteral("JKkmk002/KmkName.t6d"));
    f.linkInPlaceOf(QStringLiteral("JKkmk001/壁/SMKmaster.T6d"));
    const QString nameFile = f.win(QStringLiteral("JKkmk002/KmkName.t6d"));
    const QString partFile = f.win(QStringLiteral("JKkmk001/壁/SMKmaster.T6d"));
    f.load({QStringLiteral("読み込めませんでした"), UnreadFixture::linkLine(nameFile), UnreadFixture::linkLine(partFile)});

    const core::MasterState& m = core::state().master;
    EXPECT_EQ(m.Unread.of(2, 0).cause(), plat::FsCause::SymLink);
    EXPECT_EQ(m.Unread.of(2, 0).path(), nameFile);
    EXPECT_EQ(m.Unread.of(1, 3).path(), partFile);
    EXPECT_TRUE(m.Unread.of(1, 1).ok());
    EXPECT_FALSE(m.Unread.slot(3));  // a missing work item is only missing
    EXPECT_EQ(m.KmkUmuList[2], 0);
    EXPECT_EQ(m.SaimokuCountTbl[1][1], 3);
    EXPECT_EQ(f.kmk.cellText(2, 1), QStringLiteral("読込不可"));
    EXPECT_EQ(f.kmk.cellText(1, 4), QStringLiteral("読込不可"));  // 壁
    EXPECT_EQ(f.kmk.cellText(1, 2), QStringLiteral("3"));
    EXPECT_EQ(f.kmk.cellText(1, 1), QStringLiteral("床仕上"));
    EXPECT_EQ(f.kmk.cellText(3, 1), QString());

    // Neither named over nor opened: before the mend and after it.
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "after the mend" : "a link");
        if (mended) {
            f.mend(QStringLiteral("JKkmk002/KmkName.t6d"));
            f.mend(QStringLiteral("JKkmk001/壁/SMKmaster.T6d"));
        }
        const QByteArray name = f.bytes(QStringLiteral("JKkmk002/KmkName.t6d"));
        const QByteArray stampFile = f.bytes(QStringLiteral("MasterName.t6d"));
        MsgScript s;
        s.expect(plat::vbOK, UnreadFixture::linkLine(nameFile));
        EXPECT_FALSE(f.kmk.nameBoxMayOpen(2));
        s.expect(plat::vbOK, UnreadFixture::linkLine(nameFile));
        EXPECT_EQ(f.kmk.commitName(2, QStringLiteral("新しい科目")), KmkEditor::Commit::Refused);
        s.expect(plat::vbOK, UnreadFixture::linkLine(nameFile));
        EXPECT_EQ(f.kmk.openPart(2, 2, f.items), KmkEditor::PartOpen::Unreadable);
        EXPECT_FALSE(f.items.isOpen());
        EXPECT_EQ(f.bytes(QStringLiteral("JKkmk002/KmkName.t6d")), name);
        EXPECT_EQ(f.bytes(QStringLiteral("MasterName.t6d")), stampFile);
        EXPECT_EQ(m.KmkNameList[2], QString());
    }
    // A missing work item is a free slot as ever.
    EXPECT_TRUE(f.kmk.nameBoxMayOpen(3));
    EXPECT_EQ(f.kmk.commitName(3, QStringLiteral("新しい科目")), KmkEditor::Commit::Committed);
}

// Run as an ordinary user, a work item's name file that belongs to another user at 0600: the
// load names it with why, and a new name typed on the slot is refused, the file kept.
TEST(MasterUnread, AnotherOwnersNameFileIsToldAndNotWrittenOver)
{
    UnreadFixture f;
    const std::string file = QFile::encodeName(f.real(QStringLiteral("JKkmk002/KmkName.t6d"))).toStdString();
    const QByteArray before = f.bytes(QStringLiteral("JKkmk002/KmkName.t6d"));
    OrdinaryUserTree tree(f.drives.root());
    // Root's file, made after the tree was given to the ordinary user.
    ASSERT_EQ(::lchown(file.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    AsOrdinaryUser user;
    if (!user.root) GTEST_SKIP() << "needs root to act as another user";
    f.load({plat::FsResult::failure(plat::FsCause::AccessDenied, f.win(QStringLiteral("JKkmk002/KmkName.t6d"))).failureLine()});
    EXPECT_EQ(f.kmk.cellText(2, 1), QStringLiteral("読込不可"));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("アクセス"));
    EXPECT_EQ(f.kmk.commitName(2, QStringLiteral("上書き")), KmkEditor::Commit::Refused);
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    setfsuid(0);
    EXPECT_EQ(f.bytes(QStringLiteral("JKkmk002/KmkName.t6d")), before);
}

// The last slot in use by a work item that cannot be read (here its folder is a link) pushes
// nothing past it: the insert is refused before any folder moves.
TEST(MasterUnread, AnInsertNeverPushesALastSlotItCannotRead)
{
    UnreadFixture f;
    const QString last = QStringLiteral("E:\\外\\最後");
    ASSERT_TRUE(plat::makePath(last));
    f.makeKmk(last, 1, QStringLiteral("最後の科目"));
    fs::create_directory_symlink(QFile::encodeName(f.drives.real(QStringLiteral("E/外/最後/JKkmk001"))).toStdString(),
                                 QFile::encodeName(f.real(QStringLiteral("JKkmk256"))).toStdString());
    f.load({UnreadFixture::linkLine(f.win(QStringLiteral("JKkmk256")))});
    const auto tree = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("最終行にデータがあり"));
    EXPECT_EQ(f.kmk.insertAnswer(InsertAnswer::Above, 1), -1);
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), tree);
    EXPECT_TRUE(fs::is_symlink(QFile::encodeName(f.real(QStringLiteral("JKkmk256"))).toStdString()));
}

// One part file of the item editor: a link in its place (or a folder) keeps the editor closed
// with a message naming it; once the file itself stands there the editor opens on what it holds,
// and its way out leaves the file byte for byte as it was.
TEST(MasterUnread, TheItemEditorStaysClosedOnAPartFileItCannotRead)
{
    struct Case {
        const char* what;
        bool link;  // else a folder stands in the file's place
    } cases[] = {{"a link", true}, {"a folder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnreadFixture f;
        f.load({});
        const QString rel = QStringLiteral("JKkmk001/床/SMKmaster.T6d");
        const QByteArray before = f.bytes(rel);
        const QString aside = f.real(rel) + QStringLiteral(".aside");
        if (c.link) {
            f.linkInPlaceOf(rel);
        } else {
            ASSERT_TRUE(QFile::rename(f.real(rel), aside));
            ASSERT_TRUE(QDir().mkpath(f.real(rel)));
        }
        const plat::FsResult why = plat::FsResult::failure(c.link ? plat::FsCause::SymLink : plat::FsCause::IsAFolder,
                                                           f.win(rel));
        {
            MsgScript s;
            s.expect(plat::vbOK, QStringLiteral("細目マスターを読み込めないため、開けません。"));
            EXPECT_EQ(f.kmk.openPart(1, 2, f.items), KmkEditor::PartOpen::Unreadable);
            ASSERT_EQ(s.shown.size(), 1u);
            EXPECT_TRUE(s.shown[0].text.endsWith(why.failureLine()));
        }
        EXPECT_FALSE(f.items.isOpen());
        EXPECT_EQ(f.kmk.cellText(1, 2), QStringLiteral("読込不可"));

        // The file itself in place again.
        if (c.link) {
            f.mend(rel);
        } else {
            ASSERT_TRUE(QDir(f.real(rel)).removeRecursively());
            ASSERT_TRUE(QFile::rename(aside, f.real(rel)));
        }
        EXPECT_EQ(f.kmk.openPart(1, 2, f.items), KmkEditor::PartOpen::Opened);
        EXPECT_EQ(f.items.rows()[3].SM_Nm, QStringLiteral("床仕上-3"));
        EXPECT_EQ(f.kmk.cellText(1, 2), QStringLiteral("3"));
        EXPECT_EQ(f.items.close().outcome, ItemSaveResult::Saved);
        EXPECT_EQ(f.bytes(rel), before);
    }
}

// A set whose name file cannot be read opens no editor: the message names the file, and the
// list shows no update time for it.
TEST(MasterUnread, ASetWhoseNameFileCannotBeReadIsNotOpened)
{
    LibraryFixture f;
    const QString rel = QStringLiteral("E/KDM_siageMaster/T6M001_内装/MasterName.t6d");
    ASSERT_TRUE(QFile::rename(f.drives.real(rel), f.drives.real(QStringLiteral("E/name.t6d"))));
    fs::create_symlink(QFile::encodeName(f.drives.real(QStringLiteral("E/name.t6d"))).toStdString(),
                       QFile::encodeName(f.drives.real(rel)).toStdString());
    auto& m = core::state().master;
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    EXPECT_EQ(f.row(1)[3], QStringLiteral("読込不可"));
    EXPECT_EQ(f.row(10)[3], QStringLiteral("2023-12-31 23:59"));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("マスターデータの名称ファイルを読み込めないため、このマスターデータは開けません。"));
    EXPECT_EQ(f.list.kettei(1, {}).action, SetList::Kettei::Nothing);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_TRUE(s.shown[0].text.endsWith(UnreadFixture::linkLine(f.setPath(QStringLiteral("T6M001_内装\\MasterName.t6d")))));
    EXPECT_FALSE(m.Unread.name.ok());
}

// A copy of a set holding a file it cannot read is refused naming the file, into a project
// and into an empty slot of the library alike: nothing is made.
TEST(MasterUnread, ACopyOfASetWithAFileItCannotReadIsRefused)
{
    LibraryFixture f;
    const QString rel = QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk001/床/SMKmaster.T6d");
    ASSERT_TRUE(QFile::rename(f.drives.real(rel), f.drives.real(QStringLiteral("E/items.t6d"))));
    fs::create_symlink(QFile::encodeName(f.drives.real(QStringLiteral("E/items.t6d"))).toStdString(),
                       QFile::encodeName(f.drives.real(rel)).toStdString());
    const QString line =
        UnreadFixture::linkLine(f.setPath(QStringLiteral("T6M001_内装\\JKkmk001\\床\\SMKmaster.T6d")));

    // Into an empty slot of the library.
    ASSERT_TRUE(ComMasterCopy_Click(f.list, 1).started);
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("読み込めないファイルがあるため、コピーできません。"));
        EXPECT_EQ(MasterCopy_Place(f.list, 7), CopyPlace::Failed);
        ASSERT_EQ(s.shown.size(), 1u);
        EXPECT_TRUE(s.shown[0].text.endsWith(line));
    }
    EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("T6M007_内装"))));

    // Into a project.
    f.openProject();
    auto& m = core::state().master;
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    {
        MsgScript s;
        s.expect(plat::vbOK, line);
        EXPECT_EQ(f.list.kettei(1, {}).action, SetList::Kettei::Nothing);
    }
    EXPECT_EQ(f.dirs(MasterFixture::projectFolder()), QStringList());
    EXPECT_EQ(m.MasterFolder, QString());
}

// An old master folder whose name file, or one of whose part files, cannot be read is told,
// neither copied into the library nor renamed: its name is unknown, not missing.
TEST(MasterUnread, AnOldMasterFolderWithAFileItCannotReadIsToldAndKept)
{
    LibraryFixture f;
    auto old = [&](int i, const QString& name) {
        const QString p = QStringLiteral("E:\\KDMsiageMSTR_0%1").arg(i);
        EXPECT_TRUE(plat::makePath(p));
        EXPECT_EQ(MasterName_Write(p, {name, QStringLiteral("202001011200")}), core::FileStatus::Ok);
        f.makeKmk(p, 1, name + QStringLiteral("床"), 1, 2);
        return p;
    };
    const auto linkAside = [&](const QString& rel) {
        const QString aside = f.drives.real(QStringLiteral("E/aside_") + QString(rel).replace(QLatin1Char('/'), QLatin1Char('_')));
        ASSERT_TRUE(QFile::rename(f.drives.real(rel), aside));
        fs::create_symlink(QFile::encodeName(aside).toStdString(), QFile::encodeName(f.drives.real(rel)).toStdString());
    };
    const QString o1 = old(1, QStringLiteral("旧名称"));
    const QString o2 = old(2, QStringLiteral("旧細目"));
    old(3, QStringLiteral("旧良品"));
    linkAside(QStringLiteral("E/KDMsiageMSTR_01/MasterName.t6d"));
    linkAside(QStringLiteral("E/KDMsiageMSTR_02/JKkmk001/床/SMKmaster.T6d"));

    MsgScript s;
    s.expect(plat::vbOK, UnreadFixture::linkLine(o1 + QStringLiteral("\\MasterName.t6d")));
    s.expect(plat::vbOK, UnreadFixture::linkLine(o2 + QStringLiteral("\\JKkmk001\\床\\SMKmaster.T6d")));
    core::OldMasterSteps steps;
    steps.renameOld = true;
    core::OldMasterFolders_Convert(core::state().store, core::state().master, steps);
    for (const auto& shown : s.shown) EXPECT_TRUE(shown.text.contains(QStringLiteral("旧データはそのまま残し"))) << shown.text.toStdString();
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M003_外装"),
                                          QStringLiteral("T6M003_旧良品"), QStringLiteral("T6M010_基本")}));
    // Kept under their names for the next try; the sound one was taken in and renamed.
    EXPECT_TRUE(plat::dirExists(o1));
    EXPECT_TRUE(plat::dirExists(o2));
    EXPECT_TRUE(plat::dirExists(QStringLiteral("E:\\QKDMsiageMSTR_03")));
}

// The readers tell a file that cannot be read from a missing one, naming it, and hand on no
// row of it.
TEST(MasterUnread, TheReadersTellUnreadableFromMissing)
{
    UnreadFixture f;
    f.linkInPlaceOf(QStringLiteral("JKkmk001/床/SMKmaster.T6d"));
    const QString linked = SMKmasterPath(f.set, 1, 1);
    const QString missing = SMKmasterPath(f.set, 1, 2);
    plat::FsResult why;
    EXPECT_EQ(SMKmaster_NameCount(linked, &why), 0);
    EXPECT_EQ(why.cause(), plat::FsCause::SymLink);
    EXPECT_EQ(why.path(), linked);
    EXPECT_EQ(SMKmaster_NameCount(missing, &why), 0);
    EXPECT_TRUE(why.ok());
    SaimokuArray rows;
    rows[1].SM_Nm = QStringLiteral("前から");
    EXPECT_EQ(SMKmaster_Read(linked, rows, true, &why), core::FileStatus::Unreadable);
    EXPECT_EQ(rows[1].SM_Nm, QStringLiteral("前から"));
    EXPECT_EQ(SMKmaster_Read(missing, rows, true, &why), core::FileStatus::MissingPath);
    EXPECT_TRUE(why.ok());
    EXPECT_EQ(core::MasterStamp_Read(MasterNamePath(f.set), &why), QStringLiteral("202401010000"));
    EXPECT_TRUE(why.ok());

    const core::MasterUnread all = core::MasterSet_Unreadable(f.set);
    EXPECT_EQ(all.lines(), QStringList{UnreadFixture::linkLine(linked)});
}
