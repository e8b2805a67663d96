// A project delete and a master-set delete, each killed after every one of its file steps in
// turn. After every kill the lists show the project or the set wholly as before, byte for byte,
// or not at all; the next start-up clears what the delete left aside without a word, and
// leaves nothing beside the projects or the sets.
#include "core/settings.h"
#include "core/state.h"
#include "masters/setcommands.h"
#include "platform/tempnames.h"
#include "platform/userdelete.h"
#include "start/copydelete.h"
#include "start/projectfolder.h"
#include "start/scan.h"
#include "start/startup.h"
#include "support/kill_steps.h"
#include "support/qt_print.h"
#include "tests/masters/library_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Tree = std::map<QString, QByteArray>;

QStringList entriesOf(const QString& real)
{
    return QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs `start` with every message box an unexpected one.
void quietly(const std::function<void()>& start)
{
    std::vector<plat::MsgRequest> shown;
    const plat::MsgHandler previous = plat::setMsgHandler([&](const plat::MsgRequest& r) {
        shown.push_back(r);
        return int(plat::vbOK);
    });
    start();
    plat::setMsgHandler(previous);
    for (const plat::MsgRequest& r : shown) ADD_FAILURE() << "unexpected message: " << r.text.toStdString();
}

struct Figures {
    int kills = 0, whole = 0, gone = 0;
};

}  // namespace

// The project of slot 1 (its title, three rooms with their parts, the user's photos) among
// two others; every kill leaves it listed whole or not listed, and the next start leaves the
// data folder holding the others and, at most, the project whole.
TEST(DeleteKill, AProjectIsListedWholeOrNotAtAll)
{
    TempDrives drives{QStringLiteral("CD")};
    core::resetState();
    const QString data = QStringLiteral("D:\\KDM_siageデータ");
    const QString dataRel = QStringLiteral("D/KDM_siageデータ");
    const QString project = QStringLiteral("t6d_001_本社");
    auto& store = core::state().store;
    store.ProgDrv = store.DataDrv = store.MasterDrv = QStringLiteral("C:");
    store.DataPath = data;

    const auto lay = [&] {
        QDir(drives.real(dataRel)).removeRecursively();
        drives.writeRecord(dataRel + QStringLiteral("/t6d_001_本社/tytle.T6d"),
                           {QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                            QStringLiteral("001"), QStringLiteral("標準")});
        for (int r = 1; r <= 3; ++r) {
            const QString room = dataRel + QStringLiteral("/t6d_001_本社/Room00%1").arg(r);
            drives.writeRecord(room + QStringLiteral("/RoomPlate.t6d"),
                               {QStringLiteral("1F"), QStringLiteral("室%1").arg(r), QStringLiteral("001")});
            drives.writeBytes(room + QStringLiteral("/床.T6d"), QByteArray("floor ") + QByteArray::number(r));
            drives.writeBytes(room + QStringLiteral("/壁.T6d"), QByteArray("wall ") + QByteArray::number(r));
        }
        drives.writeBytes(dataRel + QStringLiteral("/t6d_001_本社/Room002/写真/p.jpg"), "photo");
        drives.writeRecord(dataRel + QStringLiteral("/t6d_002_別館/tytle.T6d"), {QStringLiteral("別館")});
        drives.writeRecord(dataRel + QStringLiteral("/t6d_004_倉庫/tytle.T6d"), {QStringLiteral("倉庫")});
        quietly([&] { (void)start::DataFolder_Scan(data); });
    };
    lay();
    const Tree before = drives.treeBytes(dataRel);
    const Tree others = [&] {
        Tree t = before;
        std::erase_if(t, [&](const auto& e) { return e.first.startsWith(project); });
        return t;
    }();
    ASSERT_EQ(before.size(), others.size() + 11);

    const auto deleteIt = [&] {
        start::KojiCopyState cs;
        (void)start::KojiData_Delete(core::state(), 1, cs, start::StartServices{});
    };
    Figures f;
    for (int k = 1;; ++k) {
        lay();
        const killsteps::Ran ran = killsteps::killAfter(k, deleteIt);
        ASSERT_NE(ran, killsteps::Ran::Failed) << k;
        if (ran != killsteps::Ran::Killed) break;
        ++f.kills;
        // What the list shows after the kill, before any start-up has cleared anything.
        quietly([&] { (void)start::DataFolder_Scan(data); });
        const auto& pl = core::state().projects;
        if (pl.KojiFolderList[1].isEmpty()) {
            ++f.gone;
            EXPECT_FALSE(QFileInfo::exists(drives.real(dataRel + QLatin1Char('/') + project))) << k;
        } else {
            ++f.whole;
            EXPECT_EQ(pl.KojiFolderList[1], project) << k;
            EXPECT_EQ(pl.KojiNameList[1], QStringLiteral("本社")) << k;
            Tree listed = drives.treeBytes(dataRel);
            std::erase_if(listed, [](const auto& e) { return e.first.startsWith(plat::deleteAsideName()); });
            EXPECT_EQ(listed, before) << "a part of the project is listed, killed after step " << k;
        }
        EXPECT_EQ(pl.KojiNameList[2], QStringLiteral("別館"));
        EXPECT_EQ(pl.KojiNameList[4], QStringLiteral("倉庫"));
        // The next start clears the rest without a word.
        quietly([&] { start::DataFolder_ClearDeleteRemains(data); });
        const Tree now = drives.treeBytes(dataRel);
        EXPECT_TRUE(now == before || now == others) << "killed after step " << k;
        QStringList expected{QStringLiteral("t6d_002_別館"), QStringLiteral("t6d_004_倉庫")};
        if (now == before) expected.prepend(project);
        EXPECT_EQ(entriesOf(drives.real(dataRel)), expected) << k;
    }
    std::printf("project delete killed after each step: %d kills, %d listed whole, %d gone\n", f.kills, f.whole,
                f.gone);
    // The aside folder made, the step aside, the project's eleven files and five folders
    // removed, the aside folder removed.
    EXPECT_EQ(f.kills, 19);
    EXPECT_EQ(f.whole, 1);
    EXPECT_EQ(f.gone, 18);
    core::resetState();
}

// The set 001 of the library (two work items) among two others: listed whole or not at all.
TEST(DeleteKill, ASetIsListedWholeOrNotAtAll)
{
    LibraryFixture fx;
    const QString libRel = QStringLiteral("E/KDM_siageMaster");
    const QString set = QStringLiteral("T6M001_内装");
    fx.drives.writeBytes(libRel + QStringLiteral("/T6M001_内装/JKkmk002/写真/p.jpg"), "photo");
    const Tree before = fx.drives.treeBytes(libRel);
    const auto lay = [&] {
        QDir(fx.drives.real(libRel)).removeRecursively();
        for (const auto& [path, bytes] : before) fx.drives.writeBytes(libRel + QLatin1Char('/') + path, bytes);
        fx.relist();
        fx.list.MasterSelect_Dsp(core::state().master.MasterCount, core::state().master.MasterFolderList);
    };
    Tree others = before;
    std::erase_if(others, [&](const auto& e) { return e.first.startsWith(set); });

    const auto deleteIt = [&] {
        fx.list.click(1, 1);
        (void)masters::ComMasterKILL_Click(fx.list, 1, {});
    };
    Figures f;
    for (int k = 1;; ++k) {
        lay();
        const killsteps::Ran ran = killsteps::killAfter(k, deleteIt);
        ASSERT_NE(ran, killsteps::Ran::Failed) << k;
        if (ran != killsteps::Ran::Killed) break;
        ++f.kills;
        quietly([&] { fx.relist(); });
        QStringList listed;
        for (int i = 1; i <= core::state().master.MasterCount; ++i) listed << core::state().master.MasterFolderList[i];
        if (listed.contains(set)) {
            ++f.whole;
            Tree now = fx.drives.treeBytes(libRel);
            std::erase_if(now, [](const auto& e) { return e.first.startsWith(plat::deleteAsideName()); });
            EXPECT_EQ(now, before) << "a part of the set is listed, killed after step " << k;
        } else {
            ++f.gone;
            EXPECT_FALSE(plat::dirExists(fx.setPath(set))) << k;
        }
        EXPECT_EQ(listed.size(), listed.contains(set) ? 3 : 2) << k;
        quietly([&] { start::MasterLibrary_ClearAside(); });
        const Tree now = fx.drives.treeBytes(libRel);
        EXPECT_TRUE(now == before || now == others) << "killed after step " << k;
        QStringList expected{QStringLiteral("T6M003_外装"), QStringLiteral("T6M010_基本")};
        if (now == before) expected.prepend(set);
        EXPECT_EQ(entriesOf(fx.drives.real(libRel)), expected) << k;
    }
    std::printf("set delete killed after each step: %d kills, %d listed whole, %d gone\n", f.kills, f.whole, f.gone);
    EXPECT_GE(f.kills, 10);
    EXPECT_GE(f.whole, 1);
    EXPECT_GE(f.gone, 9);
}
