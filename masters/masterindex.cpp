/*
 * Builds the index of a master set and reads the part files of one work item, putting each file
 * that exists but cannot be read into a MasterUnread. The index loader clears the whole index
 * first and reads MasterName.t6d. Only when that file yields a name does it walk work items
 * 1..256: it reads each work item's name and, for named ones, counts the item names in each part
 * file. The AppState overload then reports the unreadable files. Master_1to5_INP fills the five
 * part arrays of one work item.
 */
#include "masters/masterindex.h"

#include "core/records.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"

namespace masters {

void MasterIndex_Load(const QString& set, core::MasterState& m, QString& curBuiName)
{
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, kKmkCount);
    wait.barValue(0);
    wait.barVisible(true);
    // Clearing before any read lets a set with no name, or one whose name file fails, load as
    // empty rather than keeping the previous set's values.
    m.MasterNameRead.clear();
    m.MasterStamp.clear();
    m.KmkNameList.fill(QString());
    m.KmkUmuList.fill(0);
    for (auto& row : m.SaimokuCountTbl) row.fill(0);
    m.Unread.clear();

    MasterNameRec rec;
    MasterName_Read(set, rec, &m.Unread.name);
    m.MasterNameRead = rec.name;
    m.MasterStamp = rec.stamp;

    if (!m.MasterNameRead.isEmpty()) {
        for (int i = 1; i <= kKmkCount; ++i) {
            QString name;
            plat::FsResult why;
            KmkName_Read(set, i, name, &why);
            // Part 0 takes the result of KmkName.t6d, and parts 1..kPartCount take the results of
            // the part files.
            m.Unread.set(i, 0, why);
            m.KmkNameList[i] = name;
            if (!name.isEmpty()) {
                m.KmkUmuList[i] = 1;
                for (int p = 1; p <= core::kPartCount; ++p) {
                    curBuiName = core::partName(p);
                    // An unreadable part file counts 0 here, so only Unread tells it apart from an
                    // empty part; a count of at most 256 fits qint16.
                    m.SaimokuCountTbl[i][p] =
                        static_cast<qint16>(SMKmaster_NameCount(SMKmasterPath(set, i, p), &why));
                    m.Unread.set(i, p, why);
                }
            }
            wait.barValue(i);
        }
    }
    wait.barVisible(false);
}

bool MasterIndex_Load(core::AppState& st)
{
    MasterIndex_Load(SetFolderPath(st), st.master, st.sheet.CurBuiName);
    return MasterUnread_Tell(st.master.Unread);
}

bool MasterUnread_Tell(const core::MasterUnread& unread)
{
    if (!unread.any()) return true;
    const QString title = QStringLiteral("仕上積算マスターデータ読込エラー");
    // Only the name file is told, since nothing else was read without it; false keeps the set from
    // opening.
    if (!unread.name.ok()) {
        core::MasterUnread nameOnly;
        nameOnly.name = unread.name;
        plat::MsgBox(core::MasterUnread_Text(QStringLiteral("マスターデータの名称ファイルを読み込めないため、"
                                                            "このマスターデータは開けません。\n"
                                                            "読み込めるようにしてから開き直して下さい。"),
                                             nameOnly),
                     plat::vbOKOnly | plat::vbExclamation, title);
        return false;
    }
    plat::MsgBox(core::MasterUnread_Text(QStringLiteral("マスターデータの次のファイルを読み込めませんでした。\n"
                                                        "その科目・細目は「") +
                                             Unread_CellText() +
                                             QStringLiteral("」と表示し、読み込めるようにして\n"
                                                            "開き直すまで変更も保存もしません。"),
                                         unread),
                 plat::vbOKOnly | plat::vbExclamation, title);
    return true;
}

QString Unread_CellText() { return QStringLiteral("読込不可"); }

void Master_1to5_INP(const QString& set, int kmk, MasterParts& parts, QString& curBuiName,
                     core::MasterUnread* unread)
{
    for (int p = 1; p <= core::kPartCount; ++p) {
        curBuiName = core::partName(p);
        // The check sits inside the loop so that curBuiName still ends on the last part's name
        // when the set is empty or kmk is out of range.
        if (set.isEmpty() || kmk < 1 || kmk > kKmkCount) continue;
        plat::FsResult why;
        SMKmaster_Read(SMKmasterPath(set, kmk, p), parts[p], true, &why);
        if (unread) unread->set(kmk, p, why);
    }
}

}  // namespace masters
