/*
 * Holds the layers of one wall construction and keeps its K value in step with them. Load sets the
 * construction's kind and number, which the K calculation and Save use later. The number and
 * material setters change a layer and go through CalcKousei, which derives R from d and λ where it
 * can and then recalculates K. The same state decides through Lock which cells are closed to
 * input.
 */
#include "master/base/HekitaiKouseiModel.h"

#include "base/NumberText.h"
#include "calc/loads/OutouKeisuu.h"
#include "core/HekitaiK.h"
#include "master/base/CopyTransaction.h"
#include "platform/dao.h"

#include <cmath>

namespace vrkm {

namespace {

// The value of a number as its cell shows it.
double Shown(double value, const char* format)
{
    // Going through the text makes calculations use the digits the user sees: 0.0456 in "0.000"
    // counts as 0.046.
    return Val(FormatNumber(value, format));
}

// The default covers λ and R. These formats must agree with those in CellText, or the held value
// would differ from the displayed one.
const char* ColumnFormat(int col)
{
    switch (col) {
    case kColD:
        return "0.0";
    case kColCRho:
        return "0.00";
    default:
        return "0.000";
    }
}

}  // namespace

double CalcHekitaiK(int kind, const std::vector<double>& rs) { return HekitaiK(kind, rs); }

std::string KouseiKLabel(int kind)
{
    std::string text = "熱通過率 Ｋ [W/㎡h℃] (";
    for (int side = 0; side < 2; ++side) {
        std::string label;
        const double alpha = modCalc::GetNetuDentatuRitu(kind, side, label);
        if (side == 1) text += ", ";
        // A coefficient of 0 is written as "なし" instead of a number.
        text += label + " = " + (alpha == 0 ? std::string("なし") : NumberText(alpha));
    }
    return text + ")";
}

// The first text belongs to the upper side of the layer list, the second to the lower; other kinds
// get two empty texts.
std::array<std::string, 2> KouseiDirectionLabels(int kind)
{
    switch (kind) {
    case 3:
    case 4:
        return {"↑ 室外", "↓ 室内"};
    case 5:
        return {"↑ 室内", "↓ 室内"};
    case 6:
        return {"↑ 上", "↓ 下"};
    case 7:
        return {"↑ 室内", "↓ 室外"};
    case 8:
        return {"↑ 室内", "↓ 土"};
    default:
        return {"", ""};
    }
}

std::string KouseiMaterialEntry(const KouseiMaterial& material)
{
    // The number is padded to three digits, so 7 appears as "[007]".
    return "[" + FormatNumber(material.id, "000") + "] " + material.name;
}

// The key order is kept on purpose: SetMaterialNumber takes its number as a position in this list,
// counted from 1.
void HekitaiKouseiModel::LoadMaterials(dao::Database& db)
{
    materials_.clear();
    dao::Recordset rs = db.OpenTable("HekitaiZairyou");
    rs.SetIndex("MainKey");
    // MoveFirst on an empty recordset is an error in DAO, hence the test.
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            KouseiMaterial m;
            m.id = int(rs.Get("ID").ToLong());
            m.name = rs.Get("Name").ToString();
            m.lambda = FieldNumber(rs, "λ");
            m.crho = FieldNumber(rs, "cρ");
            m.r = FieldNumber(rs, "R");
            materials_.push_back(std::move(m));
        }
    }
    rs.Close();
}

void HekitaiKouseiModel::Load(dao::Database& db, int kind, int id)
{
    // Must come before the layers are read, because each CalcKousei below already calculates K
    // with the kind.
    SetConstruction(kind, id);
    rows_ = {};
    dao::Recordset rs = db.OpenTable("HekitaiKousei");
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0) {
        // Seeks the first layer and walks on in key order until the type or the number changes.
        for (rs.Seek(">=", {kind, id, 1}); !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
            if (rs.Get("HekitaiTypeID").ToLong() != kind || rs.Get("HekitaiID").ToLong() != id) break;
            const int64_t order = rs.Get("Order").ToLong();
            // Orders outside the grid cannot be shown; Save removes them.
            if (order < 1 || order > kKouseiRows) continue;
            KouseiLayer& layer = At(int(order));
            const dao::Value no = rs.Get("ZairyouID");
            layer.zairyouNo = no.IsNull() ? 0 : int(no.ToLong());
            layer.name = rs.Get("ZairyouName").ToString();
            layer.d = FieldNumber(rs, "d");
            layer.lambda = FieldNumber(rs, "λ");
            layer.crho = FieldNumber(rs, "cρ");
            layer.r = FieldNumber(rs, "R");
            // A stored 0 means that there is no R; Save writes 0 back for such a layer.
            layer.rShown = layer.r != 0;
            // A layer with d, λ or cρ gets its R derived anew, which replaces the stored one.
            CalcKousei(int(order));
        }
    }
    rs.Close();
    // Needed for a construction without layers, where the loop did not calculate K.
    RecalcK();
}

void HekitaiKouseiModel::Save(dao::Database& db) const
{
    dao::Recordset rs = db.OpenTable("HekitaiKousei");
    rs.SetIndex("MainKey");
    // Counts the layers written, not the grid rows, so gaps close up: names in rows 1 and 3 are
    // stored as orders 1 and 2.
    int n = 1;
    for (const KouseiLayer& layer : rows_) {
        if (layer.name.empty()) continue;
        rs.Seek("=", {kind_, id_, n});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("HekitaiTypeID", kind_);
            rs.Set("HekitaiID", id_);
            rs.Set("Order", n);
        } else {
            rs.Edit();
        }
        rs.Set("ZairyouID", layer.zairyouNo);
        rs.Set("ZairyouName", layer.name);
        rs.Set("d", layer.d);
        rs.Set("λ", layer.lambda);
        rs.Set("cρ", layer.crho);
        rs.Set("R", layer.rShown ? layer.r : 0.0);
        rs.Update();
        ++n;
    }
    // Layers left over from a longer build-up (and any stored beyond the grid).
    for (;;) {
        // Each pass seeks again from n and deletes the record found, until the next one belongs to
        // another construction. After two layers n is 3, so orders 3 and up go; with no named
        // layer n is still 1 and all of them go.
        rs.Seek(">=", {kind_, id_, n});
        if (rs.NoMatch() || rs.Get("HekitaiTypeID").ToLong() != kind_ || rs.Get("HekitaiID").ToLong() != id_) break;
        rs.Delete();
    }
    rs.Close();
}

// A layer is described either by its R alone or by d, λ and cρ. One of these three being non-zero
// is enough to make R a computed value.
KouseiRowLock HekitaiKouseiModel::Lock(int row) const
{
    const KouseiLayer& l = Layer(row);
    const bool dlc = l.d != 0 || l.lambda != 0 || l.crho != 0;
    if (!dlc && !l.rShown) return KouseiRowLock::Open;
    if (!dlc) return KouseiRowLock::ByR;
    return KouseiRowLock::Computed;
}

bool HekitaiKouseiModel::Locked(int row, int col) const
{
    switch (Lock(row)) {
    case KouseiRowLock::Open:
        return false;
    case KouseiRowLock::ByR:
        // The range test relies on the columns d, λ and cρ lying next to each other.
        return col >= kColD && col <= kColCRho;
    case KouseiRowLock::Computed:
        return col == kColR;
    }
    return false;
}

std::string HekitaiKouseiModel::CellText(int row, int col) const
{
    const KouseiLayer& l = Layer(row);
    switch (col) {
    case kColZairyouNo:
        return l.zairyouNo == 0 ? std::string() : std::to_string(l.zairyouNo);
    case kColZairyouName:
        return l.name;
    case kColD:
        return l.d == 0 ? std::string() : FormatNumber(l.d, "0.0");
    case kColLambda:
        return l.lambda == 0 ? std::string() : FormatNumber(l.lambda, "0.000");
    case kColCRho:
        return l.crho == 0 ? std::string() : FormatNumber(l.crho, "0.00");
    case kColR:
        // R goes by its flag and not by its value, so an R that rounds to 0 still appears as
        // "0.000".
        return l.rShown ? FormatNumber(l.r, "0.000") : std::string();
    default:
        return {};
    }
}

bool HekitaiKouseiModel::SetMaterialNumber(int row, int number)
{
    KouseiLayer& l = At(row);
    // Number 0 removes the link to the material; the name and the values stay.
    if (number == 0) {
        l.zairyouNo = 0;
        return true;
    }
    if (number < 0 || size_t(number) > materials_.size()) return false;
    const KouseiMaterial& m = materials_[size_t(number - 1)];
    l.zairyouNo = number;
    l.name = m.name;
    // A material without λ is described by its R. Clearing d, λ and cρ puts the row in the ByR
    // state, so CalcKousei leaves this R alone.
    if (m.lambda == 0) {
        l.d = l.lambda = l.crho = 0;
        l.r = Shown(m.r, "0.000");
        l.rShown = true;
    } else {
        // The thickness already typed is kept. CalcKousei derives R from it below; while d is 0, R
        // stays empty.
        l.lambda = Shown(m.lambda, "0.000");
        l.crho = Shown(m.crho, "0.00");
        l.r = 0;
        l.rShown = false;
    }
    CalcKousei(row);
    return true;
}

bool HekitaiKouseiModel::SetName(int row, const std::string& name)
{
    if (name.empty()) return false;
    KouseiLayer& l = At(row);
    const bool wasEmpty = l.name.empty();
    l.name = name;
    if (wasEmpty) CalcKousei(row);
    return true;
}

void HekitaiKouseiModel::SetNumber(int row, int col, double value)
{
    KouseiLayer& l = At(row);
    const double shown = value == 0 ? 0.0 : Shown(value, ColumnFormat(col));
    switch (col) {
    case kColD:
        l.d = shown;
        break;
    case kColLambda:
        l.lambda = shown;
        break;
    case kColCRho:
        l.crho = shown;
        break;
    case kColR:
        l.r = shown;
        // Tests the typed value, not the rounded one: 0.0001 is held as 0 but still counts as a
        // given R.
        l.rShown = value != 0;
        break;
    default:
        // An unknown column changes nothing, so K need not be recalculated.
        return;
    }
    CalcKousei(row);
}

bool HekitaiKouseiModel::InsertRow(int row)
{
    if (!CanInsert() || row < 1 || row > kKouseiRows) return false;
    // Runs from the bottom up so that each row is copied before it is overwritten. The blank row
    // brings no R of its own, so K is not recalculated here.
    for (int i = kKouseiRows; i > row; --i) At(i) = At(i - 1);
    At(row) = KouseiLayer{};
    return true;
}

void HekitaiKouseiModel::DeleteRow(int row)
{
    if (row < 1 || row > kKouseiRows) return;
    // Runs downwards, the reverse of InsertRow, and then blanks the last row, which would
    // otherwise appear twice.
    for (int i = row; i < kKouseiRows; ++i) At(i) = At(i + 1);
    At(kKouseiRows) = KouseiLayer{};
    RecalcK();
}

void HekitaiKouseiModel::CalcKousei(int row)
{
    // Rows given by R or still empty keep what they have, but K is recalculated for them too.
    if (row >= 1 && row <= kKouseiRows && Lock(row) == KouseiRowLock::Computed) {
        KouseiLayer& l = At(row);
        const double d = Shown(l.d, "0.0");
        const double lambda = Shown(l.lambda, "0.000");
        if (d != 0 && lambda != 0) {
            // R is d / 1000 / λ on the displayed digits: d 50.0 and λ 0.040 give 1.250. Without d
            // or λ there is no quotient, and an R from before is cleared.
            l.r = Shown(d / 1000.0 / lambda, "0.000");
            l.rShown = true;
        } else {
            l.r = 0;
            l.rShown = false;
        }
    }
    RecalcK();
}

void HekitaiKouseiModel::RecalcK()
{
    std::vector<double> rs;
    for (const KouseiLayer& l : rows_)
        if (l.rShown) rs.push_back(l.r);
    // hasK_ separates "no resistance given" from a calculated K, so that KText can stay empty.
    hasK_ = !rs.empty();
    k_ = hasK_ ? CalcHekitaiK(kind_, rs) : 0.0;
}

std::string HekitaiKouseiModel::KText() const
{
    return hasK_ ? FormatNumber(k_, "0.000") : std::string();
}

}  // namespace vrkm
