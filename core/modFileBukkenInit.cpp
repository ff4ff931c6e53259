/*
 * Seeds a new project's work files from the master database. InitNewBukken opens the master once
 * and passes it to two copy steps: one writes a record per room-use row, the other writes a single
 * record of comparison headings. Both steps take their folder from App().WorkDir, so that must be
 * set first. The heading record is built separately from its writing, so MasterSougouKoumoku can
 * return the same content without touching a work file.
 */
#include "core/modFileBukkenInit.h"

#include "base/NumberText.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

namespace {

// The status text for the whole set-up, cleared however it ends.
class StatusText {
public:
    explicit StatusText(const std::string& text) { Messages().SetStatusMessage(text, 0, false); }
    ~StatusText() { Messages().SetStatusMessage("", 0, false); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};

// A number in its plain decimal text, a text as it is; Null leaves the field blank.
template <std::size_t N>
void CopyField(Field<N>& field, const dao::Value& value, bool rightAligned = true)
{
    if (value.IsNull()) {
        field.Clear();
        return;
    }
    const std::string text = value.IsNumber() ? NumberText(value.ToDouble()) : value.ToString();
    if (rightAligned) field.SetRightText(text);
    else field.SetText(text);
}

void CopyShituYouto(dao::Database& db)
{
    // The read-write open holds an exclusive lock until the handle leaves scope, also when a
    // database read throws.
    WorkFileHandle file(App().WorkDir + "SHITUYOU.WK$", false, ShituYoutoRecord::Length);
    dao::Recordset rs = db.OpenTable("ShituYouto");
    rs.SetIndex("MainKey");
    if (!rs.Eof()) rs.MoveFirst();
    // The record number is the row's place in MainKey order, not its ShituYoutoID: the third row
    // goes to record 3 whatever its ID.
    for (int32_t n = 1; !rs.Eof(); ++n, rs.MoveNext()) {
        ShituYoutoRecord r;
        CopyField(r.ShituYoutoID, rs.Get("ShituYoutoID"));
        CopyField(r.ShituYoutoName, rs.Get("ShituYoutoName"), false);
        CopyField(r.UntenJikan1, rs.Get("UntenJikan1"));
        CopyField(r.UntenJikan2, rs.Get("UntenJikan2"));
        CopyField(r.SekkeiShitunaiDB1, rs.Get("SekkeiShitunaiDB1"));
        CopyField(r.SekkeiShitunaiRH1, rs.Get("SekkeiShitunaiRH1"));
        CopyField(r.SekkeiShitunaiDB2, rs.Get("SekkeiShitunaiDB2"));
        CopyField(r.SekkeiShitunaiRH2, rs.Get("SekkeiShitunaiRH2"));
        const dao::Value density = rs.Get("JininMitudo");
        // The density is stored with two decimals, so 0.2 becomes 0.20, unlike the plain number
        // text CopyField gives.
        if (!density.IsNull()) r.JininMitudo.SetRightText(FormatNumber(density.ToDouble(), "0.00"));
        CopyField(r.JininSagyouJyoutaiID, rs.Get("JininSagyouJyoutaiID"));
        CopyField(r.SyoumeiHatunetu, rs.Get("SyoumeiHatunetu"));
        CopyField(r.KikiHatunetu, rs.Get("KikiHatunetu"));
        CopyField(r.GaikiRyou, rs.Get("GaikiRyou"));
        CopyField(r.FukaPatternID, rs.Get("FukaPatternID"));
        PutRecord(file.No(), n, r);
    }
    rs.Close();
}

SougouKoumokuRecord SougouKoumokuOf(dao::Database& db)
{
    dao::Recordset rs = db.OpenTable("SystemHikakuKoumoku");
    rs.SetIndex("MainKey");
    SougouKoumokuRecord record;
    ClearRecord(record);
    for (int g = 0; g < 4; ++g) {
        // For g = 1 the heading key is 2000000 and its sub-headings are 2001000 and 2002000.
        const long long heading = (g + 1) * 1000000LL;
        rs.Seek("=", {heading});
        // Without its heading a group stays blank, and its sub-headings are not looked up.
        if (rs.NoMatch()) continue;
        CopyField(record.Koumoku[g].KoumokuName, rs.Get("Item"), false);
        for (int d = 0; d < 2; ++d) {
            rs.Seek("=", {heading + (d + 1) * 1000LL});
            if (rs.NoMatch()) break;
            CopyField(record.Koumoku[g].SyousaiName[d], rs.Get("Item"), false);
        }
    }
    // Set even when no heading was found.
    record.KoumokuFLG.SetText("1");
    rs.Close();
    return record;
}

void CopySystemHikakuKoumoku(dao::Database& db)
{
    // Built before the file is opened, so a failed master read neither creates nor locks
    // SOUGOU.WK$.
    const SougouKoumokuRecord record = SougouKoumokuOf(db);
    WorkFileHandle file(App().WorkDir + "SOUGOU.WK$", false, SougouKoumokuRecord::Length);
    PutRecord(file.No(), 1, record);
}

}  // namespace

SougouKoumokuRecord MasterSougouKoumoku()
{
    dao::Database db = OpenMaster();
    return SougouKoumokuOf(db);
}

void InitNewBukken()
{
    BusyCursor busy;
    StatusText status("新規作成しています。");
    dao::Database db = OpenMaster();
    CopyShituYouto(db);
    CopySystemHikakuKoumoku(db);
    db.Close();
}
