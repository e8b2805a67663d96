#pragma once
// A temporary drive root holding the generated sample structural project and an open
// finishing project, and small writers of hand-made plan files for the tests.

#include "bench/gen_plan.h"
#include "plan_data/floorsets.h"
#include "platform/cp932.h"
#include "support/temp_drives.h"

#include <QString>

struct PlanDrives : TempDrives {
    const QString t5 = QStringLiteral("D:\\構造データ\\t5d_001_見本ビル");
    const QString t5Rel = QStringLiteral("D/構造データ/t5d_001_見本ビル");
    const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事\\");
    const QString kojiRel = QStringLiteral("D/KDM_siageデータ/t6d_001_工事");

    PlanDrives() { EXPECT_TRUE(plat::makePath(koji)); }
    void writeSample() const { ASSERT_TRUE(benchgen::writeSamplePlan(t5)); }
    // Writes a file of the structural project from text (CR LF added after every line).
    void t5File(const QString& name, const QString& text) const
    {
        writeBytes(t5Rel + QLatin1Char('/') + name, plat::cp932::encode(text));
    }
    QByteArray t5Bytes(const QString& name) const { return readBytes(t5Rel + QLatin1Char('/') + name); }
    void setT5Bytes(const QString& name, const QByteArray& b) const { writeBytes(t5Rel + QLatin1Char('/') + name, b); }
    QByteArray kojiBytes(const QString& name) const { return readBytes(kojiRel + QLatin1Char('/') + name); }
};

// The names of a column set, in order.
inline QStringList names(const std::vector<plan_data::TogoClum>& cols)
{
    QStringList n;
    for (const plan_data::TogoClum& c : cols) n << c.name;
    return n;
}
