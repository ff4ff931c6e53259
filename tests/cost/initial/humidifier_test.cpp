// The humidifier phase: humidifiers per humidifying system by the plan's
// method, and the plan's own steam generator with its steam piping.
#include "PhaseModel.h"

#include "calc/loads/ShituFuka.h"
#include "cost/initial/KashitsukiPhase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace initialtest {
namespace {

using initialcost::CalcKashitsuki;

// Storeys 1 and 3 (no floor row for storey 2); on storey 1 a humidifying
// system with a machine room 5.5 m from its shaft (12 kg/h), on storey 3 one
// of the sub system without a machine room (3 kg/h).
class HumidifierTest : public ::testing::Test {
protected:
    void SetUp() override { Plan(3, 0); }
    void Plan(int method, int steamSource)
    {
        data = Building({{1, 1, 1, 4.0}, {3, 3, 3, 2.5}});
        buzai = clsInitialBuzai();
        src = FakeSources();
        data.KuucyouSystem[0].KashitukiHoushiki.SetInt(method);
        data.KuucyouSystem[0].KashitukiNetugen.SetInt(steamSource);
        for (const char* code : {"030400", "030401", "030402"}) buzai.AddBuzai(code, Rows({{"5"}, {"10"}, {"20"}}));
        // Generators in t/h.
        for (const char* code : {"005100", "005101"}) buzai.AddBuzai(code, Rows({{"0.01"}, {"0.02"}, {"0.05"}}));
        // Steam pipes: size and the steam they carry in kg/h.
        buzai.AddBuzai("040009", Rows({{"20", "", "", "10"}, {"25", "", "", "13"}, {"32", "", "", "40"}}));

        AddRoom(data, 1, Rect(1, 1, 1, 0, 0, 6000, 5000), 1, 1);
        AddRoom(data, 1, Rect(2, 2, 1, 6000, 0, 8000, 2000), 1, 2);
        AddKeitou(data, 1, 1, 1, 0, 0, 1).Umu1 = true;
        const InitialWorkData::KeitouData main = data.Floors[1].Keitou[0];
        const InitialWorkData::KeitouData dry = AddKeitou(data, 1, 2, 1, 0, 0, 1);  // no humidifier
        InitialWorkData::KeitouData sub = main;
        sub.KeitouID = 2;
        sub.NetugenSystemNo = 2;
        sub.KikaishituIndex = -1;
        src.slots[{1, 0}] = main;
        src.slots[{1, 1}] = dry;
        src.slots[{3, 0}] = sub;
        src.keitou[{1, 1}] = Fuka(0, 0, 12.0);
        src.keitou[{1, 2}] = Fuka(0, 0, 20.0);
        src.keitou[{3, 2}] = Fuka(0, 0, 3.0);
        src.shitu[{1, 1}] = Fuka(0, 0, 12.0);
        src.shitu[{1, 2}] = Fuka(0, 0, 20.0);
        src.netugen = {Fuka(0, 0, 12.0), Fuka(0, 0, 3.0)};
        data.NetugenFuka[0] = data.NetugenFuka[1] = src.netugen[0];
    }
    // The sub system's pass: its systems in the floors' lists.
    void SubPass()
    {
        data.CurrentSystem = 2;
        for (auto& f : data.Floors) f.Keitou.clear();
        InitialWorkData::KeitouData sub = src.slots[{3, 0}];
        data.Floors[2].Keitou.push_back(sub);
        data.NetugenFuka[0] = data.NetugenFuka[1] = src.netugen[1];
    }
    std::string Bill()
    {
        std::string text;
        for (int i = 0; i < buzai.GetBuzaiCount(); ++i) {
            buzai.SetBuzaiIndex(i);
            const std::string code = buzai.GetBuzaiCode();
            for (int k = 0; k < buzai.GetKikakuCount(); ++k) {
                buzai.SetKikakuIndex(k);
                std::array<int, 5> key;
                for (int p = 0; p < 5; ++p) key[std::size_t(p)] = buzai.GetKikakuKey(p + 1);
                text += code + "[" + std::to_string(key[0]) + "," + std::to_string(key[3]) + "] " +
                        Entries(buzai, code, key) + "\n";
            }
        }
        return text;
    }

    InitialWorkData data;
    clsInitialBuzai buzai;
    FakeSources src;
};

TEST_F(HumidifierTest, HumidifiersByMethod)
{
    const struct {
        int method, source;
        bool withCategory;
        const char* bill;
    } cases[] = {
        {0, 0, true, ""},
        // Method 2 without its category: nothing at all, not even the generator.
        {2, 0, false, ""},
        // 12 kg/h fed to an air handler's electrode humidifier, all of it
        // humidity: one unit of the 20 kg/h model; the dry system gets none.
        {1, 0, true, "030400[1,1] 3x1.000\n"},
        // A vaporizing one turns half of it into humidity: 6 kg/h, the 10 kg/h model.
        {2, 0, true, "030401[1,1] 2x1.000\n"},
        // Steam from the main or the sub heat source: humidifiers only.
        {3, 1, true, "030402[1,1] 3x1.000\n"},
        {3, 2, true, "030402[1,1] 3x1.000\n"},
    };
    for (const auto& c : cases) {
        Plan(c.method, c.source);
        if (!c.withCategory) {
            clsInitialBuzai without;
            for (const char* code : {"030400", "030402", "005100", "040009"})
                without.AddBuzai(code, buzai.GetKikakuTable(code));
            buzai = without;
        }
        data.Floors[1].Keitou[1].Umu1 = false;
        CalcKashitsuki(data, buzai, src);
        EXPECT_EQ(Bill(), c.bill) << c.method << "/" << c.source;
        if (!c.withCategory) {
            // Each system it would humidify, by floor and number, and the kind
            // by its name (the method's when the catalogue has none).
            const std::string lacking = "気化式加湿器はこの熱源の組み合わせでは計上できないため計上されていません "
                                        "(空調システムで加湿器の方式を選び直してください)";
            EXPECT_EQ(src.notices, (std::vector<std::string>{"1F 系統1 " + lacking, "1F 系統2 " + lacking}));
        }
    }
}

// Steam of the plan's own generator, 12.0 + 3.0 kg/h: sized in the main
// pass for 15 kg/h = 0.015 t/h (the 0.02 t/h model), nothing of it in the
// sub pass. The generator stands on the roof: the first walk sees only the
// roof, the second goes up from storey 1, passing over storey 2.
TEST_F(HumidifierTest, OwnSteamGeneratorOncePerPlan)
{
    data.Floors[1].Keitou[1].Umu1 = false;
    CalcKashitsuki(data, buzai, src);
    EXPECT_EQ(Bill(),
              "005100[-1,0] 2x1.000\n"
              "030402[1,1] 3x1.000\n"
              // Storey 1: 5.5 m taken as 6 m at 12 kg/h; the main's piece of
              // storey 1 at 12 kg/h (4 m), of storey 3 at 15 kg/h (2.5 m taken as 2 m).
              "040009[1,0] 2x6.000\n"
              "040009[-1,0] 2x4.000 3x2.000\n");

    buzai = clsInitialBuzai();
    for (const char* code : {"030402", "005100", "040009"}) buzai.AddBuzai(code, Rows({{"5", "", "", "10"}, {"20", "", "", "40"}}));
    SubPass();
    CalcKashitsuki(data, buzai, src);
    EXPECT_EQ(Bill(), "030402[2,2] 1x1.000\n");
}

// Whatever the heat source's heating peak carries (an absorber's heating
// peak without humidifying water), the generator is sized on the design
// steam of the systems with a humidifier, 12.0 + 3.0 kg/h, with its pipes.
TEST_F(HumidifierTest, GeneratorSizedOnTheHumidifiersDesignSteamWhateverTheHeatSource)
{
    data.Floors[1].Keitou[1].Umu1 = false;
    CalcKashitsuki(data, buzai, src);
    const std::string withWater = Bill();
    const std::vector<std::string> named = src.notices;
    ASSERT_NE(withWater.find("005100[-1,0] 2x1.000"), std::string::npos) << withWater;
    Plan(3, 0);
    data.Floors[1].Keitou[1].Umu1 = false;
    src.netugen = {Fuka(0, 0, 0.0), Fuka(0, 0, 0.0)};
    data.NetugenFuka[0] = data.NetugenFuka[1] = src.netugen[0];
    CalcKashitsuki(data, buzai, src);
    EXPECT_EQ(Bill(), withWater);
    EXPECT_EQ(src.notices, named);

    // Without the generator's category in the set: named, the pipes still priced.
    buzai = clsInitialBuzai();
    src.notices.clear();
    for (const char* code : {"030402", "040009"}) buzai.AddBuzai(code, Rows({{"5", "", "", "10"}, {"20", "", "", "40"}}));
    CalcKashitsuki(data, buzai, src);
    ASSERT_EQ(src.notices.size(), named.size() + 1);
    EXPECT_NE(src.notices.back().find("005100"), std::string::npos) << src.notices.back();
    EXPECT_NE(Bill().find("040009[-1,0]"), std::string::npos);
}

// An oil-fired sub heating source on storey 3 supplies the generator: the
// oil-fired model, the first walk from the roof down to storey 3 and the
// second from storey 1 up to storey 2.
TEST_F(HumidifierTest, GeneratorOnAGivenFloor)
{
    data.Floors[1].Keitou[1].Umu1 = false;
    NetugenSource& heating = data.NetugenSystem[1].Source[1];
    heating.NetugenEnergyID.SetInt(3);
    heating.Secchi.SecchiIchiID2.SetInt(1);
    heating.Secchi.SecchiFloorID.SetInt(3);
    CalcKashitsuki(data, buzai, src);
    EXPECT_EQ(Bill(),
              "005101[-1,0] 2x1.000\n"
              "030402[1,1] 3x1.000\n"
              "040009[-1,0] 1x2.000 2x4.000\n"
              "040009[1,0] 2x6.000\n");
}

// A generator on 1F (the main's heating source stands there) for the
// humidifiers of 1F (12 kg/h) and 5F (3 kg/h) of a building whose 2～4F row
// has its humidifier taken off: the steam main runs up through 2F, 3F and
// 4F, each taking the section that carries 5F's steam (3 kg/h, 20A, its
// storey height 3.5 m taken as 4 m), as a water riser passes the storeys it
// does not serve; 1F's own section carries both (15 kg/h, 32A).
TEST_F(HumidifierTest, TheSteamMainPassesTheStoreysBetweenItsSourceAndTheStoreysItServes)
{
    data = Building({{1, 1, 1, 4.0}, {2, 2, 4, 3.5}, {3, 5, 5, 3.0}});
    buzai = clsInitialBuzai();
    src = FakeSources();
    data.KuucyouSystem[0].KashitukiHoushiki.SetInt(3);
    data.KuucyouSystem[0].KashitukiNetugen.SetInt(0);
    NetugenSource& heating = data.NetugenSystem[0].Source[1];
    heating.NetugenEnergyID.SetInt(2);
    heating.Secchi.SecchiIchiID2.SetInt(1);
    heating.Secchi.SecchiFloorID.SetInt(1);
    buzai.AddBuzai("030402", Rows({{"5"}, {"10"}, {"20"}}));
    buzai.AddBuzai("005100", Rows({{"0.01"}, {"0.02"}, {"0.05"}}));
    buzai.AddBuzai("040009", Rows({{"20", "", "", "10"}, {"25", "", "", "13"}, {"32", "", "", "40"}}));
    const double water[] = {0, 12.0, 8.0, 3.0};
    for (int id : {1, 2, 3}) {
        AddRoom(data, id, Rect(1, 1, 1, 0, 0, 6000, 5000), id, 1);
        InitialWorkData::KeitouData& k = AddKeitou(data, id, 1, 1, 0);
        k.Umu1 = id != 2;
        src.slots[{id, 0}] = k;
        src.keitou[{id, 1}] = Fuka(0, 0, water[id]);
        src.shitu[{id, 1}] = Fuka(0, 0, water[id]);
    }
    src.netugen = {Fuka(0, 0, 23.0), Fuka(0, 0, 0.0)};
    data.NetugenFuka[0] = data.NetugenFuka[1] = src.netugen[0];
    CalcKashitsuki(data, buzai, src);
    EXPECT_EQ(Bill(),
              "005100[-1,0] 2x1.000\n"
              "030402[1,1] 3x1.000\n"
              "030402[3,1] 1x1.000\n"
              // 5F 3 m, 4F, 3F and 2F 4 m each at 3 kg/h; 1F 4 m at 15 kg/h.
              "040009[-1,0] 1x15.000 3x4.000\n");
    EXPECT_EQ(src.notices,
              (std::vector<std::string>{"2～4F 系統1 加湿器なし (系統の編集で加湿器をありにすると計上されます)"}));
}

// Which systems a humidifying plan names: a system that humidifies its
// rooms' air and has no humidifier, a system whose rooms no system can
// humidify, and nothing for a system that serves no room. Storey 1 holds
// systems 1 and 2 (as the cases make them) and room 1.
TEST_F(HumidifierTest, NamesWhatIsLeftOutAndNothingElse)
{
    struct System {
        int id, kind, provider;
        bool humidifier;
    };
    const char* const none = "加湿器なし (系統の編集で加湿器をありにすると計上されます)";
    const char* const nowhere = "加湿器を設けられる空調機・外調機がないため計上されていません"
        " (この熱源の組み合わせには外調機がないため、加湿しないときは「空調システム」で加湿器の方式を「なし」にしてください)";
    const struct {
        const char* what;
        std::vector<System> systems;
        int unit, outdoor;  // room 1's air-conditioning and outdoor-air systems
        double roomWater;   // kg/h the room's air asks for in winter
        bool withCategory;
        const char* bill;   // nullptr: not checked
        std::vector<std::string> notices;
    } cases[] = {
        {"multi-split units with a total-heat-exchanger system",
         {{1, 2, 0, false}, {2, 4, 0, false}}, 1, 2, 4.0, true, "", {std::string("1F 系統1 ") + nowhere}},
        {"an air handler passing its outdoor air to a heat-exchanger system",
         {{1, 1, 2, false}, {2, 4, 0, false}}, 1, 0, 4.0, true, "", {std::string("1F 系統1 ") + none}},
        {"the same air handler with its humidifier",
         {{1, 1, 2, true}, {2, 4, 0, false}}, 1, 0, 4.0, true, "030401[1,1] 2x1.000\n", {}},
        {"an air handler on a humidifying outdoor-air unit",
         {{1, 1, 2, false}, {2, 3, 0, true}}, 1, 0, 4.0, true, nullptr, {}},
        {"an air handler that serves no room",
         {{1, 1, 0, true}, {2, 1, 0, false}}, 1, 0, 4.0, true, "030401[1,1] 2x1.000\n", {}},
        {"multi-split units for a room that needs no humidity",
         {{1, 2, 0, false}, {2, 4, 0, false}}, 1, 2, 0.0, true, "", {}},
        {"a set without the kind, no system given a humidifier yet",
         {{1, 1, 0, false}, {2, 1, 0, false}}, 1, 0, 4.0, false, "",
         {"1F 系統1 名030401はこの熱源の組み合わせでは計上できないため計上されていません "
          "(空調システムで加湿器の方式を選び直してください)"}},
        {"a set without the kind, no system serving a room",
         {{1, 1, 0, false}, {2, 1, 0, false}}, 0, 0, 4.0, false, "", {}},
    };
    for (const auto& c : cases) {
        Plan(2, 0);
        if (!c.withCategory) {
            clsInitialBuzai without;
            for (const char* code : {"030400", "030402"}) without.AddBuzai(code, buzai.GetKikakuTable(code));
            buzai = without;
            src.bunrui.insert("030401");  // the catalogue names it
        }
        data.Floors[1].Keitou.clear();
        for (std::size_t i = 0; i < c.systems.size(); ++i) {
            const System& s = c.systems[i];
            InitialWorkData::KeitouData& k = AddKeitou(data, 1, s.id, s.kind, 0, 0, 1);
            k.Kubun2 = int16_t(s.provider > 0 ? 1 : 0);
            k.Kubun3 = int16_t(s.provider);
            k.Umu1 = s.humidifier;
            src.slots[{1, int(i)}] = k;
        }
        auto& rooms = data.Floors[1].ShituKeitou;
        rooms.resize(1);
        rooms[0] = ShituKeitouData{};
        rooms[0].KuucyoukiKeitouFloorID = int16_t(c.unit > 0 ? 1 : 0);
        rooms[0].KuucyoukiKeitouID = int16_t(c.unit);
        rooms[0].GaicyoukiKeitouFloorID = int16_t(c.outdoor > 0 ? 1 : 0);
        rooms[0].GaicyoukiKeitouID = int16_t(c.outdoor);
        data.Floors[1].Shitu.resize(1);
        src.shitu[{1, 1}] = Fuka(0, 0, c.roomWater);
        CalcKashitsuki(data, buzai, src);
        if (c.bill) {
            EXPECT_EQ(Bill(), c.bill) << c.what;
        }
        EXPECT_EQ(src.notices, c.notices) << c.what;
    }
}

}  // namespace
}  // namespace initialtest

namespace initialtest {
namespace {

// Worked by hand: an outdoor-air unit takes 2 000 m³/h of outdoor air at
// 1.6 g/kg (a Tokyo winter design day) to the rooms' 22 °C 40 % (6.6 g/kg):
// 2 000 m³/h × 1.2 kg/m³ × (6.6 − 1.6) g/kg / 1000 = 12.0 kg/h of humidity.
// The heat-load totals carry the water the humidifier is fed for it (twice
// that for an electrode unit on an outdoor-air unit, four times for a
// vaporizing one); the humidifier is sized for the 12.0 kg/h it must give:
// one unit of the 20 kg/h model (rows 5, 10, 20), not two or three.
TEST_F(HumidifierTest, SizedForTheHumidityTheSystemNeedsNotTheWaterItIsFed)
{
    constexpr double kHumidity = 2000 * 1.2 * (6.6 - 1.6) / 1000;
    ASSERT_DOUBLE_EQ(kHumidity, 12.0);
    for (int method : {1, 2, 3}) {
        Plan(method, 1);
        InitialWorkData::KeitouData& unit = data.Floors[1].Keitou[0];
        unit.Kubun1 = 3;
        src.slots[{1, 0}] = unit;
        src.keitou[{1, 1}] = Fuka(0, 0, modCalcFuka::CalcKashituRyou(kHumidity, 3, method, 0));
        src.notices.clear();
        CalcKashitsuki(data, buzai, src);
        const std::string code = method == 2 ? "030401" : method == 3 ? "030402" : "030400";
        EXPECT_EQ(Bill(), code + "[1,1] 3x1.000\n") << method;
        // The air handler of storey 1 without a humidifier is named.
        ASSERT_EQ(src.notices.size(), 1u) << method;
        EXPECT_EQ(src.notices[0].rfind("1F 系統2 加湿器なし", 0), 0u) << src.notices[0];
    }
}

}  // namespace
}  // namespace initialtest
