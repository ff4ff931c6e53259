#include "master/base/HekitaiTypeModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "master/base/CopyTransaction.h"
#include "platform/dao.h"

#include <vector>

namespace vrkm {

namespace {

bool Belongs(const dao::Recordset& rs, int kind, int id)
{
    return !rs.NoMatch() && !rs.Eof() && rs.Get("HekitaiTypeID").ToLong() == kind &&
           rs.Get("HekitaiID").ToLong() == id;
}

// Gives every layer of (kind, from) the number to.
void MoveLayers(dao::Recordset& layers, int kind, int from, int to)
{
    for (;;) {
        layers.Seek(">=", {kind, from, 1});
        if (!Belongs(layers, kind, from)) break;
        layers.Edit();
        layers.Set("HekitaiID", to);
        layers.Update();
    }
}

void DeleteLayers(dao::Recordset& layers, int kind, int id)
{
    for (;;) {
        layers.Seek(">=", {kind, id, 1});
        if (!Belongs(layers, kind, id)) break;
        layers.Delete();
    }
}

void DeleteConstruction(dao::Recordset& walls, dao::Recordset& layers, int kind, int id)
{
    walls.Seek("=", {kind, id});
    if (!walls.NoMatch()) walls.Delete();
    DeleteLayers(layers, kind, id);
}

// The kind's construction numbers from first to last, ascending.
std::vector<int> Numbers(dao::Recordset& walls, int kind, int first, int last)
{
    std::vector<int> ids;
    if (walls.RecordCount() == 0) return ids;
    for (walls.Seek(">=", {kind, first}); !walls.NoMatch() && !walls.Eof(); walls.MoveNext()) {
        if (walls.Get("HekitaiTypeID").ToLong() != kind) break;
        const int64_t id = walls.Get("HekitaiID").ToLong();
        if (id > last) break;
        ids.push_back(int(id));
    }
    return ids;
}

void MoveConstruction(dao::Recordset& walls, dao::Recordset& layers, int kind, int from, int to,
                      const RenumberStep& step)
{
    MoveLayers(layers, kind, from, to);
    walls.Seek("=", {kind, from});
    if (walls.NoMatch()) return;
    walls.Edit();
    walls.Set("HekitaiID", to);
    walls.Update();
    if (step) step();
}

}  // namespace

const std::array<HekitaiKind, 8>& HekitaiKinds()
{
    static const std::array<HekitaiKind, 8> kinds{{
        {"ガラス", "Glass", 1},
        {"外壁", "Gaiheki", 3},
        {"屋根", "Yane", 4},
        {"内壁", "Naiheki", 5},
        {"天井・床", "TenjyouYuka", 6},
        {"ﾋﾟﾛﾃｨｰ天井", "PirotyTen", 7},
        {"土間床", "DomaYuka", 8},
        {"土壌", "Dojyou", 2},
    }};
    return kinds;
}

bool IsLayeredKind(int kind)
{
    return kind >= 3 && kind <= 8;
}

std::string HekitaiKHeading(int kind)
{
    return kind == 2 ? "熱伝導率λ\r\n[W/ｍh℃]" : "熱通過率Ｋ\r\n[W/㎡h℃]";
}

const std::array<const char*, 2>& HekitaiGlassKinds()
{
    static const std::array<const char*, 2> kinds{"透明ｶﾞﾗｽ", "反射ｶﾞﾗｽ"};
    return kinds;
}

void InsertHekitaiRecord(dao::Database& db, int kind, int row, const RenumberStep& step)
{
    // Both tables move together or not at all.
    dao::Transaction transaction;
    dao::Recordset walls = db.OpenTable("Hekitai");
    walls.SetIndex("MainKey");
    dao::Recordset layers = db.OpenTable("HekitaiKousei");
    layers.SetIndex("MainKey");
    const std::vector<int> ids = Numbers(walls, kind, row, kHekitaiRows);
    // From the highest number down, so every key stays unique at every step.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) MoveConstruction(walls, layers, kind, *it, *it + 1, step);
    DeleteConstruction(walls, layers, kind, row);
    layers.Close();
    walls.Close();
    transaction.Commit();
}

void DeleteHekitaiRecord(dao::Database& db, int kind, int row, const RenumberStep& step)
{
    // Both tables move together or not at all.
    dao::Transaction transaction;
    dao::Recordset walls = db.OpenTable("Hekitai");
    walls.SetIndex("MainKey");
    dao::Recordset layers = db.OpenTable("HekitaiKousei");
    layers.SetIndex("MainKey");
    DeleteConstruction(walls, layers, kind, row);
    // Constructions beyond the grid keep their numbers.
    for (int id : Numbers(walls, kind, row + 1, kHekitaiRows)) MoveConstruction(walls, layers, kind, id, id - 1, step);
    layers.Close();
    walls.Close();
    transaction.Commit();
}

void HekitaiTypeModel::Load(dao::Database& db, int kind)
{
    kind_ = kind;
    rows_ = {};
    dao::Recordset rs = db.OpenTable("Hekitai");
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0) {
        for (rs.Seek(">=", {kind, 1}); !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
            if (rs.Get("HekitaiTypeID").ToLong() != kind) break;
            const int64_t id = rs.Get("HekitaiID").ToLong();
            if (id > kHekitaiRows) break;
            if (id < 1) continue;
            HekitaiRow& row = At(int(id));
            row.kigou = rs.Get("HekitaiKigou").ToString();
            row.name = rs.Get("HekitaiName").ToString();
            row.k = FieldNumber(rs, "K");
            row.sc = FieldNumber(rs, "SC");
            const dao::Value type = rs.Get("TypeID");
            row.read = true;
            if (type.IsNumber()) row.storedType = long(type.ToDouble());
            row.glassKind = row.storedType == 1 || row.storedType == 2 ? int(*row.storedType - 1) : -1;
        }
    }
    rs.Close();
}

void HekitaiTypeModel::Save(dao::Database& db) const
{
    if (kind_ == 0) return;
    dao::Recordset walls = db.OpenTable("Hekitai");
    walls.SetIndex("MainKey");
    dao::Recordset layers = db.OpenTable("HekitaiKousei");
    layers.SetIndex("MainKey");
    const bool glass = kind_ == 1;
    const bool named = kind_ == 1 || kind_ == 2;
    for (int i = 1; i <= kHekitaiRows; ++i) {
        const HekitaiRow& row = Row(i);
        if (!InUse(i)) {
            DeleteConstruction(walls, layers, kind_, i);
            continue;
        }
        walls.Seek("=", {kind_, i});
        if (walls.NoMatch()) {
            walls.AddNew();
            walls.Set("HekitaiTypeID", kind_);
            walls.Set("HekitaiID", i);
        } else {
            walls.Edit();
        }
        walls.Set("HekitaiKigou", Trim(row.kigou));
        if (named) walls.Set("HekitaiName", Trim(row.name));
        walls.Set("K", row.k);
        // A row read keeps what the window does not show or change: another
        // kind's SC and TypeID, a glass kind the list lacks.
        walls.Set("SC", glass || row.read ? row.sc : 0.0);
        if (glass && row.glassKind >= 0)
            walls.Set("TypeID", row.glassKind + 1);
        else if (row.read)
            walls.Set("TypeID", row.storedType ? dao::Value(int64_t(*row.storedType)) : dao::Value());
        else
            walls.Set("TypeID", 0);
        walls.Update();
    }
    layers.Close();
    walls.Close();
}

bool HekitaiTypeModel::InUse(int row) const
{
    return row >= 1 && row <= kHekitaiRows && !Trim(Row(row).kigou).empty();
}

std::string HekitaiTypeModel::CellText(int row, int col) const
{
    const HekitaiRow& r = Row(row);
    switch (col) {
    case 1:
        return r.kigou;
    case 2:
        return r.name;
    case 3:
        return InUse(row) ? FormatNumber(r.k, "#0.000") : std::string();
    case 4:
        return InUse(row) && kind_ == 1 ? FormatNumber(r.sc, "#0.000") : std::string();
    case 5:
        return InUse(row) && kind_ == 1 && r.glassKind >= 0 ? HekitaiGlassKinds()[size_t(r.glassKind)] : "";
    default:
        return {};
    }
}

bool HekitaiTypeModel::SetSymbol(int row, const std::string& text)
{
    if (Trim(text).empty()) return false;
    HekitaiRow& r = At(row);
    const bool isNew = Trim(r.kigou).empty();
    r.kigou = text;
    if (isNew) {
        r.k = 0;
        if (kind_ == 1) {
            r.sc = 0;
            r.glassKind = 0;
        }
    }
    return true;
}

void HekitaiTypeModel::SetName(int row, const std::string& text)
{
    At(row).name = text;
}

void HekitaiTypeModel::SetK(int row, double k)
{
    At(row).k = Val(FormatNumber(k, "#0.000"));
}

void HekitaiTypeModel::SetSC(int row, double sc)
{
    At(row).sc = Val(FormatNumber(sc, "#0.000"));
}

void HekitaiTypeModel::SetGlassKind(int row, int position)
{
    HekitaiRow& r = At(row);
    r.glassKind = position == 1 ? 1 : 0;
    r.storedType = r.glassKind + 1;
}

bool HekitaiTypeModel::CanEnter(int col, int row) const
{
    if (col <= 0 && row <= 0) return false;
    if (row < 1 || row > kHekitaiRows) return false;
    return col <= 1 || !Trim(RTrim(Row(row).kigou)).empty();
}

void HekitaiTypeModel::InsertRecord(dao::Database& db, int row, const RenumberStep& step)
{
    Save(db);
    InsertHekitaiRecord(db, kind_, row, step);
}

void HekitaiTypeModel::DeleteRecord(dao::Database& db, int row, const RenumberStep& step)
{
    Save(db);
    DeleteHekitaiRecord(db, kind_, row, step);
}

void HekitaiTypeModel::InsertRow(int row)
{
    if (row < 1 || row > kHekitaiRows) return;
    for (int i = kHekitaiRows; i > row; --i) At(i) = At(i - 1);
    At(row) = HekitaiRow{};
}

void HekitaiTypeModel::DeleteRow(int row)
{
    if (row < 1 || row > kHekitaiRows) return;
    for (int i = row; i < kHekitaiRows; ++i) At(i) = At(i + 1);
    At(kHekitaiRows) = HekitaiRow{};
}

}  // namespace vrkm
