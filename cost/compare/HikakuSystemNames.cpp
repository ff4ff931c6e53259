/*
 * Turns the system records of up to three plans into display text, six strings per plan. The
 * reader opens the master once, then walks the main and sub system of each requested plan, looking
 * up heat-source names by id and handing the air-conditioning record to the unit-text helper with
 * a table already on its index. A lookup that finds nothing leaves its text empty.
 */
#include "cost/compare/HikakuSystemNames.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/dao.h"

std::string HikakuUnitText(const KuucyouSystemRecord& kuucyou, dao::Recordset& buzaiBunrui)
{
    std::string text;
    for (const std::string& stored : {kuucyou.KuucyoukiCode.Text(), kuucyou.BunsankiCode.Text()}) {
        const std::string code = Trim(stored);
        if (code.empty()) continue;
        const std::string group = code.substr(0, 4);
        buzaiBunrui.Seek(">=", {group});
        if (buzaiBunrui.NoMatch()) continue;
        // The seek stops at the first key not below the group, which may belong to a later one:
        // with nothing under "0102" it could land on "0201", so the prefix is compared again.
        if (buzaiBunrui.Get("BunruiCode").ToString().substr(0, 4) != group) continue;
        if (!text.empty()) text += "＋";
        text += Trim(buzaiBunrui.Get("BunruiNameShort").ToString());
    }
    return text;
}

HikakuSystemTexts ReadHikakuSystemTexts(int planBits)
{
    HikakuSystemTexts texts;
    dao::Database db = OpenMaster();
    for (int p = 1; p <= 3; ++p) {
        if (!(planBits >> (p - 1) & 1)) continue;
        std::array<std::string, 6>& rows = texts[std::size_t(p - 1)];
        WorkFileHandle file(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, NetugenSystemRecord::Length);
        for (int s = 0; s < 2; ++s) {
            // Records 1 and 2 hold the heat sources, 3 and 4 the units; the sub system (s = 1)
            // reads 2 and 4 and fills indexes 3 to 5.
            NetugenSystemRecord netugen;
            GetNetugenSystemRec(file, s + 1, netugen);
            // An undefined main system hides the sub system too.
            if (netugen.NetugenSystemKubunID.Value() == 0) break;
            {
                dao::Recordset rs = db.OpenTable("NetugenSystem");
                rs.SetIndex("MainKey");
                for (int k = 0; k < 2; ++k) {
                    rs.Seek("=", {static_cast<long long>(netugen.Source[k].NetugenSystemID.Value())});
                    if (!rs.NoMatch()) rows[std::size_t(3 * s + k)] = Trim(rs.Get("NetugenSystemName").ToString());
                }
                rs.Close();
            }
            KuucyouSystemRecord kuucyou;
            GetKuucyouSystemRec(file, s + 3, kuucyou);
            dao::Recordset rs = db.OpenTable("BuzaiBunrui");
            rs.SetIndex("MainKey");
            rows[std::size_t(3 * s + 2)] = HikakuUnitText(kuucyou, rs);
            rs.Close();
        }
    }
    db.Close();
    return texts;
}
