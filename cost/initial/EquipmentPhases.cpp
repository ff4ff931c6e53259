// Phases 熱源機器 and 空調機 of the initial-cost run: the units the capacity
// calculation chose for the system, copied into its bill of materials, and
// the plan's thermal-storage figures recomputed from the units chosen.
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/UnitPlace.h"
#include "calc/loads/LoadRecords.h"
#include "core/ClimateRegion.h"
#include "core/clsCalcKeisuu.h"
#include "core/modVrkBukkenUtilities.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/PlanSources.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/SystemsLeftOut.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using modCalcFuka::Fail;

std::string Trimmed(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string RecordName(const std::string& file, int32_t n) { return file + " レコード " + std::to_string(n); }

// Makes the unit row's category current; one outside the system's set fails
// naming the unit (`name`) and the step that cures it.
void SelectCategory(clsInitialBuzai& buzai, const std::string& code, const std::string& name)
{
    if (!buzai.ExistsBuzai(code))
        throw VrkError(name + " は、この熱源システムの機器構成にない分類です。「熱源システム」で組合せを選び直すか、"
                              "その機器を含むマスターを入れ直してください。");
    buzai.SelectBuzai(code);
}

// The model of a unit row: a row of the category's catalogue. False for a
// stored model past the catalogue's last (a master edited since): the caller
// leaves the unit out and names it, never prices another model.
bool CheckModel(const clsInitialBuzai& buzai, double kikakuNo, const std::string& what)
{
    const int rows = buzai.GetKikakuTable().Count();
    if (kikakuNo > rows && kikakuNo == std::trunc(kikakuNo)) return false;
    if (kikakuNo < 1 || kikakuNo > rows)
        Fail(RuntimeError::OutOfRange, what + " 規格番号 " + NumberText(kikakuNo) + " (" + buzai.GetBuzaiCode() + ")");
    return true;
}

// The category's name for a notice; its code when the master has no name.
std::string CategoryName(dao::Recordset& bunrui, const std::string& code)
{
    try {
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        if (!bunrui.NoMatch()) {
            const dao::Value name = bunrui.Get("BunruiName");
            if (!name.IsNull() && !Trimmed(name.ToString()).empty()) return Trimmed(name.ToString());
        }
    } catch (const dao::Error&) {
    }
    return code;
}

// What a heat-source unit left out takes with it: the materials linked to
// its model, and its share of the pumps and the cooling tower, which are
// sized on the units' ratings.
constexpr const char* kNotListedSourceTakes = ": この機器の連動資材と、この機器の能力で選ぶポンプ・冷却塔も計上されていません";

// A unit left out because the master no longer lists its stored model, as
// the notice names it: its kind, where it stands and the model by its
// recorded figures (record n of the plan's file).
template <class Record>
std::string NotListedUnit(dao::Recordset& bunrui, int plan, const std::string& code, double model, const Record& r,
                          int32_t n)
{
    int shitu = 0;
    YouryouKind file = YouryouKind::Netuyou;
    if constexpr (requires { r.ShituNo; }) {
        shitu = CInt(r.ShituNo.Value());
        file = YouryouKind::Kuuyou;
    }
    const std::string place = UnitPlaces(plan).Of(CInt(r.NetugenSystemNo.Value()), CInt(r.FloorID.Value()),
                                                  CInt(r.KeitouID.Value()), shitu);
    return CategoryName(bunrui, code) + (place.empty() ? "" : " " + place) + " " +
           NotListedRowText(plan, file, n, CInt(model));
}

// Names the plan's units of system `system` (F15's, or F16's with
// `airSide`) that have a model and no units: the run leaves them out.
void NameUncounted(int plan, int system, bool airSide, dao::Recordset& bunrui,
                   const std::function<void(const std::string&, const std::string&)>& notice)
{
    for (const UncountedUnit& u : UncountedUnits(plan))
        if (u.Netugen == system && u.AirSide == airSide)
            notice(CategoryName(bunrui, u.Code) + (u.Place.empty() ? "" : " " + u.Place), UncountedText(u));
}

template <std::size_t N>
void PutWhole(Field<N>& field, double value, const std::string& what)
{
    try {
        field.SetNumber(value, "0");
    } catch (const VrkError& e) {
        Fail(e.what(), what + " " + NumberText(value));
    }
}

}  // namespace

bool clsCalcInitialCost::CalcNetugenKiki(int systemType)
{
    const int sys = data_.CurrentSystem;
    const NetugenSystemRecord& source = data_.NetugenSystem[std::size_t(sys - 1)];
    const std::string file = PlanName("NETUYOU.WK");
    const bool storage = source.ChikunetusouTypeID.Value() != 0;
    data_.NetugenKikiCode = {std::string(), std::string()};
    data_.TankStoresNothing = false;
    data_.CoolingUnitsLeftOut = false;
    data_.HeatingOnlyUnits = false;
    data_.StoragePeakCut = 0;
    double capacity = 0;  // kW of the cooling units
    // Whether the system has cooling units in the file, whether one of them
    // is priced and whether one is left out as the master no longer lists
    // its model; whether any unit of it is counted.
    bool coolingRows = false, coolingPriced = false, coolingNotListed = false, counted = false;
    NameUncounted(data_.CurrentPlan, sys, false, tables_->BuzaiBunrui,
                  [this](const std::string& where, const std::string& what) { AddNotice(where, what); });
    // Whether each system with units of its own has one counted.
    std::map<std::pair<int, int>, bool> ownUnits;

    for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
        NetuyouKikiRecord r;
        GetNetuyouKikiRec(*files_->Netuyou, n, r);
        if (WorkFileEOF(*files_->Netuyou)) break;
        double count = r.Suuryou.Value();
        if (r.NetugenSystemNo.Value() != sys) continue;
        // Listing what goes with the units left out, they are counted here.
        double model = r.KikakuNo.Value();
        StandIn(false, n, model, count);
        if (const int keitou = CInt(r.KeitouID.Value()); keitou != 0)
            ownUnits[{CInt(r.FloorID.Value()), keitou}] |= count > 0;
        const bool heatingOnly = r.ReiDanKubunID.Value() == 2;
        coolingRows = coolingRows || !heatingOnly;
        data_.HeatingOnlyUnits = data_.HeatingOnlyUnits || heatingOnly;
        if (count <= 0) continue;
        counted = true;
        const std::string what = RecordName(file, n);
        const std::string code = Trimmed(r.BunruiCode.Text());
        std::string& main = data_.NetugenKikiCode[heatingOnly ? 1 : 0];
        if (main.empty()) main = code;
        const SecchiIchi& position = source.Source[heatingOnly ? 1 : 0].Secchi;

        // A plant outside its set is no plant the estimate can price: the keeper's to mend.
        if (!buzai_.ExistsBuzai(code)) RaiseCategoryOutsideSet(*master_, data_.CurrentPlan, sys, source, code);
        buzai_.SelectBuzai(code);
        if (!CheckModel(buzai_, model, what)) {
            // What is sized on its rating goes with it; the notice says so.
            AddNotice("熱源機器", NotListedUnit(tables_->BuzaiBunrui, data_.CurrentPlan, code, model, r, n) +
                                      kNotListedSourceTakes);
            coolingNotListed = coolingNotListed || !heatingOnly;
            continue;
        }
        buzai_.AddKikaku(data_.GetFloorIndex(CInt(r.FloorID.Value())), CInt(position.SecchiIchiID1.Value()), 0,
                         CInt(r.KeitouID.Value()), 0);
        buzai_.AddSuuryou(CLng(model), count);
        coolingPriced = coolingPriced || !heatingOnly;
        const BuzaiKikakuTable& table = buzai_.GetKikakuTable();
        // The tank stores what the cooling units leave; a heating-only unit's
        // rating (a boiler's t/h) is no part of it.
        if (storage && !heatingOnly && table.Count() > 0)
            capacity += table.Rows[std::size_t(CLng(model) - 1)].Capacity(1) * count;
    }

    // Cooling units all left out (each named above) take with them what is
    // sized on them: no tower, no cooling water, and no tank, which nothing
    // would charge. Units chosen as none or without units are named after
    // the plan with all that goes with them; a model no longer listed is
    // named here.
    if (coolingRows && !coolingPriced) {
        data_.CoolingUnitsLeftOut = true;
        std::string what;
        if (buzai_.ExistsBuzai(source.ReikyakutouType.Value() == 1 ? "010000" : "010001")) what += "冷却塔・冷却水ポンプ・";
        if (storage) {
            what += "蓄熱槽・蓄熱ポンプ・";
            data_.TankStoresNothing = true;
            ClearChikunetu();
        }
        if (!what.empty() && coolingNotListed) {
            what.erase(what.size() - std::string("・").size());
            AddNotice("熱源機器", "冷房の熱源機器が計上されていないため、" + what + "も計上されていません");
        }
    }
    // Said, not left out: the plan is priced as one without a tank.
    else if (storage && RecalcChikunetu(capacity) <= 0) {
        data_.TankStoresNothing = true;
        if (notices_)
            notices_->AddRemark("プラン" + std::to_string(data_.CurrentPlan) + " " + (sys == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") +
                                ": 熱源機器の能力がピーク負荷以上のため、蓄熱槽は蓄熱しません。"
                                "蓄熱槽なしとして計算しました (蓄熱槽・蓄熱ポンプは計上していません)。");
    }

    data_.SourcelessSystems.clear();
    for (const auto& [system, any] : ownUnits)
        if (!any) data_.SourcelessSystems.insert(system);

    auto fill = [&](int i, int s) {
        std::string& code = data_.NetugenKikiCode[std::size_t(i)];
        if (code.empty()) code = Trimmed(source.Source[s].BunruiCode.Text());
    };
    if (systemType == 2) {
        fill(0, 0);
        fill(1, 1);
    } else if (systemType == 3 || systemType == 4) {
        fill(0, 0);
    }
    return SystemIsPriced(source, counted);
}

int32_t clsCalcInitialCost::RecalcChikunetu(double capacitySum)
{
    const int sys = data_.CurrentSystem;
    const NetugenSystemRecord& source = data_.NetugenSystem[std::size_t(sys - 1)];
    Maxfuka2Record loads;
    GetMaxfuka2Rec1(*files_->Maxfuka2, sys, loads);

    const std::string code = Trimmed(source.Source[0].BunruiCode.Text());
    const std::string where = "マスター BuzaiBunrui (BunruiCode " + code + ")";
    double factor = 1;
    try {
        dao::Recordset& bunrui = tables_->BuzaiBunrui;
        dao::Recordset& buzai = tables_->Buzai;
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        if (bunrui.NoMatch()) Fail("カレント レコードがありません。", where);
        const dao::Value idl = bunrui.Get("BuzaiIDL");
        if (idl.IsNull()) Fail(RuntimeError::InvalidUseOfNull, where + " BuzaiIDL");
        buzai.SetIndex("MainKey");
        buzai.Seek("=", {dao::Value(idl.ToLong())});
        if (buzai.NoMatch())
            Fail("カレント レコードがありません。", "マスター Buzai (BuzaiIDL " + std::to_string(idl.ToLong()) + ")");
        const int id = MasterWhole(
            buzai, "NouryokuTokuseiID",
            MasterRow("Buzai", "BunruiCode " + code + ", BuzaiIDL " + std::to_string(idl.ToLong())), 0, 32767);
        dao::Recordset region = master_->OpenTable("KisyouChiku");
        region.SetIndex("MainKey");
        region.Seek("=", {dao::Value(int(data_.ChikuID))});
        const std::string climate = MasterRow("KisyouChiku", "ChikuID " + std::to_string(data_.ChikuID));
        RequireClimateRegion(*master_, data_.ChikuID);
        factor = modCalc::GetNouryokuHoseiKeisuu(
            *master_, 1, id, MasterSignedNumber(region, "SekkeiOndoMaxDB1", climate), CInt(keisuu_->GetValue(106)));
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }

    const std::string what = RecordName(PlanName("NETUYOU.WK"), 1);
    double stored = 0, tank = 0;
    int32_t volume = 0, cut = 0;
    try {
        volume = CalcChikunetuYouryou(*keisuu_, loads, capacitySum, factor, stored, tank, &cut);
    } catch (const VrkError& e) {
        Fail(e.what(), what);
    }
    // Beside a tank that stores, the units carry the peak up to that level.
    if (volume > 0) data_.StoragePeakCut = cut;
    const int32_t volume2 = volume;

    NetuyouChikunetuRecord r;
    GetNetuyouChikunetuRec(*files_->Netuyou, LoadResultRecords::NetuyouChikunetu, r);
    PutWhole(r.ChikunetusouYouryou, volume, what);
    PutWhole(r.ChikunetusouYouryou2, volume2, what);
    PutWhole(r.ChikunetuRyou, stored, what);
    PutWhole(r.ChikunetusouNetsuryou, tank, what);
    r.Yobi.Clear();
    // Listing only, NETUYOU is read as it stands and nothing is written.
    if (!listings_) PutNetuyouChikunetuRec(*files_->Netuyou, LoadResultRecords::NetuyouChikunetu, r);
    data_.TankVolume = volume;
    return volume;
}

void clsCalcInitialCost::ClearChikunetu()
{
    const std::string what = RecordName(PlanName("NETUYOU.WK"), 1);
    NetuyouChikunetuRecord r;
    GetNetuyouChikunetuRec(*files_->Netuyou, LoadResultRecords::NetuyouChikunetu, r);
    PutWhole(r.ChikunetusouYouryou, 0, what);
    PutWhole(r.ChikunetusouYouryou2, 0, what);
    PutWhole(r.ChikunetuRyou, 0, what);
    PutWhole(r.ChikunetusouNetsuryou, 0, what);
    r.Yobi.Clear();
    // Listing only, NETUYOU is read as it stands and nothing is written.
    if (!listings_) PutNetuyouChikunetuRec(*files_->Netuyou, LoadResultRecords::NetuyouChikunetu, r);
}

bool clsCalcInitialCost::ServedBySourceless(const KuuyouRecord& r) const
{
    if (data_.SourcelessSystems.empty()) return false;
    const int floorId = CInt(r.FloorID.Value()), keitou = CInt(r.KeitouID.Value()), shitu = CInt(r.ShituNo.Value());
    if (keitou != 0) return data_.SourcelessSystems.count({floorId, keitou}) > 0;
    if (shitu == 0) return false;
    const int f = data_.GetFloorIndex(floorId);
    if (f < 0 || f >= int(data_.Floors.size())) return false;
    const int j = data_.FindShituByNo(f, shitu);
    if (j < 0 || j >= int(data_.Floors[std::size_t(f)].ShituKeitou.size())) return false;
    const ShituKeitouData& room = data_.Floors[std::size_t(f)].ShituKeitou[std::size_t(j)];
    return data_.SourcelessSystems.count({room.KuucyoukiKeitouFloorID, room.KuucyoukiKeitouID}) > 0;
}

void clsCalcInitialCost::CalcKuuchouki()
{
    const int sys = data_.CurrentSystem;
    const KuucyouSystemRecord& scheme = data_.KuucyouSystem[std::size_t(sys - 1)];
    const std::string file = PlanName("KUUYOU.WK");
    const std::string_view unit = scheme.KuucyoukiCode.Bytes().substr(0, 4);
    const std::string_view outdoor = scheme.GaicyoukiCode.Bytes().substr(0, 4);
    // Units of a category the system's set lacks (a user's own master) cannot
    // be priced: counted per category and named after the walk.
    std::vector<std::pair<std::string, double>> outside;
    data_.UnlistedRoomUnits.clear();
    data_.RoomsLeftOut.clear();
    NameUncounted(data_.CurrentPlan, sys, true, tables_->BuzaiBunrui,
                  [this](const std::string& where, const std::string& what) { AddNotice(where, what); });
    for (int32_t n = LoadResultRecords::KuuyouFirst;; ++n) {
        KuuyouRecord r;
        GetKuuyouRec(*files_->Kuuyou, n, r);
        if (WorkFileEOF(*files_->Kuuyou)) break;
        double count = r.Suuryou.Value();
        double model = r.KikakuNo.Value();
        if (r.NetugenSystemNo.Value() == sys) StandIn(true, n, model, count);
        if (r.NetugenSystemNo.Value() != sys) continue;
        // A unit whose system's own heat-source units are left out goes with them.
        if (count <= 0 || ServedBySourceless(r)) {
            if (const int shitu = CInt(r.ShituNo.Value()); shitu > 0)
                data_.RoomsLeftOut.insert({data_.GetFloorIndex(CInt(r.FloorID.Value())), shitu});
            continue;
        }
        const std::string what = RecordName(file, n);
        const std::string_view prefix = r.BunruiCode.Bytes().substr(0, 4);
        int position = 0;
        if (prefix == unit)
            position = CInt(scheme.KuucyoukiSecchi.SecchiIchiID1.Value());
        else if (prefix == outdoor)
            position = CInt(scheme.GaicyoukiSecchi.SecchiIchiID1.Value());

        const std::string code = Trimmed(r.BunruiCode.Text());
        const int floor = data_.GetFloorIndex(CInt(r.FloorID.Value()));
        if (!buzai_.ExistsBuzai(code)) {
            const double storeys = floor >= 1 ? data_.Floors[std::size_t(floor)].FloorCount : 1;
            auto it = std::find_if(outside.begin(), outside.end(), [&](const auto& o) { return o.first == code; });
            if (it == outside.end()) it = outside.insert(outside.end(), {code, 0.0});
            it->second += count * storeys;
            continue;
        }
        SelectCategory(buzai_, code, CategoryName(tables_->BuzaiBunrui, code));
        if (!CheckModel(buzai_, model, what)) {
            AddNotice("空調機", NotListedUnit(tables_->BuzaiBunrui, data_.CurrentPlan, code, model, r, n));
            if (const int shitu = CInt(r.ShituNo.Value()); shitu > 0)
                data_.UnlistedRoomUnits[{code, floor, shitu}] += count;
            continue;
        }
        buzai_.AddKikaku(floor, position, 0, CInt(r.KeitouID.Value()), CInt(r.ShituNo.Value()));
        buzai_.AddSuuryou(CLng(model), count);
    }
    if (outside.empty()) return;
    initialcost::PlanSources sources = Sources();
    for (const auto& o : outside)
        AddNotice(sources.BunruiName(o.first),
                  NumberText(o.second) + "台 (熱源システムの機器構成にない分類のため、機器・ドレン・配管とも計上されていません)");
}
