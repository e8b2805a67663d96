#pragma once
// Set-up shared by the project tests: drives C: (program and master library) and D: (data),
// the store state pointing at them, a fixed clock, small master sets and project folders, a
// recording hint label and progress bar, and tree comparisons.

#include "core/state.h"
#include "platform/cp932.h"
#include "platform/doevents.h"
#include "start/project.h"
#include "start/scan.h"
#include "start/services.h"
#include "start_fixture.h"
#include "support/wait_display.h"

#include <QDirIterator>

#include <map>

// Records what the logic asks of the wait display (the start screen's hint label and progress
// bar) and where it lets window events through.
class WaitLog : public ScopedWaitDisplay {
public:
    WaitLog() : previousWatcher_(plat::setDoEventsWatcher([this] { log << QStringLiteral("events"); })) {}
    ~WaitLog() override { plat::setDoEventsWatcher(previousWatcher_); }

    QStringList log;
    void hintShow(const QString& c) override { log << QStringLiteral("hint show ") + c; }
    void hintCaption(const QString& c) override { log << QStringLiteral("hint ") + c; }
    void hintHide() override { log << QStringLiteral("hint hide"); }
    void barUnderHint() override { log << QStringLiteral("bar under hint"); }
    void barRange(int a, int b) override { log << QStringLiteral("bar range %1..%2").arg(a).arg(b); }
    void barValue(int v) override { log << QStringLiteral("bar %1").arg(v); }
    void barVisible(bool v) override { log << (v ? QStringLiteral("bar show") : QStringLiteral("bar hide")); }

private:
    plat::DoEventsWatcher previousWatcher_;
};

class ProjectTest : public StartTest {
protected:
    const QString kData = QStringLiteral("D:\\KDM_siageデータ");
    const QString kDataRel = QStringLiteral("D/KDM_siageデータ");
    const QString kLibRel = QStringLiteral("C/KDM_siageMaster");

    void SetUp() override
    {
        StartTest::SetUp();
        core::StoreState& s = st().store;
        s.ProgDrv = QStringLiteral("C:");
        s.DataDrv = QStringLiteral("D:");
        s.DataFolder = QStringLiteral("\\KDM_siageデータ");
        s.DataPath = kData;
        s.MasterDrv = QStringLiteral("C:");
        mkdir(kDataRel);
        mkdir(kLibRel);
        core::setClock([] {
            return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0));
        });
    }
    void TearDown() override
    {
        core::setClock({});
        StartTest::TearDown();
    }

    // A master set folder with its name file, one work item and one part file.
    void masterSet(const QString& parentRel, const QString& folder, const QString& name,
                   const QString& stamp = QStringLiteral("202405011230"))
    {
        const QString f = parentRel + QLatin1Char('/') + folder;
        writeRecord(f + QStringLiteral("/MasterName.t6d"), {name, stamp});
        writeRecord(f + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("内装")});
        writeRecord(f + QStringLiteral("/JKkmk001/床/SMKmaster.T6d"),
                    {QStringLiteral("F-1"), QStringLiteral("床ﾀｲﾙ"), QStringLiteral("300角"),
                     QStringLiteral("m2"), QStringLiteral("1200"), QString(), QString(), QString(),
                     QString(), QString(), QString(), QString()});
    }
    void librarySet(const QString& folder, const QString& name,
                    const QString& stamp = QStringLiteral("202405011230"))
    {
        masterSet(kLibRel, folder, name, stamp);
    }

    // A project folder with its title and one room.
    void projectWith(const QString& folder, const QStringList& title)
    {
        writeRecord(kDataRel + QLatin1Char('/') + folder + QStringLiteral("/tytle.T6d"), title);
        writeRecord(kDataRel + QLatin1Char('/') + folder + QStringLiteral("/Room001/RoomPlate.t6d"),
                    {QStringLiteral("1F"), QStringLiteral("事務室"), QStringLiteral("001")});
    }

    start::ScanResult scan() { return start::DataFolder_Scan(kData); }

    // The bytes of a title file line of these items.
    static QByteArray titleLine(const QStringList& items)
    {
        return TempDrives::recordBytes(items);
    }
    QByteArray titleOf(const QString& folder) const
    {
        return drives->readBytes(kDataRel + QLatin1Char('/') + folder + QStringLiteral("/tytle.T6d"));
    }

    std::map<QString, QByteArray> tree(const QString& rel) const { return drives->treeBytes(rel); }

    WaitLog wait;
    start::StartServices services;
};
