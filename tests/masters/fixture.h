#pragma once
// A small master library made by the test: drive E: holds E:\KDM_siageMaster with the sets
// the test asks for, and the shared state points at it (no project open).

#include "core/itemmaster.h"
#include "core/records.h"
#include "core/seqtextfile.h"
#include "core/state.h"
#include "masters/masterfiles.h"
#include "masters/stamps.h"
#include "support/temp_drives.h"

#include <QDateTime>

#include <gtest/gtest.h>

struct MasterFixture {
    TempDrives drives{QStringLiteral("CDE")};
    QString lib = QStringLiteral("E:\\KDM_siageMaster");

    MasterFixture()
    {
        core::resetState();
        core::state().store.MasterDrv = QStringLiteral("E:");
        core::state().store.ProgDrv = QStringLiteral("C:");
        EXPECT_TRUE(plat::makePath(lib));
        core::setClock([] {
            return QDateTime(QDate(2024, 5, 20), QTime(10, 30));
        });
    }
    ~MasterFixture()
    {
        core::setClock({});
        core::resetState();
    }

    QString setPath(const QString& folder) const { return lib + QLatin1Char('\\') + folder; }

    // A set folder with its MasterName.t6d.
    QString makeSet(const QString& folder, const QString& name, const QString& stamp) const
    {
        QString p = setPath(folder);
        EXPECT_TRUE(plat::makePath(p));
        EXPECT_EQ(masters::MasterName_Write(p, {name, stamp}), core::FileStatus::Ok);
        return p;
    }

    // A work item with its name, and for the given part `count` rows named "<name>-<row>".
    void makeKmk(const QString& set, int kmk, const QString& name, int part = 0,
                 int count = 0) const
    {
        EXPECT_EQ(masters::KmkName_Write(set, kmk, name), core::FileStatus::Ok);
        if (part == 0) return;
        masters::SaimokuArray rows;
        for (int r = 1; r <= count; ++r) {
            rows[r].SM_Nm = QStringLiteral("%1-%2").arg(name).arg(r);
            rows[r].TN_I = QStringLiteral("m2");
        }
        writePart(set, kmk, part, rows);
    }

    void writePart(const QString& set, int kmk, int part, const masters::SaimokuArray& rows) const
    {
        EXPECT_TRUE(plat::makePath(masters::PartFolderPath(set, kmk, part)));
        EXPECT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(set, kmk, part), rows),
                  core::FileStatus::Ok);
    }

    // Makes `folder` the current set of the library (no project open).
    void useSet(const QString& folder) const
    {
        auto& m = core::state().master;
        m.MasterFolder = folder;
        m.MasterNo = folder.mid(3, 3);
        m.CurMasterName = folder.mid(7);
        core::state().project.KojiNo = QStringLiteral("0");
    }

    // The library most tests use: 001 内装 (two work items, two rows of 床 under the first),
    // 003 外装 (none) and 010 基本 (one), with stamps in both stored forms; then lists it.
    void makeThreeSets() const
    {
        QString a = makeSet(QStringLiteral("T6M001_内装"), QStringLiteral("内装"), QStringLiteral("202405201030"));
        makeKmk(a, 1, QStringLiteral("床"), 1, 2);
        makeKmk(a, 2, QStringLiteral("壁"));
        makeSet(QStringLiteral("T6M003_外装"), QStringLiteral("外装"), QStringLiteral("2024-01-15"));
        QString c = makeSet(QStringLiteral("T6M010_基本"), QStringLiteral("基本"), QStringLiteral("202312312359"));
        makeKmk(c, 1, QStringLiteral("床"));
        relist();
    }

    // Lists the library's sets into the shared state.
    void relist() const
    {
        auto& m = core::state().master;
        core::SubFolderList_Get(lib, QStringLiteral("T6M"), m.MasterCount, m.MasterFolderList);
    }

    // The project folder of openProject().
    static QString projectFolder() { return QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\"); }

    // Opens project 001 ビル, whose folder holds no master copy yet.
    void openProject() const
    {
        auto& p = core::state().project;
        EXPECT_TRUE(plat::makePath(projectFolder()));
        p.KojiNo = QStringLiteral("001");
        p.KojiFolder = projectFolder();
        p.KojiName = QStringLiteral("ビル");
        p.SekiDay = QStringLiteral("2024-05-20");
    }

    // Folder names directly inside a folder.
    QStringList dirs(const QString& folder) const
    {
        return plat::listDir(folder, QStringLiteral("*"), plat::ListKind::Dirs);
    }
};
