// The master catalogue of the system windows, over the sample master and
// small masters that show single rules.
#include "core/HeatSourceCatalogue.h"
#include "platform/dao.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <array>

#include <fstream>
#include <sstream>

namespace {

class CatalogueTest : public vrktest::ProjectFixture {};

std::string Join(const std::vector<std::string>& items, const char* sep = " ")
{
    std::string s;
    for (const auto& i : items) s += (s.empty() ? "" : sep) + i;
    return s;
}

std::string Or(const std::string& s)
{
    return s.empty() ? "-" : s;
}

// Everything the heat-source and air-conditioning windows can offer from the
// catalogue, per cooling type, as text a reviewer can read.
std::string Describe(const HeatSourceCatalogue& c)
{
    std::ostringstream out;
    for (auto [list, title] : {std::pair{CoolingList::Main, "main"}, std::pair{CoolingList::Sub, "sub"},
                               std::pair{CoolingList::SubCombined, "sub combined with the main"}}) {
        std::vector<std::string> names;
        for (const auto& t : c.CoolingTypes(list)) names.push_back(std::to_string(t.NetugenSystemID) + " " + t.Name);
        out << "cooling types, " << title << ": " << Join(names, ", ") << "\n";
    }
    for (const auto& cool : c.CoolingTypes(CoolingList::Main)) {
        out << "\n" << cool.NetugenSystemID << " " << cool.Name << " [" << Or(cool.BunruiCode) << "]\n";
        auto energies = [&](int16_t type) {
            std::vector<SourceEnergyItem> e = c.Energies(type);
            if (e.empty()) e.push_back({0, "(none)", ""});
            return e;
        };
        for (const auto& heat : c.HeatingTypes(cool.NetugenSystemID)) {
            const auto kubun = c.PairClass(cool.NetugenSystemID, heat.NetugenSystemID);
            out << "  heating " << heat.NetugenSystemID << " " << heat.Name << ", class " << kubun.value_or(-1) << "\n";
            for (const auto& ce : energies(cool.NetugenSystemID)) {
                for (const auto& he : energies(heat.NetugenSystemID)) {
                    const SourcePair p{cool.NetugenSystemID, ce.EnergyID, heat.NetugenSystemID, he.EnergyID};
                    const auto codes = c.PairComponents(p);
                    if (codes.empty()) continue;
                    const PairOptions o = ReadPairOptions(codes, kubun.value_or(0));
                    const EquipmentGroups g = c.GetEquipmentGroups(p);
                    out << "    energies " << ce.EnergyID << " " << ce.Name << " " << Or(ce.BunruiCode) << " (bits "
                        << c.GetSecchiIchiBit(ce.BunruiCode) << ") / " << he.EnergyID << " " << he.Name << " "
                        << Or(he.BunruiCode) << " (bits " << c.GetSecchiIchiBit(he.BunruiCode) << ")\n"
                        << "      components: " << Join(codes) << "\n"
                        << "      storage tank " << o.ChikunetuSouType << ", ice unit " << o.KoriChikunetu
                        << ", tower " << Or(o.TowerCode) << " (bits " << c.GetSecchiIchiBit(o.TowerCode)
                        << "), two pumps " << o.TwoPumpKanou << "\n"
                        << "      groups: AC " << Or(g[0]) << ", distributed " << Or(g[1]) << ", outdoor air "
                        << Or(g[2]) << ", heat exchanger " << Or(g[3]) << "\n";
                }
            }
        }
    }
    return out.str();
}

}  // namespace

TEST_F(CatalogueTest, SampleMasterOffersWhatTheListingShows)
{
    UseSampleMaster();
    const std::string actual = Describe(HeatSourceCatalogue());
    const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/core/data/sample_catalogue.txt";
    const std::string expected = vrktest::GoldenBytes(golden, actual);
    if (actual != expected) {
        std::ofstream(std::string(VRK_BINARY_DIR) + "/sample_catalogue.actual.txt", std::ios::binary) << actual;
        ADD_FAILURE() << "differs from " << golden << "; see build/sample_catalogue.actual.txt";
    }
}

TEST_F(CatalogueTest, PositionBitsAndSubClassesOfTheSampleMaster)
{
    UseSampleMaster();
    HeatSourceCatalogue c;
    EXPECT_EQ(c.GetSecchiIchiBit(""), 0);
    EXPECT_EQ(c.GetSecchiIchiBit("0202"), 0);  // a family has no equipment kind
    EXPECT_EQ(c.GetSecchiIchiBit("999999"), 0);
    EXPECT_EQ(c.GetSecchiIchiBit("010000"), 1 | 4);
    EXPECT_EQ(c.GetSecchiIchiBit("020000"), 2 | 4 | 8 | 16 | 32);
    EXPECT_EQ(c.GetSecchiIchiBit("000100"), 1 | 4 | 8);

    std::vector<BunruiOption> subs;
    EXPECT_EQ(c.GetBunruiOptions("0202", true, &subs), "ファンコイル");
    ASSERT_EQ(subs.size(), 4u);
    const char* names[] = {"天井カセット形", "天井埋込ダクト形", "壁掛形", "床置形"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(subs[i].Code, "0" + std::to_string(i + 1));
        EXPECT_EQ(subs[i].Name, names[i]);
    }
    // The code stands at byte 51 after 40 bytes of name and 10 blanks.
    EXPECT_EQ(subs[1].Entry, std::string("天井埋込ダクト形") + std::string(24 + 10, ' ') + "02");
    subs.clear();
    EXPECT_EQ(c.GetBunruiOptions("0200", false, &subs), "空調機");
    EXPECT_TRUE(subs.empty());
    EXPECT_EQ(c.GetBunruiOptions("0299", true, &subs), "");
    EXPECT_TRUE(subs.empty());
}

TEST_F(CatalogueTest, RulesOnSmallMasters)
{
    MakeMaster(R"(
        INSERT INTO EnergyType VALUES (1, '電気'), (2, '都市ガス');
        INSERT INTO NetugenSystem VALUES (1, 'A', '0009', 1), (2, 'B', '0010', 1);
        INSERT INTO NetugenSystemData VALUES (1, 2, 1, 2, 1), (1, 1, 2, 1, 3), (2, 1, 2, 1, 3);
        INSERT INTO Buzai (BuzaiIDL, MainEnergyID, SecchiIchi) VALUES (1, 2, 6), (2, 9, 6), (3, 1, 2);
        -- family 0009: a class without a kind, one whose energy is unknown, then gas
        INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiNameShort) VALUES
          ('0009', NULL, 'A'), ('000900', NULL, 'x'), ('000901', 2, 'y'), ('000902', 1, 'A gas'),
          ('001000', 3, 'B'),
          ('020600', 3, 'no family row'), ('020601', 3, 'second');
        INSERT INTO NetugenSystemBuzai VALUES (1, 2, 1, 2, '020600'), (1, 1, 2, 1, '020600'), (2, 1, 2, 1, '020600');
    )");
    HeatSourceCatalogue c;
    // A source's category is its energy item's own class, not the family
    // with the item's list position (which would name "000900").
    const auto e = c.Energies(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].EnergyID, 2);
    EXPECT_EQ(e[0].Name, "都市ガス");
    EXPECT_EQ(e[0].BunruiCode, "000902");
    EXPECT_TRUE(c.Energies(7).empty());

    // The sub system's lists: a combined sub takes only types whose first
    // pair is a central plant.
    EXPECT_EQ(c.CoolingTypes(CoolingList::Main).size(), 2u);
    ASSERT_EQ(c.CoolingTypes(CoolingList::SubCombined).size(), 1u);
    EXPECT_EQ(c.CoolingTypes(CoolingList::SubCombined)[0].NetugenSystemID, 1);
    EXPECT_EQ(c.PairClass(1, 2).value_or(-1), 3);
    EXPECT_FALSE(c.PairClass(2, 1).has_value());
    EXPECT_TRUE(c.HeatingTypes(-1).empty());
    EXPECT_EQ(c.TypeName(2), "B");
    EXPECT_EQ(c.TypeName(5), "");

    // A family without its four-character row gives no sub-classes.
    std::vector<BunruiOption> subs;
    EXPECT_EQ(c.GetBunruiOptions("0206", true, &subs), "no family row");
    EXPECT_TRUE(subs.empty());
}

// Only pairs the master can build are offered: a pair of types with its
// energies in the system data and an equipment set for it, with an air side
// for the main system; the energies of a side only those that make such a
// pair with what is chosen.
TEST_F(CatalogueTest, OnlyPairsTheMasterCanBuildAreOffered)
{
    MakeMaster(R"(
        INSERT INTO EnergyType VALUES (1, '電気'), (2, '都市ガス'), (3, 'A重油');
        INSERT INTO NetugenSystem VALUES (0, 'なし', NULL, 0), (1, 'HP', '0012', 6), (2, 'ボイラ', '0051', 1),
                                         (3, 'チラー', '0002', 1);
        INSERT INTO Buzai (BuzaiIDL, MainEnergyID, SecchiIchi) VALUES (1, 1, 58), (2, 2, 26), (3, 3, 26), (4, 1, 62);
        INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiNameShort) VALUES
          ('0012', NULL, 'HP'), ('001200', 1, 'HP'), ('0051', NULL, 'ボイラ'), ('005100', 2, 'ガス'),
          ('005101', 3, '油'), ('0002', NULL, 'チラー'), ('000200', 1, 'チラー'), ('020000', 4, '空調機');
        -- the heat pumps with a gas boiler (a set) and an oil one (system
        -- data, no set); a boiler on its own (a set with no air side); a
        -- chiller with an oil boiler (a set, no system data)
        INSERT INTO NetugenSystemData VALUES (1, 1, 2, 2, 6), (1, 1, 2, 3, 6), (0, 0, 2, 2, 2), (3, 1, 2, 2, 1);
        INSERT INTO NetugenSystemBuzai VALUES (1, 1, 2, 2, '001200'), (1, 1, 2, 2, '005100'), (1, 1, 2, 2, '020000'),
          (0, 0, 2, 2, '005100'), (3, 1, 2, 3, '000200'), (3, 1, 2, 3, '020000');
    )");
    HeatSourceCatalogue c;
    auto ids = [](const std::vector<SourceTypeItem>& items) {
        std::vector<int> out;
        for (const auto& t : items) out.push_back(t.NetugenSystemID);
        return out;
    };
    auto energies = [](const std::vector<SourceEnergyItem>& items) {
        std::vector<int> out;
        for (const auto& e : items) out.push_back(e.EnergyID);
        return out;
    };
    // The boiler on its own gives a main's rooms no system; a sub may heat with it.
    EXPECT_EQ(ids(c.CoolingTypes(CoolingList::Main)), (std::vector<int>{1}));
    EXPECT_EQ(ids(c.CoolingTypes(CoolingList::Sub)), (std::vector<int>{0, 1}));
    EXPECT_TRUE(c.HeatingTypes(0, CoolingList::Main).empty());
    EXPECT_EQ(ids(c.HeatingTypes(0, CoolingList::Sub)), (std::vector<int>{2}));
    // The chiller's pair has a set but no system data.
    EXPECT_TRUE(c.HeatingTypes(3, CoolingList::Main).empty());
    EXPECT_EQ(ids(c.HeatingTypes(1, CoolingList::Main)), (std::vector<int>{2}));
    // The boiler's energies beside the heat pumps: gas, not the oil without a set.
    EXPECT_EQ(energies(c.Energies(2)), (std::vector<int>{2, 3}));
    EXPECT_EQ(energies(c.OfferedEnergies({1, 1, 2, 0}, 2, CoolingList::Main)), (std::vector<int>{2}));
    EXPECT_EQ(energies(c.OfferedEnergies({1, 0, 0, 0}, 1, CoolingList::Main)), (std::vector<int>{1}));
    EXPECT_TRUE(c.OfferedEnergies({1, 2, 2, 0}, 2, CoolingList::Main).empty());
}

TEST(CatalogueRules, GroupsTakeTheFirstClassAndTheWindowReadingOfComponents)
{
    const std::vector<std::string> codes = {"000700", "010001", "010000", "010100", "020000", "020400",
                                            "020500", "020100", "030100", "050000", "050001", "990000"};
    const EquipmentGroups g = SortEquipmentGroups(codes);
    EXPECT_EQ(g[kGroupKuucyouki], "020000");
    EXPECT_EQ(g[kGroupBunsanki], "020500");
    EXPECT_EQ(g[kGroupGaicyouki], "020100");
    EXPECT_EQ(g[kGroupZennetu], "030100");

    const PairOptions central = ReadPairOptions(codes, 1);
    EXPECT_EQ(central.ChikunetuSouType, 2);  // both tanks: the later row, ice
    EXPECT_TRUE(central.KoriChikunetu);
    EXPECT_EQ(central.TowerCode, "010001");  // the first met
    EXPECT_EQ(central.TowerKinds, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(central.BuzaiBunruiCode[0], "020400");  // a later row overwrites
    EXPECT_EQ(central.BuzaiBunruiCode[1], "020500");
    // What the estimate cannot price is not offered: two pumps need the
    // secondary pumps in the set, the tank's exchanger its category.
    EXPECT_FALSE(central.TwoPumpKanou);
    EXPECT_FALSE(central.Exchanger);
    std::vector<std::string> priced = codes;
    priced.insert(priced.end(), {"010305", "030000"});
    EXPECT_TRUE(ReadPairOptions(priced, 1).TwoPumpKanou);
    EXPECT_TRUE(ReadPairOptions(priced, 1).Exchanger);
    EXPECT_FALSE(ReadPairOptions(priced, 3).TwoPumpKanou);
    EXPECT_EQ(ReadPairOptions({"010000"}, 1).TowerKinds, (std::array<bool, 2>{true, false}));
}

TEST_F(CatalogueTest, AMasterThatCannotBeOpenedGivesTheEnginesText)
{
    std::string expected;
    try {
        dao::Database db(MasterPath(), true, true);
    } catch (const dao::Error& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());
    HeatSourceCatalogue c;
    try {
        c.CoolingTypes(CoolingList::Main);
        ADD_FAILURE() << "a missing master was opened";
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }

    UseSampleMaster();
    DatabaseHeldElsewhere maintenance(MasterPath(), true, false);
    ASSERT_TRUE(maintenance.Holding());
    try {
        c.GetSecchiIchiBit("010000");
        ADD_FAILURE() << "a held master was opened";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.Number(), dao::errFileInUse);
    }
}
