/*
 * Serves one part's first-order table to a Qt view as a read-only grid. On every call it reads the
 * table, the shown column counts and the merged-value cells from the screen logic it refers to, so
 * it keeps no copy of the data. text() maps a cell to one of four things: a heading caption, a
 * room's number, floor or name, a column's field, or a room's quantity. data() derives alignment
 * and back colour from that text and position. Counts follow MaxRoom and shownMaxCol, so reset()
 * must run after the tables change; togoChanged() is enough when only merged values change.
 */
#include "totals/syukei1model.h"

#include "core/records.h"
#include "totals/syukeiscreen.h"

namespace totals {
namespace {

// Captions of heading rows 0..7 in the three fixed columns.
const QString kCaptions[] = {
    QStringLiteral("仕上げ№→"), QStringLiteral("CODE→"),    QStringLiteral("実 行 科 目"),
    QStringLiteral("細    目"),   QStringLiteral("摘    要"), QStringLiteral("備　　考"),
    QStringLiteral("単    位"),   QStringLiteral("統合値"),
};
const QString kRow8[] = {QStringLiteral("室№"), QStringLiteral("階"),
                         QStringLiteral("室名　／　合計→")};

}  // namespace

Syukei1GridModel::Syukei1GridModel(const SyukeiScreenLogic& logic, int part, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), part_(part)
{
}

int Syukei1GridModel::rowCount(const QModelIndex& parent) const
{
    // Heading rows, then rooms 1..MaxRoom, then one empty row.
    return parent.isValid() ? 0 : logic_.table().MaxRoom + kHeadRows + 1;
}

int Syukei1GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : logic_.shownMaxCol() + 4;
}

QString Syukei1GridModel::text(int row, int col) const
{
    const Syukei1Table& t = logic_.table();
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return QString();
    // Room rows start right below the total row: the first row after kGokeiRow is room 1.
    const int room = row - kGokeiRow;
    if (col < 3) {
        if (row < kGokeiRow) return kCaptions[row];
        if (row == kGokeiRow) return kRow8[col];
        if (room > t.MaxRoom) return QString();
        if (col == 0) return core::threeDigits(room);
        return col == 1 ? t.FLR_NM[size_t(room)] : t.RM_NM[size_t(room)];
    }
    // Item column j sits at grid column j + 2, so column 3 shows item 1, and the last grid column
    // maps to shownMaxCol + 1.
    const int j = col - 2;
    // Every item column of the widest part is numbered; the last column stays empty.
    if (row == 0) return j <= logic_.shownMaxCol() ? core::threeDigits(j) : QString();
    // A part with fewer columns than the widest shows blanks in the extra columns; col(part, j)
    // reads index j - 1.
    if (j > logic_.shownCols(part_)) return QString();
    const Syukei1Column& c = t.col(part_, j);
    switch (row) {
    case 1: return c.Code;
    case 2: return c.KmkName;
    case 3: return c.SmkName;
    case 4: return c.Tekiyo;
    case 5: return c.Biko;
    case 6: return c.Tani;
    case kTogoRow: return logic_.togoCell(part_, j);
    case kGokeiRow: return c.Gokei;
    default: break;
    }
    if (room < 1 || room > t.MaxRoom) return QString();
    return Syukei1_CellText(c.Suryo[size_t(room)]);
}

QVariant Syukei1GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, col);
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = Qt::AlignVCenter;
        if (col < 3) {
            if (row <= kGokeiRow || col == 1) return int(a | Qt::AlignHCenter);
            return int(a | Qt::AlignLeft);
        }
        if (row >= 2 && row <= 5) return int(a | Qt::AlignLeft);
        if (row < kGokeiRow) {
            // A merged value is a number: right; the marks are centred.
            const bool value = row == kTogoRow && !text(row, col).isEmpty() &&
                               text(row, col).at(0).isDigit() &&
                               !text(row, col).endsWith(QChar(0x2190));
            return int(a | (value ? Qt::AlignRight : Qt::AlignHCenter));
        }
        return int(a | Qt::AlignRight);
    }
    case BackColorRole: {
        // Row 0 and the total row are grey from the floor column up to the last item column, and
        // the room-number column is grey down to the last room row; the trailing empty row and
        // column keep the grid's own colour.
        const bool grey = ((row == 0 || row == kGokeiRow) && col >= 1 && col < columnCount() - 1) ||
                          (col == 0 && row < rowCount() - 1);
        return grey ? kLightGrey : 0u;
    }
    default:
        return QVariant();
    }
}

void Syukei1GridModel::reset()
{
    beginResetModel();
    endResetModel();
}

void Syukei1GridModel::togoChanged()
{
    // Alignment is signalled along with the text because it depends on whether a merged cell reads
    // as a number.
    emit dataChanged(index(kTogoRow, 3), index(kTogoRow, columnCount() - 1),
                     {Qt::DisplayRole, Qt::TextAlignmentRole});
}

}  // namespace totals
