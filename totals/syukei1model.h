#pragma once
// One part's first-order table as the cells of its grid: nine heading rows (column number,
// CODE, work item, item, description, remarks, unit, merged value, total), one row per room
// up to the highest room with data and one empty row; three fixed columns (room number,
// floor, room name), one column per item column of the widest part and one empty column.

#include <QAbstractTableModel>

namespace totals {

class SyukeiScreenLogic;

// The grid model of one part's first-order totals (集計1).
class Syukei1GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The back colour of a cell as a colour number (&H00BBGGRR), 0 for the grid's own.
    static constexpr int BackColorRole = Qt::UserRole + 1;
    static constexpr quint32 kLightGrey = 12632256;  // RGB(192, 192, 192)

    // The table of part 1..5 of the logic's totals.
    Syukei1GridModel(const SyukeiScreenLogic& logic, int part, QObject* parent = nullptr);

    int part() const { return part_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the text; TextAlignmentRole: Qt::Alignment; BackColorRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The text of a cell.
    QString text(int row, int col) const;
    // The tables changed: every cell anew.
    void reset();
    // The merged-value row changed.
    void togoChanged();

private:
    const SyukeiScreenLogic& logic_;
    int part_;
};

}  // namespace totals
