// What a unit left out takes with it, named with its quantities and yen,
// alike for every kind: set against the estimate with one unit of it
// counted (of its model, or of the kind's first where none is chosen).
// Worked out here by hand from the master, the rows and the rooms:
// - the Naha clinic's air handler chosen as none: the foundation keeps its
//   category and loses that handler's installation area (2 m² for the
//   kind's first model), priced at the foundation's 25,000 yen per m²;
// - one of the Naha office's multi-split outdoor units chosen as none: the
//   indoor units of the rooms its system serves go with it, counted from
//   KUUYOU and priced from the master, and so do their refrigerant pipes
//   and drains;
// - one multi-split room's indoor units chosen as none: that room's
//   refrigerant pipes and drains go with them, nothing else;
// - and after the items, the lump sums (式) taken from what they went with,
//   and the whole the estimate lost.
#include "InitialCostFixture.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace initialtest {
namespace {

class LeftOutWithTest : public InitialCostFixture {
protected:
    // Heat loads and capacities, then the estimate as it stands.
    void Prepare()
    {
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        clsCalcNetuFuka loads;
        RunAndCommit(loads);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
        ScriptedPrompts prompts;
        ASSERT_TRUE(Run()) << error;
    }
    // The row chosen as none, as F15/F16 store it (no model, no units),
    // with the record of chosen models of the rows as they then stand.
    template <class Record>
    void ChooseNone(int plan, const std::string& file, int32_t n)
    {
        Record r = Read<Record>(file + std::to_string(plan), n);
        r.KikakuNo.SetText("  ");
        r.Suuryou.SetText("     ");
        ProjectBuilder::Write(file + std::to_string(plan), n, r);
        Build().ChosenModelsOfRows(plan);
    }
    // The records of the plan's file whose category begins with `prefix`.
    template <class Record>
    std::vector<std::pair<int32_t, Record>> Rows(int plan, const std::string& file, int32_t first,
                                                 const std::string& prefix) const
    {
        std::vector<std::pair<int32_t, Record>> rows;
        const std::string bytes = ReadFile(WorkPath(file + std::to_string(plan)));
        for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
            const Record r = Read<Record>(file + std::to_string(plan), n);
            if (r.BunruiCode.Text().compare(0, prefix.size(), prefix) == 0) rows.emplace_back(n, r);
        }
        return rows;
    }
    // The quantity of the plan's estimate lines named `name`, main system.
    double Quantity(int plan, const std::string& name) const
    {
        double q = 0;
        ForEachLineNamed(plan, name, [&](int, const InitialUchiwakeRecord& r) { q += r.Suuryou.Value(); });
        return q;
    }
    // What the run says follows the units left out: the notice's text after
    // "<units>が計上されていないため、".
    std::string LeftOutWith(const std::string& units) const
    {
        const std::string head = units + "が計上されていないため、";
        for (const RunNotices::Notice& n : notices.Items())
            if (n.What.compare(0, head.size(), head) == 0) return n.What.substr(head.size());
        return {};
    }
    // A master figure of a model.
    double Master(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        double value = 0;
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    static std::string Yen(double yen) { return FormatNumber(yen, "#,##0") + "円"; }
    // The lump sums (式) a notice names after the items, and its whole:
    // "・搬入据付費 (90,000円減)・…に減っています。見積は合わせて 2,192,000円少なくなっています。".
    static std::string LumpSumsAndWhole()
    {
        return "(・(搬入据付費|保温塗装工事|弁類|スリーブ入れ|配管付属品|ダクト付属品|自動制御設備工事|電気設備工事) "
               "\\([0-9,]+円減\\))*に減っています。見積は合わせて [0-9,]+円少なくなっています。";
    }
};

// Five storeys in Naha; plan 3 multi-split outdoor units with outdoor-air units.
void NahaOffice(ProjectBuilder& b)
{
    b.FiveStoreyOfficeProject().Site(7, 1);
    NetugenSystemRecord multi = b.Read<NetugenSystemRecord>("SYSTEM.WK3", SystemRecords::NetugenMain);
    multi.NetugenSystemKubunID.SetInt(5);
    b.NetugenSystem(3, SystemRecords::NetugenMain, multi);
}

TEST_F(LeftOutWithTest, AnAirHandlerTakesItsShareOfTheFoundation)
{
    Build().NahaClinicProject();
    Prepare();
    const double before = Quantity(1, "機器基礎");
    const auto handlers = Rows<KuuyouRecord>(1, "KUUYOU.WK", LoadResultRecords::KuuyouFirst, "0200");
    ASSERT_EQ(handlers.size(), 1u);
    const KuuyouRecord chosen = handlers[0].second;
    ChooseNone<KuuyouRecord>(1, "KUUYOU.WK", handlers[0].first);
    ASSERT_TRUE(Run()) << error;
    // By hand: the handler the capacity run chose stood on the foundation
    // with its installation area; the kind's first model stands in for the
    // words, installed indoors alike, its area at the foundation's price.
    const auto areaOf = [&](double model) {
        return Master(R"(SELECT "SecchiMenseki" FROM "BuzaiKikaku" WHERE "BuzaiIDL" = 301 AND "KikakuID" = )" +
                      NumberText(model));
    };
    const double area = areaOf(1);
    const double price = Master(R"(SELECT "Tanka1" FROM "BuzaiKikaku" WHERE "BuzaiIDL" = 511 AND "KikakuID" = 1)") *
                         Master(R"(SELECT "TankaKakeritu" FROM "Buzai" WHERE "BuzaiIDL" = 511)") / 100;
    ASSERT_EQ(area, 2.0);
    ASSERT_EQ(price, 25000.0);
    // The foundation is priced on whole m², its area rounded.
    const double after = Quantity(1, "機器基礎");
    EXPECT_NEAR(after, before - areaOf(chosen.KikakuNo.Value()) * chosen.Suuryou.Value(), 0.5);
    const std::string said = LeftOutWith("空調機");
    const std::string foundation =
        "機器基礎 " + NumberText(after + area) + " → " + NumberText(after) + "m2 (" + Yen(area * price) + "減)";
    EXPECT_EQ(said.substr(0, foundation.size()), foundation) << said;
    EXPECT_TRUE(std::regex_match(said.substr(std::min(said.size(), foundation.size())), std::regex(LumpSumsAndWhole())))
        << said;
}

TEST_F(LeftOutWithTest, AMultiSplitOutdoorUnitTakesItsIndoorUnitsWithTheirPipesAndDrains)
{
    NahaOffice(Build());
    Prepare();
    const auto outdoor = Rows<NetuyouKikiRecord>(3, "NETUYOU.WK", LoadResultRecords::NetuyouKikiFirst, "0011");
    ASSERT_GE(outdoor.size(), 2u);
    const int floorId = outdoor[0].second.FloorID.Int(), keitou = outdoor[0].second.KeitouID.Int();
    // By hand: the indoor units of the rooms the outdoor unit's system
    // serves, by kind, from KUUYOU and the rooms' systems.
    InitialWorkData data = ReadWorkData();
    {
        WorkFileHandle systems(WorkPath("HEIMENZ3.WK3"), true);
        data.ReadShituKeitouList(systems);
    }
    std::map<std::string, double> served, all, yen;  // by category code: units, and the served units' price
    for (const auto& [n, r] : Rows<KuuyouRecord>(3, "KUUYOU.WK", LoadResultRecords::KuuyouFirst, "0205")) {
        const int f = data.GetFloorIndex(r.FloorID.Int());
        ASSERT_GE(f, 0);
        const double units = r.Suuryou.Value() * data.Floors[std::size_t(f)].FloorCount;
        all[Trim(r.BunruiCode.Text())] += units;
        const int j = data.FindShituByNo(f, r.ShituNo.Int());
        ASSERT_GE(j, 0);
        ASSERT_LT(std::size_t(j), data.Floors[std::size_t(f)].ShituKeitou.size());
        const auto& room = data.Floors[std::size_t(f)].ShituKeitou[std::size_t(j)];
        if (room.KuucyoukiKeitouFloorID != floorId || room.KuucyoukiKeitouID != keitou) continue;
        const std::string code = Trim(r.BunruiCode.Text());
        served[code] += units;
        yen[code] += units * Master(R"(SELECT k."Tanka1" * b."TankaKakeritu" / 100 FROM "BuzaiKikaku" k
                                        JOIN "Buzai" b USING ("BuzaiIDL") JOIN "BuzaiBunrui" c USING ("BuzaiIDL")
                                        WHERE c."BunruiCode" = ')" + code + R"(' AND k."KikakuID" = )" +
                                        NumberText(r.KikakuNo.Value()));
    }
    ASSERT_FALSE(served.empty());
    const double refrigerant = Quantity(3, "冷媒配管"), drain = Quantity(3, "ドレン配管");
    ChooseNone<NetuyouKikiRecord>(3, "NETUYOU.WK", outdoor[0].first);
    ASSERT_TRUE(Run()) << error;
    const std::string said = LeftOutWith("ビル用マルチ室外機");
    SCOPED_TRACE(said);
    for (const auto& [code, units] : served) {
        const std::string name = code == "020500"   ? "ビル用マルチ室内機天井カセット形"
                                 : code == "020501" ? "ビル用マルチ室内機天井埋込形"
                                                    : "ビル用マルチ室内機壁掛形";
        const std::string item = units == all[code]
                                     ? name + " " + NumberText(units) + "台 (" + Yen(yen[code]) + ")"
                                     : name + " " + NumberText(all[code]) + " → " + NumberText(all[code] - units) +
                                           "台 (" + Yen(yen[code]) + "減)";
        EXPECT_NE(said.find(item), std::string::npos) << item;
    }
    // Their pipes and drains: less of each, and named with what remains.
    EXPECT_LT(Quantity(3, "冷媒配管"), refrigerant);
    EXPECT_LT(Quantity(3, "ドレン配管"), drain);
    EXPECT_NE(said.find("冷媒配管 " + NumberText(refrigerant) + " → " + NumberText(Quantity(3, "冷媒配管")) + "m ("),
              std::string::npos);
    EXPECT_NE(said.find("ドレン配管 " + NumberText(drain) + " → " + NumberText(Quantity(3, "ドレン配管")) + "m ("),
              std::string::npos);
}

TEST_F(LeftOutWithTest, AMultiSplitRoomsIndoorUnitsTakeTheirRoomsPipesAndDrainsAndNothingElse)
{
    NahaOffice(Build());
    Prepare();
    const auto indoor = Rows<KuuyouRecord>(3, "KUUYOU.WK", LoadResultRecords::KuuyouFirst, "0205");
    ASSERT_FALSE(indoor.empty());
    const double refrigerant = Quantity(3, "冷媒配管"), drain = Quantity(3, "ドレン配管");
    ChooseNone<KuuyouRecord>(3, "KUUYOU.WK", indoor[0].first);
    ASSERT_TRUE(Run()) << error;
    const std::string said = LeftOutWith(indoor[0].second.BunruiCode.Text() == "020500"
                                             ? "ビル用マルチ室内機天井カセット形"
                                             : indoor[0].second.BunruiCode.Text() == "020501" ? "ビル用マルチ室内機天井埋込形"
                                                                                            : "ビル用マルチ室内機壁掛形");
    SCOPED_TRACE(said);
    EXPECT_LT(Quantity(3, "冷媒配管"), refrigerant);
    EXPECT_LT(Quantity(3, "ドレン配管"), drain);
    // Set against one unit of the kind's first model in the room, whose own
    // pipes the room's grid of units sizes: what remains is the estimate's.
    const std::regex words("冷媒配管 [0-9]+ → " + NumberText(Quantity(3, "冷媒配管")) +
                           "m \\([0-9,]+円減\\)・ドレン配管 [0-9]+ → " + NumberText(Quantity(3, "ドレン配管")) +
                           "m \\([0-9,]+円減\\)" + LumpSumsAndWhole());
    EXPECT_TRUE(std::regex_match(said, words)) << "those two and the lump sums that follow them, nothing else";
}

}  // namespace
}  // namespace initialtest
