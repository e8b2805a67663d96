#pragma once
// A data folder holding 512 projects, each a folder with its title file: the full project
// list that the scan and the start screen are timed over.

#include "core/records.h"
#include "core/title.h"
#include "platform/drives.h"

#include <QString>

#include <cstdlib>

inline void writeProjectList512(const QString& dataFolder, const QString& masterDrive)
{
    if (!plat::makePath(dataFolder)) std::abort();
    for (int i = 1; i <= 512; ++i) {
        const QString name = QStringLiteral("工事") + QString::number(i);
        const QString folder =
            dataFolder + QStringLiteral("\\t6d_") + core::threeDigits(i) + QLatin1Char('_') + name;
        if (!plat::makeDir(folder)) std::abort();
        core::KojiTytle_Write(folder, {name, QStringLiteral("2024_05_01"), masterDrive,
                                       QStringLiteral("001"), QStringLiteral("標準")});
    }
}
