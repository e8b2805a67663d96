#include "masters/masterindex.h"

#include "core/records.h"
#include "platform/waitdisplay.h"

namespace masters {

void MasterIndex_Load(const QString& set, core::MasterState& m, QString& curBuiName)
{
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, kKmkCount);
    wait.barValue(0);
    wait.barVisible(true);
    m.MasterNameRead.clear();
    m.MasterStamp.clear();
    m.KmkNameList.fill(QString());
    m.KmkUmuList.fill(0);
    for (auto& row : m.SaimokuCountTbl) row.fill(0);

    MasterNameRec rec;
    MasterName_Read(set, rec);
    m.MasterNameRead = rec.name;
    m.MasterStamp = rec.stamp;

    if (!m.MasterNameRead.isEmpty()) {
        for (int i = 1; i <= kKmkCount; ++i) {
            QString name;
            KmkName_Read(set, i, name);
            m.KmkNameList[i] = name;
            if (!name.isEmpty()) {
                m.KmkUmuList[i] = 1;
                for (int p = 1; p <= core::kPartCount; ++p) {
                    curBuiName = core::partName(p);
                    m.SaimokuCountTbl[i][p] =
                        static_cast<qint16>(SMKmaster_NameCount(SMKmasterPath(set, i, p)));
                }
            }
            wait.barValue(i);
        }
    }
    wait.barVisible(false);
}

void MasterIndex_Load(core::AppState& st)
{
    MasterIndex_Load(SetFolderPath(st), st.master, st.sheet.CurBuiName);
}

void Master_1to5_INP(const QString& set, int kmk, MasterParts& parts, QString& curBuiName)
{
    for (int p = 1; p <= core::kPartCount; ++p) {
        curBuiName = core::partName(p);
        if (set.isEmpty() || kmk < 1 || kmk > kKmkCount) continue;
        SMKmaster_Read(SMKmasterPath(set, kmk, p), parts[p], true);
    }
}

}  // namespace masters
