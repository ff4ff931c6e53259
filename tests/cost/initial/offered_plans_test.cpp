// Every plan the windows offer, through both cost runs: each heat-source
// pair the heat-source window lists for a plan's main system, and for its
// sub system beside the building's main, with each humidifier method and
// steam source the air-conditioning window then offers it, made on two
// buildings as a user makes it (the pair chosen and the window closed, an
// air handler where the pair has one, else a distributed unit, an
// outdoor-air unit where there is no air handler to humidify, the method
// and source chosen, the rooms put on the offered system's units), then
// heat loads, capacities, the estimate, and the running cost by the annual
// and by the full-load-hours method. Each completes; none is refused as a
// damaged file, and no pair is offered that the air-conditioning window
// cannot complete. The table is read from the windows' own lists, so that
// a pair, method or source offered later is one more row.
#include "InitialCostFixture.h"

#include "base/ByteLength.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/frame/ResultFrame.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/modUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "core/ScriptedProgress.h"
#include "cost/initial/InitialUchiwakeBlock.h"
#include "cost/initial/WholeInputs.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "design/systems/SystemSenteiModel.h"
#include "reports/pages/clsPrintInitialCost.h"
#include "reports/text/ReportTextOut.h"
#include "tests/support/HumidifierSteamHand.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <array>
#include <optional>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace initialtest {
namespace {

using K = KuuchouHoushikiModel;

// The master's 事務所 full-load hours [cooling, heating], January first.
const std::array<std::array<double, 2>, 12> kZenfukaHours = {{{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0},
                                                              {56.0, 0.0}, {105.0, 0.0}, {154.0, 0.0}, {168.0, 0.0},
                                                              {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}};

// One plan the windows offer: the main system's pair as the heat-source
// window's codes (cooling type and energy, heating type and energy; a
// heating type of -1 when the window leaves it to the cooling source), and
// the humidifier's method and steam source as the air-conditioning window's.
struct Offer {
    int Building = 0;  // 0 the Sapporo clinic, 1 the Sendai school
    int System = 1;    // the system the pair is chosen for: 1 main, 2 sub
    std::array<int, 4> Pair{};
    int Method = 0;
    int Source = -1;  // -1: the row is locked
    std::string Label;
};

// The humidifiers' own generator in RCCBLIST, as the estimate lists it: a
// "0051" holder of the whole plan, on no floor, system or room.
bool IsOwnGenerator(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.SlotNo.Int() == 0 &&
           r.KeitouID.Int() == 0 && r.ShituNo.Int() == 0;
}

// January of one cell of the table, by method (0 annual loads, 1 full-load
// hours) and group (0 main, 1 sub): the engine's energies, the charges
// ENERGY.WK1 holds, and whether a generator was staged as a heating unit.
struct JanuaryCell {
    std::array<std::array<TukiEnergy, 2>, 2> Energy{};
    std::array<std::array<EnergyTukiRecord, 2>, 2> Charged{};
    bool GeneratorHeats = false;
    std::array<int, 2> Generators{};  // the generators the engine knows, by method
    // Each group's plant steam boilers as the estimate chose them: rated
    // steam (kg/h), the capacity run sizing them for the humidifiers' steam too.
    std::array<double, 2> PlantSteam{};
};

class OfferedPlansTest : public InitialCostFixture {
protected:
    // The building afresh, its design stages complete.
    void NewClinic(int building = 0)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = ProjectBuilder();
        if (building == 0)
            Build().SapporoClinicProject();
        else
            Build().SendaiSchoolProject();
    }

    // The heat-source window's pairs for plan 1's main (1) or sub (2)
    // system, as its lists cascade: every cooling type, every heating type
    // it then lists, and the energies listed for each.
    static std::vector<std::array<int, 4>> OfferedPairs(int system)
    {
        const int o = system == 1 ? 0 : SystemSenteiModel::kSubOffset;
        std::vector<std::array<int, 4>> pairs;
        SystemSenteiModel m;
        m.LoadPlans();
        const int coolingTypes = int(m.Cell(1, o + 1).entries.size());
        for (int t = 0; t < coolingTypes; ++t) {
            m.Choose(1, o + 1, t);
            const int heatingTypes = m.Cell(1, o + 4).locked ? 0 : int(m.Cell(1, o + 4).entries.size());
            for (int h = heatingTypes == 0 ? -1 : 0; h < heatingTypes; ++h) {
                if (h >= 0) m.Choose(1, o + 4, h);
                auto energies = [&](int row) {
                    return m.Cell(1, row).locked || m.Code(1, row - 1) == 0 ? 1 : int(m.Cell(1, row).entries.size());
                };
                for (int e1 = 0; e1 < energies(o + 2); ++e1) {
                    if (energies(o + 2) > 1) m.Choose(1, o + 2, e1);
                    for (int e2 = 0; e2 < energies(o + 5); ++e2) {
                        if (energies(o + 5) > 1) m.Choose(1, o + 5, e2);
                        const std::array<int, 4> pair{m.Code(1, o + 1), m.Code(1, o + 2),
                                                      h < 0 ? -1 : m.Code(1, o + 4), m.Code(1, o + 5)};
                        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
                    }
                }
            }
        }
        return pairs;
    }

    // Chooses the pair for the system in the heat-source window and closes
    // it, as the user does.
    static void ChoosePair(int system, const std::array<int, 4>& pair)
    {
        const int o = system == 1 ? 0 : SystemSenteiModel::kSubOffset;
        SystemSenteiModel m;
        m.LoadPlans();
        ASSERT_TRUE(m.ChooseCode(1, o + 1, pair[0]));
        if (!m.Cell(1, o + 2).locked && pair[0] != 0) {
            ASSERT_TRUE(m.ChooseCode(1, o + 2, pair[1]));
        }
        if (pair[2] >= 0) {
            ASSERT_TRUE(m.ChooseCode(1, o + 4, pair[2]));
        }
        if (!m.Cell(1, o + 5).locked && pair[2] > 0) {
            ASSERT_TRUE(m.ChooseCode(1, o + 5, pair[3]));
        }
        ASSERT_TRUE(m.CheckEntry());
        m.DetectSystemChanges();
        m.SavePlans();
        SystemSenteiModel::SetEntryOKFlg(1);
    }

    // The air-conditioning window on the pairs the heat-source window left,
    // each system given a unit as a user does: the air handler where the
    // pair has one, else its distributed unit (the first mounting), and an
    // outdoor-air unit where there is no air handler to humidify.
    static void OpenAirConditioning(K& m)
    {
        m.LoadPlans();
        for (int o : {0, K::kSubOffset}) {
            if (!Chosen(m.Cell(1, o + 2)) && !Chosen(m.Cell(1, o + 6))) {
                if (!m.Cell(1, o + 2).locked && m.Cell(1, o + 2).entries.size() > 1) {
                    m.Choose(1, o + 2, 1);
                } else if (!m.Cell(1, o + 6).locked && m.Cell(1, o + 6).entries.size() > 1) {
                    m.Choose(1, o + 6, 1);
                    if (!m.Cell(1, o + 7).locked && m.Cell(1, o + 7).selection < 0) m.Choose(1, o + 7, 0);
                }
            }
            if (!Chosen(m.Cell(1, o + 2)) && !Chosen(m.Cell(1, o + 8)) && !m.Cell(1, o + 8).locked)
                m.ChooseCode(1, o + 8, 1);
        }
    }

    // Every method and steam source the air-conditioning window offers the
    // plan with the pair for the system. The window completes every plan
    // the heat-source window offers: a main always has a unit for its rooms.
    void AddOffers(int building, int system, const std::array<int, 4>& pair, std::vector<Offer>& offers)
    {
        NewClinic(building);
        ChoosePair(system, pair);
        K m;
        OpenAirConditioning(m);
        const std::string name = std::string(building == 0 ? "clinic " : "school ") + m.Cell(1, 1).text +
                                 (system == 2 ? " / " + m.Cell(1, 1 + K::kSubOffset).text : "") + " (" +
                                 std::to_string(pair[1]) + "/" + std::to_string(pair[3]) + ")";
        EXPECT_FALSE(m.FindIncomplete()) << name;
        EXPECT_TRUE(Chosen(m.Cell(1, 2)) || Chosen(m.Cell(1, 6))) << name << ": the main has no unit for its rooms";
        if (m.FindIncomplete()) return;
        const std::vector<std::string> methods = m.Cell(1, K::kHumidifierRow).entries;
        for (const std::string& method : methods) {
            const int code = GetComboCodeNumber(method);
            m.ChooseCode(1, K::kHumidifierRow, code);
            const SenteiCell& source = m.Cell(1, K::kHumidifierSourceRow);
            const int sources = source.locked ? 1 : int(source.entries.size());
            for (int i = 0; i < sources; ++i) {
                const int at = source.locked ? -1 : GetComboCodeNumber(source.entries[std::size_t(i)]);
                offers.push_back({building, system, pair, code, at,
                                  name + " " + kashituki::kNames[std::size_t(code)] +
                                      (at < 0 ? "" : " " + Trim(source.entries[std::size_t(i)].substr(0, 50)))});
            }
        }
    }

    // Heat loads, capacities and the estimate, each run with its commit.
    void Estimate()
    {
        {
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcNetuFuka loads;
            ASSERT_TRUE(vrktest::RunAndCommit(loads));
            clsCalcKikiYouryou capacity;
            ASSERT_TRUE(vrktest::RunAndCommit(capacity));
        }
        notices = RunNotices();
        ASSERT_TRUE(Run()) << error;
    }

    static int GetComboCodeNumber(const std::string& entry) { return std::stoi(GetComboCode(entry)); }

    // The project of one offer as the user makes it, up to the running
    // cost's choices: the windows closed, the room on the systems they made
    // (an air handler, else a distributed unit; its outdoor air on the
    // outdoor-air unit when there is one), in the machine room and shaft.
    void MakePlan(const Offer& offer)
    {
        NewClinic(offer.Building);
        ChoosePair(offer.System, offer.Pair);
        {
            K m;
            OpenAirConditioning(m);
            ASSERT_TRUE(m.ChooseCode(1, K::kHumidifierRow, offer.Method));
            if (offer.Source >= 0) {
                ASSERT_TRUE(m.ChooseCode(1, K::kHumidifierSourceRow, offer.Source));
            }
            ASSERT_FALSE(m.FindIncomplete());
            m.DetectSystemChanges();
            m.SavePlans();
            K::SetEntryOKFlg(1);
        }
        // Each heat-source system's unit (an air handler before a
        // distributed unit) and outdoor-air unit.
        std::array<KeitouRef, 3> unit{}, outdoor{};
        std::array<int, 3> unitKind{};
        for (int group : {0, 1})
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, k));
                if (r.KeitouID.Int() == 0) break;
                const int n = r.NetugenSystemNo.Int();
                ASSERT_TRUE(n == 1 || n == 2);
                const int kind = r.KuucyoukiKubun.Int();
                if ((kind == 1 || kind == 2) && (unitKind[n] == 0 || kind < unitKind[n])) {
                    unit[n] = {group, r.KeitouID.Int()};
                    unitKind[n] = kind;
                }
                if (kind == 3 && outdoor[n].ID == 0) outdoor[n] = {group, r.KeitouID.Int()};
                Build().EditKeitou(1, group, k, [](KeitouRecord& s) {
                    s.KikaishituNo.SetInt(1);
                    s.ShaftNo.SetInt(1);
                });
                Build().ShaftCell(1, 1, {group, r.KeitouID.Int()}, 1);
            }
        ASSERT_NE(unitKind[1], 0);
        // The rooms: on the offered sub where it has a unit (the clinic's one
        // room, the school's last two), else on the main. Each room's outdoor
        // air is taken by its outdoor-air unit where it has one, else by its unit.
        const int rooms = offer.Building == 0 ? 1 : 4;
        outdoorAirOf.clear();
        for (int r = 0; r < rooms; ++r) {
            const int n = offer.System == 2 && unitKind[2] != 0 && (rooms == 1 || r >= 2) ? 2 : 1;
            Build().RoomPlan(1, 1, r, unit[std::size_t(n)], 1, outdoor[std::size_t(n)]);
            const KeitouRef air = outdoor[std::size_t(n)].ID != 0 ? outdoor[std::size_t(n)] : unit[std::size_t(n)];
            outdoorAirOf[{air.Group, air.ID}].push_back(
                std::string("［室: 1F - ") + (offer.Building == 0 ? "診察室" : "教室" + std::to_string(r + 1)) + "］");
        }
        Build().MachineRoomCell(1, 1, 0, 0, 1).MachineRoomCell(1, 1, 0, 1, 1);
    }

    // The room headings of the annual listing whose outdoor air each system
    // (floor, system) takes, as MakePlan put the rooms.
    std::map<std::pair<int, int>, std::vector<std::string>> outdoorAirOf;

    // The category of the humidifiers' own generator RCCBLIST.WK1 lists.
    std::string GeneratorCode() const
    {
        const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord)) {
            RccbListRecord r;
            std::memcpy(&r, rccb.data() + at, sizeof r);
            if (IsOwnGenerator(r)) return r.BunruiCode.Text().substr(0, 6);
        }
        return {};
    }

    // What heats group g's systems where the script stages it by hand: the
    // heating entry of a central plant that runs on its own (no sub run
    // together with the main, no tank storing heat, no units of the systems'
    // own beside it), whose capacity does not follow the outdoor air, from
    // the estimate's list and the master.
    std::optional<vrktest::HandPlant> StagedPlant(int g) const
    {
        const NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        const NetugenSystemRecord sys = Read<NetugenSystemRecord>("SYSTEM.WK1", g);
        if (main.SubRiyouKeitai.Int() != 0) return std::nullopt;
        if (sys.ChikunetusouTypeID.Int() != 0 && sys.ChikunetuReiDanKubun.Int() != 1) return std::nullopt;
        const std::string family = sys.Source[1].BunruiCode.Text().substr(0, 4);
        const std::string coolingFamily = sys.Source[0].BunruiCode.Text().substr(0, 4);
        int entries = 0;
        std::string code;
        const auto pick = [&](const RccbListRecord& r) {
            return r.NetugenSystemNo.Int() == g && !IsOwnGenerator(r) && r.BunruiCode.Text().compare(0, 4, family) == 0 &&
                   r.KeitouID.Int() == 0 && r.ShituNo.Int() == 0 && r.SlotNo.Int() == 0;
        };
        const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord)) {
            RccbListRecord r;
            std::memcpy(&r, rccb.data() + at, sizeof r);
            if (pick(r)) ++entries, code = r.BunruiCode.Text().substr(0, 6);
            // Heat-source units of a system's own carry its load too: not staged here.
            if (r.NetugenSystemNo.Int() == g && r.KeitouID.Int() != 0 &&
                (r.BunruiCode.Text().compare(0, 4, family) == 0 || r.BunruiCode.Text().compare(0, 4, coolingFamily) == 0))
                return std::nullopt;
        }
        if (entries != 1 || code == "000700" || code == "001000") return std::nullopt;
        const int reidan =
            std::stoi(SqlRows(MasterPath(), "SELECT ReiDanKubunID FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'").at(0));
        if (reidan != 2 && reidan != 3) return std::nullopt;
        vrktest::HandPlant plant;
        plant.Plan = 1;
        plant.Block = g == 1 ? "［メイン］" : "［サブ］";
        plant.Units = vrktest::HandPlantUnits(1, MasterPath(), pick, family == "0051", reidan == 3 ? 2 : 1);
        plant.HeatingOnly = reidan == 2;
        plant.AuxKw = vrktest::HandAuxKw(1, g, MasterPath());
        plant.Systems = vrktest::HandPlantSystems(1, g);
        plant.Days = vrktest::HandPatternDays(MasterPath(), 1);
        for (const vrktest::HandPlantUnit& u : plant.Units)
            if (u.Kubun != 0 && u.Kubun != 2 && u.Kubun != 3) return std::nullopt;
        return plant;
    }

    // The energies [kWh, m³, L] the heat-source units of group g draw in heating.
    std::array<bool, 3> HeatingDraws(int g) const
    {
        std::array<bool, 3> draws{};
        const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord)) {
            RccbListRecord r;
            std::memcpy(&r, rccb.data() + at, sizeof r);
            if (r.NetugenSystemNo.Int() != g || IsOwnGenerator(r)) continue;
            const std::string code = r.BunruiCode.Text().substr(0, 6);
            const std::vector<std::string> inputs = SqlRows(
                MasterPath(), "SELECT max(EnergySyouhiryou12), max(EnergySyouhiryou22), max(EnergySyouhiryou32) FROM "
                              "BuzaiKikaku WHERE BuzaiIDL = (SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" +
                                  code + "')");
            std::stringstream cells(inputs.at(0));
            std::string cell;
            for (std::size_t k = 0; k < 3 && std::getline(cells, cell, '|'); ++k)
                draws[k] = draws[k] || (cell != "NULL" && !cell.empty() && std::stod(cell) > 0);
        }
        return draws;
    }

    // One cell against its pair's なし cell, January by both methods, the
    // humidification counted once and charged to what makes it
    // (vrktest::ExpectSteamMonths): vaporizing humidifiers and none move
    // nothing; a generator of the humidifiers' own, electrode units or the
    // plant's own boiler add the energy of the steam (worked by
    // reference/humidifier_steam.py from each hour's outdoor-air latent
    // heating load in the annual listing, at most the design steam), and the
    // plant that heats their systems gives up the heat of the steam made
    // apart from it, or makes what its heating load does not hold, staged by
    // the script where it can (a central plant whose capacity does not
    // follow the outdoor air), else every energy that plant's heating does
    // not draw is held to the hand figure. No generator is staged as a
    // heating unit, and the plant's units are the same whatever the
    // humidifiers. Returns whether the cell was worked by hand.
    bool CompareWithHand(const Offer& offer, const JanuaryCell& with, const JanuaryCell& none)
    {
        const bool own = offer.Method == kashituki::kJouki && offer.Source == kashituki::kOwnSteam;
        const bool electrode = offer.Method == kashituki::kDenkyoku;
        const bool plantSteam = offer.Method == kashituki::kJouki && !own;
        EXPECT_FALSE(with.GeneratorHeats);
        EXPECT_EQ(with.Generators, (std::array<int, 2>{own, own}));
        EXPECT_EQ(with.PlantSteam, none.PlantSteam) << "a plant boiler grew with the humidifiers";

        // The generator and the group it is listed with.
        vrktest::HandSteamBoiler generator;
        int makerGroup = plantSteam ? offer.Source : 0;
        if (own) {
            generator = vrktest::HandBoilerRating(1, MasterPath(), [&](const RccbListRecord& r) {
                if (IsOwnGenerator(r)) makerGroup = r.NetugenSystemNo.Int();
                return IsOwnGenerator(r);
            });
            EXPECT_GT(generator.Steam, 0) << "no generator makes the steam";
            if (!(generator.Steam > 0)) return false;
            // Fired as the plant it goes with: its sources' first gas or oil
            // (cooling, then heating), then the other system's; gas where none is.
            std::string fuel = "005100";
            for (int n : {makerGroup, 3 - makerGroup}) {
                const NetugenSystemRecord sys = Read<NetugenSystemRecord>("SYSTEM.WK1", n);
                const auto fired = std::find_if(std::begin(sys.Source), std::end(sys.Source), [](const NetugenSource& x) {
                    return x.NetugenEnergyID.Int() == 2 || x.NetugenEnergyID.Int() == 3;
                });
                if (fired == std::end(sys.Source)) continue;
                fuel = fired->NetugenEnergyID.Int() == 3 ? "005101" : "005100";
                break;
            }
            EXPECT_EQ(GeneratorCode(), fuel);
        }
        // The systems that humidify, by the group whose heating holds them,
        // whatever heats them (or nothing does).
        const std::array<double, 12> days = vrktest::HandPatternDays(MasterPath(), 1);
        std::array<std::vector<vrktest::HandSteamSystem>, 2> systems;
        if (own || electrode || plantSteam)
            for (int group : {0, 1})
                for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                    const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, k));
                    const int id = r.KeitouID.Int();
                    if (id == 0) break;
                    const double design = r.Kashituki.Int() == 0 ? 0 : vrktest::HandDesignSteam(1, group, id);
                    if (!(design > 0)) continue;
                    const std::size_t g = std::size_t(r.NetugenSystemNo.Int() - 1);
                    const auto rooms = outdoorAirOf.find({group, id});
                    EXPECT_NE(rooms, outdoorAirOf.end()) << "system " << group << "-" << id << " humidifies no room";
                    if (rooms == outdoorAirOf.end()) continue;
                    vrktest::HandSteamSystem s{rooms->second, 1, design};
                    // Its label in the system listing: the row's first storey (RF the
                    // roof; here each row is one storey, its ID) and its place.
                    s.Heading = (group == 0 ? std::string("RF") : std::to_string(group)) + (k + 1 < 10 ? "0" : "") +
                                std::to_string(k + 1);
                    s.Days = days;
                    s.Hours = offer.Building == 0 ? std::array<int, 2>{9, 18} : std::array<int, 2>{8, 16};
                    if (electrode) {
                        const vrktest::HandSteamBoiler units =
                            vrktest::HandBoilerRating(1, MasterPath(), [&](const RccbListRecord& x) {
                                return x.BunruiCode.Text() == kashituki::BunruiCode(kashituki::kDenkyoku) &&
                                       x.FloorID.Int() == group && x.KeitouID.Int() == id;
                            });
                        s.ElectrodeOutput = units.Steam / 1000;
                        s.ElectrodeInput = units.Input[0];
                        EXPECT_GT(s.ElectrodeOutput, 0) << "system " << group << "-" << id << " has no electrode unit";
                    }
                    systems[g].push_back(s);
                }
        const auto year = [](const JanuaryCell& c, std::size_t g) {
            vrktest::HandYear y;
            for (std::size_t k = 0; k < 2; ++k) y.Energy[k][0] = c.Energy[k][g], y.Charged[k][0] = c.Charged[k][g];
            return y;
        };
        const auto job = [&](std::size_t g, const std::vector<vrktest::HandSteamSystem>& held) {
            vrktest::HandSteamJob j;
            j.Master = MasterPath();
            j.Listing = WorkPath(clsCalcNetuFuka::kNenkanListings[0]);
            j.Months = {1};
            j.Hours = kZenfukaHours;
            j.Chiku = offer.Building == 0 ? 1 : 2;
            j.Maker = electrode ? vrktest::HandSteamJob::ByElectrode
                      : own     ? vrktest::HandSteamJob::ByGenerator
                                : vrktest::HandSteamJob::ByPlant;
            j.Generator = generator;
            j.Systems = held;
            if (!held.empty()) {
                if (const std::optional<vrktest::HandPlant> plant = StagedPlant(int(g) + 1)) j.Plant = *plant;
            }
            j.Base = vrktest::HandBaseOf(MasterPath(), year(none, g));
            return j;
        };
        const bool makes = own || electrode || plantSteam;
        const bool oneGroup = systems[0].empty() != systems[1].empty();
        for (std::size_t g = 0; g < 2; ++g) {
            SCOPED_TRACE("group " + std::to_string(g + 1));
            // A cell whose steam is made and held in one group is that group's
            // alone: worked whole, charges too.
            if (!makes || (oneGroup && !systems[g].empty() && (electrode || makerGroup == int(g) + 1))) {
                const vrktest::HandSteamJob j = job(g, systems[g]);
                const vrktest::HandSteamFigures hand = makes ? vrktest::HandSteam(j) : vrktest::HandSteamFigures{};
                if (makes && j.Plant) {
                    EXPECT_EQ(hand.ListingMismatches, 0);
                }
                vrktest::ExpectSteamMonths(j, makes, hand, year(with, g), year(none, g), HeatingDraws(int(g) + 1));
                if (makes)
                    for (std::size_t m = 0; m < 2; ++m) {
                        const vrktest::HandSteamMonth& h = hand.Months[m][0];
                        std::printf("%s, %s, group %zu, January: %.1f kg of steam, %.3f kWh %.3f m³ %.3f L by hand; "
                                    "the plant's heating %.3f kWh %.3f m³ %.3f L for %.3f kWh %.3f m³ %.3f L%s\n",
                                    offer.Label.c_str(), m == 0 ? "annual" : "full-load", g + 1, h.Kg, h.Energy[0],
                                    h.Energy[1], h.Energy[2], h.Plant[0], h.Plant[1], h.Plant[2], h.PlantWithout[0],
                                    h.PlantWithout[1], h.PlantWithout[2], j.Plant ? "" : " (the plant not staged)");
                    }
                continue;
            }
            // Steam made in one group for systems another holds: each group's
            // energies the plant does not draw, the maker's part by hand.
            if (plantSteam) continue;
            std::array<std::array<double, 4>, 2> due{};
            for (std::size_t h = 0; h < 2; ++h) {
                if (systems[h].empty()) continue;
                const std::size_t maker = own ? std::size_t(makerGroup - 1) : h;
                if (maker != g) continue;
                vrktest::HandSteamJob j = job(h, systems[h]);
                j.Plant.reset();
                const vrktest::HandSteamFigures hand = vrktest::HandSteam(j);
                for (std::size_t m = 0; m < 2; ++m) {
                    due[m][own ? 0 : 1] += hand.Months[m][0].Energy[0];
                    due[m][2] += hand.Months[m][0].Energy[1];
                    due[m][3] += hand.Months[m][0].Energy[2];
                }
            }
            const bool holds = !systems[g].empty();
            const std::array<bool, 3> draws = HeatingDraws(int(g) + 1);
            for (std::size_t m = 0; m < 2; ++m) {
                const TukiEnergy &a = with.Energy[m][g], &b = none.Energy[m][g];
                const std::array<double, 4> moved = {a.Denki[0] - b.Denki[0], a.Denki[2] - b.Denki[2], a.Gas - b.Gas,
                                                     a.Abura - b.Abura};
                const std::array<bool, 4> worked = {!holds || !draws[0], true, !holds || !draws[1], !holds || !draws[2]};
                for (std::size_t k = 0; k < 4; ++k)
                    if (worked[k]) {
                        EXPECT_NEAR(moved[k], due[m][k], 1e-6) << "energy " << k << ", method " << m + 1;
                    }
            }
        }
        return makes;
    }
};


// One building's pairs for one system a test: each part runs well within
// a test's time, and the parts run side by side: each building's main
// pairs and sub pairs, each in six slices of the pairs (every sixth pair),
// so that a part of a pair or two stays far inside a test's time on a
// loaded machine.
constexpr int kSlices = 6;
struct TablePart {
    int Building;  // 0 the clinic, 1 the school
    int System;    // 1 the main's pairs, 2 the sub's beside the main
    int Slice;     // the pairs at this position modulo kSlices
};

void PrintTo(const TablePart& part, std::ostream* os)
{
    *os << (part.Building == 0 ? "the clinic, " : "the school, ") << (part.System == 1 ? "main" : "sub") << ", slice "
        << part.Slice;
}

class OfferedPlansTableTest : public OfferedPlansTest, public ::testing::WithParamInterface<TablePart> {};

TEST_P(OfferedPlansTableTest, EveryPlanOfferedIsEstimatedAndChargedByBothMethods)
{
    // The table: the pairs offered for the main system, or for a sub
    // beside the building's main, each with what the air-conditioning
    // window offers it.
    const TablePart part = GetParam();
    std::vector<Offer> offers;
    NewClinic(part.Building);
    const std::vector<std::array<int, 4>> pairs = OfferedPairs(part.System);
    ASSERT_GE(pairs.size(), std::size_t(kSlices));
    for (std::size_t i = std::size_t(part.Slice); i < pairs.size(); i += kSlices)
        AddOffers(part.Building, part.System, pairs[i], offers);
    if (HasFailure()) return;
    ASSERT_GE(offers.size(), 3u);

    std::map<std::string, JanuaryCell> without;  // each pair's なし cell
    int handCells = 0;
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.Label);
        MakePlan(offer);
        if (HasFatalFailure()) return;
        Estimate();
        if (HasFatalFailure()) return;
        JanuaryCell cell;
        for (int g : {1, 2})
            cell.PlantSteam[std::size_t(g - 1)] =
                vrktest::HandBoilerRating(1, MasterPath(),
                                          [&](const RccbListRecord& r) {
                                              return r.BunruiCode.Text().compare(0, 4, "0051") == 0 &&
                                                     r.NetugenSystemNo.Int() == g && !IsOwnGenerator(r);
                                          })
                    .Steam;
        // The running-cost window's choices: the first contracts, the sub's gas too.
        const int plans = offer.Building == 0 ? 1 : 2;  // the school has a second plan
        vrktest::AnnualMethodOnSampleContracts(Build(), plans);
        for (int plan = 1; plan <= plans; ++plan) {
            const std::string file = "COSTJYOP.WK" + std::to_string(plan);
            CostJyoukenPlanRecord contracts = Read<CostJyoukenPlanRecord>(file, 1);
            contracts.Keiyaku[1].GasKeiyakuIndex.SetInt(1);
            Build().Write(file, 1, contracts);
        }
        for (int method : {1, 2}) {
            SCOPED_TRACE(method == 1 ? "annual loads" : "full-load hours");
            Build().CostHouhou(method, kZenfukaHours);
            EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 1), "");
            ScriptedMessages prompts([](const std::string&) {});
            RunningCostRun engine;
            std::string failure;
            const bool ok = vrktest::RunAndCommit(engine, failure);
            for (const auto& shown : prompts.ShownPrompts()) {
                EXPECT_EQ(shown.prompt.find("ファイルが壊れている"), std::string::npos) << shown.prompt;
                EXPECT_EQ(shown.prompt.find("ファイルが見つかりません"), std::string::npos) << shown.prompt;
                if (!ok) failure += shown.prompt;
            }
            EXPECT_TRUE(ok) << failure;
            const std::size_t m = std::size_t(method - 1);
            for (std::size_t g = 0; g < 2; ++g) {
                cell.Energy[m][g] = engine.Engine().Energy()[0][g][0];
                cell.Charged[m][g] = Read<EnergyTukiRecord>("ENERGY.WK1", 3 + 12 * int(g));
            }
            cell.Generators[m] = 0;
            for (const RccbBuzai& e : engine.Engine().Model().Rccb[0]) {
                cell.Generators[m] += e.OwnSteamSource;
                cell.GeneratorHeats = cell.GeneratorHeats || (e.OwnSteamSource && e.NetugenKikiFLG);
            }
        }
        const std::string pair = std::to_string(offer.Building) + "/" + std::to_string(offer.System) + "/" +
                                 std::to_string(offer.Pair[0]) + "," + std::to_string(offer.Pair[1]) + "," +
                                 std::to_string(offer.Pair[2]) + "," + std::to_string(offer.Pair[3]);
        if (offer.Method == kashituki::kNone) {
            without[pair] = cell;
            continue;
        }
        ASSERT_EQ(without.count(pair), 1u) << "no なし cell before it";
        handCells += CompareWithHand(offer, cell, without[pair]);
    }
    std::printf("%zu cells, %d of them with humidifier energy and charges compared with the hand figures\n",
                offers.size(), handCells);
}

std::vector<TablePart> TableParts()
{
    std::vector<TablePart> parts;
    for (int building : {0, 1})
        for (int system : {1, 2})
            for (int slice = 0; slice < kSlices; ++slice) parts.push_back({building, system, slice});
    return parts;
}

INSTANTIATE_TEST_SUITE_P(Parts, OfferedPlansTableTest, ::testing::ValuesIn(TableParts()),
                         [](const ::testing::TestParamInfo<TablePart>& info) {
                             return std::string(info.param.Building == 0 ? "Clinic" : "School") +
                                    (info.param.System == 1 ? "Main" : "Sub") + std::to_string(info.param.Slice + 1);
                         });

// The boiler an estimate lists for the plant of plan 1's group g: its model
// (t/h) and units, from RCCBLIST and the master.
std::pair<double, int> PlantBoiler(const std::string& master, int g)
{
    const vrktest::HandSteamBoiler b = vrktest::HandBoilerRating(1, master, [&](const RccbListRecord& r) {
        return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.NetugenSystemNo.Int() == g && !IsOwnGenerator(r);
    });
    const std::vector<vrktest::HandPlantUnit> units = vrktest::HandPlantUnits(
        1, master,
        [&](const RccbListRecord& r) {
            return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.NetugenSystemNo.Int() == g && !IsOwnGenerator(r);
        },
        true, 1);
    return {units.size() == 1 ? units[0].SteamTph : b.Steam / 1000, units.size() == 1 ? units[0].Count : 0};
}

// The boiler the heating peak alone takes, by hand: the heat-source
// system's heating peak (MAXFUKA2.WK1 record g, W) as steam, kg/h to the
// nearest whole (the latent heat 2257 kJ/kg), and the smallest model of the
// master's kind `idl` whose t/h carries it, one unit.
double BoilerForTheHeatingPeak(const std::string& master, int g, int idl)
{
    const Maxfuka2Record r = vrktest::ProjectBuilder::Read<Maxfuka2Record>("MAXFUKA2.WK1", g);
    double peak = 0;
    for (int h = 0; h < 24; ++h) peak = std::max(peak, r.ReiDan[1].Jikoku[h].Goukei.Value());
    const double kg = std::floor(peak * 3.6 / 2257 + 0.5);
    return std::stod(SqlRows(master, "SELECT min(CAST(Kikaku1 AS REAL)) FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                         std::to_string(idl) + " AND CAST(Kikaku1 AS REAL) * 1000 >= " +
                                         std::to_string(kg))
                         .at(0));
}

// The Sapporo clinic as the user runs it, plan 1 with each humidifier
// method and steam source the air-conditioning window offers: the water
// chiller with a gas steam boiler, the same with an oil steam boiler, and
// the gas absorber. The boiler is the one its heating peak takes, whatever
// the humidifiers (the peak already holds their steam). Every month by both
// methods worked by hand (vrktest::ExpectSteamMonths): the steam charged to
// what makes it, the plant's own boiler making all of it, a generator of
// the humidifiers' own or electrode units while the plant, staged by the
// script, gives up the heat of that steam; the months' charges priced by
// hand. The year's charges are printed beside the plan without humidifiers.
TEST_F(OfferedPlansTest, TheClinicsHumidificationIsCountedOnceByBothMethods)
{
    const std::array<int, 4> gas{2, 1, 4, 2}, oil{2, 1, 4, 3}, absorber{3, 2, 3, 2};
    struct Cell {
        vrktest::HandYear Year;
        double YearYen[2] = {};
        std::pair<double, int> Boiler;
        double ByHand = 0;  // the boiler its heating peak takes
    };
    const auto run = [&](const std::array<int, 4>& pair, int method, int source) {
        MakePlan({0, 1, pair, method, source, ""});
        Cell c;
        if (HasFatalFailure()) return c;
        Estimate();
        vrktest::AnnualMethodOnSampleContracts(Build(), 1);
        // The annual run last: the script reads its listings.
        for (int houhou : {2, 1}) {
            Build().CostHouhou(houhou, kZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunningCostRun engine;
            std::string failure;
            EXPECT_TRUE(vrktest::RunAndCommit(engine, failure)) << failure;
            const std::size_t m = std::size_t(houhou - 1);
            for (std::size_t t = 0; t < 12; ++t) {
                c.Year.Energy[m][t] = engine.Engine().Energy()[0][0][t];
                c.Year.Charged[m][t] = Read<EnergyTukiRecord>("ENERGY.WK1", int(3 + t));
            }
            c.YearYen[m] = Read<EnergyNenkanRecord>("ENERGY.WK1", 1).NenkanRyoukinGoukei.Value();
        }
        if (pair != absorber) {
            c.Boiler = PlantBoiler(MasterPath(), 1);
            c.ByHand = BoilerForTheHeatingPeak(MasterPath(), 1, pair[3] == 2 ? 131 : 132);
        }
        return c;
    };
    const struct {
        const char* Plant;
        std::array<int, 4> Pair;
        std::vector<std::pair<int, int>> Methods;  // method, source
    } plans[] = {
        {"chiller + gas boiler", gas, {{0, -1}, {2, -1}, {1, -1}, {3, 1}, {3, 0}}},
        {"chiller + oil boiler", oil, {{0, -1}, {2, -1}, {1, -1}, {3, 1}, {3, 0}}},
        {"gas absorber", absorber, {{0, -1}, {2, -1}, {1, -1}, {3, 0}}},
    };
    for (const auto& plan : plans) {
        const Cell none = run(plan.Pair, 0, -1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_GT(none.Year.Energy[0][0].UntenJikan[0][1], 0);  // January heats
        const std::string family = plan.Pair == absorber ? "0000" : "0051";
        for (const auto& [method, source] : plan.Methods) {
            const std::string label = std::string(plan.Plant) + " " + kashituki::kNames[std::size_t(method)] +
                                      (source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(source)]);
            SCOPED_TRACE(label);
            const Cell with = method == 0 ? none : run(plan.Pair, method, source);
            if (plan.Pair != absorber) {
                // The boiler its heating peak takes, with the humidifiers or without.
                EXPECT_EQ(with.Boiler, (std::pair{with.ByHand, 1}));
                EXPECT_EQ(with.Boiler, none.Boiler);
            }
            const bool makes = method == kashituki::kDenkyoku || method == kashituki::kJouki;
            const vrktest::HandSteamJob job = vrktest::PlantRowJob(
                MasterPath(), 1, {{"診察室", 1, {9, 18}}}, makes, method == kashituki::kDenkyoku, source == kashituki::kOwnSteam,
                [&](const RccbListRecord& r) {
                    return r.NetugenSystemNo.Int() == 1 && r.BunruiCode.Text().compare(0, 4, family) == 0 &&
                           !IsOwnGenerator(r) && r.KeitouID.Int() == 0;
                },
                family == "0051", family == "0051" ? 1 : 2, family == "0051", kZenfukaHours, none.Year);
            const vrktest::HandSteamFigures hand = makes ? vrktest::HandSteam(job) : vrktest::HandSteamFigures{};
            if (makes) {
                EXPECT_EQ(hand.ListingMismatches, 0);
            }
            vrktest::ExpectSteamMonths(job, makes, hand, with.Year, none.Year);
            double kg = 0;
            for (std::size_t t = 0; t < 12; ++t) kg += hand.Months[0][t].Kg;
            std::printf("clinic, %s, boiler %.2f t/h x %d (by hand %.2f): the year's steam %.0f kg by hand; %.0f / %.0f "
                        "yen a year (none %.0f / %.0f)\n",
                        label.c_str(), with.Boiler.first, with.Boiler.second, with.ByHand, kg, with.YearYen[0],
                        with.YearYen[1], none.YearYen[0], none.YearYen[1]);
        }
    }
}

// The school with its last two classrooms on a sub of the same pair, a
// water chiller with a gas steam boiler, and the humidifiers' steam from the
// main's boiler: the capacity run chooses the main's boiler on its heating
// peak alone (worked by hand from MAXFUKA2 and the master), with the
// humidifiers as without, for the peak already holds their steam. The
// main's boiler makes all of the steam: by the annual method it burns more
// than without humidifiers (the sub's classrooms' steam, and in mild hours
// the steam beyond what the rooms' heating holds), the sub's boiler gives up
// the steam of its classrooms; by full-load hours the plan is charged what
// it is charged without. So too on a pair of boilers the user then picks
// in the capacity window.
TEST_F(OfferedPlansTest, ABoilerMakingTheHumidifiersSteamIsSizedOnItsHeatingPeakAndMakesAllOfIt)
{
    const std::array<int, 4> chiller{2, 1, 4, 2};
    struct Figures {
        std::pair<double, int> Boiler;
        double ByHand = 0;
        std::array<std::array<TukiEnergy, 2>, 2> January{};  // by method, group
    };
    // The plan, its estimate, optionally the user's pick of two 0.5 t/h
    // boilers with the estimate made again, and both running-cost methods.
    const auto run = [&](int method, bool pick) {
        MakePlan({1, 2, chiller, method, method == kashituki::kJouki ? kashituki::kMainSteam : -1, ""});
        Estimate();
        Figures f;
        f.ByHand = BoilerForTheHeatingPeak(MasterPath(), 1, 131);
        if (pick) {
            const std::vector<YouryouListEntry> list = MakeNetugenList(1, 0);
            const auto boiler = std::find_if(list.begin(), list.end(), [](const YouryouListEntry& e) {
                return YouryouListName(e).find("蒸気ボイラ") != std::string::npos;
            });
            EXPECT_NE(boiler, list.end());
            if (boiler == list.end()) return f;
            YouryouPage page = ShowNetuyou(1, 0, *boiler, ReadSekkeiOndo());
            EXPECT_NE(page.Rows.at(0).Models.at(2).find("0.5"), std::string::npos) << page.Rows.at(0).Models.at(2);
            EXPECT_EQ(ChangeModel(page, 1, 2), "");
            ChangeQuantity(page, 1, "2", page.Cell(1, 5), nullptr);
            EXPECT_TRUE(SaveNetuyou(1, 0, *boiler, page));
            EXPECT_TRUE(Run()) << error;
        }
        f.Boiler = PlantBoiler(MasterPath(), 1);
        // The running-cost window's choices as in the table: the sub's gas too.
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
        for (int plan : {1, 2}) {
            const std::string file = "COSTJYOP.WK" + std::to_string(plan);
            CostJyoukenPlanRecord contracts = Read<CostJyoukenPlanRecord>(file, 1);
            contracts.Keiyaku[1].GasKeiyakuIndex.SetInt(1);
            Build().Write(file, 1, contracts);
        }
        for (int houhou : {1, 2}) {
            Build().CostHouhou(houhou, kZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunningCostRun engine;
            std::string failure;
            EXPECT_TRUE(vrktest::RunAndCommit(engine, failure)) << failure;
            for (std::size_t g = 0; g < 2; ++g) f.January[std::size_t(houhou - 1)][g] = engine.Engine().Energy()[0][g][0];
        }
        return f;
    };
    const Figures none = run(kashituki::kNone, false), steam = run(kashituki::kJouki, false);
    const Figures pickedNone = run(kashituki::kNone, true), picked = run(kashituki::kJouki, true);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(none.Boiler, (std::pair{none.ByHand, 1}));
    EXPECT_EQ(steam.Boiler, (std::pair{steam.ByHand, 1}));
    EXPECT_EQ(steam.ByHand, none.ByHand);
    EXPECT_EQ(picked.Boiler, (std::pair{0.5, 2}));
    EXPECT_EQ(pickedNone.Boiler, (std::pair{0.5, 2}));
    for (std::size_t m = 0; m < 2; ++m)
        for (std::size_t g = 0; g < 2; ++g) {
            SCOPED_TRACE(std::string(m == 0 ? "annual loads" : "full-load hours") + ", group " + std::to_string(g + 1));
            for (const auto& [with, without] : {std::pair{&steam, &none}, std::pair{&picked, &pickedNone}}) {
                const TukiEnergy &a = with->January[m][g], &b = without->January[m][g];
                if (m == 1) {
                    EXPECT_EQ(a.Gas, b.Gas);
                    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.Denki[k], b.Denki[k]);
                    for (int d = 0; d < 2; ++d)
                        for (int e = 0; e < 2; ++e) EXPECT_EQ(a.UntenJikan[d][e], b.UntenJikan[d][e]);
                } else if (g == 0) {
                    EXPECT_GT(a.Gas, b.Gas);
                } else {
                    EXPECT_LE(a.Gas, b.Gas);
                }
            }
        }
    std::printf("school, main's boiler %.2f t/h (by hand %.2f), January gas %.3f / %.3f m³ (annual / full-load); "
                "picked 2 x 0.5 t/h %.3f / %.3f m³\n",
                steam.Boiler.first, steam.ByHand, steam.January[0][0].Gas, steam.January[1][0].Gas,
                picked.January[0][0].Gas, picked.January[1][0].Gas);
}

// The estimate's lines of a plan, main system: name, rating, quantity and
// unit price of each, as the breakdown shows them.
struct Line {
    std::string Name, Kikaku1;
    double Suuryou = 0, Tanka = 0;
};

std::vector<Line> MainLines(const std::string& path)
{
    namespace cr = CostResultRecords;
    std::vector<Line> lines;
    WorkFileHandle initial(path, true);
    for (int t = 1; t <= cr::KoujiTypes; ++t)
        for (int k = 0; k < cr::UchiwakeLines; ++k) {
            InitialUchiwakeRecord r;
            GetInitialUchiwakeRec(initial, cr::InitialUchiwake(t, 1, k), r);
            if (r.BunruiName.IsBlank()) break;
            lines.push_back({Trim(r.BunruiName.Text()), Trim(r.Kikaku1.Text()), r.Suuryou.Value(), r.Tanka.Value()});
        }
    return lines;
}

// The clinic on the gas absorber with 蒸気式 steam from a generator of its
// own: the estimate prices the generator, on a line named for the
// humidifiers, and its steam pipes, whatever the heat source. Worked by
// hand from the master: the smallest gas generator whose rating (t/h)
// carries the design steam, the humidifying water the heat-load run gives
// the air handler (kg/h), at its list price × the kind's price factor ×
// the construction rate (100 %); the steam main up the storey's height and
// the branch from the machine room to the shaft, each × the pipe allowance.
TEST_F(OfferedPlansTest, TheAbsorberPlansOwnGeneratorAndItsSteamPipesArePricedOnTheirOwnLines)
{
    NewClinic();
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    Offer offer{0, 1, {3, 2, 3, 2}, kashituki::kJouki, 0, "absorber 単独設置"};
    MakePlan(offer);
    if (HasFatalFailure()) return;
    Estimate();
    if (HasFatalFailure()) return;
    for (const RunNotices::Notice& n : notices.Items()) ADD_FAILURE() << n.Where << " " << n.What;

    const std::vector<Line> lines = MainLines(WorkPath("INITIAL.WK1"));
    for (const Line& l : lines)
        std::printf("%-40s %10s %10.1f %12.0f\n", l.Name.c_str(), l.Kikaku1.c_str(), l.Suuryou, l.Tanka);
    auto find = [&](const std::string& name) {
        std::vector<Line> found;
        for (const Line& l : lines)
            if (l.Name == name) found.push_back(l);
        return found;
    };
    auto master = [&](const std::string& sql) { return std::stod(SqlRows(MasterPath(), sql).at(0)); };

    // The design steam: the air handler's humidifying water at the heating peak.
    const double steam = [&] {
            double w = 0;
            for (int group : {0, 1})
                for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                    const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, k));
                    if (r.KeitouID.Int() == 0) break;
                    if (r.KuucyoukiKubun.Int() != 1) continue;
                    const Maxfuka2Record f =
                        Read<Maxfuka2Record>("MAXFUKA2.WK1", LoadResultRecords::Maxfuka2Keitou(group, r.KeitouID.Int()));
                    w += f.ReiDan[1].Jikoku[f.ReiDan[1].SaidaiJikoku.Int()].KashituRyou.Value();
                }
            return w;
        }();
    ASSERT_GT(steam, 0);
    // The smallest gas generator whose t/h carries it: one unit, named for the humidifiers.
    const double rating = master("SELECT min(CAST(Kikaku1 AS REAL)) FROM BuzaiKikaku WHERE BuzaiIDL = 131 AND "
                                 "CAST(Kikaku1 AS REAL) >= " + std::to_string(steam / 1000));
    const double price = master("SELECT Tanka1 FROM BuzaiKikaku WHERE BuzaiIDL = 131 AND CAST(Kikaku1 AS REAL) = " +
                                std::to_string(rating)) *
                         master("SELECT TankaKakeritu FROM Buzai WHERE BuzaiIDL = 131") / 100;
    const std::vector<Line> generator = find("加湿用蒸気ボイラ(ガス)");
    ASSERT_EQ(generator.size(), 1u);
    EXPECT_EQ(std::stod(generator[0].Kikaku1), rating);
    EXPECT_EQ(generator[0].Suuryou, 1);
    EXPECT_EQ(generator[0].Tanka, std::floor(price + 0.5));
    EXPECT_TRUE(find("蒸気ボイラ(ガス)").empty());  // no plant boiler on this plan
    // The steam pipe: the smallest size whose carried steam (Kikaku4) is the
    // design steam, at its price; the branch and the storey's main.
    const double size = master("SELECT CAST(Kikaku1 AS REAL) FROM BuzaiKikaku WHERE BuzaiIDL = 603 AND "
                               "CAST(Kikaku4 AS REAL) >= " + std::to_string(steam) + " ORDER BY KikakuID LIMIT 1");
    const std::vector<Line> pipe = find("蒸気配管");
    ASSERT_EQ(pipe.size(), 1u);
    EXPECT_EQ(std::stod(pipe[0].Kikaku1), size);
    EXPECT_EQ(pipe[0].Tanka,
              std::floor(master("SELECT Tanka1 FROM BuzaiKikaku WHERE BuzaiIDL = 603 AND CAST(Kikaku1 AS REAL) = " +
                                std::to_string(size)) *
                             master("SELECT TankaKakeritu FROM Buzai WHERE BuzaiIDL = 603") / 100 +
                         0.5));
    EXPECT_GT(pipe[0].Suuryou, 0);
    std::printf("design steam %.1f kg/h: generator %.2f t/h at %.0f yen, pipe %.0fA %.1f m at %.0f yen\n", steam,
                rating, generator[0].Tanka, size, pipe[0].Suuryou, pipe[0].Tanka);
}

// The clinic's plan 1 (a water chiller with a gas steam boiler) with なし,
// steam from the plant's boiler and from a generator of its own, and the
// same plant with an oil-fired boiler and a generator of its own: only
// 単独設置 prices a generator, on its own line named for the humidifiers,
// so that the plant's boiler line and the generator's are told apart even
// where both are 蒸気ボイラ(油).
TEST_F(OfferedPlansTest, OnlyTheHumidifiersOwnGeneratorIsPricedOnALineNamedForThem)
{
    const struct {
        std::array<int, 4> Pair;
        int Method, Source;
        const char* Plant;      // the plant boiler's line
        const char* Generator;  // the generator's line, none where empty
    } cases[] = {
        {{2, 1, 4, 2}, kashituki::kNone, -1, "蒸気ボイラ(ガス)", ""},
        {{2, 1, 4, 2}, kashituki::kJouki, 1, "蒸気ボイラ(ガス)", ""},
        {{2, 1, 4, 2}, kashituki::kJouki, 0, "蒸気ボイラ(ガス)", "加湿用蒸気ボイラ(ガス)"},
        {{2, 1, 4, 3}, kashituki::kJouki, 0, "蒸気ボイラ(油)", "加湿用蒸気ボイラ(油)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Plant) + " " + kashituki::kNames[std::size_t(c.Method)] + " " +
                     std::to_string(c.Source));
        NewClinic();
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        MakePlan({0, 1, c.Pair, c.Method, c.Source, ""});
        if (HasFatalFailure()) return;
        Estimate();
        if (HasFatalFailure()) return;
        const std::vector<Line> lines = MainLines(WorkPath("INITIAL.WK1"));
        double total = 0;
        int plant = 0, generator = 0;
        for (const Line& l : lines) {
            std::printf("%-40s %10s %10.1f %12.0f\n", l.Name.c_str(), l.Kikaku1.c_str(), l.Suuryou, l.Tanka);
            total += l.Suuryou * l.Tanka;
            plant += l.Name == c.Plant;
            generator += l.Name == c.Generator;
            EXPECT_EQ(l.Name.find("加湿用") != std::string::npos, l.Name == c.Generator) << l.Name;
        }
        std::printf("main system lines: %.0f yen\n", total);
        EXPECT_EQ(plant, 1);
        EXPECT_EQ(generator, *c.Generator ? 1 : 0);
    }
}


// Every line of plan 1's estimate, both systems: construction type, system
// (1 main, 2 sub), name, rating, quantity, unit price and insulation price.
struct EstimateLine {
    int Type = 0, System = 0;
    std::string Name, Kikaku1;
    double Suuryou = 0, Tanka = 0, Hoon = 0;
    bool operator==(const EstimateLine& o) const
    {
        return Type == o.Type && System == o.System && Name == o.Name && Kikaku1 == o.Kikaku1 &&
               Suuryou == o.Suuryou && Tanka == o.Tanka && Hoon == o.Hoon;
    }
};

std::vector<EstimateLine> EstimateLines(const std::string& path)
{
    namespace cr = CostResultRecords;
    std::vector<EstimateLine> lines;
    WorkFileHandle initial(path, true);
    for (int t = 1; t <= cr::KoujiTypes; ++t)
        for (int s = 1; s <= 2; ++s)
            for (int k = 0; k < cr::UchiwakeLines; ++k) {
                InitialUchiwakeRecord r;
                GetInitialUchiwakeRec(initial, cr::InitialUchiwake(t, s, k), r);
                if (r.BunruiName.IsBlank()) break;
                lines.push_back({t, s, Trim(r.BunruiName.Text()), Trim(r.Kikaku1.Text()), r.Suuryou.Value(),
                                 r.Tanka.Value(), r.HoonTosouHi.Value()});
            }
    return lines;
}

// The lump-sum lines a construction type's block ends with.
bool IsLumpSum(const std::string& name)
{
    static const std::set<std::string> names{"保温塗装工事", "搬入据付費", "弁類", "スリーブ入れ", "配管付属品",
                                             "ダクト付属品", "自動制御設備工事", "電気設備工事"};
    return names.count(name) != 0;
}

// The clinic as a user prices its humidifiers: plan 1 (a water chiller with
// a gas steam boiler) without humidifiers, with 蒸気式 humidifiers on the
// plant's steam (メイン温熱源を利用) and on a generator of their own (単独設置),
// and the gas absorber plan without humidifiers, with 気化式 and with 蒸気式 on
// a generator of their own. Every estimate line that differs from the pair's
// なし case is worked by hand from the master: the humidifier that carries the
// humidity the air handler's humidifying water gives, the generator whose t/h carries it, the
// steam pipe sized on it and 10 m long (the branch from the machine room's
// centre to the shaft's, 5 m, and the main up the storey's 4.0 m, × the
// piping allowance 1.10: 9.9, whole 10), each at its list price × the kind's
// price factor × the construction rate; the lump sums on the rule of the
// construction-type totals (insulation, 5 % carrying-in on the type, 10/2/5 %
// valves, sleeves and fittings on the type's piping, 8 % controls and 5 %
// electrical on the system's total, each to the nearest 1000 yen); the types'
// and plan's totals. No other line moves.
TEST_F(OfferedPlansTest, EveryEstimateLineTheHumidifiersMoveIsWorkedByHandFromTheMaster)
{
    const std::array<int, 4> chiller{2, 1, 4, 2}, absorber{3, 2, 3, 2};
    const struct Case {
        const char* Name;
        std::array<int, 4> Pair;
        int Method, Source;
    } cases[] = {
        {"plan 1 なし", chiller, kashituki::kNone, -1},
        {"plan 1 蒸気式 メイン温熱源を利用", chiller, kashituki::kJouki, kashituki::kMainSteam},
        {"plan 1 蒸気式 単独設置", chiller, kashituki::kJouki, kashituki::kOwnSteam},
        {"absorber なし", absorber, kashituki::kNone, -1},
        {"absorber 気化式", absorber, kashituki::kKika, -1},
        {"absorber 蒸気式 単独設置", absorber, kashituki::kJouki, kashituki::kOwnSteam},
    };
    auto master = [&](const std::string& sql) { return SqlRows(MasterPath(), sql); };
    auto number = [&](const std::string& sql) { return std::stod(master(sql).at(0)); };
    const double allowance = number("SELECT Value FROM CalcKeisuu WHERE ID = 205");
    ASSERT_EQ(allowance, 1.10);
    std::array<double, 8> percent{};  // coefficients 501 to 507
    for (int c = 501; c <= 507; ++c)
        percent[std::size_t(c - 500)] = number("SELECT Value FROM CalcKeisuu WHERE ID = " + std::to_string(c));

    std::vector<EstimateLine> base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewClinic();
        MakePlan({0, 1, c.Pair, c.Method, c.Source, c.Name});
        if (HasFatalFailure()) return;
        Estimate();
        if (HasFatalFailure()) return;
        for (const RunNotices::Notice& n : notices.Items()) ADD_FAILURE() << n.Where << " " << n.What;
        const std::vector<EstimateLine> lines = EstimateLines(WorkPath("INITIAL.WK1"));
        const CostJyoukenRecord conditions = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
        // A blank construction rate is 100 %.
        auto rate = [&](int type) {
            const auto& r = conditions.KoujiKakeritu[type - 1];
            return r.IsBlank() ? 1.0 : r.Value() / 100;
        };

        // The air handler's humidifying water at the heating peak.
        double water = 0;
        for (int group : {0, 1})
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, k));
                if (r.KeitouID.Int() == 0) break;
                if (r.KuucyoukiKubun.Int() == 1) water += vrktest::HandDesignSteam(1, group, r.KeitouID.Int());
            }
        if (c.Method != kashituki::kNone) {
            ASSERT_GT(water, 0);
        }

        // A model by hand: the first row of the category whose column carries
        // `need`, at its list price × the price factor × the type's rate.
        auto priced = [&](const std::string& code, const std::string& column, double need) {
            const std::vector<std::string> kind = master(
                "SELECT b.BunruiName, b.KoujiID, z.TankaKakeritu, b.BuzaiIDL FROM BuzaiBunrui b JOIN Buzai z ON "
                "z.BuzaiIDL = b.BuzaiIDL WHERE b.BunruiCode = '" + code + "'");
            EXPECT_EQ(kind.size(), 1u) << code;
            std::vector<std::string> f;
            std::stringstream cells(kind.at(0));
            for (std::string x; std::getline(cells, x, '|');) f.push_back(x);
            const std::vector<std::string> row = master(
                "SELECT Kikaku1, Tanka1, HoonTosouHi FROM BuzaiKikaku WHERE BuzaiIDL = " + f[3] + " AND CAST(" + column +
                " AS REAL) >= " + std::to_string(need) + " ORDER BY KikakuID LIMIT 1");
            EXPECT_EQ(row.size(), 1u) << code << " carrying " << need;
            std::vector<std::string> m;
            std::stringstream mc(row.at(0));
            for (std::string x; std::getline(mc, x, '|');) m.push_back(x);
            const int type = std::stoi(f[1]);
            const double factor = std::stod(f[2]) / 100 * rate(type);
            EstimateLine l{type, 1, f[0], m[0], 1, std::floor(std::stod(m[1]) * factor + 0.5),
                           std::floor((m[2] == "NULL" ? 0 : std::stod(m[2])) * factor + 0.5)};
            return l;
        };
        std::vector<EstimateLine> expected;  // the lines the humidifiers add, by hand
        // A humidifier is rated by the humidity it gives: an air handler's
        // vaporizing element gives half the water it is fed, steam all of it.
        if (c.Method != kashituki::kNone)
            expected.push_back(
                priced(kashituki::BunruiCode(c.Method), "Kikaku1", water * (c.Method == kashituki::kKika ? 0.5 : 1.0)));
        if (c.Method == kashituki::kJouki && c.Source == kashituki::kOwnSteam) {
            // Gas-fired plants: the gas generator.
            EstimateLine generator = priced("005100", "Kikaku1", water / 1000);
            generator.Name = "加湿用" + generator.Name;
            expected.push_back(generator);
            EstimateLine pipe = priced("040009", "Kikaku4", water);
            pipe.Suuryou = std::floor((5.0 + 4.0) * allowance + 0.5);
            ASSERT_EQ(pipe.Suuryou, 10);
            expected.push_back(pipe);
        }

        // The lump sums and totals by the rule, on this estimate's own detail lines.
        auto isPipe = [&](const std::string& name) {
            for (const std::string& code : master("SELECT BunruiCode FROM BuzaiBunrui WHERE BunruiName = '" + name + "'"))
                if (code.compare(0, 2, "04") == 0) return true;
            return false;
        };
        auto thousand = [](double x) { return std::floor(x / 1000 + 0.5) * 1000; };
        std::array<std::array<double, 11>, 3> amount{};  // [system][type]
        std::vector<EstimateLine> lumps;
        for (int s = 1; s <= 2; ++s) {
            double systemTotal = 0;
            for (int t = 1; t <= 10; ++t) {
                double m = 0, hoon = 0, piping = 0;
                for (const EstimateLine& l : lines) {
                    if (l.Type != t || l.System != s || IsLumpSum(l.Name)) continue;
                    m += l.Suuryou * l.Tanka;
                    hoon += l.Suuryou * l.Hoon;
                    if (isPipe(l.Name)) piping += l.Suuryou * l.Tanka;
                }
                if (m == 0 && hoon == 0) continue;
                auto lump = [&](const char* name, double x) {
                    if (x == 0 && std::string(name) != "保温塗装工事") return;
                    lumps.push_back({t, s, name, "", 1, x, 0});
                    m += x;
                };
                if (hoon > 0) lump("保温塗装工事", thousand(hoon));
                if (t == 1) lump("搬入据付費", thousand(percent[1] * m / 100));
                if (t == 2 || t == 6 || t == 7) {
                    lump("弁類", thousand(percent[2] * piping / 100));
                    lump("スリーブ入れ", thousand(percent[3] * piping / 100));
                    lump("配管付属品", thousand(percent[4] * piping / 100));
                }
                if (t == 3) lump("ダクト付属品", thousand(percent[5] * piping / 100));
                amount[std::size_t(s)][std::size_t(t)] = m;
                systemTotal += m;
            }
            for (int t : {4, 5}) {
                const double x = thousand(percent[std::size_t(t + 2)] * systemTotal / 100);
                if (x == 0) continue;
                lumps.push_back({t, s, t == 4 ? "自動制御設備工事" : "電気設備工事", "", 1, x, 0});
                amount[std::size_t(s)][std::size_t(t)] += x;
            }
        }
        double total = 0, handTotal = 0;
        for (int t = 1; t <= 10; ++t) {
            const InitialKoujiRecord k = Read<InitialKoujiRecord>("INITIAL.WK1", CostResultRecords::InitialKouji(t));
            EXPECT_EQ(k.Kingaku[0].Value(), amount[1][std::size_t(t)]) << "type " << t;
            EXPECT_EQ(k.GoukeiKingaku.Value(), amount[1][std::size_t(t)] + amount[2][std::size_t(t)]) << "type " << t;
            total += k.GoukeiKingaku.Value();
            handTotal += amount[1][std::size_t(t)] + amount[2][std::size_t(t)];
        }
        EXPECT_EQ(total, handTotal);
        std::printf("%s: estimate %.0f yen\n", c.Name, total);

        // Every line that is not the なし case's, by hand; every line of the
        // なし case still there but lump sums.
        const bool first = c.Method == kashituki::kNone;
        if (first) base = lines;
        for (const EstimateLine& l : lines) {
            const bool same = std::find(base.begin(), base.end(), l) != base.end();
            if (IsLumpSum(l.Name)) {
                const auto hand = std::find_if(lumps.begin(), lumps.end(), [&](const EstimateLine& x) {
                    return x.Type == l.Type && x.System == l.System && x.Name == l.Name;
                });
                EXPECT_NE(hand, lumps.end()) << l.Name << " of type " << l.Type;
                if (hand != lumps.end()) {
                    EXPECT_EQ(l.Tanka, hand->Tanka) << l.Name << " of type " << l.Type;
                }
                if (!same) {
                    const auto was = std::find_if(base.begin(), base.end(), [&](const EstimateLine& x) {
                        return x.Type == l.Type && x.System == l.System && x.Name == l.Name;
                    });
                    std::printf("  type %d %-24s %12.0f (moved from %.0f)\n", l.Type, l.Name.c_str(),
                                l.Suuryou * l.Tanka, was == base.end() ? 0.0 : was->Suuryou * was->Tanka);
                }
                continue;
            }
            if (same) continue;
            const auto hand = std::find_if(expected.begin(), expected.end(), [&](const EstimateLine& x) {
                return x.Type == l.Type && x.System == l.System && x.Name == l.Name;
            });
            EXPECT_NE(hand, expected.end()) << "a line the humidifiers should not move: " << l.Name;
            if (hand == expected.end()) continue;
            EXPECT_EQ(std::stod(l.Kikaku1), std::stod(hand->Kikaku1)) << l.Name;
            EXPECT_EQ(l.Suuryou, hand->Suuryou) << l.Name;
            EXPECT_EQ(l.Tanka, hand->Tanka) << l.Name;
            EXPECT_EQ(l.Hoon, hand->Hoon) << l.Name;
            std::printf("  type %d %-24s %8s %5.0f × %10.0f = %12.0f (insulation %.0f)\n", l.Type, l.Name.c_str(),
                        l.Kikaku1.c_str(), l.Suuryou, l.Tanka, l.Suuryou * l.Tanka, l.Hoon);
        }
        // Each added line is there.
        for (const EstimateLine& e : expected) {
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const EstimateLine& l) { return l.Type == e.Type && l.Name == e.Name; }),
                      1)
                << e.Name;
        }
        for (const EstimateLine& l : base) {
            if (!IsLumpSum(l.Name)) {
                EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << "lost: " << l.Name;
            }
        }
    }
}


// An oil-fired plant (a water chiller with an oil steam boiler) whose
// humidifiers have a generator of their own, oil-fired too: both are
// 蒸気ボイラ(油), and wherever the estimate's lines are shown, printed or
// exported the generator's line says it serves the humidifiers: the
// breakdown editor, the breakdown pages and the breakdown's text export.
TEST_F(OfferedPlansTest, TheHumidifiersOilGeneratorIsToldFromThePlantsOilBoilerWhereverTheLinesAreShown)
{
    NewClinic();
    MakePlan({0, 1, {2, 1, 4, 3}, kashituki::kJouki, kashituki::kOwnSteam, ""});
    if (HasFatalFailure()) return;
    Estimate();
    if (HasFatalFailure()) return;
    const std::string plant = "蒸気ボイラ(油)", generator = "加湿用蒸気ボイラ(油)";
    // Each place's lines that name a steam boiler, as it shows them.
    auto boilers = [&](std::vector<std::string> texts) {
        std::vector<std::string> named;
        for (const std::string& t : texts)
            if (t.find(plant) != std::string::npos) named.push_back(Trim(t));
        return named;
    };
    const std::vector<std::string> both{plant, generator};

    // The breakdown editor's block of the heat-source equipment, main system.
    std::vector<std::string> editor;
    InitialUchiwakeBlock block;
    block.Read(1, 1, 0);
    for (int row = 1; row <= InitialUchiwakeBlock::Lines; ++row)
        editor.push_back(block.Text(row, InitialUchiwakeBlock::ColName));
    EXPECT_EQ(boilers(editor), both);

    // The breakdown pages: the name column of every row.
    PrintChoices choices;
    choices.DateMode = 2;
    choices.Plans[0] = {1, 0, 0};
    std::vector<std::string> printed;
    for (const auto& page : clsPrintInitialCost::PageTemplates(choices, 1, 1, clsPrintInitialCost::CountPages(1)))
        for (const std::string& row : page) printed.push_back(MidB(row, 5, 40));
    EXPECT_EQ(boilers(printed), both);

    // The breakdown's text export: the first cell of every line.
    App().CurrentBukkenFile = (Root() / "診療所.VRK").string();
    const std::string folder = (Root() / "out").string() + "/";
    std::filesystem::create_directories(folder);
    std::unique_ptr<ReportTextOut> out = CreateTextOutKind(5);
    ASSERT_NE(out, nullptr);
    ScriptedProgress progress;
    EXPECT_TRUE(out->OutputText(progress, folder, choices));
    clsTextOutObject grid = out->Grid();
    std::vector<std::string> exported;
    for (long row = 1; row <= grid.MaxRow(); ++row) exported.push_back(grid.GetCell(row, 1));
    App().CurrentBukkenFile.clear();
    EXPECT_EQ(boilers(exported), both);
}

}  // namespace
}  // namespace initialtest
