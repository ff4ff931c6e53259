// Phases 冷却塔, その他機器, 連動資材 and 付帯工事 of the initial-cost run:
// the towers for the heat the units reject, the water heat exchanger and oil
// tanks, the materials that go with each model, and the storage-tank works
// and foundations. Capacities of the catalogue are kW (oil tanks L), so the
// peak loads (W) are turned into kW before a model is chosen.
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/dao.h"

namespace {

using modCalcFuka::Fail;

// The capacity (first specification value) of model `key` of the category.
double Capacity(const clsInitialBuzai& buzai, const std::string& code, int key)
{
    const BuzaiKikakuTable& table = buzai.GetKikakuTable(code);
    if (key < 1 || key > table.Count())
        Fail(RuntimeError::OutOfRange, "分類コード " + code + " 規格番号 " + std::to_string(key));
    return table.Rows[std::size_t(key - 1)].Value(1);
}

const BuzaiKikakuRow& Row(const clsInitialBuzai& buzai, const std::string& code, int key)
{
    Capacity(buzai, code, key);
    return buzai.GetKikakuTable(code).Rows[std::size_t(key - 1)];
}

// One model and number of pieces for the load, under the spec (key parts).
void SizeOnce(clsInitialBuzai& buzai, const std::string& code, double load, int k1, int k2)
{
    int16_t model = 0;
    int32_t count = 0;
    modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable(code).Rows, 1, 1.0, load, 1, model, count);
    buzai.AddKikaku(code, k1, k2, 0, 0, 0);
    if (model >= 1) buzai.AddSuuryou(code, model, count);
}

// Every entry (spec, model, quantity) of the category, last spec first and
// last entry first when `backwards`.
template <class F>
void ForEachEntry(clsInitialBuzai& buzai, const std::string& code, bool backwards, F f)
{
    const int specs = buzai.GetKikakuCount(code);
    for (int i = 0; i < specs; ++i) {
        buzai.SetKikakuIndex(code, backwards ? specs - 1 - i : i);
        const int entries = buzai.GetSuuryouCount(code);
        for (int j = 0; j < entries; ++j) {
            buzai.SetSuuryouIndex(code, backwards ? entries - 1 - j : j);
            f(int(buzai.GetSuuryouKey(code)), buzai.GetSuuryou(code));
        }
    }
}

std::string Code(const dao::Value& v)
{
    std::string s = v.IsNull() ? std::string() : v.ToString();
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

void clsCalcInitialCost::CalcReikyakutou(int systemType)
{
    const int sys = data_.CurrentSystem;
    const NetugenSystemRecord& source = data_.NetugenSystem[std::size_t(sys - 1)];
    const std::string tower = source.ReikyakutouType.Value() == 1 ? "010000" : "010001";
    data_.ReikyakutouCode = tower;
    if (!buzai_.ExistsBuzai(tower)) return;
    const int floor = data_.GetFloorIndex(CInt(source.ReikyakuSecchi.SecchiFloorID.Value()));
    const int position = CInt(source.ReikyakuSecchi.SecchiIchiID1.Value());
    const std::string& unit = data_.NetugenKikiCode[0];
    const double peak = data_.NetugenFuka[std::size_t(sys - 1)][0].Goukei;
    // Absorption machines reject more heat per kW of cooling.
    const double factor = keisuu_->GetValue(unit.compare(0, 4, "0000") == 0 ? 110 : 109);

    if (unit.empty() || !buzai_.ExistsBuzai(unit)) {
        // No cooling unit recorded: the heat rejection of the peak load in kW.
        if (peak <= 0) return;
        SizeOnce(buzai_, tower, peak / 1000 * factor, floor, position);
        return;
    }
    if (systemType == 4 || systemType == 6) {
        double capacity = 0, input = 0;
        ForEachEntry(buzai_, unit, false, [&](int key, double q) {
            capacity += Capacity(buzai_, unit, key) * q;
            input += q * Row(buzai_, unit, key).EnergySyouhiryou[0][0];
        });
        double load = factor * capacity;
        if (systemType == 6) {
            if (capacity == 0) Fail(RuntimeError::DivisionByZero, "分類コード " + unit);
            load = (peak * input / 1000 / capacity + peak / 1000) * factor;
        }
        SizeOnce(buzai_, tower, load, floor, position);
        return;
    }
    ForEachEntry(buzai_, unit, true, [&](int key, double q) {
        int16_t model = 0;
        int32_t count = 0;
        modCalc::SelectKikakuDaisuu(buzai_.GetKikakuTable(tower).Rows, 1, 1.0, Capacity(buzai_, unit, key) * factor,
                                    1, model, count);
        buzai_.AddKikaku(tower, floor, position, 0, 0, 0);
        if (model >= 1) buzai_.AddSuuryou(tower, model, count * q);
    });
}

void clsCalcInitialCost::CalcSonotaKiki()
{
    const int sys = data_.CurrentSystem;
    const NetugenSystemRecord& source = data_.NetugenSystem[std::size_t(sys - 1)];
    const double peak = data_.NetugenFuka[std::size_t(sys - 1)][0].Goukei;
    if (buzai_.ExistsBuzai("030000") && source.MizuNetukoukanki.Value() != 0 && peak != 0)
        SizeOnce(buzai_, "030000", peak / 1000, -1, 0);

    int n = -1;
    for (int s = 0; s < 2 && n < 0; ++s)
        if (source.Source[s].NetugenEnergyID.Value() == 3) n = s;
    if (n < 0) return;

    // Each unit's oil consumption once, whatever its number (L/h).
    const std::string& unit = data_.NetugenKikiCode[std::size_t(n)];
    buzai_.SelectBuzai(unit);
    double oil = 0;
    ForEachEntry(buzai_, unit, true,
                 [&](int key, double) { oil += Row(buzai_, unit, key).EnergySyouhiryou[2][std::size_t(n)]; });

    const double underground = keisuu_->GetValue(119) * oil * keisuu_->GetValue(120);
    if (buzai_.ExistsBuzai("030300") && underground != 0) SizeOnce(buzai_, "030300", underground, -1, 0);
    const double service = keisuu_->GetValue(118) * oil;
    if (buzai_.ExistsBuzai("030301") && service != 0) SizeOnce(buzai_, "030301", service, -1, 0);
}

void clsCalcInitialCost::CalcRendouShizai()
{
    dao::Recordset& links = tables_->BuzaiBunruiRendouShizai;
    const int count = buzai_.GetBuzaiCount();
    try {
        links.SetIndex("MainKey");
        for (int i = 0; i < count; ++i) {
            buzai_.SetBuzaiIndex(i);
            const std::string parent = buzai_.GetBuzaiCode();
            auto rowsOf = [&](int model, auto f) {
                links.Seek(">=", {dao::Value(parent), dao::Value(model)});
                for (; !links.NoMatch() && !links.Eof(); links.MoveNext()) {
                    if (Code(links.Get("BunruiCode")) != parent || links.Get("KikakuID").ToLong() != model) break;
                    const dao::Value value = links.Get("Value");
                    f(Code(links.Get("RendouBunruiCode")), value.IsNull() ? 0.0 : value.ToDouble());
                }
            };
            // Quantities per unit, paired by position with each model's rows.
            std::vector<double> perUnit;
            rowsOf(0, [&](const std::string&, double v) { perUnit.push_back(v); });

            const int specs = buzai_.GetKikakuCount(i);
            for (int k = 0; k < specs; ++k) {
                buzai_.SetKikakuIndex(i, k);
                const int key1 = buzai_.GetKikakuKey(1, i), key3 = buzai_.GetKikakuKey(3, i),
                          key4 = buzai_.GetKikakuKey(4, i), key5 = buzai_.GetKikakuKey(5, i);
                const int entries = buzai_.GetSuuryouCount(i);
                for (int e = 0; e < entries; ++e) {
                    buzai_.SetSuuryouIndex(i, e);
                    const int model = buzai_.GetSuuryouKey(i);
                    const double q = buzai_.GetSuuryou(i);
                    std::size_t l = 0;
                    rowsOf(model, [&](const std::string& linked, double size) {
                        const std::size_t at = l++;
                        if (!buzai_.ExistsBuzai(linked)) return;
                        const int16_t chosen = modCalc::SelectKikaku(buzai_.GetKikakuTable(linked).Rows, 1, 1.0, size);
                        buzai_.AddKikaku(linked, key1, 0, key3, key4, key5);
                        if (at >= perUnit.size())
                            Fail(RuntimeError::OutOfRange, "マスター BuzaiBunruiRendouShizai (BunruiCode " + parent +
                                                               ", KikakuID " + std::to_string(model) + ")");
                        if (chosen >= 1) buzai_.AddSuuryou(linked, chosen, q * perUnit[at]);
                    });
                }
            }
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター BuzaiBunruiRendouShizai");
    }
}

void clsCalcInitialCost::CalcFutaiKouji()
{
    const NetugenSystemRecord& source = data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)];
    const double kind = source.ChikunetusouTypeID.Value();
    if (kind != 0) {
        const std::string tank = kind == 1 ? "050000" : "050001";
        if (buzai_.ExistsBuzai(tank)) {
            NetuyouChikunetuRecord r;
            GetNetuyouChikunetuRec(*files_->Netuyou, LoadResultRecords::NetuyouChikunetu, r);
            buzai_.AddKikaku(tank, -1, 0, 0, 0, 0);
            buzai_.AddSuuryou(tank, 1, r.ChikunetusouYouryou.Value());
        }
    }
    if (buzai_.ExistsBuzai("050100")) {
        buzai_.AddKikaku("050100", -1, 0, 0, 0, 0);
        buzai_.AddSuuryou("050100", 1, 1);
    }
}
