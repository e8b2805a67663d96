#include "totals/syukei2panel.h"

#include "core/evaluator.h"
#include "core/numtext.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "platform/drives.h"
#include "platform/msgbox.h"

#include <cmath>

namespace totals {
namespace {

constexpr int kEnter = 13, kEsc = 27;
constexpr int kLineWidth = 17, kValueWidth = 12;
const QString kTitleTogo = QStringLiteral("数値統合不可");
const QString kTitleTable = QStringLiteral("２次集計表");
const QChar kCR(13);
constexpr int kUnreadLines = 20;  // files a message names at most; the rest are counted

QString tagOf(int row) { return QLatin1Char('(') + core::threeDigits(row) + QLatin1Char(')'); }

// The decimals a formula's suffix asks for: "#" four, "!" three; else the given ones.
int suffixDecimals(const QString& siki, int decimals)
{
    if (siki.endsWith(QLatin1Char('#'))) return 4;
    if (siki.endsWith(QLatin1Char('!'))) return 3;
    return decimals;
}

// What a converted row keeps of its first-order value: the 1次計 less the number its formula
// starts with, with the decimals of its 1次計.
QString remainderOf(const Syukei2Rec& r)
{
    const core::TaggedValue kei1 = core::TaggedValue::read(r.Kei1);
    return core::TaggedValue{kei1.value - core::NumText_Read(r.HenkanSiki), kei1.decimals}.totalsText();
}

// The move mark of a source row s for the row r under the cursor.
QString markFor(int s, int r)
{
    const QChar arrow = r == s ? QChar(0x2192) : r < s ? QChar(0x2191) : QChar(0x2193);
    return arrow + core::threeDigits(r);
}

}  // namespace

QString Syukei2_DefaultSiki(const QString& kei1, const QString& tekiyo)
{
    QString s = kei1;
    if (s.endsWith(QStringLiteral("__"))) s.chop(2);
    QString d;
    for (QChar c : tekiyo)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) d += c;
    if (!tekiyo.isEmpty() && tekiyo.contains(d)) {
        double v = core::NumText_Read(d);
        if (v > 9) v /= 1000;
        d = core::ValueText_Format(v);
    }
    return s + QLatin1Char('*') + d;
}

QString Syukei2_KeikaLine(int row, const QString& value)
{
    return tagOf(row) + value.rightJustified(kValueWidth, QLatin1Char(' '), true);
}

int Syukei2_KeikaLines(const QString& keika) { return int(keika.count(QLatin1Char(')'))); }

double Syukei2_KeikaSum(const QString& keika)
{
    double sum = 0;
    for (const QString& line : keika.split(kCR)) {
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        if (close >= 0) sum += core::NumText_Read(line.mid(close + 1));
    }
    return sum;
}

double Syukei2_RowHeightFactor(const QString& keika)
{
    const int n = Syukei2_KeikaLines(keika);
    return n <= 1 ? 1.0 : 0.75 * n;
}

int Syukei2_MarkRow(const QString& mark)
{
    if (mark.size() < 2 || core::NumText_Read(mark.mid(1)) <= 0) return 0;
    return int(core::NumText_Read(mark.right(3)));
}

// ---------------------------------------------------------------- the view

bool Syukei2PanelLogic::enter(const QString& kojiFolder, const std::function<Syukei2Table(QStringList*)>& build,
                              const std::function<QStringList()>& unreadInputs)
{
    cancelMove();
    // Within one visit the table in memory is what the last leaving saved; it is kept (also
    // when that save failed, so nothing typed is lost).
    if (entered_ && table_.count() > 0) {
        Syukei2Grid_Dsp(1);
        return true;
    }
    Syukei2Table t;
    plat::FsResult why;
    const Syukei2Read read = Syukei2data_INP(kojiFolder, t, &why);
    if (read == Syukei2Read::Unreadable) {
        // The estimator's conversions and moves may be in it: the view stays closed, and so
        // nothing is saved over the file, also once it reads again.
        plat::MsgBox(plat::withCause(QStringLiteral("２次集計表のファイル（") + plat::nameOf(Syukei2Dat_Path(kojiFolder)) +
                                         QStringLiteral("）を読めないため、２次集計表は開きません。") + kCR +
                                         QStringLiteral("ファイルを読めるようにしてから、もう一度開いて下さい。"),
                                     why),
                     plat::vbExclamation, kTitleTable);
        return false;
    }
    entered_ = true;
    if (read == Syukei2Read::Damaged) {
        const QString aside = Syukei2Dat_SetAside(kojiFolder);
        QString text = QStringLiteral("２次集計表のファイル（") + plat::nameOf(Syukei2Dat_Path(kojiFolder)) +
                       QStringLiteral("）が壊れています。") + kCR;
        text += aside.isEmpty()
                    ? QStringLiteral("ファイルの名前を変えて残すことができませんでした。次の保存で上書きされます。")
                    : QStringLiteral("壊れたファイルは「") + aside + QStringLiteral("」として残しました。");
        text += kCR + QStringLiteral("１次集計から２次集計表を作り直しますか？") + kCR +
                QStringLiteral("（いいえ：読めたところまでを表示します）");
        if (plat::MsgBox(text, plat::vbYesNo | plat::vbExclamation, kTitleTable) == plat::vbYes) t = Syukei2Table();
    }
    if (t.count() == 0 && build) {
        // A table built from totals that lack what a file holds would be saved so, and stay
        // after the file reads again: none is built while one cannot be read.
        const QStringList unread = unreadInputs ? unreadInputs() : QStringList();
        if (!unread.isEmpty()) {
            entered_ = false;
            QString text = QStringLiteral("次のファイルを読めないため、２次集計表を作りません。") + kCR +
                           QStringLiteral("（作ると、その数量・科目の並び・名前の欠けた表が保存されます）");
            const int shown = std::min<int>(int(unread.size()), kUnreadLines);
            for (int i = 0; i < shown; ++i) text += kCR + unread[i];
            if (unread.size() > shown) text += kCR + QStringLiteral("ほか %1 件").arg(unread.size() - shown);
            text += kCR + QStringLiteral("ファイルを読めるようにしてから、集計表を開き直して下さい。");
            plat::MsgBox(text, plat::vbExclamation, kTitleTable);
            return false;
        }
        QStringList dropped;
        t = build(&dropped);
        if (!dropped.isEmpty()) {
            QString text = QStringLiteral("２次集計表に入りきらない科目・細目がありました（科目は 257、"
                                          "１科目の行は 320 まで）。次のものは表に載っていません。");
            const int shown = std::min<int>(int(dropped.size()), 20);
            for (int i = 0; i < shown; ++i) text += kCR + dropped[i];
            if (dropped.size() > shown) text += kCR + QStringLiteral("ほか %1 件").arg(dropped.size() - shown);
            plat::MsgBox(text, plat::vbExclamation, kTitleTable);
        }
    }
    setTable(std::move(t));
    return true;
}

bool Syukei2PanelLogic::save(const QString& kojiFolder)
{
    if (!entered_) return true;
    cancelMove();
    if (Syukei2data_Out(kojiFolder, table_) == core::FileStatus::Ok) return true;
    plat::MsgBox(QStringLiteral("２次集計表（") + plat::nameOf(Syukei2Dat_Path(kojiFolder)) +
                     QStringLiteral("）を保存できませんでした。") + kCR +
                     QStringLiteral("工事フォルダを確かめてください。"),
                 plat::vbExclamation, kTitleTable);
    return false;
}

bool Syukei2PanelLogic::focusOpenEditor()
{
    if (editorShown_)
        focus_ = Focus::Editor;
    else if (comboShown_)
        focus_ = Focus::Combo;
    else if (listShown_)
        focus_ = Focus::List;
    else
        return false;
    return true;
}

bool Syukei2PanelLogic::closeScreen(const QString& kojiFolder)
{
    // Text typed and not yet Entered is never dropped by a close: its box keeps the screen.
    if (focusOpenEditor()) return false;
    return save(kojiFolder) || plat::AskCloseWithoutSaving();
}

void Syukei2PanelLogic::setTable(Syukei2Table table)
{
    table_ = std::move(table);
    idoMoto_ = 0;
    idoMotoMark_.clear();
    idoMotoKei2_.clear();
    listShown_ = false;
    Syukei2Grid_Dsp(1);
}

QString Syukei2PanelLogic::kmkName() const
{
    return curKmk_ >= 1 && curKmk_ <= table_.count() ? table_.kmk[size_t(curKmk_ - 1)].name : QString();
}

int Syukei2PanelLogic::rowCount() const
{
    return curKmk_ >= 1 && curKmk_ <= table_.count() ? int(table_.kmk[size_t(curKmk_ - 1)].rows.size()) : 0;
}

const Syukei2Rec& Syukei2PanelLogic::rec(int row) const
{
    static const Syukei2Rec none;
    if (!validRow(row)) return none;
    return table_.kmk[size_t(curKmk_ - 1)].rows[size_t(row - 1)];
}

Syukei2Rec& Syukei2PanelLogic::at(int row) { return table_.kmk[size_t(curKmk_ - 1)].rows[size_t(row - 1)]; }

void Syukei2PanelLogic::Syukei2Grid_Dsp(int k)
{
    // A move belongs to the work item it was started in.
    cancelMove();
    curKmk_ = k;
    for (int r = 1; r <= rowCount(); ++r)
        if (at(r).SinTani.isEmpty()) at(r).SinTani = at(r).Tani;
    editorShown_ = comboShown_ = false;
    row_ = rowCount();
    col_ = kColSiki;
    cursorPending_ = true;
    focus_ = Focus::Grid;
}

void Syukei2PanelLogic::ComKMKjmp_Click()
{
    if (editorShown_ || comboShown_) {
        focusOpenEditor();
    } else {
        listShown_ = true;
        focus_ = Focus::List;
    }
}

void Syukei2PanelLogic::KmkHenkoList_Choose(int index)
{
    // With no entry chosen the list stays open.
    if (index < 0 || index >= table_.count()) {
        focus_ = Focus::List;
        return;
    }
    listShown_ = false;
    Syukei2Grid_Dsp(index + 1);
}

// ---------------------------------------------------------------- the grid

bool Syukei2PanelLogic::takeCursor(int& row, int& col)
{
    if (!cursorPending_) return false;
    cursorPending_ = false;
    row = row_;
    col = col_;
    return true;
}

void Syukei2PanelLogic::moveCursor(int row, int col)
{
    cursorPending_ = true;
    Syukei2Grid_RowColChange(row, col);
}

void Syukei2PanelLogic::Syukei2Grid_RowColChange(int row, int col)
{
    if (listShown_) return;
    if (col < kColSiki) {
        col = kColSiki;
        scrollLeft_ = true;
        cursorPending_ = true;
    }
    row_ = row;
    col_ = col;
    const int s = idoMoto_;
    if (col != kColIdosaki || s == 0 || !validRow(row) || core::NumText_Read(at(s).Kei1) == 0) return;
    // While a move is pending the source's 移動先 names the row under the cursor.
    at(s).Idosaki = markFor(s, row);
    focus_ = Focus::Grid;
}

void Syukei2PanelLogic::Syukei2Grid_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter) return;
    keyAscii = 0;
    if (editorOpen() || !validRow(row_)) return;
    if (col_ == kColSiki)
        openEditor();
    else if (col_ == kColIdosaki && idoMoto_ != 0)
        completeMove();
}

void Syukei2PanelLogic::Syukei2Grid_DblClick()
{
    int enter = kEnter;
    Syukei2Grid_KeyPress(enter);
}

void Syukei2PanelLogic::Syukei2Grid_Click()
{
    if (editorShown_) {
        QString f = editorText_, result;
        core::KeisanSiki_Eval(f, result);
        if (result != QStringLiteral("ERROR") && core::NumText_Read(result) != 0) {
            moveCursor(editGyo_, kColSiki);
            storeSiki();
        } else {
            moveCursor(editGyo_, kColSiki);
            focus_ = Focus::Editor;
        }
    } else if (comboShown_) {
        if (!comboText_.isEmpty()) {
            enterUnit();
        } else {
            moveCursor(editGyo_, kColSinTani);
            focus_ = Focus::Combo;
        }
    }
}

// ---------------------------------------------------------------- the editors

void Syukei2PanelLogic::openEditor()
{
    const Syukei2Rec& r = at(row_);
    editorText_ = r.HenkanSiki.isEmpty() ? Syukei2_DefaultSiki(r.Kei1, r.Tekiyo) : r.HenkanSiki;
    editGyo_ = row_;
    editorShown_ = true;
    focus_ = Focus::Editor;
}

void Syukei2PanelLogic::Syukei2Text_KeyPress(int& keyAscii)
{
    if (keyAscii == kEnter) {
        keyAscii = 0;
        storeSiki();
    } else if (keyAscii == kEsc) {
        keyAscii = 0;
        // ESC gives the edit up: the row keeps the formula and the value stored together, so
        // the grid and the printed table never show a formula beside another formula's value.
        editorShown_ = false;
        focus_ = Focus::Grid;
    }
}

void Syukei2PanelLogic::storeSiki()
{
    const int r = editGyo_;
    if (!validRow(r)) return;
    const QString text = editorText_;
    // The number a formula starts with decides whether it converts: an empty text, or one
    // that starts with 0 (or with no number), takes the conversion back. Anything else is
    // stored with its value, 0 included (189.31*0.0*1.05 converts to 0.00), so that what was
    // typed and Entered is never dropped. A formula that opens with a bracket has no leading
    // number; it is judged by its value, as formulas like (189.31)*1.05 always were.
    const QString lead = text.trimmed();
    const bool bracketed = lead.startsWith(QLatin1Char('('));
    if (lead.isEmpty() || (!bracketed && core::NumText_Read(lead) == 0)) {
        removeConversion();
        return;
    }
    QString f = text, result;
    core::KeisanSiki_Eval(f, result);
    if (result.isEmpty() && text.contains(QChar(0x2266)))
        plat::MsgBox(core::sikiErrorText(), plat::vbCritical, core::sikiErrorTitle());
    const double v = core::NumText_Read(result);
    if (result == QStringLiteral("ERROR") || result.isEmpty() || v > 9999999) {
        focus_ = Focus::Editor;
        return;
    }
    if (bracketed && v == 0) {
        removeConversion();
        return;
    }
    Syukei2Rec& rec = at(r);
    const int decimals = suffixDecimals(text, core::TaggedValue::decimalsOf(rec.Kei1));
    const QString atai =
        core::TaggedValue::rounded(decimals + 1, v).value_or(core::TaggedValue{0, decimals}).totalsText();
    if (atai.size() > kValueWidth) {
        plat::MsgBox(QStringLiteral("変換後の数値「") + atai +
                         QStringLiteral("」が長すぎて経過計算式に書けません（12 文字まで）。"),
                     plat::vbExclamation, kTitleTogo);
        focus_ = Focus::Editor;
        return;
    }
    rec.HenkanSiki = text;
    rec.HenkanAtai = atai;
    editorShown_ = false;
    moveCursor(r, kColSinTani);
    comboShown_ = true;
    focus_ = Focus::Combo;
}

void Syukei2PanelLogic::removeConversion()
{
    cancelMove();
    const int r = editGyo_;
    Syukei2Rec& rec = at(r);
    const int t = Syukei2_MarkRow(rec.Idosaki);
    if (!rec.Idosaki.isEmpty() && validRow(t) && at(t).KeikaSiki.contains(tagOf(r))) {
        rec.HenkanSiki.clear();
        rec.HenkanAtai.clear();
        rec.SinTani = rec.Tani;
        rec.Idosaki.clear();
        rec.Kei2 = rec.Kei1;
        removeLine(r, t);
    }
    editorShown_ = false;
    moveCursor(r, kColSiki);
    focus_ = Focus::Grid;
}

void Syukei2PanelLogic::TaniTextCombo_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter) return;
    keyAscii = 0;
    if (!comboText_.isEmpty()) enterUnit();
}

void Syukei2PanelLogic::enterUnit()
{
    const int r = editGyo_;
    if (!validRow(r)) return;
    cancelMove();
    Syukei2Rec& rec = at(r);
    rec.SinTani = comboText_;
    comboShown_ = false;
    if (!taniList_.contains(comboText_)) core::ComboItem_Add(taniList_, 0, comboText_);
    idoMoto_ = r;
    idoMotoMark_ = rec.Idosaki;
    idoMotoKei2_ = rec.Kei2;
    // The row keeps what its formula does not take, shown at once; a move given up gives the
    // row its value back, so the converted part is never lost from the table.
    rec.Kei2 = remainderOf(rec);
    moveCursor(r, kColIdosaki);
    focus_ = Focus::Grid;
}

// ---------------------------------------------------------------- moves

void Syukei2PanelLogic::cancelMove()
{
    if (idoMoto_ != 0 && validRow(idoMoto_)) {
        at(idoMoto_).Idosaki = idoMotoMark_;
        at(idoMoto_).Kei2 = idoMotoKei2_;
    }
    idoMoto_ = 0;
    idoMotoMark_.clear();
    idoMotoKei2_.clear();
}

void Syukei2PanelLogic::completeMove()
{
    const int s = idoMoto_, t = row_;
    if (!validRow(s) || !validRow(t)) return;
    if (at(s).SinTani != at(t).SinTani) {
        plat::MsgBox(QStringLiteral("単位が違います。"), plat::vbOKOnly | plat::vbExclamation, kTitleTogo);
        focus_ = Focus::Grid;
        return;
    }
    const QString moving = at(s).HenkanAtai.isEmpty() ? at(s).Kei1 : at(s).HenkanAtai;
    const QString own = at(t).HenkanAtai.isEmpty() ? at(t).Kei1 : at(t).HenkanAtai;
    if (moving.size() > kValueWidth || own.size() > kValueWidth) {
        plat::MsgBox(QStringLiteral("数値が長すぎて経過計算式に書けません（12 文字まで）。"),
                     plat::vbExclamation, kTitleTogo);
        focus_ = Focus::Grid;
        return;
    }
    // The source's earlier move leaves its old target now that the new one completes.
    const int old = Syukei2_MarkRow(idoMotoMark_);
    if (validRow(old) && at(old).KeikaSiki.contains(tagOf(s))) removeLine(s, old);

    Syukei2Rec& src = at(s);
    Syukei2Rec& dst = at(t);
    if (dst.HenkanAtai.isEmpty()) dst.HenkanAtai = dst.Kei1;
    const QString ownLine = core::ByteFix_Pad(Syukei2_KeikaLine(t, dst.HenkanAtai), kLineWidth);
    const QString movedLine = core::ByteFix_Pad(Syukei2_KeikaLine(s, src.HenkanAtai), kLineWidth);
    if (dst.KeikaSiki.isEmpty()) dst.KeikaSiki = ownLine;
    if (s != t) {
        dst.KeikaSiki += kCR + movedLine;
        src.Kei2 = remainderOf(src);
    } else {
        dst.KeikaSiki = movedLine;
    }
    int decimals = core::TaggedValue::decimalsOf(dst.Kei1);
    if (kmkName().contains(QChar(0x6728)) &&
        (dst.SinTani == QStringLiteral("m3") || dst.SinTani == QStringLiteral("M3")))
        decimals = 4;
    decimals = suffixDecimals(src.HenkanSiki, decimals);
    dst.Kei2 = core::TaggedValue{Syukei2_KeikaSum(dst.KeikaSiki), decimals}.totalsText();
    src.Idosaki = markFor(s, t);
    idoMoto_ = 0;
    idoMotoMark_.clear();
    idoMotoKei2_.clear();
    moveCursor(t, 6);
    moveCursor(s, kColSiki);
    focus_ = Focus::Grid;
}

void Syukei2PanelLogic::removeLine(int from, int target)
{
    Syukei2Rec& t = at(target);
    QStringList lines = t.KeikaSiki.split(kCR);
    const QString tag = tagOf(from);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(tag)) continue;
        lines.removeAt(i);
        const QString rest = lines.join(kCR);
        if (rest.size() < 20 && (int(core::NumText_Read(rest.mid(1, 3))) == target || from == target)) {
            t.KeikaSiki.clear();
            t.Kei2 = t.Kei1;
        } else {
            t.KeikaSiki = rest;
            t.Kei2 = core::TaggedValue{Syukei2_KeikaSum(rest), core::TaggedValue::decimalsOf(t.Kei1)}.totalsText();
        }
        return;
    }
}

}  // namespace totals
