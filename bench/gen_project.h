#pragma once
// Writes maximal sample data in the program's own file form, for benchmarks and for trying
// the program on a full project: a project of 256 rooms (or fewer, to measure how an operation
// grows) whose five parts each fill all 256 rows (item rows of items of the master over many
// work items, formula rows with headings, (計) and (倍計) rows), with the project's copy of a
// full master set (256 work items, five parts of 256 items each). Also the same project with
// every part empty (256 empty lines each, as the program saves a room without rows).

#include "core/itemmaster.h"
#include "core/records.h"
#include "core/seqtextfile.h"
#include "platform/cp932.h"
#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace benchgen {

inline const QString kProjectName = QStringLiteral("ベンチ工事");
inline const QString kSetFolder = QStringLiteral("T6M001_ベンチマスター");

// Writes bytes to a Windows-form path, making its folders. Files are written plainly (no
// flush to disk) so that generating thousands of them stays quick.
inline bool writeBytes(const QString& winPath, const QByteArray& bytes)
{
    auto real = plat::realPath(winPath);
    if (!real) return false;
    QDir().mkpath(QFileInfo(*real).path());
    QFile f(*real);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A number as a value text with two decimals and its precision tag.
inline QString tagged(double v) { return QString::number(v, 'f', 2) + QStringLiteral("__"); }

// Pads a text with blanks in front to 28 bytes, as the total rows are written.
inline QString padFront28(const QString& s)
{
    const int pad = 28 - plat::cp932::byteLen(s);
    return pad > 0 ? QString(pad, QLatin1Char(' ')) + s : s;
}

// The work items the rows of a project spread over, and the items of each work item's part
// masters that they use: a project's first-order tables get many columns and its second-order
// table many work items.
constexpr int kRowWorkItems = 32;
constexpr int kRowItemsPerPart = 4;

// Item `i` (1..256) of part `p` of work item `k` in the generated master set: code, name,
// description, unit, three unit prices, attribute and basis.
struct MasterItem {
    QString code, name, desc, unit, price1, price2, price3, attr, basis;
};
inline MasterItem masterItem(int k, int p, int i)
{
    static const char* names[] = {"ビニル床タイル", "長尺塩ビシート", "ソフト巾木", "石膏ボード",
                                  "ビニルクロス", "岩綿吸音板", "アルミ見切", "EP塗装"};
    static const char* units[] = {"m2", "㎡", "m", "箇所", "m2", "ヶ所", "m", "m2"};
    const int n = (i + k + p) % 8;
    return {QStringLiteral("%1-%2").arg(k).arg(i), QString::fromUtf8(names[n]) + QString::number(i),
            QStringLiteral("t=%1 規格%2").arg(n + 1).arg(i), QString::fromUtf8(units[n]),
            QString::number(1000 + i), QString::number(1100 + i), QString::number(1200 + i),
            QStringLiteral("A"), QStringLiteral("公共建築")};
}

inline QString workItemName(int k) { return QStringLiteral("科目%1").arg(k); }

// Fills rows 1..256 of one part: 25 blocks of two item rows, six formula rows, (計) and
// (倍計), then a last block of one item row, three formula rows, (計) and (倍計). The item
// rows hold items of the master set as the item panel copies them in, over kRowWorkItems
// work items.
inline void fillPart(core::KsanGyoData& d, int part, int room)
{
    static const char* heads[] = {"北面", "南面", "東面", "西面", "開口部", "柱型"};
    const QString mult = QStringLiteral("%1").arg(1 + room % 3, 3, 10, QLatin1Char('0'));
    int row = 1;
    int block = 0;
    while (row <= core::kRowCount) {
        const bool last = row + 10 > core::kRowCount + 1;
        const int itemRows = last ? 1 : 2, formulaRows = last ? 3 : 6;
        double sum = 0;
        const int first = row;
        for (int i = 0; i < itemRows; ++i, ++row) {
            const int k = 1 + (block + room) % kRowWorkItems;
            const int item = 1 + (2 * block + i + room / 2) % kRowItemsPerPart;
            const MasterItem m = masterItem(k, part, item);
            core::KsanGyoRec& r = d.at(part, row);
            r = core::KsanGyoRec();
            r.GyoSyu = core::kGyoItem;
            r.KmkNo = core::threeDigits(k);
            r.KmkMei = workItemName(k);
            r.SmkNo = core::threeDigits(item);
            r.SmkMeiSiki = m.name;
            r.TekiyoAtai = m.desc;
            r.Tani = core::normalizeUnit(m.unit);
            r.Tanka1 = m.price1;
            r.Tanka2 = m.price2;
            r.Tanka3 = m.price3;
            r.Zokusei = m.attr;
            r.Konkyo = m.basis;
        }
        for (int i = 0; i < formulaRows; ++i, ++row) {
            const double a = 1.2 + 0.15 * ((row + room) % 23), b = 2.4 + 0.05 * ((row * 3) % 17);
            core::KsanGyoRec& r = d.at(part, row);
            r = core::KsanGyoRec();
            r.GyoSyu = core::kGyoFormula;
            if (i % 2 == 0) r.SikiBiko = QString::fromUtf8(heads[(i / 2 + block) % 6]);
            r.SmkMeiSiki = QStringLiteral("(%1+0.30)*%2").arg(a, 0, 'f', 2).arg(b, 0, 'f', 2);
            const double v = (a + 0.30) * b;
            r.TekiyoAtai = tagged(v);
            sum += v;
        }
        const double bai = sum * (1 + room % 3);
        core::KsanGyoRec& kei = d.at(part, row++);
        kei = core::KsanGyoRec();
        kei.GyoSyu = core::kGyoFormula;
        kei.SmkMeiSiki = QString(23, QLatin1Char(' ')) + QStringLiteral("(計)=");
        kei.TekiyoAtai = tagged(sum);
        core::KsanGyoRec& baiKei = d.at(part, row++);
        baiKei = core::KsanGyoRec();
        baiKei.GyoSyu = core::kGyoFormula;
        baiKei.SmkMeiSiki = padFront28(QString::number(sum, 'f', 2) + QStringLiteral("×") + mult +
                                       QStringLiteral("倍計="));
        baiKei.TekiyoAtai = tagged(bai);
        for (int i = 0; i < itemRows; ++i) d.at(part, first + i).Suryo = tagged(bai);
        ++block;
    }
}

inline void fillRoom(core::KsanGyoData& d, int room)
{
    d.clear();
    for (int p = 1; p <= core::kPartCount; ++p) fillPart(d, p, room);
}

// The project's copy of a full master set (or of its first `workItems` work items), in
// `setFolder`.
inline bool writeMasterSet(const QString& setFolder, int workItems = 256)
{
    bool ok = writeBytes(core::MasterNamePath(setFolder),
                         plat::cp932::encode(core::SeqWriter::formatRecord(
                             {QStringLiteral("ベンチマスター"), QStringLiteral("202401051230")})));
    for (int k = 1; k <= workItems && ok; ++k) {
        ok = writeBytes(core::KmkNamePath(setFolder, k),
                        plat::cp932::encode(core::SeqWriter::formatRecord({workItemName(k)})));
        for (int p = 1; p <= core::kPartCount && ok; ++p) {
            QString text;
            for (int i = 1; i <= 256; ++i) {
                const MasterItem m = masterItem(k, p, i);
                text += core::SeqWriter::formatRecord({m.code, m.name, m.desc, m.unit, m.price1, m.price2,
                                                       m.price3, m.attr, m.basis, QString(), QString(),
                                                       QString()});
            }
            ok = writeBytes(core::SMKmasterPath(setFolder, k, p), plat::cp932::encode(text));
        }
    }
    return ok;
}

// Writes project `slot` with `rooms` full rooms (or, with `emptyParts`, rooms whose parts hold
// no row) and its master copy (of `workItems` work items) into the data folder and returns its
// KojiFolder (ending with "\"), or an empty text when a file could not be written.
inline QString writeProject(const QString& dataFolder, int slot = 1, bool emptyParts = false,
                            int workItems = 256, int rooms = core::kRoomCount)
{
    const QString koji = plat::joinPath(dataFolder, QStringLiteral("t6d_") + core::threeDigits(slot) +
                                                        QLatin1Char('_') + kProjectName) +
                         QLatin1Char('\\');
    bool ok = writeBytes(koji + QStringLiteral("tytle.T6d"),
                         plat::cp932::encode(core::SeqWriter::formatRecord(
                             {kProjectName, QStringLiteral("2024-01-05"), QStringLiteral("d:"),
                              QStringLiteral("001"), QStringLiteral("ベンチマスター")})));
    ok = ok && writeMasterSet(koji + kSetFolder, workItems);
    auto rows = std::make_unique<core::KsanGyoData>();
    for (int room = 1; room <= rooms && ok; ++room) {
        if (emptyParts) rows->clear();
        else fillRoom(*rows, room);
        const QString folder = koji + core::roomFolderName(room);
        ok = writeBytes(plat::joinPath(folder, QStringLiteral("RoomPlate.t6d")),
                        plat::cp932::encode(core::SeqWriter::formatRecord(
                            {QStringLiteral("部屋%1").arg(room), QStringLiteral("%1F").arg(1 + room / 32),
                             QStringLiteral("%1").arg(1 + room % 3, 3, 10, QLatin1Char('0'))})));
        for (int p = 1; p <= core::kPartCount && ok; ++p) {
            QString text;
            for (int r = 1; r <= core::kRowCount; ++r) text += core::partLineText(rows->at(p, r));
            ok = writeBytes(plat::joinPath(folder, core::partFileName(p)), plat::cp932::encode(text));
        }
    }
    if (!ok) std::fprintf(stderr, "gen_project: could not write %s\n", qPrintable(koji));
    return ok ? koji : QString();
}

}  // namespace benchgen
