// Master-set edits that change several files, and the write-back of a project's copy into the
// library, each killed after every one of its file steps in turn. After every kill and the
// next start-up the library holds the set wholly as before the edit or wholly as after it,
// byte for byte, and nothing beside it; a write-back cut short between its renames is settled
// by that start-up and the user is told what was brought back or deleted.
#include "core/state.h"
#include "masters/itemeditor.h"
#include "masters/kmkeditor.h"
#include "masters/masterindex.h"
#include "masters/setreplace.h"
#include "platform/atomicfile.h"
#include "start/startup.h"
#include "support/kill_steps.h"
#include "support/qt_print.h"
#include "tests/masters/fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

using namespace masters;

namespace {

using Tree = std::map<QString, QByteArray>;  // every file below the library, with its bytes

const QString kSet = QStringLiteral("T6M001_内装");
const QString kLibRel = QStringLiteral("E/KDM_siageMaster");
const QString kCopyRel = QStringLiteral("D/KDM_siageデータ/t6d_001_本社/T6M001_内装");

struct Figures {
    int kills = 0;
    int told = 0;  // start-ups that told of a write-back cut short
};

class MasterEditKill : public ::testing::Test, protected MasterFixture {
protected:
    QString set;
    Tree before;

    void SetUp() override
    {
        // Eight work items with their names and two rows of 床 each.
        set = makeSet(kSet, QStringLiteral("内装"), QStringLiteral("202401010000"));
        for (int k = 1; k <= 8; ++k) makeKmk(set, k, QStringLiteral("科目%1").arg(k), 1, 2);
        before = drives.treeBytes(kLibRel);
        ASSERT_EQ(before.size(), 17u);
    }
    // The library laid again as before, and the state of a fresh start on it.
    void reset()
    {
        QDir(drives.real(kLibRel)).removeRecursively();
        for (const auto& [path, bytes] : before) drives.writeBytes(kLibRel + QLatin1Char('/') + path, bytes);
        useSet(kSet);
        MasterIndex_Load(core::state());
        core::state().master.MasterSaveStamp = QStringLiteral("202401010000");
    }
    QStringList libraryEntries() const
    {
        return QDir(drives.real(kLibRel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    // What the edit leaves when it runs through.
    Tree after(const std::function<void()>& edit)
    {
        reset();
        edit();
        EXPECT_EQ(libraryEntries(), QStringList{kSet});
        const Tree t = drives.treeBytes(kLibRel);
        EXPECT_NE(t, before);
        return t;
    }

    // Runs `edit` killed after each of its steps in turn; after every kill the next start-up
    // must leave the library as before or as `whole`.
    Figures killEachStep(const std::function<void()>& edit, const char* what)
    {
        const Tree whole = after(edit);
        Figures f;
        for (int k = 1;; ++k) {
            reset();
            const killsteps::Ran ran = killsteps::killAfter(k, edit);
            EXPECT_NE(ran, killsteps::Ran::Failed) << what << " " << k;
            if (ran != killsteps::Ran::Killed) break;
            ++f.kills;
            const bool asideLeft = libraryEntries().contains(plat::asideName(kSet));
            std::vector<plat::MsgRequest> shown;
            const plat::MsgHandler previous = plat::setMsgHandler([&](const plat::MsgRequest& r) {
                shown.push_back(r);
                return int(plat::vbOK);
            });
            start::MasterLibrary_ClearAside();
            plat::setMsgHandler(previous);
            EXPECT_EQ(libraryEntries(), QStringList{kSet}) << what << " killed after step " << k;
            const Tree now = drives.treeBytes(kLibRel);
            EXPECT_TRUE(now == before || now == whole) << what << ": the set is neither as before nor as after, "
                                                       << "killed after step " << k;
            // Told exactly when a set stood aside.
            EXPECT_EQ(shown.size(), asideLeft ? 1u : 0u) << what << " " << k;
            if (asideLeft && shown.size() == 1) {
                EXPECT_TRUE(shown[0].text.contains(QStringLiteral("書き戻しが途中で止まっていました"))) << k;
                EXPECT_TRUE(shown[0].text.contains(kSet)) << k;
                ++f.told;
            }
        }
        std::printf("%s killed after each step: %d kills, %d start-ups told of a set set aside\n", what, f.kills, f.told);
        return f;
    }
};

TEST_F(MasterEditKill, WorkItemInsertAndDeleteRenumberTheFoldersWholeOrNotAtAll)
{
    const Figures ins = killEachStep(
        [] { (void)KmkEditor(core::state()).insertAnswer(InsertAnswer::Above, 1); }, "work-item insert before 1");
    const Figures del = killEachStep([] { (void)KmkEditor(core::state()).removeKmk(1); }, "work-item delete of 1");
    // Eight renames inside the set's shadow, and the steps around them.
    EXPECT_GE(ins.kills, 8);
    EXPECT_GE(del.kills, 8);
}

TEST_F(MasterEditKill, ANameAndAnItemSaveChangeTogetherWithTheStamp)
{
    killEachStep([] {
        (void)KmkEditor(core::state()).commitName(3, QStringLiteral("新しい科目"));
    }, "work-item name with its stamp");
    killEachStep([] {
        ItemEditor ed(core::state());
        SaimokuArray rows;
        core::SaimokuMaster_INP(SetFolderPath(core::state()), 1, 2, rows, core::state().master.KmkNameList,
                                core::state().sheet.CurBuiName);
        rows[1].SM_Nm = QStringLiteral("変更した細目");
        ed.open(2, 1, rows);
        MasterStamp_Touch(core::state().master);
        (void)ed.close();
    }, "item save with its stamp");
}

TEST_F(MasterEditKill, AWriteBackCutShortIsSettledAtTheNextStartAndTold)
{
    // The project's copy of the set: one work item more and another stamp.
    for (const auto& [path, bytes] : before)
        if (path.startsWith(kSet + QLatin1Char('/')))
            drives.writeBytes(QStringLiteral("D/KDM_siageデータ/t6d_001_本社/") + path, bytes);
    const QString copy = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_本社\\") + kSet;
    makeKmk(copy, 9, QStringLiteral("科目9"), 1, 3);
    ASSERT_EQ(MasterName_Write(copy, {QStringLiteral("内装"), QStringLiteral("202405201030")}), core::FileStatus::Ok);
    const QString target = setPath(kSet);
    const Figures f = killEachStep([&] { (void)SetTree_Replace(copy, target); }, "write-back into the library");
    EXPECT_GT(f.told, 0);
}

}  // namespace
