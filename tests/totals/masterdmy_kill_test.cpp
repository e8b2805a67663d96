// The merged master files killed after every one of their file steps in turn: written at the
// totals' activation over the set of an earlier activation, and deleted at their close. After
// every kill the five files found without the job file are one generation whole (or none at
// all); with it they are known to be cut short. The next activation then writes one whole
// generation, and the next start-up clears everything, each leaving no temporary file.
#include "totals/masterdmy.h"

#include "platform/atomicfile.h"
#include "support/kill_steps.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace totals;

namespace {

const QString kProgDrv = QStringLiteral("C:");
const QString kProgRel = QStringLiteral("C/VODudoraRuvuvaz");

// A generation of merged masters, told apart by its tag in every row.
MergedMasters generation(const QString& tag, int rows)
{
    MergedMasters m;
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= rows; ++i)
            m[size_t(p)].push_back({tag + QString::number(p * 100 + i), p, QStringLiteral("内装"),
                                    QStringLiteral("床%1").arg(i), {}, {}, QStringLiteral("m2"), {}, {}, {}, {}});
    return m;
}

using Folder = std::map<QString, QByteArray>;  // the program folder's files, by name

class MasterDMYKill : public ::testing::Test {
protected:
    TempDrives t;
    std::array<QByteArray, 6> genA, genB;  // the files of a whole generation
    int kills = 0, cutShort = 0, wholeAfterKill = 0, settled = 0;

    void SetUp() override
    {
        t.installProgram(QStringLiteral("C"));
        ASSERT_EQ(MasterDMY_Write(kProgDrv, generation(QStringLiteral("B"), 3)), core::FileStatus::Ok);
        genB = files();
        ASSERT_EQ(MasterDMY_Write(kProgDrv, generation(QStringLiteral("A"), 2)), core::FileStatus::Ok);
        genA = files();
        ASSERT_NE(genA, genB);
    }

    std::array<QByteArray, 6> files() const
    {
        std::array<QByteArray, 6> out;
        for (int p = 1; p <= 5; ++p) {
            const QString rel = kProgRel + QStringLiteral("/MasterDMY0%1.t6d").arg(p);
            if (QFileInfo::exists(t.real(rel))) out[size_t(p)] = t.readBytes(rel);
            else out[size_t(p)] = QByteArray("(none)");
        }
        return out;
    }
    Folder folder() const
    {
        Folder out;
        for (const QString& name : QDir(t.real(kProgRel)).entryList(QDir::Files | QDir::Hidden | QDir::System))
            out[name] = t.readBytes(kProgRel + QLatin1Char('/') + name);
        return out;
    }
    void restore(const Folder& f) const
    {
        for (const QString& name : QDir(t.real(kProgRel)).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(t.real(kProgRel + QLatin1Char('/') + name));
        for (const auto& [name, bytes] : f) t.writeBytes(kProgRel + QLatin1Char('/') + name, bytes);
    }
    // Names in the program folder other than the program and the five files.
    QStringList others() const
    {
        QStringList out;
        for (const auto& [name, bytes] : folder())
            if (name != QStringLiteral("kdmSiageMain.exe") && !name.startsWith(QStringLiteral("MasterDMY0"))) out << name;
        return out;
    }

    // Runs `work` killed after each of its steps in turn, starting every time from `start`
    // (written whole, not killed). After each kill the program folder is looked at, then the
    // next start-up and, from the same folder, the next activation settle it.
    void killEachStep(const std::function<void()>& start, const std::function<void()>& work)
    {
        for (int k = 1;; ++k) {
            start();
            const killsteps::Ran ran = killsteps::killAfter(k, work);
            ASSERT_NE(ran, killsteps::Ran::Failed) << k;
            if (ran == killsteps::Ran::Finished) return;
            ++kills;
            const std::array<QByteArray, 6> now = files();
            if (QFileInfo::exists(t.real(kProgRel + QStringLiteral("/MasterDMYJob.t6d")))) {
                ++cutShort;  // known to be no whole generation
            } else {
                std::array<QByteArray, 6> none;
                for (int p = 1; p <= 5; ++p) none[size_t(p)] = QByteArray("(none)");
                EXPECT_TRUE(now == genA || now == genB || now == none) << "mixed files after the kill at step " << k;
                ++wholeAfterKill;
            }
            const Folder killed = folder();
            // The next start-up: nothing of the totals is left.
            EXPECT_TRUE(core::MasterDMY_ClearLeft(kProgDrv)) << k;
            EXPECT_EQ(folder().size(), 1u) << k << " " << others().join(QLatin1Char(' ')).toStdString();
            // The next activation, from the folder as the kill left it: one whole generation.
            restore(killed);
            EXPECT_EQ(MasterDMY_Write(kProgDrv, generation(QStringLiteral("B"), 3)), core::FileStatus::Ok) << k;
            EXPECT_EQ(files(), genB) << k;
            EXPECT_TRUE(core::MasterDMY_Whole(kProgDrv)) << k;
            EXPECT_EQ(others(), QStringList()) << k;
            ++settled;
        }
    }
};

TEST_F(MasterDMYKill, AWriteOverAnEarlierSetAndADeleteAreNeverTakenForOneGenerationWhenMixed)
{
    const auto writeA = [] { ASSERT_EQ(MasterDMY_Write(kProgDrv, generation(QStringLiteral("A"), 2)), core::FileStatus::Ok); };
    const auto writeB = [] { ASSERT_EQ(MasterDMY_Write(kProgDrv, generation(QStringLiteral("B"), 3)), core::FileStatus::Ok); };
    killEachStep(writeA, [] { (void)MasterDMY_Write(kProgDrv, generation(QStringLiteral("B"), 3)); });
    const int writeKills = kills;
    killEachStep(writeB, [] { (void)MasterDMY_Delete(kProgDrv); });
    // Five files staged, the job file written and put in place, five renames, the job file
    // removed: every step of the write was cut short once; so was every step of the delete.
    EXPECT_GE(writeKills, 12);
    EXPECT_GE(kills - writeKills, 7);
    EXPECT_GT(cutShort, 0);
    std::printf("merged masters killed after each step: %d kills (write %d, delete %d); %d found cut short by "
                "the job file, %d whole; %d settled by a start-up and by an activation\n",
                kills, writeKills, kills - writeKills, cutShort, wholeAfterKill, settled);
}

TEST_F(MasterDMYKill, AStartUpClearsASetThatARunLeftBehind)
{
    // A run that ended with the totals open left a whole set.
    ASSERT_TRUE(core::MasterDMY_Whole(kProgDrv));
    t.writeBytes(kProgRel + QStringLiteral("/~siage_MasterDMY03.t6d.abc123"), "half");
    EXPECT_TRUE(core::MasterDMY_ClearLeft(kProgDrv));
    EXPECT_EQ(folder().size(), 1u) << others().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
