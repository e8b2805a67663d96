// The project copy (コピー) carries every entry of the user's at the top of the project,
// whatever its name, and leaves out only what interrupted runs of the program left there.
#include "project_fixture.h"

#include "start/copydelete.h"

#include <QFileInfo>

using namespace start;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

class CopyNames : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        projectWith(kSource, {S("本社"), QStringLiteral("2024_05_01"), QStringLiteral("C:"), QStringLiteral("001"),
                              S("標準")});
        masterSet(kDataRel + QLatin1Char('/') + kSource, S("T6M001_標準"), S("標準"));
    }
    void put(const QString& rel, const QByteArray& bytes) const
    {
        drives->writeBytes(kDataRel + QLatin1Char('/') + kSource + QLatin1Char('/') + rel, bytes);
    }
    const QString kSource = S("t6d_001_本社");
    KojiCopyState cs;
};

}  // namespace

TEST_F(CopyNames, TheUsersEntriesNamedLikeTemporaryOnesAreCopiedAndOnlyTheProgramsLeftOut)
{
    // The user's: a folder of photos, a schedule with a six-letter extension, the folder in
    // which the room jobs kept a deleted room's files, and a room's old folder stepped aside
    // by a save cut short whose room folder is missing (it holds that room's only entries).
    const std::map<QString, QByteArray> users = {
        {S("~siage_写真/a.jpg"), "\xff\xd8 photo"},
        {S("~siage_工程.abcdef"), "schedule"},
        {S("~siage_kept_Room003/memo.txt"), "kept"},
        {S("~siage_old_Room002/RoomPlate.t6d"), "\"2F\",\"room 2\",\"001\"\r\n"},
        {S("Room001/~siage_見積.backup"), "estimate"},
    };
    // The program's: what killed saves, swaps, room jobs and copies left.
    const QStringList left = {S("~siage_tytle.T6d.Ab12Cd"), S("~siage_new_Room001/RoomPlate.t6d"),
                              S("~siage_new_T6M001_標準/MasterName.t6d"), S("~siage_del_Room004/RoomPlate.t6d"),
                              S("~siage_old_Room001/RoomPlate.t6d"), S("~siage_copy/MasterName.t6d")};
    for (const auto& [rel, bytes] : users) put(rel, bytes);
    for (const QString& rel : left) put(rel, "left");
    scan();

    ASSERT_TRUE(KojiCopy_Start(core::state(), 1, cs).started);
    EXPECT_EQ(KojiCopy_Target(core::state(), 5, cs, services), CopyOutcome::Copied);  // no message
    const QString copy = kDataRel + S("/t6d_005_本社/");
    for (const auto& [rel, bytes] : users) EXPECT_EQ(drives->readBytes(copy + rel), bytes) << rel.toStdString();
    for (const QString& rel : left)
        EXPECT_FALSE(QFileInfo::exists(drives->real(copy + rel.section(QLatin1Char('/'), 0, 0)))) << rel.toStdString();
    // Everything else is copied as it is; the source keeps all.
    auto source = tree(kDataRel + QLatin1Char('/') + kSource);
    for (auto it = source.begin(); it != source.end();)
        it = left.contains(it->first) ? source.erase(it) : std::next(it);
    EXPECT_EQ(tree(kDataRel + S("/t6d_005_本社")), source);
    EXPECT_EQ(tree(kDataRel + QLatin1Char('/') + kSource).size(), source.size() + size_t(left.size()));
}
