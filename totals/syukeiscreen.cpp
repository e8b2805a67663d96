#include "totals/syukeiscreen.h"

#include "core/numtext.h"
#include "core/posname.h"
#include "core/records.h"
#include "core/seqtextfile.h"
#include "core/texthelpers.h"
#include "platform/drives.h"
#include "platform/waitdisplay.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <thread>

namespace totals {
namespace {

const QString kTitleMerge = QStringLiteral("数値統合不可");

// The target column of a merge mark ("→005" or "005←"), 0 when the text is no mark.
int markTarget(const QString& t)
{
    if (t.startsWith(QChar(0x2192))) return t.mid(1).toInt();
    if (t.endsWith(QChar(0x2190))) return t.chopped(1).toInt();
    return 0;
}

bool isMark(const QString& t) { return t.contains(QChar(0x2192)) || t.contains(QChar(0x2190)); }

// Decimals of a column total as written (no tag): the digits after its point.
int totalDecimals(const QString& gokei)
{
    const qsizetype dot = gokei.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(gokei.size() - dot - 1);
}

}  // namespace

QStringList SyukeiComboList_Load(const QString& progDrv, const QString& fileName, plat::FsResult* unreadable)
{
    QStringList list;
    core::SeqReader rd;
    core::FileStatus s = rd.open(progDrv + QStringLiteral("\\VODudoraRuvuvaz\\") + fileName);
    if (s == core::FileStatus::Ok) s = rd.readWhole();
    if (unreadable) *unreadable = rd.failure();
    if (s != core::FileStatus::Ok) return list;
    qint16 count = 0;
    if (rd.read(count) != core::FileStatus::Ok) return list;
    const int n = std::min<int>(count, 129);
    for (int i = 1; i <= n; ++i) {
        QString entry;
        if (rd.read(entry) != core::FileStatus::Ok) break;
        // An entry chosen here becomes a new unit of the second-order table: only what a data
        // file gives back unchanged is offered.
        if (core::comboEntryAllowed(entry)) list.prepend(entry);
    }
    return list;
}

QString Syukei1_LeftOutMessage(const std::vector<Syukei1LeftOut>& leftOut, const Syukei1Table& table,
                               const std::array<QString, 5>& partNames)
{
    if (leftOut.empty()) return QString();
    QStringList lines;
    lines << QStringLiteral("次の細目には単位がないため、その数量は集計表に入りません。");
    for (const Syukei1LeftOut& l : leftOut) {
        if (lines.size() > kLeftOutLines) {
            lines << QStringLiteral("　ほか %1 件").arg(qsizetype(leftOut.size()) - kLeftOutLines);
            break;
        }
        const QString& roomName =
            l.room >= 1 && l.room <= kSyukeiRooms ? table.RM_NM[size_t(l.room)] : QString();
        const QString& part = l.part >= 1 && l.part <= 5 ? partNames[size_t(l.part - 1)] : QString();
        QString item = l.SmkMeiSiki;
        if (!l.TekiyoAtai.isEmpty()) item += QStringLiteral("（") + l.TekiyoAtai + QStringLiteral("）");
        lines << QStringLiteral("　部屋") + core::threeDigits(l.room) +
                     (roomName.isEmpty() ? QString() : QStringLiteral("［") + roomName + QStringLiteral("］")) +
                     QStringLiteral(" ") + part + QStringLiteral("：") + item + QStringLiteral("　") +
                     Syukei1_CellText(l.Suryo);
    }
    lines << QStringLiteral("マスターの細目に単位を入力し、計算書でその細目を選び直して下さい。");
    return lines.join(QLatin1Char('\n'));
}

bool SyukeiUnread::any() const
{
    return !rooms.empty() || !masters.empty() || !posNames.ok() || !unitList.ok();
}

QStringList SyukeiUnread::secondOrderLines() const
{
    QStringList out;
    for (const auto& [room, u] : rooms)
        for (int p = 1; p <= core::kPartCount; ++p) plat::addFailureLine(out, u.parts[size_t(p)]);
    for (const plat::FsResult& r : masters) plat::addFailureLine(out, r);
    plat::addFailureLine(out, posNames);
    return out;
}

std::vector<std::pair<int, core::RoomUnread>> Syukei1_UnreadRooms(const SyukeiRooms& rooms)
{
    std::vector<std::pair<int, core::RoomUnread>> out;
    for (size_t i = 1; i < rooms.size(); ++i)
        if (rooms[i].unread.any()) out.emplace_back(int(i), rooms[i].unread);
    return out;
}

namespace {

// The lines of the message of files that could not be read; `printed` for the one after a print.
QString unreadMessage(const SyukeiUnread& unread, const Syukei1Table& table,
                      const std::array<QString, 5>& partNames, bool printed)
{
    if (!unread.any()) return QString();
    QStringList lines;
    if (printed) lines << QStringLiteral("印刷した集計表は、次のファイルを読めないまま作ったものです。");
    else lines << QStringLiteral("次のファイルは、ありますが読めませんでした。");
    // Files named so far, and those past the limit that are only counted.
    int named = 0, more = 0;
    const auto causes = [&](const QStringList& failures, const QString& indent) {
        for (const QString& f : failures) {
            if (named < kUnreadLines) {
                lines << indent + f;
                ++named;
            } else {
                ++more;
            }
        }
    };
    if (!unread.rooms.empty()) {
        bool part = false, header = false;
        for (const auto& [room, u] : unread.rooms) {
            header = header || !u.header.ok();
            for (int p = 1; p <= core::kPartCount; ++p) part = part || u.part(p);
        }
        lines << QStringLiteral("【計算書】") +
                     (part ? QStringLiteral("読めない部位の数量は、集計表に入っていません（同じ部屋のほかの部位は入っています）。")
                           : QStringLiteral("読めない部屋名・階は空欄で表示します（数量は集計表に入っています）。"));
        if (part && header) lines << QStringLiteral("　読めない部屋名・階は空欄で表示します。");
        for (const auto& [room, u] : unread.rooms) {
            const QString& name = room >= 1 && room <= kSyukeiRooms ? table.RM_NM[size_t(room)] : QString();
            core::RoomUnread_Describe(lines, room, name, u, QStringLiteral("部屋名・階"), partNames, kUnreadLines,
                                      named, more);
        }
    }
    if (!unread.masters.empty()) {
        lines << QStringLiteral("【マスター】その科目の細目の列は、マスターの並び・CODE・単価なしで並びます。");
        QStringList failures;
        for (const plat::FsResult& r : unread.masters) plat::addFailureLine(failures, r);
        causes(failures, QStringLiteral("　"));
    }
    if (!unread.posNames.ok()) {
        lines << QStringLiteral("【部位名】タブは決まった名前（床・巾木・壁・壁見切・天井）で表示します。");
        causes({unread.posNames.failureLine()}, QStringLiteral("　"));
    }
    if (!unread.unitList.ok()) {
        lines << QStringLiteral("【単位の一覧】２次集計表の新単位の一覧は空で始まります。");
        causes({unread.unitList.failureLine()}, QStringLiteral("　"));
    }
    if (more > 0) lines << QStringLiteral("　ほか %1 件").arg(more);
    if (printed) {
        lines << QStringLiteral("ファイルを読めるようにしてから、集計表を開き直して印刷し直して下さい。");
        return lines.join(QLatin1Char('\n'));
    }
    if (!unread.secondOrderLines().isEmpty())
        lines << QStringLiteral("読めないファイルがある間は、２次集計表を新しく作りません（保存してある表は開けます）。");
    lines << QStringLiteral("ファイルを読めるようにしてから、集計表を開き直して下さい。");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString Syukei_UnreadMessage(const SyukeiUnread& unread, const Syukei1Table& table,
                             const std::array<QString, 5>& partNames)
{
    return unreadMessage(unread, table, partNames, false);
}

QString Syukei_PrintedUnreadMessage(const SyukeiUnread& unread, const Syukei1Table& table,
                                    const std::array<QString, 5>& partNames)
{
    SyukeiUnread onPaper = unread;
    onPaper.unitList = plat::FsResult();  // the unit list is not printed
    return unreadMessage(onPaper, table, partNames, true);
}

void SyukeiScreenLogic::Activate(const SyukeiContext& context)
{
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, 25);
    wait.barValue(0);
    wait.barVisible(true);
    std::array<bool, 6> more{};
    SyukeiUnread unread;
    const MergedMasters masters = MasterDMY_Build(context.kojiFolder, context.masterFolder, &more, &unread.masters);
    // The merged files belong to the open project: without one, none is left behind. They
    // are written on another thread while the rooms are read; nothing reads them meanwhile.
    core::FileStatus written = core::FileStatus::Ok;
    std::thread writer;
    if (context.kojiFolder.isEmpty())
        (void)MasterDMY_Delete(context.progDrv);  // what stays goes at the next start-up
    else
        writer = std::thread([&] { written = MasterDMY_Write(context.progDrv, masters); });
    const SyukeiRooms rooms = Syukei1_Read(context.kojiFolder);
    if (writer.joinable()) writer.join();
    unread.rooms = Syukei1_UnreadRooms(rooms);
    unread_ = std::move(unread);
    loadLists(context);
    const std::array<QString, 5>& names = posNames_;
    wait.barValue(20);
    Syukei1Table table = Syukei1_Make(rooms, masters);
    wait.barValue(25);
    wait.barVisible(false);
    // What could not be read is told before anything else: the tables lack it.
    const QString unreadText = Syukei_UnreadMessage(unread_, table, names);
    if (!unreadText.isEmpty()) plat::MsgBox(unreadText, plat::vbExclamation, QStringLiteral("集計表"));
    if (written != core::FileStatus::Ok) {
        plat::MsgBox(QStringLiteral("作業ファイル（MasterDMY01.t6d～MasterDMY05.t6d）をプログラム"
                                    "フォルダに書き込めませんでした。\n集計表はそのまま作ります。"),
                     plat::vbExclamation, QStringLiteral("集計表"));
    }
    QStringList overfull;
    for (int p = 1; p <= core::kPartCount; ++p)
        if (more[p]) overfull << names[size_t(p - 1)];
    if (!overfull.isEmpty()) {
        plat::MsgBox(overfull.join(QStringLiteral("、")) +
                         QStringLiteral("のマスターには、使える細目が %1 件を超えてあります。\n"
                                        "集計表の列の並びとCODEは先頭の %1 件に従い、それより後の細目は"
                                        "末尾に並びます（数量はすべて集計されます）。")
                             .arg(kMasterDMYLines),
                     plat::vbExclamation, QStringLiteral("集計表"));
    }
    if (!table.unstorable.empty()) {
        QStringList where;
        for (const auto& [room, part] : table.unstorable) {
            if (where.size() == 20) {
                where << QStringLiteral("ほか");
                break;
            }
            where << QStringLiteral("部屋%1 %2").arg(core::threeDigits(room), names[size_t(part - 1)]);
        }
        plat::MsgBox(QStringLiteral("次の計算書に、読めない文字（壊れたファイルの文字）または \" を含む細目があります。\n"
                                    "集計表ではそれを「？」「＂」に置き換えて表示し、その名前で保存します。\n") +
                         where.join(QStringLiteral("、")),
                     plat::vbExclamation, QStringLiteral("集計表"));
    }
    // Items without a unit are in no column: their quantities would be missing unremarked.
    const QString leftOut = Syukei1_LeftOutMessage(Syukei1_LeftOut(rooms), table, names);
    if (!leftOut.isEmpty()) plat::MsgBox(leftOut, plat::vbExclamation, QStringLiteral("集計表"));
    install(context, std::move(table));
}

void SyukeiScreenLogic::loadLists(const SyukeiContext& context)
{
    posNames_ = core::PosName_Load(context.kojiFolder, &unread_.posNames);
    taniList_ = SyukeiComboList_Load(context.progDrv, QStringLiteral("TNI_ComboName"), &unread_.unitList);
}

void SyukeiScreenLogic::setTables(const SyukeiContext& context, Syukei1Table table)
{
    unread_ = SyukeiUnread();
    loadLists(context);
    install(context, std::move(table));
}

void SyukeiScreenLogic::install(const SyukeiContext& context, Syukei1Table table)
{
    context_ = context;
    masterNames_.clear();
    masterNamesRead_ = false;
    table_ = std::move(table);
    for (int p = 1; p <= core::kPartCount; ++p) togo_[p].assign(size_t(table_.colCount(p)) + 1, QString());
    clearSelection();
    tab_ = 0;
    // No column is dropped from the tables; a grid that cannot show them all says so.
    for (int p = 1; p <= core::kPartCount; ++p) {
        if (table_.colCount(p) <= kSyukeiScreenCols) continue;
        plat::MsgBox(posNames_[p - 1] + QStringLiteral("の集計表には細目が ") +
                         QString::number(table_.colCount(p)) +
                         QStringLiteral(" 列あり、画面には先頭の %1 列だけを表示します。\n"
                                        "表示しない列の数量も集計には含まれています。")
                             .arg(kSyukeiScreenCols),
                     plat::vbExclamation, QStringLiteral("集計表"));
    }
}

QStringList SyukeiScreenLogic::secondOrderUnread()
{
    std::vector<plat::FsResult> names;
    masterNames_ = Syukei2_MasterKmkNames(context_.kojiFolder, context_.masterFolder, &names);
    masterNamesRead_ = true;
    QStringList lines = unread_.secondOrderLines();
    for (const plat::FsResult& r : names) plat::addFailureLine(lines, r);
    return lines;
}

Syukei2Table SyukeiScreenLogic::secondOrderTable(QStringList* dropped)
{
    if (!masterNamesRead_) masterNames_ = Syukei2_MasterKmkNames(context_.kojiFolder, context_.masterFolder);
    masterNamesRead_ = false;  // read anew at the next build
    const Syukei2Source src{table_, [this](int p, int j) { return TogoAtai(p, j); }, posNames_};
    return Syukei2_Make(src, masterNames_, dropped);
}

QString SyukeiScreenLogic::caption() const
{
    return QStringLiteral("仕上積算「楓丸くん」集計表 工事名［") + context_.kojiName + QStringLiteral("]");
}

int SyukeiScreenLogic::shownCols(int part) const
{
    return std::min(table_.colCount(part), kSyukeiScreenCols);
}

int SyukeiScreenLogic::shownMaxCol() const { return std::min(table_.MaxCol, kSyukeiScreenCols); }

void SyukeiScreenLogic::SYUKEYTab_Click(int tab)
{
    if (tab < 0 || tab > 4 || tab == tab_) return;
    tab_ = tab;
    clearSelection();
}

const QString& SyukeiScreenLogic::TogoAtai(int part, int j) const
{
    static const QString none;
    if (part < 1 || part > core::kPartCount || j < 1 || j >= int(togo_[part].size())) return none;
    return togo_[part][size_t(j)];
}

QString SyukeiScreenLogic::togoCell(int part, int j) const
{
    if (part == selPart_) {
        const auto it = std::find(sel_.begin(), sel_.end(), j);
        if (it != sel_.end())
            return it == sel_.begin() ? QStringLiteral("◎") : QStringLiteral("◯");
    }
    return TogoAtai(part, j);
}

void SyukeiScreenLogic::SYUKEYGrid_Click(int row, int col)
{
    const int p = tab_ + 1;
    const int c = col - 2;
    // Room rows below the first room, and cells outside the item columns, select nothing.
    if (row > kHeadRows || c < 1 || c > shownCols(p)) return;
    const QString& t = togo_[p][size_t(c)];
    if (!t.isEmpty() && !isMark(t)) {
        undoMerge(p, c);
        return;
    }
    if (isMark(t)) {
        plat::MsgBox(QStringLiteral("この細目は既に ") + core::threeDigits(markTarget(t)) +
                         QStringLiteral(" に統合されています。\n統合を取り消すには、統合先の統合値を"
                                        "クリックします。"),
                     plat::vbExclamation, kTitleMerge);
        focus(kGokeiRow, col);
        return;
    }
    const QString& unit = table_.col(p, c).Tani;
    int same = 0;
    for (int j = 1; j <= shownCols(p); ++j)
        if (table_.col(p, j).Tani == unit) ++same;
    if (same < 2) {
        plat::MsgBox(QStringLiteral("他に数値統合すべき細目はありません。"), plat::vbExclamation,
                     kTitleMerge);
        focus(kGokeiRow, col);
        return;
    }
    if (selPart_ == p && !sel_.empty()) {
        if (std::find(sel_.begin(), sel_.end(), c) != sel_.end()) return;
        const QString& targetUnit = table_.col(p, sel_.front()).Tani;
        if (unit != targetUnit) {
            plat::MsgBox(QStringLiteral("統合先（◎）の単位「") + targetUnit +
                             QStringLiteral("」と単位が違う細目は統合できません。"),
                         plat::vbExclamation, kTitleMerge);
            focus(kGokeiRow, col);
            return;
        }
    }
    selPart_ = p;
    sel_.push_back(c);
    focus(2, sel_.front() + 2);
}

void SyukeiScreenLogic::ComTogoEnd_Click()
{
    const int p = selPart_;
    if (p != 0 && !sel_.empty()) {
        const int s1 = sel_.front();
        double sum = 0;
        for (int s : sel_) sum += core::NumText_Read(table_.col(p, s).Gokei);
        // The target keeps the decimals of its own total (four when it has none).
        int decimals = totalDecimals(table_.col(p, s1).Gokei);
        if (decimals < 2 || decimals > 4) decimals = 4;
        togo_[p][size_t(s1)] = core::TaggedValue{sum, decimals}.totalsText();
        const QString n = core::threeDigits(s1);
        for (size_t k = 1; k < sel_.size(); ++k) {
            const int s = sel_[k];
            togo_[p][size_t(s)] = s < s1 ? QString(QChar(0x2192)) + n : n + QChar(0x2190);
        }
        focus(2, s1 + 2);
    }
    clearSelection();
}

void SyukeiScreenLogic::undoMerge(int p, int c)
{
    for (int j = 1; j < int(togo_[p].size()); ++j)
        if (isMark(togo_[p][size_t(j)]) && markTarget(togo_[p][size_t(j)]) == c)
            togo_[p][size_t(j)].clear();
    togo_[p][size_t(c)].clear();
    // A selection pending at the time is finished as 統合終了 would.
    ComTogoEnd_Click();
    focus(kTogoRow, c + 2);
}

void SyukeiScreenLogic::ComSyukeyEnd_Click()
{
    clearSelection();
    // Work files that stay are recognised as left over and cleared at the next start-up.
    (void)MasterDMY_Delete(context_.progDrv);
}

void SyukeiScreenLogic::clearSelection()
{
    selPart_ = 0;
    sel_.clear();
}

void SyukeiScreenLogic::focus(int row, int col)
{
    focusPending_ = true;
    focusRow_ = row;
    focusCol_ = col;
}

bool SyukeiScreenLogic::takeFocus(int& row, int& col)
{
    if (!focusPending_) return false;
    focusPending_ = false;
    row = focusRow_;
    col = focusCol_;
    return true;
}

}  // namespace totals
