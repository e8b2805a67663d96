#include "core/ownnames.h"
#include "core/title.h"
#include "masters/masterfiles.h"
#include "masters/setreplace.h"
#include "masters/writeback.h"
#include "platform/atomicfile.h"
#include "platform/fsstep.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "tests/masters/library_fixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <filesystem>
#include <functional>

using namespace masters;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kProject = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\");

// A project open with its own copy of a set; the library holds what each test makes.
struct WriteBackFixture : LibraryFixture {
    QString copy;
    explicit WriteBackFixture(const QString& folder = QStringLiteral("T6M004_壁仕上"),
                              const QString& stamp = QStringLiteral("202405201030"))
    {
        auto& p = core::state().project;
        p.KojiNo = QStringLiteral("001");
        p.KojiFolder = kProject;
        p.KojiName = QStringLiteral("ビル");
        p.SekiDay = QStringLiteral("2024-05-20");
        copy = kProject + folder;
        EXPECT_TRUE(plat::makePath(copy));
        MasterName_Write(copy, {folder.mid(7), stamp});
        makeKmk(copy, 1, QStringLiteral("床改"), 1, 3);
        core::state().master.MasterFolder = folder;
        list.hidePanel();
    }
    QString kmkName(const QString& set, int kmk) const
    {
        QString n;
        KmkName_Read(set, kmk, n);
        return n;
    }
};

using Tree = std::map<QString, QByteArray>;

// The library `before` with the set `folder` replaced by the project's copy, byte for byte.
Tree withSetReplaced(const Tree& before, const QString& folder, const Tree& copy)
{
    Tree out;
    for (const auto& [path, bytes] : before)
        if (!path.startsWith(folder + QLatin1Char('/'))) out[path] = bytes;
    for (const auto& [path, bytes] : copy) out[folder + QLatin1Char('/') + path] = bytes;
    return out;
}

}  // namespace

TEST(WriteBack, ExactNameByStamps)
{
    struct Case {
        QString copyStamp, libStamp;
        bool asked;
    } cases[] = {
        {QStringLiteral("202405201030"), QStringLiteral("202405191030"), true},   // a day later
        {QStringLiteral("202501050900"), QStringLiteral("202412311200"), true},   // next year
        {QStringLiteral("202405201030"), QStringLiteral("2024-05-19"), true},     // date text
        {QStringLiteral("202405201030"), QStringLiteral("202405201030"), false},  // equal
        {QStringLiteral("202405191030"), QStringLiteral("202405201030"), false},  // older
        {QString(), QStringLiteral("202405201030"), false},                        // no stamp
    };
    for (const Case& c : cases) {
        WriteBackFixture f(QStringLiteral("T6M004_壁仕上"), c.copyStamp);
        const QString lib = f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), c.libStamp);
        f.makeKmk(lib, 1, QStringLiteral("床"));
        MsgScript s;
        if (c.asked) s.expect(plat::vbCancel, QStringLiteral("上書き更新していいですか？"));
        CloseProject r = ComFileOPRT_Click(f.list);
        EXPECT_EQ(r.action, CloseProject::ShowProjectList) << c.copyStamp.toStdString();
        EXPECT_FALSE(r.nameStripShown);
        EXPECT_EQ(f.kmkName(lib, 1), QStringLiteral("床"));  // nothing written
        EXPECT_EQ(s.shown.size(), c.asked ? 1u : 0u) << c.copyStamp.toStdString();
    }
}

TEST(WriteBack, OverwriteReplacesTheLibrarySetWhole)
{
    WriteBackFixture f;
    const QString lib = f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), QStringLiteral("202405191030"));
    f.makeKmk(lib, 1, QStringLiteral("床"), 2, 5);
    f.makeKmk(lib, 9, QStringLiteral("ライブラリのみ"));
    FakeBar bar;
    MsgScript s;
    s.expect(plat::vbOK);
    EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    const plat::MsgRequest& q = s.shown.at(0);
    EXPECT_EQ(q.title, QStringLiteral("マスターデータ書き換え"));
    EXPECT_EQ(q.style, plat::vbOKCancel | plat::vbExclamation);
    EXPECT_EQ(q.text, QStringLiteral("今回使用した、工事名称ﾌｫﾙﾀﾞ内にあるマスターは更新されています。\r\n \r\n"
                                     "ドライブ E:\\KDM_siageMaster\\にある\r\n \r\n"
                                     "常備マスタ「T6M004_壁仕上」も\r\n \r\n上書き更新していいですか？ \r\n"));
    EXPECT_EQ(f.tree(lib), f.tree(f.copy));  // what only the library held is gone
    EXPECT_EQ(f.kmkName(lib, 9), QString());
    EXPECT_EQ(bar.shown, 1);
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M003_外装"),
                                          QStringLiteral("T6M004_壁仕上"), QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.listed().size(), 4);  // the closing steps list the library again
    // Nothing of the project is written.
    EXPECT_FALSE(plat::fileExists(core::KojiTytle_Path(kProject)));
}

// A folder of the user's in the project's copy named like a temporary entry of the program's
// ("~siage_控え") is the user's: the write-back carries it into the library, whether it replaces
// a set or makes a new one. What a killed write of the set's name file left stays behind.
TEST(WriteBack, TheUsersFolderNamedLikeATemporaryOneIsWrittenBack)
{
    const QString copyRel = QStringLiteral("D/KDM_siageデータ/t6d_001_ビル/T6M004_壁仕上");
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace);
        WriteBackFixture f;
        if (replace) f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), QStringLiteral("202405191030"));
        f.drives.writeBytes(copyRel + S("/~siage_控え/note.txt"), "note");
        f.drives.writeBytes(copyRel + S("/~siage_MasterName.t6d.Ab12Cd"), "half");
        MsgScript s;
        s.expect(plat::vbOK, replace ? S("上書き更新していいですか") : S("コピーしていいですか"));
        EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
        const QString libRel = QStringLiteral("E/KDM_siageMaster/") + (replace ? S("T6M004_壁仕上") : S("T6M002_壁仕上"));
        EXPECT_EQ(f.drives.readBytes(libRel + S("/~siage_控え/note.txt")), QByteArray("note"));
        EXPECT_FALSE(QFileInfo::exists(f.drives.real(libRel + S("/~siage_MasterName.t6d.Ab12Cd"))));
        EXPECT_EQ(f.drives.readBytes(libRel + S("/JKkmk001/KmkName.t6d")),
                  f.drives.readBytes(copyRel + S("/JKkmk001/KmkName.t6d")));
        EXPECT_EQ(f.dirs(f.lib).size(), 4);  // nothing left beside the sets
    }
}

// The project's copy changes while it is written back (another program writes into it): the
// copy in the library differs from it, the library set stays as it was, and the message says
// which file and why.
TEST(WriteBack, ACopyThatDiffersFromItsSourceIsNamedAndTheLibrarySetStays)
{
    WriteBackFixture f;
    const QString lib = f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), QStringLiteral("202405191030"));
    f.makeKmk(lib, 1, QStringLiteral("床"), 2, 5);
    const QStringList before = f.tree(lib);
    const QString source = kProject + S("T6M004_壁仕上\\JKkmk001\\KmkName.t6d");
    const QString copied = f.drives.real(QStringLiteral("E/KDM_siageMaster/~siage_new/JKkmk001/KmkName.t6d"));
    bool changed = false;
    const plat::FsStepWatcher previous = plat::setFsStepWatcher([&] {
        if (changed || !QFileInfo::exists(copied)) return;
        QFile f2(*plat::realPath(source));
        changed = f2.open(QIODevice::Append) && f2.write("x") == 1;
    });
    MsgScript s;
    s.expect(plat::vbOK, S("上書き更新していいですか")).expect(plat::vbOK);
    EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    plat::setFsStepWatcher(previous);
    EXPECT_TRUE(changed);
    ASSERT_EQ(s.shown.size(), 2u);
    EXPECT_EQ(s.shown[1].text,
              QStringLiteral("常備マスタ「") + lib +
                  S("」を上書きできませんでした。\r\n常備マスタは元のままです。\r\n"
                    "原因：コピーした内容がコピー元と一致しません（コピー中に変更された可能性があります） 「") +
                  source + S("」"));
    EXPECT_EQ(s.shown[1].title, S("仕上積算マスターデータコピーエラー"));
    EXPECT_EQ(f.tree(lib), before);
    EXPECT_EQ(f.dirs(f.lib).size(), 4);
}

TEST(WriteBack, NoSetOfTheNameOffersANewSetUnderTheFirstFreeNumber)
{
    for (int answer : {plat::vbOK, plat::vbCancel}) {
        WriteBackFixture f;
        f.makeSet(QStringLiteral("T6M002_別"), QStringLiteral("別"), QStringLiteral("2024-01-01"));
        f.relist();  // 001, 002, 003 and 010 are listed; 003 then goes from the disk
        ASSERT_TRUE(plat::deleteTree(f.setPath(QStringLiteral("T6M003_外装")), f.lib, QStringLiteral("T6M*")));
        MsgScript s;
        s.expect(answer);
        CloseProject r = ComFileOPRT_Click(f.list);
        EXPECT_EQ(r.action, CloseProject::ShowProjectList);
        EXPECT_TRUE(r.nameStripShown);
        const plat::MsgRequest& q = s.shown.at(0);
        EXPECT_EQ(q.title, QStringLiteral("新マスターデータ保存"));
        EXPECT_EQ(q.text, QStringLiteral("今回のマスタ壁仕上は、現コンピュータの\r\n \r\n"
                                         "常備マスタﾌｫﾙﾀﾞ E:\\KDM_siageMaster\\内にありません。\r\n \r\n"
                                         "常備マスタﾌｫﾙﾀﾞ にコピーしていいですか？ \r\n"));
        // The number is free on disk even though the list still carries 003.
        const QString made = f.setPath(QStringLiteral("T6M003_壁仕上"));
        EXPECT_EQ(plat::dirExists(made), answer == plat::vbOK);
        if (answer == plat::vbOK) EXPECT_EQ(f.tree(made), f.tree(f.copy));
        EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("~siage_copy"))));
    }
}

TEST(WriteBack, NoNameOrDateAsksNothing)
{
    for (int which : {0, 1}) {
        WriteBackFixture f;
        if (which == 0) core::state().project.KojiName.clear();
        else core::state().project.SekiDay.clear();
        CloseProject r = ComFileOPRT_Click(f.list);  // no message box expected
        EXPECT_EQ(r.action, CloseProject::ShowProjectList);
        EXPECT_TRUE(r.nameStripShown);
        EXPECT_EQ(f.dirs(f.lib).size(), 3);
    }
}

TEST(WriteBack, SetsWhoseNamesHoldTheCopysNameOpenTheList)
{
    struct Case {
        QString copy;
        QStringList library;
        QStringList offered;
    } cases[] = {
        {QStringLiteral("T6M004_壁仕上"), {QStringLiteral("T6M007_壁仕上")}, {QStringLiteral("T6M007_壁仕上")}},
        // A name that contains the copy's name may be the set renamed: it is offered too.
        {QStringLiteral("T6M004_壁仕上"), {QStringLiteral("T6M007_壁仕上"), QStringLiteral("T6M009_壁仕上2")},
         {QStringLiteral("T6M007_壁仕上"), QStringLiteral("T6M009_壁仕上2")}},
        {QStringLiteral("T6M004_壁仕上"), {QStringLiteral("T6M011_新壁仕上")}, {QStringLiteral("T6M011_新壁仕上")}},
        {QStringLiteral("T6M004_壁仕上"), {QStringLiteral("T6M007_壁仕上"), QStringLiteral("T6M009_壁仕上")},
         {QStringLiteral("T6M007_壁仕上"), QStringLiteral("T6M009_壁仕上")}},
        // The whole name counts, an underscore in it included.
        {QStringLiteral("T6M004_壁_仕上"), {QStringLiteral("T6M008_壁_仕上"), QStringLiteral("T6M009_仕上")},
         {QStringLiteral("T6M008_壁_仕上")}},
        // Exact case; and the set number is no part of the name.
        {QStringLiteral("T6M004_abc"), {QStringLiteral("T6M005_ABC"), QStringLiteral("T6M006_xabcx")},
         {QStringLiteral("T6M006_xabcx")}},
        {QStringLiteral("T6M004_00"), {QStringLiteral("T6M100_x"), QStringLiteral("T6M101_a00")},
         {QStringLiteral("T6M101_a00")}},
    };
    for (const Case& c : cases) {
        WriteBackFixture f(c.copy);
        for (const QString& l : c.library) f.makeSet(l, l.mid(7), QStringLiteral("2024-01-01"));
        f.relist();
        CloseProject r = ComFileOPRT_Click(f.list);
        EXPECT_EQ(r.action, CloseProject::ShowSetList);
        EXPECT_TRUE(r.nameStripShown);
        const auto& m = core::state().master;
        QStringList offered;
        for (int i = 1; i <= m.MasterKohoCount; ++i) offered << m.MasterKohoList[i];
        EXPECT_EQ(offered, c.offered);
        const SetListView& v = f.list.view();
        EXPECT_TRUE(v.panelVisible);
        EXPECT_EQ(f.list.caption(), c.offered.size() == 1 ? caption::WriteBackOne() : caption::WriteBackMany());
        EXPECT_EQ(v.end.caption, QStringLiteral("ｷｬﾝｾﾙ"));
        EXPECT_EQ(f.list.mode(), SetListMode::WriteBack);
        ASSERT_EQ(int(v.cells.size()), int(c.offered.size()) + 1);
        EXPECT_EQ(v.cells[1][0], c.offered[0].mid(3, 3));
    }
}

TEST(WriteBack, ClosingWithTwoSetsThatHoldTheNameLetsTheUserPickTheOneOverwritten)
{
    // The copy T6M004_壁仕上 is newer than anything in the library, which holds 壁仕上 under
    // 007 and a 壁仕上2 under 009 besides its three sets.
    WriteBackFixture f(QStringLiteral("T6M004_壁仕上"), QStringLiteral("202406011200"));
    f.makeKmk(f.copy, 2, QStringLiteral("巾木改"), 2, 4);
    for (const QString& folder : {QStringLiteral("T6M007_壁仕上"), QStringLiteral("T6M009_壁仕上2")}) {
        const QString set = f.makeSet(folder, folder.mid(7), QStringLiteral("202401011200"));
        f.makeKmk(set, 1, QStringLiteral("床") + folder.mid(3, 3), 1, 2);
        f.makeKmk(set, 5, QStringLiteral("ライブラリのみ"));
    }
    f.relist();
    const auto library = [&] { return f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")); };
    const auto copyBytes = f.drives.treeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_ビル/T6M004_壁仕上"));
    const auto before = library();

    // No question: the list opens with both sets, for the user to choose.
    CloseProject r = ComFileOPRT_Click(f.list);
    ASSERT_EQ(r.action, CloseProject::ShowSetList);
    EXPECT_EQ(f.list.caption(), QStringLiteral("元マスタ名が変更されています。元マスタを選んで下さい"));
    const SetListView& v = f.list.view();
    ASSERT_EQ(v.cells.size(), 3u);
    EXPECT_EQ(v.cells[1][0], QStringLiteral("007"));
    EXPECT_EQ(v.cells[1][1], QStringLiteral("壁仕上"));
    EXPECT_EQ(v.cells[2][0], QStringLiteral("009"));
    EXPECT_EQ(v.cells[2][1], QStringLiteral("壁仕上2"));
    EXPECT_EQ(library(), before);  // nothing written before the choice

    // The user picks 壁仕上2: that set becomes the copy, byte for byte; nothing else changes.
    FakeBar bar;
    EXPECT_EQ(f.list.kettei(2, {}).action, SetList::Kettei::ShowProjectList);
    EXPECT_EQ(library(), withSetReplaced(before, QStringLiteral("T6M009_壁仕上2"), copyBytes));
    EXPECT_EQ(f.kmkName(f.setPath(QStringLiteral("T6M009_壁仕上2")), 2), QStringLiteral("巾木改"));
    EXPECT_EQ(f.kmkName(f.setPath(QStringLiteral("T6M007_壁仕上")), 1), QStringLiteral("床007"));
    // The project's copy now carries the name of the set it went back to.
    EXPECT_EQ(core::state().master.MasterFolder, QStringLiteral("T6M009_壁仕上2"));
    EXPECT_EQ(f.drives.treeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_ビル/T6M009_壁仕上2")), copyBytes);
}

TEST(WriteBack, ClosingWithOnlyARenamedSetOffersItInsteadOfANewSet)
{
    WriteBackFixture f(QStringLiteral("T6M004_壁仕上"), QStringLiteral("202406011200"));
    const QString renamed = f.makeSet(QStringLiteral("T6M012_新壁仕上"), QStringLiteral("新壁仕上"),
                                      QStringLiteral("202401011200"));
    f.makeKmk(renamed, 1, QStringLiteral("床旧"), 1, 2);
    f.relist();
    const auto library = [&] { return f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")); };
    const auto copyBytes = f.drives.treeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_ビル/T6M004_壁仕上"));
    const auto before = library();

    // No new-set question (a MsgScript with nothing queued fails on any message box).
    MsgScript none;
    CloseProject r = ComFileOPRT_Click(f.list);
    ASSERT_EQ(r.action, CloseProject::ShowSetList);
    EXPECT_EQ(f.list.caption(), QStringLiteral("元マスタが変更されています。元マスターを上書きします"));
    const SetListView& v = f.list.view();
    ASSERT_EQ(v.cells.size(), 2u);
    EXPECT_EQ(v.cells[1][0], QStringLiteral("012"));
    EXPECT_EQ(v.cells[1][1], QStringLiteral("新壁仕上"));
    EXPECT_EQ(v.end.caption, QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_EQ(library(), before);

    FakeBar bar;
    EXPECT_EQ(f.list.kettei(1, {}).action, SetList::Kettei::ShowProjectList);
    EXPECT_EQ(library(), withSetReplaced(before, QStringLiteral("T6M012_新壁仕上"), copyBytes));
    // No new set 壁仕上 was made.
    EXPECT_EQ(f.dirs(f.lib).filter(QStringLiteral("_壁仕上")), QStringList());
}

TEST(WriteBack, NeverMoreCandidatesThanTheListHolds)
{
    WriteBackFixture f;
    auto& m = core::state().master;
    for (int i = 1; i <= 70; ++i)
        m.MasterFolderList[i] = QStringLiteral("T6M%1_壁仕上").arg(i + 10, 3, 10, QLatin1Char('0'));
    m.MasterCount = 70;
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("「壁仕上」を名称に含むマスターデータが70あります。\r\n最初の64だけを表示します。"));
    EXPECT_EQ(WriteBack_Candidates(core::state().master, QStringLiteral("T6M004_壁仕上")), 70);
    EXPECT_EQ(m.MasterKohoCount, 64);
    EXPECT_EQ(m.MasterKohoList[64], QStringLiteral("T6M074_壁仕上"));
    EXPECT_EQ(m.MasterKohoList[65], QString());
}

TEST(WriteBack, NoFreeNumberIsReported)
{
    WriteBackFixture f;
    f.makeMany(1, 256, QStringLiteral("x"));  // every number 001..256 is carried
    EXPECT_EQ(FreeSetNumber(f.lib), 0);
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("空き番号がない"));
    EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    EXPECT_EQ(f.dirs(f.lib).filter(QStringLiteral("壁仕上")), QStringList());
}

TEST(WriteBack, AProjectWithoutACopyOffersNothing)
{
    WriteBackFixture f;
    ASSERT_TRUE(plat::deleteTree(f.copy, kProject, QStringLiteral("T6M*")));
    EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    core::state().master.MasterFolder.clear();
    EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    EXPECT_EQ(f.dirs(f.lib).size(), 3);
}

TEST(WriteBack, AMissingLibraryIsReportedAndTheProjectCloses)
{
    WriteBackFixture f;
    core::state().store.MasterDrv = QStringLiteral("C:");  // no library there
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("C:\\KDM_siageMaster が見つかりません"));
    CloseProject r = ComFileOPRT_Click(f.list);
    EXPECT_EQ(r.action, CloseProject::ShowProjectList);
    EXPECT_FALSE(plat::dirExists(QStringLiteral("C:\\KDM_siageMaster")));
    EXPECT_EQ(core::state().master.MasterCount, 0);
}

TEST(SetReplace, SwapsInACheckedCopyAndLeavesNoTemporaryFolder)
{
    MasterFixture f;
    f.drives.writeBytes(QStringLiteral("D/src/a.t6d"), "new a");
    f.drives.writeBytes(QStringLiteral("D/src/sub/b.t6d"), "new b");
    f.drives.writeBytes(QStringLiteral("D/dst/a.t6d"), "old a");
    f.drives.writeBytes(QStringLiteral("D/dst/only.t6d"), "only");
    f.drives.writeBytes(QStringLiteral("D/dst/olddir/c.t6d"), "c");
    ASSERT_EQ(SetTree_Replace(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")), SetReplace::Replaced);
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/a.t6d")), QByteArray("new a"));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/sub/b.t6d")), QByteArray("new b"));
    EXPECT_FALSE(plat::fileExists(QStringLiteral("D:\\dst\\only.t6d")));
    EXPECT_FALSE(plat::dirExists(QStringLiteral("D:\\dst\\olddir")));
    EXPECT_TRUE(SetTree_Same(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")));
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
    // A missing source changes nothing.
    EXPECT_EQ(SetTree_Replace(QStringLiteral("D:\\none"), QStringLiteral("D:\\dst")), SetReplace::Failed);
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/a.t6d")), QByteArray("new a"));
    // A target that does not exist yet is simply made.
    ASSERT_EQ(SetTree_Replace(QStringLiteral("D:\\src"), QStringLiteral("D:\\fresh")), SetReplace::Replaced);
    EXPECT_TRUE(SetTree_Same(QStringLiteral("D:\\src"), QStringLiteral("D:\\fresh")));
}

TEST(SetReplace, ASetLeftAsideByAnInterruptedSwapComesBackFirst)
{
    MasterFixture f;
    f.drives.writeBytes(QStringLiteral("D/src/a.t6d"), "new");
    // An earlier swap moved the set aside and stopped before the new tree took its place.
    f.drives.writeBytes(QStringLiteral("D/~siage_old_dst/a.t6d"), "old");
    f.drives.writeBytes(QStringLiteral("D/~siage_new/junk.t6d"), "junk");
    EXPECT_EQ(SetTree_Replace(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")), SetReplace::Replaced);
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/a.t6d")), QByteArray("new"));
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
}

// Opens the folders on the way to `rel` to the ordinary user, and locks `locked` (a folder
// whose entries that user cannot remove) until the guard ends.
struct LockedFolder {
    const TempDrives& drives;
    QString locked;
    LockedFolder(const TempDrives& d, const QStringList& open, const QString& lockedRel)
        : drives(d), locked(lockedRel)
    {
        namespace fs = std::filesystem;
        fs::permissions(d.real(QString()).toStdString(), fs::perms(0755));
        for (const QString& rel : open) fs::permissions(d.real(rel).toStdString(), fs::perms(0777));
        fs::permissions(d.real(locked).toStdString(), fs::perms(0555));
    }
    ~LockedFolder()
    {
        std::error_code ec;  // the folder may have moved with its set
        std::filesystem::permissions(drives.real(locked).toStdString(), std::filesystem::perms(0755), ec);
    }
};

TEST(SetReplace, AFailedReplaceNamesItsCauseAndChangesNothing)
{
    MasterFixture f;
    f.drives.writeBytes(QStringLiteral("D/src/a.t6d"), "new");
    f.drives.writeBytes(QStringLiteral("D/dst/a.t6d"), "old");
    f.drives.writeBytes(QStringLiteral("D/file"), "f");
    struct Case { const char* from; const char* to; plat::FsCause cause; const char* path; } cases[] = {
        {"D:\\none", "D:\\dst", plat::FsCause::NotFound, "D:\\none"},
        {"D:\\src", "D:\\file", plat::FsCause::NotAFolder, "D:\\file"},
    };
    for (const Case& c : cases) {
        plat::FsResult why;
        EXPECT_EQ(SetTree_Replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to), &why), SetReplace::Failed);
        EXPECT_EQ(why.cause(), c.cause) << c.from << " " << c.to;
        EXPECT_EQ(why.path(), QString::fromUtf8(c.path));
    }
    if (geteuid() == 0) {
        // The library's folder may not be written: the copy cannot even begin, and the cause is
        // laid at the set, not at the temporary folder the user never sees.
        LockedFolder lock(f.drives, {QStringLiteral("D/dst"), QStringLiteral("D/src")}, QStringLiteral("D"));
        AsOrdinaryUser user;
        plat::FsResult why;
        EXPECT_EQ(SetTree_Replace(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst"), &why), SetReplace::Failed);
        EXPECT_EQ(why.cause(), plat::FsCause::AccessDenied);
        EXPECT_EQ(why.path(), QStringLiteral("D:\\dst"));
    }
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/a.t6d")), QByteArray("old"));
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
}

TEST(SetReplace, AnOldSetThatCannotBeDeletedIsReportedAndNeverComesBack)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    MasterFixture f;
    f.drives.writeBytes(QStringLiteral("D/src/a.t6d"), "new");
    f.drives.writeBytes(QStringLiteral("D/dst/a.t6d"), "old");
    f.drives.writeBytes(QStringLiteral("D/dst/locked/c.t6d"), "c");
    SetReplace r = SetReplace::Failed;
    {
        // The old set's locked folder moves with it (the set's own entry is not locked), but
        // what it holds cannot be removed.
        LockedFolder lock(f.drives, {QStringLiteral("D"), QStringLiteral("D/dst"), QStringLiteral("D/src")},
                          QStringLiteral("D/dst/locked"));
        AsOrdinaryUser user;
        r = SetTree_Replace(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst"));
    }
    EXPECT_EQ(r, SetReplace::OldLeft);
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/a.t6d")), QByteArray("new"));
    EXPECT_TRUE(SetTree_Same(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")));
    EXPECT_EQ(SetTree_OldLeftMessage(QStringLiteral("D:\\dst")),
              QStringLiteral("書き戻し前のマスターデータを削除できませんでした。\r\nD:\\~siage_old_dst\r\n"
                             "次回の起動時に削除します。"));
    // What stays is marked as garbage: even when the set is gone later, it never comes back
    // in the set's place, and the next clearing removes it.
    EXPECT_FALSE(plat::dirExists(QStringLiteral("D:\\~siage_old_dst")));
    EXPECT_TRUE(plat::fileExists(QStringLiteral("D:\\~siage_del_dst\\locked\\c.t6d")));
    ASSERT_TRUE(plat::deleteTree(QStringLiteral("D:\\dst"), QStringLiteral("D:\\"), QStringLiteral("dst")));
    EXPECT_EQ(plat::settleAsides(QStringLiteral("D:\\"), plat::OwnNames{{}, {QStringLiteral("dst")}}), QStringList());
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), QStringList{QStringLiteral("src")});
}

TEST(SetReplace, SettlingBringsBackACutShortAsideAndDeletesAFinishedOne)
{
    MasterFixture f;
    // Cut short before the new set took its place: the aside is the set.
    f.drives.writeBytes(QStringLiteral("D/~siage_old_T6M001_a/MasterName.t6d"), "a");
    // Cut short after: the new set stands, the aside is old.
    f.drives.writeBytes(QStringLiteral("D/T6M002_b/MasterName.t6d"), "new b");
    f.drives.writeBytes(QStringLiteral("D/~siage_old_T6M002_b/MasterName.t6d"), "old b");
    // Garbage of a finished write-back, and entries of the user's that only look alike: a file,
    // and folders named as no set of the library is.
    f.drives.writeBytes(QStringLiteral("D/~siage_del_T6M003_c/x/MasterName.t6d"), "c");
    f.drives.writeBytes(QStringLiteral("D/~siage_old_file"), "a file");
    f.drives.writeBytes(S("D/メモ/a.txt"), "memo");
    f.drives.writeBytes(S("D/~siage_old_メモ/a.txt"), "old memo");
    f.drives.writeBytes(S("D/~siage_del_資料/a.txt"), "papers");
    EXPECT_EQ(plat::settleAsides(QStringLiteral("D:\\"), core::Library_OwnNames()), QStringList());
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), (QStringList{QStringLiteral("T6M001_a"), QStringLiteral("T6M002_b"),
                                                        S("~siage_del_資料"), S("~siage_old_メモ"), S("メモ")}));
    EXPECT_EQ(f.drives.readBytes(S("D/~siage_old_メモ/a.txt")), QByteArray("old memo"));
    EXPECT_EQ(f.drives.readBytes(S("D/~siage_del_資料/a.txt")), QByteArray("papers"));
    for (const char* user : {"D/メモ", "D/~siage_old_メモ", "D/~siage_del_資料"})
        std::filesystem::remove_all(f.drives.real(S(user)).toStdString());
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/T6M001_a/MasterName.t6d")), QByteArray("a"));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/T6M002_b/MasterName.t6d")), QByteArray("new b"));
    EXPECT_TRUE(plat::fileExists(QStringLiteral("D:\\~siage_old_file")));

    // One that cannot be removed is named.
    f.drives.writeBytes(QStringLiteral("D/~siage_old_T6M002_b/locked/x.t6d"), "x");
    {
        LockedFolder lock(f.drives, {QStringLiteral("D"), QStringLiteral("D/~siage_old_T6M002_b")},
                          QStringLiteral("D/~siage_old_T6M002_b/locked"));
        AsOrdinaryUser user;
        const QStringList left = plat::settleAsides(QStringLiteral("D:\\"), core::Library_OwnNames());
        if (user.root) EXPECT_EQ(left, QStringList{QStringLiteral("D:\\~siage_del_T6M002_b")});
    }
    EXPECT_EQ(plat::settleAsides(QStringLiteral("D:\\"), core::Library_OwnNames()), QStringList());
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")),
              (QStringList{QStringLiteral("T6M001_a"), QStringLiteral("T6M002_b")}));
}

TEST(WriteBack, AnOldLibrarySetLeftBehindIsReported)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    WriteBackFixture f;
    const QString lib = f.makeSet(QStringLiteral("T6M004_壁仕上"), QStringLiteral("壁仕上"), QStringLiteral("202405191030"));
    f.makeKmk(lib, 1, QStringLiteral("床"), 2, 5);
    const QString libRel = QStringLiteral("E/KDM_siageMaster");
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("上書き更新していいですか"))
        .expect(plat::vbOK, QStringLiteral("書き戻し前のマスターデータを削除できませんでした。"));
    {
        LockedFolder lock(f.drives,
                          {QStringLiteral("E"), libRel, libRel + QStringLiteral("/T6M004_壁仕上"),
                           QStringLiteral("D"), QStringLiteral("D/KDM_siageデータ"),
                           QStringLiteral("D/KDM_siageデータ/t6d_001_ビル")},
                          libRel + QStringLiteral("/T6M004_壁仕上/JKkmk001"));
        AsOrdinaryUser user;
        EXPECT_EQ(ComFileOPRT_Click(f.list).action, CloseProject::ShowProjectList);
    }
    EXPECT_EQ(f.tree(lib), f.tree(f.copy));
    EXPECT_TRUE(plat::dirExists(f.lib + QStringLiteral("\\~siage_del_T6M004_壁仕上")));
}

// The comparison of a copy with its source names the first entry of the source that differs,
// and passes over only what a copy of a set leaves out at its top.
TEST(SetReplace, TheComparisonNamesTheFirstEntryThatDiffers)
{
    MasterFixture f;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* names;  // below D:\a; "" when the trees count as the same
    } cases[] = {
        {"the same", [] {}, ""},
        {"a leftover of the source", [&] { f.drives.writeBytes(S("D/a/~siage_MasterName.t6d.Ab12Cd"), "half"); }, ""},
        {"a size", [&] { f.drives.writeBytes(S("D/b/x/f.t6d"), "12345"); }, "x\\f.t6d"},
        {"missing in the copy", [&] { QFile::remove(f.drives.real(S("D/b/x/f.t6d"))); }, "x\\f.t6d"},
        {"more in the copy", [&] { f.drives.writeBytes(S("D/b/x/g.t6d"), ""); }, "x\\g.t6d"},
        {"a folder for a file", [&] {
             QFile::remove(f.drives.real(S("D/b/m.t6d")));
             f.drives.writeBytes(S("D/b/m.t6d/z"), "");
         }, "m.t6d"},
        {"the user's folder named alike", [&] { f.drives.writeBytes(S("D/a/~siage_控え/note.txt"), "n"); }, "~siage_控え"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(f.drives.real(S("D/a")).toStdString());
        std::filesystem::remove_all(f.drives.real(S("D/b")).toStdString());
        for (const char* root : {"D/a", "D/b"}) {
            f.drives.writeBytes(S(root) + S("/x/f.t6d"), "1234");
            f.drives.writeBytes(S(root) + S("/m.t6d"), "m");
        }
        c.change();
        const plat::FsResult r = SetTree_Compare(QStringLiteral("D:\\a"), QStringLiteral("D:\\b"));
        if (*c.names == 0) {
            EXPECT_TRUE(r.ok()) << c.what << " " << r.failureLine().toStdString();
        } else {
            EXPECT_EQ(r.cause(), plat::FsCause::CopyDiffers) << c.what;
            EXPECT_EQ(r.path(), QStringLiteral("D:\\a\\") + S(c.names)) << c.what;
        }
    }
}

TEST(SetReplace, SameTreeComparesNamesAndSizes)
{
    MasterFixture f;
    f.drives.writeBytes(QStringLiteral("D/a/x/f.t6d"), "1234");
    f.drives.writeBytes(QStringLiteral("D/b/x/f.t6d"), "1234");
    EXPECT_TRUE(SetTree_Same(QStringLiteral("D:\\a"), QStringLiteral("D:\\b")));
    f.drives.writeBytes(QStringLiteral("D/b/x/f.t6d"), "12345");
    EXPECT_FALSE(SetTree_Same(QStringLiteral("D:\\a"), QStringLiteral("D:\\b")));
    f.drives.writeBytes(QStringLiteral("D/b/x/f.t6d"), "1234");
    f.drives.writeBytes(QStringLiteral("D/b/y/g.t6d"), "");
    EXPECT_FALSE(SetTree_Same(QStringLiteral("D:\\a"), QStringLiteral("D:\\b")));
}
