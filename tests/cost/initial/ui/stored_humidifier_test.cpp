// The humidifier method and steam source a project stores, as a user meets
// them after changing the heat source: the Sapporo clinic's plan 1 set in
// the air-conditioning window (F03) on its water chiller with a gas steam
// boiler, then each pair the heat-source window (F02) offers chosen there,
// both windows driven offscreen in the user's order. F03 then shows what is
// stored and names what it cannot offer; the runs price and charge only what
// F03 shows, or refuse naming F03 until the user chooses there.
#include "base/ByteLength.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/modUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/SystemSenteiModel.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using K = KuuchouHoushikiModel;

// What the project stores for plan 1's humidifiers before the pair changes.
struct Stored {
    int Method = 0;
    int Source = -1;  // 蒸気式 only
};

void PrintTo(const Stored& s, std::ostream* os)
{
    *os << kashituki::kNames[std::size_t(s.Method)]
        << (s.Source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(s.Source)]);
}

// The names the estimate gives the methods' humidifiers and the generator.
const char* HumidifierLine(int method)
{
    return method == kashituki::kDenkyoku ? "電極式加湿器" : method == kashituki::kKika ? "気化式加湿器" : "蒸気式加湿器";
}

class StoredHumidifierTest : public vrktest::ProjectFixture, public ::testing::WithParamInterface<Stored> {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    }

    // The heat-source window's pairs for plan 1's main system, as its lists cascade.
    static std::vector<std::array<int, 4>> OfferedPairs()
    {
        std::vector<std::array<int, 4>> pairs;
        SystemSenteiModel m;
        m.LoadPlans();
        const int coolingTypes = int(m.Cell(1, 1).entries.size());
        for (int t = 0; t < coolingTypes; ++t) {
            m.Choose(1, 1, t);
            const int heatingTypes = m.Cell(1, 4).locked ? 0 : int(m.Cell(1, 4).entries.size());
            for (int h = heatingTypes == 0 ? -1 : 0; h < heatingTypes; ++h) {
                if (h >= 0) m.Choose(1, 4, h);
                auto energies = [&](int row) {
                    return m.Cell(1, row).locked || m.Code(1, row - 1) == 0 ? 1 : int(m.Cell(1, row).entries.size());
                };
                for (int e1 = 0; e1 < energies(2); ++e1) {
                    if (energies(2) > 1) m.Choose(1, 2, e1);
                    for (int e2 = 0; e2 < energies(5); ++e2) {
                        if (energies(5) > 1) m.Choose(1, 5, e2);
                        const std::array<int, 4> pair{m.Code(1, 1), m.Code(1, 2), h < 0 ? -1 : m.Code(1, 4),
                                                      m.Code(1, 5)};
                        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
                    }
                }
            }
        }
        return pairs;
    }

    // F02 opened, plan 1's main pair picked in its grid, closed; what its close said.
    static std::string ChoosePairInF02(const std::array<int, 4>& pair)
    {
        ScriptedMessages any([](const std::string&) {});
        frmSystemSentei w;
        ShowWindow(&w);
        const auto pick = [&](int row, int code) {
            const int at = IndexOfCode(w.Model().Cell(1, row), code);
            ASSERT_GE(at, 0) << "row " << row << " code " << code;
            if (at != w.Model().Cell(1, row).selection) PickComboEntry(w.ssSystem, 1, row, at);
        };
        pick(1, pair[0]);
        if (!w.Model().Cell(1, 2).locked && pair[0] != 0) pick(2, pair[1]);
        if (pair[2] >= 0) pick(4, pair[2]);
        if (!w.Model().Cell(1, 5).locked && pair[2] > 0) pick(5, pair[3]);
        const std::size_t open = any.ShownPrompts().size();
        EXPECT_TRUE(CloseWindow(&w));
        std::string said;
        for (std::size_t i = open; i < any.ShownPrompts().size(); ++i) said += any.ShownPrompts()[i].prompt;
        return said;
    }

    // What F03 shows for plan 1's humidifiers, the steam sources its list
    // offers, and what it said at opening.
    struct Shown {
        std::string Method, Source, Said;
        std::vector<std::string> Sources;
        bool Complete = false;
    };
    // F03 opened and read, then: `edit` done in its grid (none: closed as
    // opened, left so where it asks whether to close without editing on).
    static Shown LookInF03(const std::function<void(frmKuuchouHoushikiSettei&)>& edit = {})
    {
        ScriptedMessages prompts([](const std::string&) {});
        prompts.AnswerMsgBox("確定できないデータがあります。", vb::vbYes);
        frmKuuchouHoushikiSettei w;
        ShowWindow(&w);
        Shown s;
        s.Method = Trim(w.ssKuuchouHoushiki->GetText(1, K::kHumidifierRow).substr(0, 50));
        s.Source = w.ssKuuchouHoushiki->LockedAt(1, K::kHumidifierSourceRow)
                       ? std::string()
                       : Trim(w.ssKuuchouHoushiki->GetText(1, K::kHumidifierSourceRow).substr(0, 50));
        for (const auto& p : prompts.ShownPrompts())
            if (p.style == vb::vbExclamation) s.Said += p.prompt;
        for (const std::string& e : w.Model().Cell(1, K::kHumidifierSourceRow).entries) s.Sources.push_back(Trim(LeftB(e, 50)));
        if (edit) edit(w);
        s.Complete = !w.Model().FindIncomplete();
        EXPECT_TRUE(CloseWindow(&w));
        return s;
    }

    // The clinic's room on what plan 1's systems now are: an air handler (or
    // else a distributed unit) and the outdoor-air unit where there is one,
    // in the machine room and the shaft, as the room window puts it.
    void PlaceTheRoom()
    {
        vrktest::KeitouRef unit{}, outdoor{};
        int unitKind = 0;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, k));
            if (r.KeitouID.Int() == 0) break;
            if (r.NetugenSystemNo.Int() != 1) continue;
            const int kind = r.KuucyoukiKubun.Int();
            if ((kind == 1 || kind == 2) && (unitKind == 0 || kind < unitKind)) unit = {1, r.KeitouID.Int()}, unitKind = kind;
            if (kind == 3 && outdoor.ID == 0) outdoor = {1, r.KeitouID.Int()};
            Build().EditKeitou(1, 1, k, [](KeitouRecord& s) {
                s.KikaishituNo.SetInt(1);
                s.ShaftNo.SetInt(1);
            });
            Build().ShaftCell(1, 1, {1, r.KeitouID.Int()}, 1);
        }
        ASSERT_NE(unitKind, 0);
        Build().RoomPlan(1, 1, 0, unit, 1, outdoor);
        Build().MachineRoomCell(1, 1, 0, 0, 1).MachineRoomCell(1, 1, 0, 1, 1);
    }

    // Heat loads and capacities, which the humidifiers do not concern.
    static void RunToCapacities()
    {
        ScriptedMessages any([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }

    // The estimate: its refusal (empty when it ran) and what it left out.
    struct Estimate {
        std::string Refusal;
        RunNotices Notices;
    };
    static Estimate RunTheEstimate()
    {
        ScriptedMessages any([](const std::string&) {});
        Estimate e;
        clsCalcInitialCost run(&e.Notices);
        if (!vrktest::RunAndCommit(run, e.Refusal) && e.Refusal.empty()) e.Refusal = "failed without a word";
        return e;
    }
    // The running cost by full-load hours: its refusal and notices.
    Estimate RunTheRunningCost()
    {
        vrktest::AnnualMethodOnSampleContracts(Build(), 1);
        Build().CostHouhou(2, vrktest::kOfficeZenfukaHours);
        ScriptedMessages prompts([](const std::string&) {});
        Estimate e;
        clsCalcRunningCost run(nullptr, nullptr, &e.Notices);
        if (!vrktest::RunAndCommit(run))
            for (const auto& p : prompts.ShownPrompts()) e.Refusal += p.prompt;
        return e;
    }

    // The names of plan 1's estimate lines of the main system.
    std::vector<std::string> Lines() const
    {
        namespace cr = CostResultRecords;
        std::vector<std::string> lines;
        WorkFileHandle initial(WorkPath("INITIAL.WK1"), true);
        for (int t = 1; t <= cr::KoujiTypes; ++t)
            for (int k = 0; k < cr::UchiwakeLines; ++k) {
                InitialUchiwakeRecord r;
                GetInitialUchiwakeRec(initial, cr::InitialUchiwake(t, 1, k), r);
                if (r.BunruiName.IsBlank()) break;
                lines.push_back(Trim(r.BunruiName.Text()));
            }
        return lines;
    }
    // RCCBLIST.WK1's holders of a category family or code.
    int Holders(const std::string& code) const
    {
        const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
        int n = 0;
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord))
            if (rccb.compare(at + 1, code.size(), code) == 0) ++n;
        return n;
    }

    // The humidifiers' own generators RCCBLIST.WK1 holds: "0051" holders of
    // the whole plan, on no floor.
    int OwnGenerators() const
    {
        const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
        int n = 0;
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord)) {
            RccbListRecord r;
            std::memcpy(&r, rccb.data() + at, sizeof r);
            if (r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.KeitouID.Int() == 0) ++n;
        }
        return n;
    }

    // Whether plan 1's pair as F02 stored it has method m's humidifiers in
    // its equipment set (the sample master's NetugenSystemBuzai).
    bool InTheSet(int m) const
    {
        const NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
        const std::string key = "NetugenSystemID1 = " + std::to_string(r.Source[0].NetugenSystemID.Int()) +
                                " AND NetugenEnergyID1 = " + std::to_string(r.Source[0].NetugenEnergyID.Int()) +
                                " AND NetugenSystemID2 = " + std::to_string(r.Source[1].NetugenSystemID.Int()) +
                                " AND NetugenEnergyID2 = " + std::to_string(r.Source[1].NetugenEnergyID.Int());
        const auto holds = [&](const std::string& codes) {
            return std::stoi(SqlRows(MasterPath(), "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE " + key +
                                                       " AND BunruiCode IN (" + codes + ")")
                                 .at(0)) > 0;
        };
        return holds(std::string("'") + kashituki::BunruiCode(m) + "'");
    }
    // Whether plan 1's main holds a unit that can hold a humidifier, as F02
    // left its record 3: an air handler or an outdoor-air unit.
    bool HoldsHumidifiers() const
    {
        const KuucyouSystemRecord r = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
        return !r.KuucyoukiCode.IsBlank() || !r.GaicyoukiCode.IsBlank();
    }
    // Whether the room PlaceTheRoom put is humidified by a unit that can
    // hold a humidifier: its air handler, or an outdoor-air unit.
    bool RoomHeld() const
    {
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, k));
            if (r.KeitouID.Int() == 0) break;
            if (r.NetugenSystemNo.Int() == 1 && (r.KuucyoukiKubun.Int() == 1 || r.KuucyoukiKubun.Int() == 3)) return true;
        }
        return false;
    }
};

// Each pair F02 offers, chosen after F03 stored the parameter: a steam
// source the pair cannot give is named as F02 closes, which leaves
// 空調システム undone; F03 shows the stored method and source (none of its
// own entries in their place), names each it cannot offer, offers no such
// source in its list, and closed as opened it stores nothing. The estimate
// prices the humidifiers F03 shows where the pair's equipment holds them and
// a unit can hold them (the generator too with 単独設置), else leaves them out
// and names them; the running cost charges only what is priced (a generator,
// electrode units) and names humidifiers the equipment cannot price. A steam
// source the pair's heat source cannot give is refused by both runs, naming
// F03, until the user picks there what it offers.
TEST_P(StoredHumidifierTest, EveryPairChangedAfterTheHumidifierWasSetIsShownPricedAndChargedAsStored)
{
    const Stored stored = GetParam();
    CloseAllWorkFiles();
    for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
    Build() = vrktest::ProjectBuilder();
    Build().SapporoClinicProject();
    const std::vector<std::array<int, 4>> pairs = OfferedPairs();
    ASSERT_GE(pairs.size(), 10u);
    int refused = 0, leftOut = 0, priced = 0;
    for (const std::array<int, 4>& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + "," + std::to_string(pair[1]) + "," + std::to_string(pair[2]) + "," +
                     std::to_string(pair[3]));
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().SapporoClinicProject();
        // F03 on the chiller with its gas steam boiler: the method and source chosen.
        LookInF03([&](frmKuuchouHoushikiSettei& w) {
            PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierRow,
                           IndexOfCode(w.Model().Cell(1, K::kHumidifierRow), stored.Method));
            if (stored.Source >= 0)
                PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierSourceRow,
                               IndexOfCode(w.Model().Cell(1, K::kHumidifierSourceRow), stored.Source));
        });
        ASSERT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).KashitukiHoushiki.Int(), stored.Method);
        const std::string atClose = ChoosePairInF02(pair);
        if (HasFatalFailure()) return;
        const NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
        const bool sourceOffered =
            stored.Source < 0 || kashituki::SteamSourceOffered(stored.Source, main.Source[1].BunruiCode.Text(), "");
        // A source the new pair cannot give is named as F02 closes, and 空調システム is left undone.
        const std::size_t step = atClose.find("「空調システム」を開いて");
        EXPECT_EQ(step != std::string::npos && atClose.find("加湿熱源を選び直してください", step) != std::string::npos,
                  !sourceOffered)
            << atClose;
        if (!sourceOffered) {
            EXPECT_NE(atClose.find(std::string("「") + kashituki::kSourceNames[std::size_t(stored.Source)] + "」"),
                      std::string::npos)
                << atClose;
            EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag2.Text(), "0");
        }

        // F03 as the user opens it now.
        const std::string before = ReadFile(WorkPath("SYSTEM.WK1"));
        Shown shown = LookInF03();
        EXPECT_EQ(shown.Method, kashituki::kNames[std::size_t(stored.Method)]);
        if (stored.Source >= 0) {
            EXPECT_EQ(shown.Source, kashituki::kSourceNames[std::size_t(stored.Source)]);
            // Shown as stored, never offered where the pair cannot give it.
            EXPECT_EQ(std::count(shown.Sources.begin(), shown.Sources.end(),
                                 kashituki::kSourceNames[std::size_t(stored.Source)]) == 1,
                      sourceOffered);
            if (!sourceOffered) {
                EXPECT_FALSE(shown.Complete);
            }
        }
        const bool methodPriced = InTheSet(stored.Method) && HoldsHumidifiers();
        EXPECT_EQ(shown.Said.find(std::string("「") + kashituki::kNames[std::size_t(stored.Method)] + "」") !=
                      std::string::npos,
                  !methodPriced)
            << shown.Said;
        if (stored.Source >= 0) {
            EXPECT_EQ(shown.Said.find(std::string("「") + kashituki::kSourceNames[std::size_t(stored.Source)] + "」") !=
                          std::string::npos,
                      !sourceOffered)
                << shown.Said;
        }
        EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), before) << "F03 closed as opened stored something";
        if (!shown.Complete) {
            // A pair whose units F02 could not choose: the user gives the room its unit in F03.
            shown = LookInF03([](frmKuuchouHoushikiSettei& w) {
                for (int row : {2, 6})
                    if (!w.Model().Cell(1, row).locked && w.Model().Cell(1, row).entries.size() > 1) {
                        PickComboEntry(w.ssKuuchouHoushiki, 1, row, 1);
                        break;
                    }
                if (!w.Model().Cell(1, 7).locked && w.Model().Cell(1, 7).selection < 0)
                    PickComboEntry(w.ssKuuchouHoushiki, 1, 7, 0);
            });
            shown = LookInF03();
        }
        PlaceTheRoom();
        if (HasFatalFailure()) return;
        RunToCapacities();
        if (HasFatalFailure()) return;

        // The runs, on what F03 now shows.
        const int method = shown.Method == "蒸気式" ? 3 : shown.Method == "気化式" ? 2 : shown.Method == "電極式" ? 1 : 0;
        const bool own = method == kashituki::kJouki && shown.Source == "単独設置";
        const bool refusesSource = method == kashituki::kJouki && !own && !sourceOffered;
        Estimate estimate = RunTheEstimate();
        if (refusesSource) {
            ++refused;
            EXPECT_NE(estimate.Refusal.find("プラン1"), std::string::npos) << estimate.Refusal;
            EXPECT_NE(estimate.Refusal.find(std::string("「") + kashituki::kSourceNames[std::size_t(stored.Source)]),
                      std::string::npos)
                << estimate.Refusal;
            EXPECT_NE(estimate.Refusal.find("「空調システム」で加湿熱源を選び直してください"), std::string::npos)
                << estimate.Refusal;
            // The step it names, taken: 単独設置 picked in F03.
            shown = LookInF03([](frmKuuchouHoushikiSettei& w) {
                PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierSourceRow, 0);
            });
            EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).KashitukiNetugen.Int(), kashituki::kOwnSteam);
            RunToCapacities();
            estimate = RunTheEstimate();
            EXPECT_EQ(estimate.Refusal, "");
            // An earlier release's project with the stored source and its
            // estimate standing: the running cost refuses it too, naming F03.
            KuucyouSystemRecord scheme = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
            scheme.KashitukiNetugen.SetInt(stored.Source);
            Build().KuucyouSystem(1, 1, scheme);
            const Estimate running = RunTheRunningCost();
            EXPECT_NE(running.Refusal.find("「空調システム」で加湿熱源を選び直してください"), std::string::npos)
                << running.Refusal;
            continue;
        }
        ASSERT_EQ(estimate.Refusal, "");
        const std::vector<std::string> lines = Lines();
        const auto has = [&](const std::string& name) { return std::find(lines.begin(), lines.end(), name) != lines.end(); };
        const bool inTheSet = method != kashituki::kNone && InTheSet(method);
        const bool isPriced = inTheSet && RoomHeld();
        if (method != kashituki::kNone) {
            EXPECT_EQ(has(HumidifierLine(method)), isPriced) << HumidifierLine(method);
        }
        EXPECT_EQ(has("加湿用蒸気ボイラ(ガス)") || has("加湿用蒸気ボイラ(油)"), own && isPriced);
        const auto named = [&](const RunNotices& n) {
            for (const RunNotices::Notice& x : n.Items())
                if (x.What.find("加湿器") != std::string::npos) return true;
            return false;
        };
        EXPECT_EQ(named(estimate.Notices), method != kashituki::kNone && !isPriced);
        const Estimate running = RunTheRunningCost();
        EXPECT_EQ(running.Refusal, "");
        // The running cost names every humidifier it leaves uncharged, as the
        // estimate does: those the equipment cannot price, and those of a
        // room no unit can hold one for (the ice-storage and multi-split
        // pairs), with the estimate's reason.
        EXPECT_EQ(named(running.Notices), method != kashituki::kNone && !isPriced) << running.Notices.MessageText();
        if (method != kashituki::kNone && inTheSet && !RoomHeld()) {
            EXPECT_NE(running.Notices.MessageText().find("加湿器を設けられる空調機・外調機がないため"), std::string::npos)
                << running.Notices.MessageText();
        }
        // Charged only as F03 shows: a generator where it shows 単独設置, electrode units where it shows 電極式.
        EXPECT_EQ(OwnGenerators(), own && isPriced ? 1 : 0);
        EXPECT_EQ(Holders("030400"), method == kashituki::kDenkyoku && isPriced ? 1 : 0);
        (isPriced ? priced : leftOut) += method != kashituki::kNone;
    }
    std::printf("%zu pairs: %d refused until the source was chosen in F03, %d left out and named, %d priced\n",
                pairs.size(), refused, leftOut, priced);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredHumidifierTest,
                         ::testing::Values(Stored{kashituki::kJouki, kashituki::kMainSteam},
                                           Stored{kashituki::kJouki, kashituki::kOwnSteam},
                                           Stored{kashituki::kDenkyoku, -1}, Stored{kashituki::kKika, -1}),
                         [](const ::testing::TestParamInfo<Stored>& info) {
                             return info.param.Method == kashituki::kJouki
                                        ? (info.param.Source == kashituki::kMainSteam ? "SteamFromTheMain"
                                                                                      : "SteamOfItsOwn")
                                        : info.param.Method == kashituki::kDenkyoku ? "Electrode" : "Vaporizing";
                         });

}  // namespace
