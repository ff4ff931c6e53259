#include "calc/capacity/KikakuSelection.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using modCalcFuka::Fail;

void CheckColumn(int column)
{
    if (column < 1 || column > 5) throw VrkError(RuntimeError::OutOfRange);
}

// A number field of the current row; Null fails naming the row and field.
double NumberField(const dao::Recordset& rs, const char* field, const std::string& what, bool nullIsZero = false)
{
    const dao::Value v = rs.Get(field);
    if (v.IsNull()) {
        if (nullIsZero) return 0;
        Fail(RuntimeError::InvalidUseOfNull, what + " " + field);
    }
    return v.ToDouble();
}

// A specification value that must be a number text as a whole.
double StrictNumber(const std::string& text)
{
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) throw VrkError(RuntimeError::TypeMismatch);
    const std::string t = text.substr(b, text.find_last_not_of(' ') - b + 1);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) throw VrkError(RuntimeError::TypeMismatch);
    return v;
}

}  // namespace

double BuzaiKikakuRow::Value(int column) const
{
    CheckColumn(column);
    const std::string& text = Kikaku[std::size_t(column - 1)];
    if (text.find_first_not_of(' ') == std::string::npos) return 0;
    double value = 0;
    if (!IsWholeNumber(text, value)) FailMasterValue(Where + " Kikaku" + std::to_string(column), "\"" + text + "\"");
    return value;
}

namespace modCalc {

bool ReadBuzaiKikaku(dao::Recordset& kikaku, int32_t buzaiIDL, BuzaiKikakuTable& table, const std::string& what)
{
    table.Rows.clear();
    const std::string where =
        "マスター BuzaiKikaku (" + (what.empty() ? "" : what + ", ") + "BuzaiIDL " + std::to_string(buzaiIDL);
    try {
        kikaku.SetIndex("MainKey");
        kikaku.Seek("<", {dao::Value(int64_t(buzaiIDL) + 1)});
        int n = 0;
        if (!kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL)
            n = int(kikaku.Get("KikakuID").ToLong());
        if (n <= 0) return false;
        table.Rows.resize(std::size_t(n));
        kikaku.Seek("=", {dao::Value(int64_t(buzaiIDL)), dao::Value(1)});
        for (int i = 0; i < n; ++i) {
            const std::string row = where + ", KikakuID " + std::to_string(i + 1) + ")";
            // The models are read one after another: each must carry its own number.
            if (kikaku.NoMatch() || kikaku.Eof() || kikaku.Get("BuzaiIDL").ToLong() != buzaiIDL ||
                kikaku.Get("KikakuID").ToLong() != i + 1)
                throw VrkError("規格が1から順に登録されていません。\n" + row);
            BuzaiKikakuRow& r = table.Rows[std::size_t(i)];
            r.Where = row;
            for (int k = 0; k < 5; ++k) r.Kikaku[std::size_t(k)] = kikaku.Get("Kikaku" + std::to_string(k + 1)).ToString();
            r.Tanka1 = modCalcFuka::ToLong(MasterNumber(kikaku, "Tanka1", row), row + " Tanka1");
            r.Tanka2 = modCalcFuka::ToLong(MasterNumber(kikaku, "Tanka2", row, MasterBlank::IsZero), row + " Tanka2");
            r.TeikakuSyuturyoku = MasterNumber(kikaku, "TeikakuSyuturyoku", row);
            static const char* const kEnergy[3][2] = {{"EnergySyouhiryou11", "EnergySyouhiryou12"},
                                                       {"EnergySyouhiryou21", "EnergySyouhiryou22"},
                                                       {"EnergySyouhiryou31", "EnergySyouhiryou32"}};
            for (int e = 0; e < 3; ++e)
                for (int s = 0; s < 2; ++s) r.EnergySyouhiryou[e][s] = MasterNumber(kikaku, kEnergy[e][s], row);
            r.EnergySyouhiryou13 = MasterNumber(kikaku, "EnergySyouhiryou13", row, MasterBlank::IsZero);
            kikaku.MoveNext();
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), where + ")");
    }
    return true;
}

NouryokuTokusei ReadNouryokuTokusei(dao::Database& db, int id)
{
    const std::string where = "マスター NouryokuTokusei (NouryokuTokuseiID " + std::to_string(id) + ")";
    NouryokuTokusei t;
    try {
        dao::Recordset rs = db.OpenTable("NouryokuTokusei");
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(id)});
        if (rs.NoMatch()) Fail("カレント レコードがありません。", where);
        t.KubunID = int16_t(NumberField(rs, "KubunID", where, true));
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            t.Reibou[std::size_t(k)] = NumberField(rs, ("ReibouNouryoku" + n).c_str(), where);
            t.Danbou[std::size_t(k)] = NumberField(rs, ("DanbouNouryoku" + n).c_str(), where);
            t.Nyuuryokuhi[0][std::size_t(k)] = NumberField(rs, ("ReibouNyuuryokuhi" + n).c_str(), where, true);
            t.Nyuuryokuhi[1][std::size_t(k)] = NumberField(rs, ("DanbouNyuuryokuhi" + n).c_str(), where, true);
            t.BubunFuka[std::size_t(k)] = NumberField(rs, ("BubunFukaTokusei" + n).c_str(), where, true);
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
    return t;
}

double NouryokuHoseiKeisuu(const NouryokuTokusei& t, int mode, double xReal, int xInteger)
{
    double x = 0;
    if (t.KubunID == 1)
        x = xReal;
    else if (t.KubunID == 2 || t.KubunID == 3)
        x = xInteger;
    const std::array<double, 3>& c = mode == 1 ? t.Reibou : t.Danbou;
    return c[0] * x * x + c[1] * x + c[2];
}

double GetNouryokuHoseiKeisuu(dao::Database& db, int mode, int id, double xReal, int xInteger)
{
    if (id == 0) return 1;
    return NouryokuHoseiKeisuu(ReadNouryokuTokusei(db, id), mode, xReal, xInteger);
}

void SelectKikakuDaisuu(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load, int32_t minimum,
                        int16_t& model, int32_t& count)
{
    CheckColumn(column);
    if (load == 0) {
        model = 0;
        count = 0;
        return;
    }
    const int u = int(rows.size()) - 1;
    const double cmax = u >= 0 ? rows[std::size_t(u)].Value(column) : 0;
    if (cmax == 0 || cmax * f == 0) {
        count = 99999;
    } else {
        // A count beyond the field is kept, so that writing it fails instead of cutting it.
        const double h = load / (cmax * f);
        const double m = std::floor(h);
        double c = m;
        if (m < minimum)
            c = minimum;
        else if (h > m || m == 0)
            c = m + 1;
        count = c >= 2147483647.0 ? 2147483647 : int32_t(c);
    }
    if (count >= 99999) {
        model = int16_t(u + 1);
        return;
    }
    for (int i = 0; i < u; ++i) {
        if (rows[std::size_t(i)].Value(column) * f * count >= load) {
            model = int16_t(i + 1);
            return;
        }
    }
    model = int16_t(u + 1);
}

namespace {

// The fewest units, not below `minimum`, whose capacity c together meets
// the load (c above 0): counted by the same product the rules compare.
double UnitsToMeet(double load, double c, int32_t minimum)
{
    double n = std::max({1.0, double(minimum), std::ceil(load / c)});
    while (n > 1 && n > minimum && (n - 1) * c >= load) --n;
    while (n * c < load && n < 2147483647.0) ++n;
    return n;
}

}  // namespace

void SelectKikakuDaisuuBoth(const std::vector<BuzaiKikakuRow>& rows, double fCool, double cooling, double fHeat,
                            double heating, int32_t minimum, int16_t& model, int32_t& count)
{
    SelectKikakuDaisuu(rows, 1, fCool, cooling, minimum, model, count);
    if (heating <= 0 || count <= 0 || count >= 99999 || rows.empty() || rows.back().Value(2) == 0) return;
    // Count and model together: the fewest units of one model that meet both
    // loads, then the smallest model at that count. The count the cooling
    // load gives can leave every model just short of the heating load where
    // one unit more of a smaller model meets both.
    double best = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double c = rows[i].Value(1) * fCool, h = rows[i].Value(2) * fHeat;
        if (c <= 0 || h <= 0) continue;
        const double n = std::max(UnitsToMeet(cooling, c, minimum), UnitsToMeet(heating, h, minimum));
        if (best == 0 || n < best) {
            best = n;
            model = int16_t(i + 1);
        }
    }
    // No model rated both ways: the last one, on the cooling count.
    if (best == 0)
        model = int16_t(rows.size());
    else
        count = best >= 2147483647.0 ? 2147483647 : int32_t(best);
}

int16_t SelectKikaku(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load)
{
    CheckColumn(column);
    if (load == 0) return 1;
    const int u = int(rows.size()) - 1;
    if (u - 1 < 0) return 1;
    for (int i = 0; i < u; ++i)
        if (rows[std::size_t(i)].Value(column) * f >= load) return int16_t(i + 1);
    return int16_t(u + 1);
}

int16_t SelectKikakuByJouken(const std::vector<BuzaiKikakuRow>& rows, const std::vector<KikakuJouken>& conditions)
{
    for (const KikakuJouken& c : conditions) CheckColumn(c.Column);
    const int u = int(rows.size()) - 1;
    for (int i = 0; i <= u; ++i) {
        bool pass = true;
        for (const KikakuJouken& c : conditions) {
            if (!(rows[std::size_t(i)].Value(c.Column) >= c.Threshold)) {
                pass = false;
                break;
            }
        }
        if (pass) return int16_t(i + 1);
    }
    int result = u;
    if (!conditions.empty()) {
        const int k = conditions[0].Column;
        for (int r = 0; r <= u; ++r) {
            if (!(rows[std::size_t(r)].Value(k) >= conditions[0].Threshold)) continue;
            const double vr = StrictNumber(rows[std::size_t(r)].Kikaku[std::size_t(k - 1)]);
            for (int h = r + 1; h <= u; ++h) {
                if (rows[std::size_t(h)].Value(k) >= vr) {
                    result = h - 1;
                    break;
                }
            }
        }
    }
    return int16_t(result + 1);
}

}  // namespace modCalc
