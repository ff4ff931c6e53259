#include "calc/capacity/KikakuSelection.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>

namespace {

using modCalcFuka::Fail;

void CheckColumn(int column)
{
    if (column < 1 || column > 5) throw VrkError(RuntimeError::OutOfRange);
}

}  // namespace

double BuzaiKikakuRow::Value(int column) const
{
    CheckColumn(column);
    const std::string where = Where + " Kikaku" + std::to_string(column);
    if (KikakuNull[std::size_t(column - 1)]) FailMasterValue(where, MasterValueText(dao::Value()));
    return MasterNumberText(Kikaku[std::size_t(column - 1)], where);
}

double BuzaiKikakuRow::Capacity(int column) const
{
    CheckColumn(column);
    const std::string where = Where + " Kikaku" + std::to_string(column);
    if (KikakuNull[std::size_t(column - 1)]) FailMasterValue(where, MasterValueText(dao::Value()));
    return MasterCapacityText(Kikaku[std::size_t(column - 1)], where);
}

void BuzaiKikakuRow::CheckFigures() const
{
    if (!Unusable.empty()) FailMasterValue(Where + " " + Unusable.front().first, Unusable.front().second);
}

double BuzaiKikakuRow::Input(int field) const
{
    if (field < 0 || field > 6) throw VrkError(RuntimeError::OutOfRange);
    for (const auto& [name, found] : Unusable)
        if (name == kInputFields[field]) FailMasterValue(Where + " " + name, found);
    return Figure(field);
}

void BuzaiKikakuRow::SetFigure(int field, double x)
{
    if (field == 2)
        EnergySyouhiryou13 = x;
    else
        EnergySyouhiryou[std::size_t(field < 2 ? 0 : (field - 1) / 2)][std::size_t(field < 2 ? field : (field - 1) % 2)] = x;
}

double BuzaiKikakuRow::Figure(int field) const
{
    if (field == 2) return EnergySyouhiryou13;
    return EnergySyouhiryou[std::size_t(field < 2 ? 0 : (field - 1) / 2)][std::size_t(field < 2 ? field : (field - 1) % 2)];
}

bool BuzaiKikakuRow::Rated(int column) const
{
    CheckColumn(column);
    return Kikaku[std::size_t(column - 1)].find_first_not_of(" \t") != std::string::npos;
}

namespace modCalc {

bool ReadBuzaiKikaku(dao::Recordset& kikaku, int32_t buzaiIDL, BuzaiKikakuTable& table, const std::string& what,
                     const std::string& name)
{
    table.Rows.clear();
    const std::string where = (what.empty() ? "" : what + ", ") + "BuzaiIDL " + std::to_string(buzaiIDL);
    try {
        kikaku.SetIndex("MainKey");
        kikaku.Seek("<", {dao::Value(int64_t(buzaiIDL) + 1)});
        int n = 0;
        if (!kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL)
            n = int(kikaku.Get("KikakuID").ToLong());
        if (n <= 0) return false;
        table.Rows.resize(std::size_t(n));
        std::vector<std::array<bool, 7>> blanks(static_cast<std::size_t>(n));
        kikaku.Seek("=", {dao::Value(int64_t(buzaiIDL)), dao::Value(1)});
        for (int i = 0; i < n; ++i) {
            const std::string row = MasterRow("BuzaiKikaku", where + ", KikakuID " + std::to_string(i + 1), name);
            // The models are read one after another: each must carry its own number.
            if (kikaku.NoMatch() || kikaku.Eof() || kikaku.Get("BuzaiIDL").ToLong() != buzaiIDL ||
                kikaku.Get("KikakuID").ToLong() != i + 1)
                throw VrkError("規格が1から順に登録されていません。\n" + row);
            BuzaiKikakuRow& r = table.Rows[std::size_t(i)];
            r.Where = row;
            for (int k = 0; k < 5; ++k) {
                const dao::Value v = kikaku.Get("Kikaku" + std::to_string(k + 1));
                r.Kikaku[std::size_t(k)] = v.ToString();
                r.KikakuNull[std::size_t(k)] = v.IsNull();
            }
            // Read as stored: a model nobody chose never stops a run. What is
            // blank where due or unusable is kept, for a run that asks for it.
            auto figure = [&](const char* field, bool blankDue, double& x) {
                const dao::Value v = kikaku.Get(field);
                try {
                    x = MasterNumber(v, row, blankDue ? MasterBlank::Fails : MasterBlank::IsZero);
                } catch (const MasterValueError&) {
                    x = 0;
                    r.Unusable.emplace_back(field, MasterValueText(v));
                }
            };
            double x = 0;
            figure("Tanka1", true, x);
            r.Tanka1 = x < 2147483647.5 ? int32_t(std::lround(x)) : 0;
            if (x >= 2147483647.5) r.Unusable.emplace_back("Tanka1", MasterValueText(kikaku.Get("Tanka1")));
            figure("Tanka2", false, x);
            r.Tanka2 = x < 2147483647.5 ? int32_t(std::lround(x)) : 0;
            if (x >= 2147483647.5) r.Unusable.emplace_back("Tanka2", MasterValueText(kikaku.Get("Tanka2")));
            figure("TeikakuSyuturyoku", true, r.TeikakuSyuturyoku);
            for (int f = 0; f < 7; ++f) {
                figure(kInputFields[f], false, x);
                r.SetFigure(f, x);
                if (kikaku.Get(kInputFields[f]).IsNull() ||
                    (!kikaku.Get(kInputFields[f]).IsNumber() &&
                     kikaku.Get(kInputFields[f]).ToString().find_first_not_of(" \t") == std::string::npos))
                    blanks[std::size_t(i)][std::size_t(f)] = true;
            }
            kikaku.MoveNext();
        }
        // A blank input is due where the kind uses that energy.
        const std::array<bool, 7> used = KindInputs(table.Rows);
        for (int i = 0; i < n; ++i)
            for (int f = 0; f < 7; ++f)
                if (blanks[std::size_t(i)][std::size_t(f)] && used[std::size_t(f)])
                    table.Rows[std::size_t(i)].Unusable.emplace_back(kInputFields[f], "Null");
    } catch (const dao::Error& e) {
        Fail(e.what(), MasterRow("BuzaiKikaku", where));
    }
    return true;
}

std::array<bool, 7> KindInputs(const std::vector<BuzaiKikakuRow>& rows)
{
    std::array<bool, 7> used{};
    for (const BuzaiKikakuRow& r : rows)
        for (int f = 0; f < 7; ++f)
            if (r.Figure(f) > 0) used[std::size_t(f)] = true;
    return used;
}

std::array<bool, 7> KindInputs(dao::Recordset& kikaku, int64_t buzaiIDL)
{
    std::array<bool, 7> used{};
    kikaku.SetIndex("MainKey");
    kikaku.Seek("=", {dao::Value(buzaiIDL)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL; kikaku.MoveNext())
        for (int f = 0; f < 7; ++f) {
            const dao::Value v = kikaku.Get(kInputFields[f]);
            double x = 0;
            if (v.IsNumber() ? (x = v.ToDouble()) > 0 : (!v.IsNull() && IsWholeNumber(v.ToString(), x) && x > 0))
                used[std::size_t(f)] = true;
        }
    return used;
}

NouryokuTokusei ReadNouryokuTokuseiRow(const dao::Recordset& rs, const std::string& where, bool inputCurves)
{
    NouryokuTokusei t;
    try {
        // A KubunID that names no variable keeps the constant term alone; a blank is no choice.
        t.KubunID = int16_t(MasterWhole(rs, "KubunID", where, 0, 32767));
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            t.Reibou[std::size_t(k)] = MasterSignedNumber(rs, "ReibouNouryoku" + n, where);
            t.Danbou[std::size_t(k)] = MasterSignedNumber(rs, "DanbouNouryoku" + n, where);
            if (!inputCurves) continue;
            t.Nyuuryokuhi[0][std::size_t(k)] = MasterSignedNumber(rs, "ReibouNyuuryokuhi" + n, where);
            t.Nyuuryokuhi[1][std::size_t(k)] = MasterSignedNumber(rs, "DanbouNyuuryokuhi" + n, where);
            t.BubunFuka[std::size_t(k)] = MasterSignedNumber(rs, "BubunFukaTokusei" + n, where);
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
    return t;
}

NouryokuTokusei ReadNouryokuTokusei(dao::Database& db, int id)
{
    const std::string where = MasterRow("NouryokuTokusei", "NouryokuTokuseiID " + std::to_string(id));
    try {
        dao::Recordset rs = db.OpenTable("NouryokuTokusei");
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(id)});
        if (rs.NoMatch()) Fail("カレント レコードがありません。", where);
        return ReadNouryokuTokuseiRow(rs, where, false);
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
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

void CheckCapacityRatio(int id, int mode, double f, double x)
{
    if (f > 0) return;
    FailMasterValue(MasterRow("NouryokuTokusei", "NouryokuTokuseiID " + std::to_string(id)) +
                        (mode == 1 ? " ReibouNouryoku1～3" : " DanbouNouryoku1～3"),
                    "能力比 " + NumberText(f) + " (設計条件 " + NumberText(x) + ")");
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
    const double cmax = u >= 0 ? rows[std::size_t(u)].Capacity(column) : 0;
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
        if (rows[std::size_t(i)].Capacity(column) * f * count >= load) {
            model = int16_t(i + 1);
            return;
        }
    }
    model = int16_t(u + 1);
}

double UnitsToMeet(double load, double c, int32_t minimum)
{
    double n = std::max({1.0, double(minimum), std::ceil(load / c)});
    while (n > 1 && n > minimum && (n - 1) * c >= load) --n;
    while (n * c < load && n < 2147483647.0) ++n;
    return n;
}

void SelectKikakuDaisuuBoth(const std::vector<BuzaiKikakuRow>& rows, double fCool, double cooling, double fHeat,
                            double heating, int32_t minimum, int16_t& model, int32_t& count, int heatingColumn)
{
    CheckColumn(heatingColumn);
    SelectKikakuDaisuu(rows, 1, fCool, cooling, minimum, model, count);
    if (heating <= 0 || count <= 0 || count >= 99999 || rows.empty() || !rows.back().Rated(heatingColumn) ||
        rows.back().Value(heatingColumn) == 0)
        return;
    // Count and model together: the fewest units of one model that meet both
    // loads, then the smallest model at that count. The count the cooling
    // load gives can leave every model just short of the heating load where
    // one unit more of a smaller model meets both.
    double best = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BuzaiKikakuRow& r = rows[i];
        // A model without a heating rating meets no heating load.
        if (!r.Rated(heatingColumn) || r.Value(heatingColumn) == 0) continue;
        const double c = r.Capacity(1) * fCool, h = r.Capacity(heatingColumn) * fHeat;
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
        if (rows[std::size_t(i)].Capacity(column) * f >= load) return int16_t(i + 1);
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
            const double vr = rows[std::size_t(r)].Value(k);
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
