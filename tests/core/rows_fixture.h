#pragma once
// A compact way to write a part's rows and read them back, for the tests of the blocks, the
// room jobs and the sheet's panels.
//
// Layout tokens, separated by blanks, one per row from the first row given:
//   I / I<qty>   item row (kind 1) with an item name, description, unit and quantity
//   F<value>     formula row: the formula is the value without its tag ("F3.60__" → "3.60")
//   O            open row (kind 2, no text)
//   K<value>     (計) row with that sum
//   B<value>     (倍計) row with that value; its text is built from the last K's sum
//   T<text>      kind-0 row that holds a text
//   .            empty row

#include "core/blockrows.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace fixture {

inline QString formulaOf(QString value)
{
    while (value.endsWith(QLatin1Char('_'))) value.chop(1);
    return value;
}

inline void fill(core::KsanGyoData& d, int part, int first, const QString& layout,
                 const QString& multiplier = QStringLiteral("002"))
{
    int r = first;
    QString lastSum;
    for (const QString& t : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        core::KsanGyoRec& x = d.at(part, r);
        x.clear();
        const QString v = t.mid(1);
        switch (t.at(0).toLatin1()) {
        case 'I':
            x.GyoSyu = 1;
            x.KmkNo = QStringLiteral("001");
            x.KmkMei = QStringLiteral("内装");
            x.SmkNo = QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'));
            x.SmkMeiSiki = QStringLiteral("細目%1").arg(r);
            x.TekiyoAtai = QStringLiteral("摘要");
            x.Tani = QStringLiteral("m2");
            x.Tanka1 = QStringLiteral("1200");
            x.Suryo = v;
            break;
        case 'F':
            x.GyoSyu = 2;
            x.SmkMeiSiki = formulaOf(v);
            x.TekiyoAtai = v;
            break;
        case 'O': x.GyoSyu = 2; break;
        case 'K':
            x.GyoSyu = 2;
            x.SmkMeiSiki = core::keiText();
            x.TekiyoAtai = v;
            lastSum = v;
            break;
        case 'B':
            x.GyoSyu = 2;
            x.SmkMeiSiki = core::baiKeiText(lastSum, multiplier);
            x.TekiyoAtai = v;
            break;
        case 'T': x.SmkMeiSiki = v; break;
        case '.': break;
        default: ADD_FAILURE() << "bad layout token " << t.toStdString();
        }
        ++r;
    }
}

// The rows first..last of a part written back as layout tokens (texts of the total rows
// are not shown; tests check them where they matter).
inline QString layout(const core::KsanGyoData& d, int part, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r) {
        const core::KsanGyoRec& x = d.at(part, r);
        if (x.GyoSyu == 1) {
            out << QStringLiteral("I") + x.Suryo;
        } else if (x.GyoSyu == 2) {
            if (x.SmkMeiSiki.isEmpty())
                out << QStringLiteral("O") + x.TekiyoAtai;
            else if (x.SmkMeiSiki == core::keiText())
                out << QStringLiteral("K") + x.TekiyoAtai;
            else if (x.SmkMeiSiki.contains(QStringLiteral("倍計")))
                out << QStringLiteral("B") + x.TekiyoAtai;
            else
                out << QStringLiteral("F") + x.TekiyoAtai;
        } else if (x == core::KsanGyoRec()) {
            out << QStringLiteral(".");
        } else {
            out << QStringLiteral("T") + x.SmkMeiSiki;
        }
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace fixture
