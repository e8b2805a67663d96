#pragma once
// A small project for the totals: rooms written through the room store as the calculation
// sheet writes them, a master copy written line by line, and a program folder on drive C:.

#include "core/records.h"
#include "core/roomstore.h"
#include "core/seqtextfile.h"
#include "core/state.h"
#include "platform/cp932.h"
#include "support/temp_drives.h"
#include "support/wait_display.h"
#include "totals/syukei1.h"

#include <QString>

#include <memory>
#include <vector>

namespace totals_test {

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The wait display's bar, recording the values it is given.
struct FakeProgress : ScopedWaitDisplay {
    std::vector<int> values;
    bool visible = false;
    int lo = 0, hi = 0;
    void barRange(int a, int b) override { lo = a; hi = b; }
    void barValue(int v) override { values.push_back(v); }
    void barVisible(bool v) override { visible = v; }
};

// An item row of a sheet as the item choice and the block totals leave it.
inline core::KsanGyoRec item(const char* kmk, const char* name, const char* tekiyo,
                             const char* unit, const char* suryo, const char* zokusei = "")
{
    core::KsanGyoRec r;
    r.GyoSyu = core::kGyoItem;
    r.KmkNo = QStringLiteral("001");
    r.KmkMei = S(kmk);
    r.SmkNo = QStringLiteral("001");
    r.SmkMeiSiki = S(name);
    r.TekiyoAtai = S(tekiyo);
    r.Tani = S(unit);
    r.Tanka1 = QStringLiteral("1000");
    r.Zokusei = S(zokusei);
    r.Konkyo = S("図面");
    r.Suryo = S(suryo);
    return r;
}

inline core::KsanGyoRec formula(const char* f, const char* value)
{
    core::KsanGyoRec r;
    r.GyoSyu = core::kGyoFormula;
    r.SmkMeiSiki = S(f);
    r.TekiyoAtai = S(value);
    return r;
}

// One master item (SMKmaster.T6d line).
struct MasterItem {
    const char* code;
    const char* name;
    const char* tekiyo;
    const char* unit;
    const char* zokusei = "";
};

class TotalsProject {
public:
    const QString dataRel = QStringLiteral("D/KDM_siageデータ/t6d_001_集計工事");
    const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_集計工事\\");
    const QString setFolder = QStringLiteral("T6M001_標準");
    const QString progDrv = QStringLiteral("C:");

    TotalsProject()
    {
        core::resetState();
        QDir().mkpath(drives.real(dataRel));
        QDir().mkpath(drives.real(QStringLiteral("C/VODudoraRuvuvaz")));
        core::state().project.KojiFolder = koji;
    }
    ~TotalsProject() { core::resetState(); }

    // Writes room n (1..256) through the room store: the header and the five parts, each part
    // holding the given rows from row 1 on.
    void room(int n, const char* name, const char* floor,
              const std::vector<std::pair<int, core::KsanGyoRec>>& rows, const char* bySu = "1")
    {
        auto data = std::make_unique<core::KsanGyoData>();
        std::array<int, 6> next{1, 1, 1, 1, 1, 1};
        for (const auto& [part, r] : rows) data->at(part, next[size_t(part)]++) = r;
        core::DKaz dKaz;
        ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder,
                                     core::threeDigits(n), S(name), S(floor), S(bySu), *data, dKaz),
                  core::FileStatus::Ok);
    }
    // A room past the sheet's 256, written line by line in the same form.
    void highRoom(int n, const char* name, int part, const std::vector<core::KsanGyoRec>& rows)
    {
        const QString folder = dataRel + QStringLiteral("/Room") + core::threeDigits(n);
        drives.writeRecord(folder + QStringLiteral("/RoomPlate.t6d"), {S(name), S("3F"), QStringLiteral("1")});
        QString text;
        for (const core::KsanGyoRec& r : rows) text += core::partLineText(r);
        for (int i = int(rows.size()); i < core::kRowCount; ++i) text += core::partLineText(core::KsanGyoRec());
        drives.writeBytes(folder + QLatin1Char('/') + core::partFileName(part), plat::cp932::encode(text));
    }
    // Work item k of the master copy with its name (none: no name file).
    void workItem(int k, const char* name)
    {
        if (name)
            drives.writeRecord(kmkRel(k) + QStringLiteral("/KmkName.t6d"), {S(name)});
        else
            QDir().mkpath(drives.real(kmkRel(k)));
    }
    void master(int k, int part, const std::vector<MasterItem>& items)
    {
        QString text;
        for (const MasterItem& m : items)
            text += core::SeqWriter::formatRecord({S(m.code), S(m.name), S(m.tekiyo), S(m.unit),
                                                   QStringLiteral("1000"), QStringLiteral("1100"),
                                                   QStringLiteral("1200"), S(m.zokusei), S("公共"),
                                                   QString(), QString(), QString()});
        drives.writeBytes(kmkRel(k) + QLatin1Char('/') + core::partName(part) + QStringLiteral("/SMKmaster.T6d"),
                          plat::cp932::encode(text));
    }
    QString kmkRel(int k) const
    {
        return dataRel + QLatin1Char('/') + setFolder + QStringLiteral("/JKkmk") + core::threeDigits(k);
    }
    // Puts a symbolic link in place of the file or folder at `rel` (drive-relative), pointing at
    // the very same content moved outside the drives: the program must not read through it.
    // Returns the real path of the content the link points at.
    QString linkInPlace(const QString& rel) const
    {
        const QString at = drives.real(rel);
        const QString aside = drives.root() + QStringLiteral("/aside/") + QString::number(qHash(rel));
        QDir().mkpath(drives.root() + QStringLiteral("/aside"));
        EXPECT_TRUE(QFile::rename(at, aside)) << rel.toStdString();
        EXPECT_TRUE(QFile::link(aside, at)) << rel.toStdString();
        return aside;
    }
    QByteArray programFile(const QString& name) const
    {
        return drives.readBytes(QStringLiteral("C/VODudoraRuvuvaz/") + name);
    }
    bool programFileExists(const QString& name) const
    {
        return QFileInfo::exists(drives.real(QStringLiteral("C/VODudoraRuvuvaz/") + name));
    }

    TempDrives drives;
};

}  // namespace totals_test
