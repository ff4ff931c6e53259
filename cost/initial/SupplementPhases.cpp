#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "cost/initial/SupplementPhases.h"
#include "cost/initial/BuzaiEntries.h"

#include "cost/initial/InitialWorkData.h"
#include "cost/initial/clsInitialBuzai.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace {

using modCalcFuka::Fail;

// One model and number of pieces for the load, under the bill entry (key parts).
void SizeOnce(clsInitialBuzai& buzai, const std::string& code, double load, int k1, int k2)
{
    int16_t model = 0;
    int32_t count = 0;
    modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable(code).Rows, 1, 1.0, load, 1, model, count);
    buzai.AddKikaku(code, k1, k2, 0, 0, 0);
    if (model >= 1) buzai.AddSuuryou(code, model, count);
}

std::string Code(const dao::Value& v)
{
    std::string s = v.IsNull() ? std::string() : v.ToString();
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

namespace initialcost {

void CalcReikyakutou(InitialWorkData& data, clsInitialBuzai& buzai, const clsCalcKeisuu& keisuu, int systemType)
{
    const int sys = data.CurrentSystem;
    const NetugenSystemRecord& source = data.NetugenSystem[std::size_t(sys - 1)];
    const std::string tower = source.ReikyakutouType.Value() == 1 ? "010000" : "010001";
    data.ReikyakutouCode = tower;
    // No cooling unit priced, no heat to reject (the heat-source phase said so).
    if (!buzai.ExistsBuzai(tower) || data.CoolingUnitsLeftOut) return;
    const int floor = data.GetFloorIndex(CInt(source.ReikyakuSecchi.SecchiFloorID.Value()));
    const int position = CInt(source.ReikyakuSecchi.SecchiIchiID1.Value());
    const std::string& unit = data.NetugenKikiCode[0];
    const double peak = data.NetugenFuka[std::size_t(sys - 1)][0].Goukei;
    // Absorption machines reject more heat per kW of cooling.
    const double factor = keisuu.GetValue(unit.compare(0, 4, "0000") == 0 ? 110 : 109);

    if (unit.empty() || !buzai.ExistsBuzai(unit)) {
        // No cooling unit recorded: the heat rejection of the peak load in kW.
        if (peak <= 0) return;
        SizeOnce(buzai, tower, peak / 1000 * factor, floor, position);
        return;
    }
    if (systemType == 4 || systemType == 6) {
        double capacity = 0, input = 0;
        ForEachEntry(buzai, unit, false, [&](int key, double q) {
            capacity += KikakuCapacity(buzai, unit, key) * q;
            input += q * KikakuRow(buzai, unit, key).Input(0);
        });
        double load = factor * capacity;
        if (systemType == 6) {
            if (capacity == 0) Fail(RuntimeError::DivisionByZero, "分類コード " + unit);
            // The loop's heat at the cooling peak: the rooms' cooling and the
            // heat pumps' input, in kW. The chillers' factor stands for that
            // input where a unit's own is not counted; here it is.
            load = peak * input / 1000 / capacity + peak / 1000;
        }
        SizeOnce(buzai, tower, load, floor, position);
        return;
    }
    ForEachEntry(buzai, unit, true, [&](int key, double q) {
        int16_t model = 0;
        int32_t count = 0;
        modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable(tower).Rows, 1, 1.0, KikakuCapacity(buzai, unit, key) * factor,
                                    1, model, count);
        buzai.AddKikaku(tower, floor, position, 0, 0, 0);
        if (model >= 1) buzai.AddSuuryou(tower, model, count * q);
    });
}

void CalcSonotaKiki(const InitialWorkData& data, clsInitialBuzai& buzai, const clsCalcKeisuu& keisuu)
{
    const int sys = data.CurrentSystem;
    const NetugenSystemRecord& source = data.NetugenSystem[std::size_t(sys - 1)];
    const double peak = data.NetugenFuka[std::size_t(sys - 1)][0].Goukei;
    if (buzai.ExistsBuzai("030000") && source.MizuNetukoukanki.Value() != 0 && peak != 0)
        SizeOnce(buzai, "030000", peak / 1000, -1, 0);

    int n = -1;
    for (int s = 0; s < 2 && n < 0; ++s)
        if (source.Source[s].NetugenEnergyID.Value() == 3) n = s;
    if (n < 0) return;

    // Each unit's oil consumption once, whatever its number (L/h). An
    // oil-fired unit left out (none, or no units) takes its tanks with it.
    const std::string& unit = data.NetugenKikiCode[std::size_t(n)];
    if (unit.empty() || !buzai.ExistsBuzai(unit)) return;
    buzai.SelectBuzai(unit);
    double oil = 0;
    ForEachEntry(buzai, unit, true,
                 [&](int key, double) { oil += KikakuRow(buzai, unit, key).Input(5 + n); });

    const double underground = keisuu.GetValue(119) * oil * keisuu.GetValue(120);
    if (buzai.ExistsBuzai("030300") && underground != 0) SizeOnce(buzai, "030300", underground, -1, 0);
    const double service = keisuu.GetValue(118) * oil;
    if (buzai.ExistsBuzai("030301") && service != 0) SizeOnce(buzai, "030301", service, -1, 0);
}

void CalcRendouShizai(clsInitialBuzai& buzai, dao::Recordset& links)
{
    const int count = buzai.GetBuzaiCount();
    try {
        links.SetIndex("MainKey");
        for (int i = 0; i < count; ++i) {
            buzai.SetBuzaiIndex(i);
            const std::string parent = buzai.GetBuzaiCode();
            // The rows of a model, read once: every entry of the model takes
            // them again, and a row that cannot be read ends each walk where it
            // ended the first.
            struct Rows {
                std::vector<std::pair<std::string, double>> Read;
                std::exception_ptr End;
            };
            std::map<int, Rows> read;
            auto rowsOf = [&](int model, auto f) {
                auto known = read.find(model);
                if (known == read.end()) {
                    Rows rows;
                    try {
                        links.Seek(">=", {dao::Value(parent), dao::Value(model)});
                        for (; !links.NoMatch() && !links.Eof(); links.MoveNext()) {
                            if (Code(links.Get("BunruiCode")) != parent || links.Get("KikakuID").ToLong() != model)
                                break;
                            const std::string linked = Code(links.Get("RendouBunruiCode"));
                            rows.Read.emplace_back(
                                linked, MasterNumber(links, "Value",
                                                     "マスター BuzaiBunruiRendouShizai (BunruiCode " + parent +
                                                         ", KikakuID " + std::to_string(model) +
                                                         ", RendouBunruiCode " + linked + ")",
                                                     MasterBlank::IsZero));
                        }
                    } catch (...) {
                        rows.End = std::current_exception();
                    }
                    known = read.emplace(model, std::move(rows)).first;
                }
                for (const auto& [linked, value] : known->second.Read) f(linked, value);
                if (known->second.End) std::rethrow_exception(known->second.End);
            };
            // Quantities per unit, paired by position with each model's rows.
            std::vector<double> perUnit;
            rowsOf(0, [&](const std::string&, double v) { perUnit.push_back(v); });

            const int specs = buzai.GetKikakuCount(i);
            for (int k = 0; k < specs; ++k) {
                buzai.SetKikakuIndex(i, k);
                const int key1 = buzai.GetKikakuKey(1, i), key3 = buzai.GetKikakuKey(3, i),
                          key4 = buzai.GetKikakuKey(4, i), key5 = buzai.GetKikakuKey(5, i);
                const int entries = buzai.GetSuuryouCount(i);
                for (int e = 0; e < entries; ++e) {
                    buzai.SetSuuryouIndex(i, e);
                    const int model = buzai.GetSuuryouKey(i);
                    const double q = buzai.GetSuuryou(i);
                    std::size_t l = 0;
                    rowsOf(model, [&](const std::string& linked, double size) {
                        const std::size_t at = l++;
                        if (!buzai.ExistsBuzai(linked)) return;
                        const int16_t chosen = modCalc::SelectKikaku(buzai.GetKikakuTable(linked).Rows, 1, 1.0, size);
                        buzai.AddKikaku(linked, key1, 0, key3, key4, key5);
                        if (at >= perUnit.size())
                            Fail(RuntimeError::OutOfRange, "マスター BuzaiBunruiRendouShizai (BunruiCode " + parent +
                                                               ", KikakuID " + std::to_string(model) + ")");
                        if (chosen >= 1) buzai.AddSuuryou(linked, chosen, q * perUnit[at]);
                    });
                }
            }
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター BuzaiBunruiRendouShizai");
    }
}

void CalcFutaiKouji(const InitialWorkData& data, clsInitialBuzai& buzai)
{
    const NetugenSystemRecord& source = data.NetugenSystem[std::size_t(data.CurrentSystem - 1)];
    const double kind = source.ChikunetusouTypeID.Value();
    if (kind != 0 && !data.TankStoresNothing) {
        const std::string tank = kind == 1 ? "050000" : "050001";
        if (buzai.ExistsBuzai(tank)) {
            buzai.AddKikaku(tank, -1, 0, 0, 0, 0);
            buzai.AddSuuryou(tank, 1, data.TankVolume);
        }
    }
    if (buzai.ExistsBuzai("050100")) {
        buzai.AddKikaku("050100", -1, 0, 0, 0, 0);
        buzai.AddSuuryou("050100", 1, 1);
    }
}

}  // namespace initialcost
