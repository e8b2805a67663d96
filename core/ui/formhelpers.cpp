/*
 * Bridges the list rules of core/texthelpers and the grid index to Qt widgets, and opens the
 * calculation sheet's calculator pad through the KsanCalcPad interface. The combo adders copy the
 * combo's entries into a list and let the core rule decide. They add to the combo only when the
 * list grew, so widgets and plain lists follow one rule.
 */
#include "core/ui/formhelpers.h"

#include "core/texthelpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace core::ui {
namespace {

QStringList entries(const QComboBox* combo)
{
    QStringList l;
    for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
    return l;
}

}  // namespace

qint32 GridIndex_Get(const plat::ui::FlexGrid& grid, int row, int col)
{
    return core::GridIndex_Get(grid.Cols(), row, col);
}

void Control_Move(QWidget* control, double width, double height, double left, double top)
{
    // The edges are rounded to whole pixels, not the size: controls placed side by side by
    // their twips meet without a gap and never overlap.
    const int l = plat::ui::pxX(left), t = plat::ui::pxY(top);
    control->setGeometry(l, t, std::max(0, plat::ui::pxX(left + width) - l),
                         std::max(0, plat::ui::pxY(top + height) - t));
}

void ComboItem_Add(QComboBox* combo, int index, const QString& text)
{
    // The list rule decides whether the entry is added; the combo then takes it where the
    // rule puts it.
    const QStringList before = entries(combo);
    QStringList after = before;
    core::ComboItem_Add(after, index, text);
    if (after.size() == before.size()) return;
    // Same placement as the core rule: index -1 or past the end appends, so with 3 entries and
    // index 5 the text goes to position 3.
    const int at = (index < 0 || index > before.size()) ? int(before.size()) : index;
    plat::ui::comboAddItem(combo, text, at);
}

void ComboList_Add(QComboBox* combo, const QString& text, int row)
{
    QStringList list = entries(combo);
    const qsizetype n = list.size();
    core::ComboList_Add(list, text, row);
    // A grown list means the rule appended, so the combo appends too.
    if (list.size() != n) plat::ui::comboAddItem(combo, text);
}

void KsanCalcPicture_Open(const QString& text, KsanCalcPad& sheet, double left, double top)
{
    sheet.CalcPicture_Move(left, top);
    sheet.CalcPicture_SetVisible(true);
    sheet.SiageTab_SetEnabled(false);
    sheet.CalcPicture_SetEnabled(true);
    // Cleared first, so the pad lists only "▲" at 0 and the formula at 1.
    sheet.CalcDspCombo_Clear();
    sheet.CalcDspCombo_AddItem(QStringLiteral("▲"), 0);
    sheet.CalcDspCombo_AddItem(text, 1);
    sheet.ComKsanEnd_SetBackColor(plat::ui::vbButtonFace);
    sheet.ComKsanEnd_SetEnabled(false);
    sheet.ComT5call_SetEnabled(false);
    // Focus comes last, after the pad is shown and enabled.
    sheet.CalcDspCombo_SetFocus();
}

QPushButton* keyButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // NoFocus keeps the keyboard focus on the grid when the button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* namedLabel(QWidget* parent, const QString& caption, const char* name)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace core::ui
