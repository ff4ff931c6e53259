/*
 * Reads constructions and their layers by walking an index: each function seeks the first row at
 * or after its key and goes on until a row belongs to another kind or construction. Each opens the
 * master for itself and closes it before returning. Null numbers are read as 0.
 */
#include "design/building/HekitaiMaster.h"

#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/dao.h"

namespace {

double Number(const dao::Value& v)
{
    return v.IsNull() ? 0 : v.ToDouble();
}

int16_t Integer(const dao::Value& v)
{
    return v.IsNull() ? 0 : static_cast<int16_t>(v.ToLong());
}

}  // namespace

std::vector<HekitaiType> ReadHekitaiTypes(int16_t kind)
{
    std::vector<HekitaiType> types;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("Hekitai");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {kind, 1});
    for (bool found = !rs.NoMatch(); found && !rs.Eof(); rs.MoveNext()) {
        // Where the kind has no rows, the seek can land on a later kind; this test then ends the
        // walk with an empty list.
        if (Integer(rs["HekitaiTypeID"]) != kind) break;
        HekitaiType t;
        t.K = Number(rs["K"]);
        // A null K reads as 0 and is left out as well; continue still runs MoveNext.
        if (t.K == 0) continue;
        t.HekitaiID = Integer(rs["HekitaiID"]);
        t.HekitaiKigou = rs["HekitaiKigou"].ToString();
        t.HekitaiName = rs["HekitaiName"].ToString();
        t.SC = Number(rs["SC"]);
        t.TypeID = Integer(rs["TypeID"]);
        types.push_back(std::move(t));
    }
    rs.Close();
    db.Close();
    return types;
}

std::vector<KouseiZairyouData> ReadHekitaiLayers(int16_t kind, int16_t id)
{
    std::vector<KouseiZairyouData> layers;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("HekitaiKousei");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {kind, id, 1});
    for (bool found = !rs.NoMatch(); found && !rs.Eof(); rs.MoveNext()) {
        // Both parts of the key are compared, since the next construction of the same kind may
        // follow directly.
        if (Integer(rs["HekitaiTypeID"]) != kind || Integer(rs["HekitaiID"]) != id) break;
        KouseiZairyouData z;
        z.ZairyouID = Integer(rs["ZairyouID"]);
        z.ZairyouName = rs["ZairyouName"].ToString();
        z.D = Number(rs["d"]);
        z.Lambda = Number(rs["λ"]);
        z.CRho = Number(rs["cρ"]);
        z.R = Number(rs["R"]);
        layers.push_back(std::move(z));
    }
    rs.Close();
    db.Close();
    return layers;
}
