/*
 * Tests the form helpers against a FlexGrid, plain widgets, a combo box and a fake calculation
 * sheet. FakeSheet turns each call on the KsanCalcPad interface into a string, so a test can
 * compare the exact order of calls KsanCalcPicture_Open makes.
 */
#include "core/ui/formhelpers.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include "support/qt_print.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace core::ui;

namespace {

QStringList items(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
}

// A calculation sheet as far as the calculator pad goes: it records what is done to it.
class FakeSheet : public KsanCalcPad {
public:
    // One entry per call, in call order; move positions are cut to whole numbers.
    std::vector<std::string> calls;
    void CalcPicture_Move(double l, double t) override { calls.push_back("move " + std::to_string(int(l)) + "," + std::to_string(int(t))); }
    void CalcPicture_SetVisible(bool on) override { calls.push_back(std::string("pad visible ") + (on ? "1" : "0")); }
    void CalcPicture_SetEnabled(bool on) override { calls.push_back(std::string("pad enabled ") + (on ? "1" : "0")); }
    void SiageTab_SetEnabled(bool on) override { calls.push_back(std::string("tabs enabled ") + (on ? "1" : "0")); }
    void CalcDspCombo_Clear() override { calls.push_back("combo clear"); }
    void CalcDspCombo_AddItem(const QString& t, int i) override { calls.push_back("combo add " + std::to_string(i) + " " + t.toStdString()); }
    void CalcDspCombo_SetFocus() override { calls.push_back("combo focus"); }
    void ComKsanEnd_SetBackColor(quint32 c) override { calls.push_back("end colour " + std::to_string(c)); }
    void ComKsanEnd_SetEnabled(bool on) override { calls.push_back(std::string("end enabled ") + (on ? "1" : "0")); }
    void ComT5call_SetEnabled(bool on) override { calls.push_back(std::string("plan enabled ") + (on ? "1" : "0")); }
};

}  // namespace

TEST(FormHelpers, GridIndexUsesTheGridsColumns)
{
    plat::ui::FlexGrid g;
    g.setCols(10);
    g.setRows(5);
    // With 10 columns, row 2 and column 3 give 2*10+3 = 23, the flat index setTextArray takes and
    // TextMatrix(2,3) reads back.
    EXPECT_EQ(GridIndex_Get(g, 2, 3), 23);
    g.setTextArray(GridIndex_Get(g, 2, 3), QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("x"));
}

TEST(FormHelpers, ControlMoveTakesWidthHeightLeftTopInTwips)
{
    QWidget parent;
    QWidget c(&parent);
    // Arguments are width, height, left and top in twips, at 15 twips a pixel: 3000x450 at
    // (1500,300) becomes 200x30 at (100,20).
    Control_Move(&c, 3000, 450, 1500, 300);
    EXPECT_EQ(c.geometry(), QRect(100, 20, 200, 30));
    // 14976/15 = 998.4 gives 998 and 10944/15 = 729.6 gives 730, so values are rounded, not
    // truncated.
    Control_Move(&c, 14976, 10944, 0, 0);  // rounded to whole pixels
    EXPECT_EQ(c.size(), QSize(998, 730));
}

TEST(FormHelpers, ComboItemAddOnACombo)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("入力中"));
    // Index -1 appends; a text already listed is skipped.
    ComboItem_Add(&combo, -1, QStringLiteral("1階"));
    ComboItem_Add(&combo, -1, QStringLiteral("1階"));       // listed already
    ComboItem_Add(&combo, 0, QStringLiteral("2階"));
    ComboItem_Add(&combo, -1, QStringLiteral("…………"));     // never
    ComboItem_Add(&combo, 7, QStringLiteral("3階"));        // past the end: appended
    // 2階 inserted at 0 pushes 1階 to index 1, and 3階 goes last. Adding items leaves the typed edit
    // text untouched.
    EXPECT_EQ(items(combo), (QStringList{QStringLiteral("2階"), QStringLiteral("1階"), QStringLiteral("3階")}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("入力中"));
    ComboList_Add(&combo, QStringLiteral("2階"), 1);         // equals item 0: added again
    ComboList_Add(&combo, QStringLiteral("3階"), 2);         // equals a later item: not
    // Only the first ComboList_Add added an item, so 3 + 1 = 4.
    EXPECT_EQ(items(combo).size(), 4);
    EXPECT_EQ(items(combo).last(), QStringLiteral("2階"));
}

TEST(FormHelpers, OpeningTheCalculatorPadLocksTheSheetInOrder)
{
    FakeSheet sheet;
    KsanCalcPicture_Open(QStringLiteral("3.6*2.4"), sheet, 4500, 1200);
    // The pad is placed and shown, the tabs are disabled before the pad is enabled, the combo is
    // refilled with ▲ at 0 and the expression at 1, the end button is coloured and disabled, the
    // plan button is disabled, and focus comes last.
    EXPECT_EQ(sheet.calls, (std::vector<std::string>{
                               "move 4500,1200", "pad visible 1", "tabs enabled 0", "pad enabled 1",
                               "combo clear", "combo add 0 ▲", "combo add 1 3.6*2.4",
                               "end colour " + std::to_string(plat::ui::vbButtonFace),
                               "end enabled 0", "plan enabled 0", "combo focus"}));
}

