#pragma once
// The library of drive E: with three sets (001 内装 with two work items, 003 外装, 010 基本
// with one), listed into the shared state, no project open, the set list in library mode, and
// the program folder on C: for the settings file.

#include "core/itemmaster.h"
#include "core/state.h"
#include "masters/setlist.h"
#include "support/qt_print.h"
#include "support/wait_display.h"
#include "tests/masters/fixture.h"

#include <QFile>

struct LibraryFixture : MasterFixture {
    masters::SetList list{core::state()};

    LibraryFixture()
    {
        EXPECT_TRUE(plat::makePath(QStringLiteral("C:\\VODudoraRuvuvaz")));
        makeThreeSets();
        list.setMode(masters::SetListMode::LibraryEdit);
        list.ComMaster_Click(1);
    }

    // The listed folder names 1..MasterCount.
    QStringList listed() const
    {
        const auto& m = core::state().master;
        QStringList out;
        for (int i = 1; i <= m.MasterCount; ++i) out << m.MasterFolderList[i];
        return out;
    }

    const std::array<QString, 4>& row(int r) const { return list.view().cells[r]; }

    // Every file below a folder with its content, as "relative/path=content".
    QStringList tree(const QString& folder) const
    {
        QStringList out;
        for (const QString& f : plat::listDir(folder, QStringLiteral("*"), plat::ListKind::Files)) {
            QFile file(*plat::realPath(plat::joinPath(folder, f)));
            file.open(QIODevice::ReadOnly);
            out << f + QLatin1Char('=') + QString::fromLatin1(file.readAll().toHex().left(16));
        }
        for (const QString& d : dirs(folder))
            for (const QString& s : tree(plat::joinPath(folder, d))) out << d + QLatin1Char('/') + s;
        return out;
    }

    // Makes `count` set folders named `name` from number `first` on (only MasterName.t6d).
    void makeMany(int first, int count, const QString& name) const
    {
        for (int n = first; n < first + count; ++n)
            makeSet(QStringLiteral("T6M%1_%2").arg(n, 3, 10, QLatin1Char('0')).arg(name), name,
                    QStringLiteral("2024-01-01"));
    }
};

// The wait display: a progress bar that remembers what it was told, and the hints shown.
struct FakeBar : ScopedWaitDisplay {
    int min = -1, max = -1, value = -1, shown = 0, hidden = 0;
    bool visible = false;
    std::vector<int> values;
    QStringList hints;
    void hintShow(const QString& c) override { hints << c; }
    void barRange(int lo, int hi) override { min = lo; max = hi; }
    void barValue(int v) override { value = v; values.push_back(v); }
    void barVisible(bool v) override
    {
        visible = v;
        v ? ++shown : ++hidden;
    }
};
