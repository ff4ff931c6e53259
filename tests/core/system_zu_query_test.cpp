// The standard system diagram's query, its choice of pictures and the
// picture files, on plain records and the sample master.
#include "core/SystemZuQuery.h"

#include "core/modGlobal.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace {

// The default 0/0/0 is what the cases below call no position. Floor holds a FloorID, not a storey
// number: 4 is B1F in the small project.
struct Pos {
    int ID1 = 0, ID2 = 0, Floor = 0;
};

void Set(SecchiIchi& s, Pos p)
{
    s.SecchiIchiID1.SetInt(p.ID1);
    s.SecchiIchiID2.SetInt(p.ID2);
    s.SecchiFloorID.SetInt(p.Floor);
}

// A plan in plain numbers and texts, turned into the two records the query builder takes. The
// codes are texts: the default AC code gives KuucyoukiFLG 1, an empty or blank one gives 0.
struct Plan {
    int Cooling = 1, Heating = 1, Storage = 0, Mizu = 0;
    Pos CoolingAt, HeatingAt, TowerAt;
    std::string Kuucyouki = "0200", Bunsanki = "", Gaicyouki = "", Zennetu = "";
    Pos KuucyoukiAt, GaicyoukiAt;
    int Duct = 1;

    // Source[0] is the cooling side and Source[1] the heating side. Exchanging them would turn
    // round the two types in the query and also the rule that the heating position decides.
    NetugenSystemRecord Netugen() const
    {
        NetugenSystemRecord r;
        r.Source[0].NetugenSystemID.SetInt(Cooling);
        r.Source[1].NetugenSystemID.SetInt(Heating);
        Set(r.Source[0].Secchi, CoolingAt);
        Set(r.Source[1].Secchi, HeatingAt);
        Set(r.ReikyakuSecchi, TowerAt);
        r.ChikunetusouTypeID.SetInt(Storage);
        r.MizuNetukoukanki.SetInt(Mizu);
        return r;
    }
    KuucyouSystemRecord Kuucyou() const
    {
        KuucyouSystemRecord r;
        r.KuucyoukiCode.SetText(Kuucyouki);
        r.BunsankiCode.SetText(Bunsanki);
        r.GaicyoukiCode.SetText(Gaicyouki);
        r.ZennetuKoukankiCode.SetText(Zennetu);
        Set(r.KuucyoukiSecchi, KuucyoukiAt);
        Set(r.GaicyoukiSecchi, GaicyoukiAt);
        r.DuctHoushiki.SetInt(Duct);
        return r;
    }
};

// The floor rows of the shared small project: B1F (FloorID 4), 1F (1), 2F (2), 3～5F (3).
std::vector<FloorListEntry> SmallProjectFloors()
{
    std::vector<FloorListEntry> floors;
    // Each row is FloorID, FloorFrom, FloorTo. The order is by storey, so B1F comes first with
    // FloorID 4, and a lookup by index instead of by ID would give the wrong floor. Basement
    // storeys are negative, and FloorID 3 spans storeys 3 to 5.
    const int rows[][3] = {{4, -1, -1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 5}};
    for (const auto& row : rows) {
        FloorListEntry e;
        e.Record.FloorID.SetInt(row[0]);
        e.Record.FloorFrom.SetInt(row[1]);
        e.Record.FloorTo.SetInt(row[2]);
        floors.push_back(e);
    }
    return floors;
}

// The query's pieces after the two types as "column=value", checking that
// every piece has the wildcard form and every value went in as a parameter.
std::vector<std::string> Pieces(const SystemZuQuery& q)
{
    const std::string head = "SELECT * FROM NetugenSystemZu WHERE (NetugenSystemID1 = ? AND NetugenSystemID2 = ?)";
    const std::string tail = " ORDER BY rowid";
    EXPECT_EQ(q.Sql.substr(0, head.size()), head);
    EXPECT_EQ(q.Sql.substr(q.Sql.size() - tail.size()), tail);
    std::string rest = q.Sql.substr(head.size(), q.Sql.size() - head.size() - tail.size());
    const std::regex piece(R"( AND \((\w+) = \? OR (\w+) = -99\))");
    std::vector<std::string> out;
    // The first two parameters belong to the two types in head, so the pieces start with the
    // third.
    std::size_t p = 2;
    std::smatch m;
    // match_continuous lets a match start only at the front of rest. Text without the piece form
    // stops the loop and stays in rest, where the check after the loop reports it, instead of
    // being skipped over.
    while (std::regex_search(rest, m, piece, std::regex_constants::match_continuous)) {
        EXPECT_EQ(m[1], m[2]);
        EXPECT_LT(p, q.Parameters.size());
        if (p < q.Parameters.size()) out.push_back(m[1].str() + "=" + std::to_string(q.Parameters[p++]));
        // m points into rest, so its captures must be read before this line replaces the text.
        rest = m.suffix();
    }
    EXPECT_EQ(rest, "") << "unparsed query text";
    EXPECT_EQ(p, q.Parameters.size());
    return out;
}

using Strings = std::vector<std::string>;

TEST(SystemZuQuery, TextHasTheTypesAsParametersAndAsksForStoredOrder)
{
    Plan plan;
    plan.Cooling = 2;
    plan.Heating = 4;
    const SystemZuQuery q = BuildSystemZuQuery(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors());
    EXPECT_EQ(q.Sql,
              "SELECT * FROM NetugenSystemZu WHERE (NetugenSystemID1 = ? AND NetugenSystemID2 = ?)"
              " AND (ChikunetusouTypeID = ? OR ChikunetusouTypeID = -99)"
              " AND (ReikyakuSecchiFloor = ? OR ReikyakuSecchiFloor = -99)"
              " AND (KuucyoukiFLG = ? OR KuucyoukiFLG = -99)"
              " AND (BunsankiFLG = ? OR BunsankiFLG = -99)"
              " AND (KuucyoukiSecchiIchiID3 = ? OR KuucyoukiSecchiIchiID3 = -99)"
              " AND (GaicyoukiFLG = ? OR GaicyoukiFLG = -99)"
              " ORDER BY rowid");
    // In order: types 2 and 4, storage kind 0, tower floor 0, AC unit flag 1, then three zeros.
    // Both source positions are 0/0/0, so no NetugenSecchi piece takes a parameter.
    EXPECT_EQ(q.Parameters, (std::vector<int>{2, 4, 0, 0, 1, 0, 0, 0}));
}

TEST(SystemZuQuery, PiecesFollowThePositionsAndEquipment)
{
    // Defaults: no positions, an AC unit without position, no outdoor-air unit.
    const Strings common = {"KuucyoukiFLG=1", "BunsankiFLG=0", "KuucyoukiSecchiIchiID3=0", "GaicyoukiFLG=0"};
    // Puts the position pieces between the storage piece and the equipment pieces, since the
    // result is compared in order. Cases that change the storage or the units write out the full
    // list instead.
    auto with = [&](Strings head) {
        Strings all = {"ChikunetusouTypeID=0"};
        all.insert(all.end(), head.begin(), head.end());
        all.insert(all.end(), common.begin(), common.end());
        return all;
    };
    struct Case {
        const char* name;
        Plan plan;
        Strings expected;
    };
    auto plan = [](auto change) {
        Plan p;
        change(p);
        return p;
    };
    // The floor part is a side, not the FloorID: B1F gives -1, FloorID 2 and 3 give 1, and 0 or an
    // ID without a row gives 0. A zero ID1 or ID2 adds no piece, and an ID2 of 2 leaves out the
    // floor piece, as {2, 2, 1} and {1, 2, 0} show. The cooling position counts only when the
    // heating one is all zero.
    const Case cases[] = {
        {"heating position decides over the cooling one",
         plan([](Plan& p) { p.CoolingAt = {1, 1, 0}, p.HeatingAt = {2, 1, 4}; }),
         with({"NetugenSecchiIchiID1=2", "NetugenSecchiIchiID2=1", "NetugenSecchiFloor=-1", "ReikyakuSecchiFloor=0"})},
        {"heating 0/0/0 hands over to the cooling position",
         plan([](Plan& p) { p.CoolingAt = {2, 1, 3}; }),
         with({"NetugenSecchiIchiID1=2", "NetugenSecchiIchiID2=1", "NetugenSecchiFloor=1", "ReikyakuSecchiFloor=0"})},
        {"a heating position with only a floor part still decides",
         plan([](Plan& p) { p.CoolingAt = {1, 1, 0}, p.HeatingAt = {0, 0, 2}; }),
         with({"NetugenSecchiFloor=1", "ReikyakuSecchiFloor=0"})},
        {"both 0/0/0 give no heat-source piece", plan([](Plan&) {}), with({"ReikyakuSecchiFloor=0"})},
        {"a position on each floor adds no floor piece",
         plan([](Plan& p) { p.HeatingAt = {2, 2, 1}, p.TowerAt = {1, 2, 0}; }),
         with({"NetugenSecchiIchiID1=2", "NetugenSecchiIchiID2=2", "ReikyakuSecchiIchiID1=1",
               "ReikyakuSecchiIchiID2=2"})},
        {"the roof and a floor of 3～5F give 0 and 1",
         plan([](Plan& p) { p.HeatingAt = {1, 1, 0}, p.TowerAt = {1, 1, 3}; }),
         with({"NetugenSecchiIchiID1=1", "NetugenSecchiIchiID2=1", "NetugenSecchiFloor=0", "ReikyakuSecchiIchiID1=1",
               "ReikyakuSecchiIchiID2=1", "ReikyakuSecchiFloor=1"})},
        {"a FloorID without a floor row counts as no floor",
         plan([](Plan& p) { p.HeatingAt = {2, 1, 9}; }),
         with({"NetugenSecchiIchiID1=2", "NetugenSecchiIchiID2=1", "NetugenSecchiFloor=0", "ReikyakuSecchiFloor=0"})},
        {"storage kind and both unit positions without their outdoor/indoor part",
         plan([](Plan& p) {
             // KuucyoukiAt {2, 1, 4} yields ID2 = 1 and ID3 = -1 for B1F; its first number is not
             // asked for. GaicyoukiAt {1, 2, 0} yields only ID2 = 2.
             p.Storage = 2, p.Bunsanki = "0202", p.Gaicyouki = "0201", p.KuucyoukiAt = {2, 1, 4},
             p.GaicyoukiAt = {1, 2, 0};
         }),
         {"ChikunetusouTypeID=2", "ReikyakuSecchiFloor=0", "KuucyoukiFLG=1", "BunsankiFLG=1",
          "KuucyoukiSecchiIchiID2=1", "KuucyoukiSecchiIchiID3=-1", "GaicyoukiFLG=1", "GaicyoukiSecchiIchiID2=2"}},
        {"no outdoor-air unit: flag 0 and no position piece, whatever its position",
         plan([](Plan& p) { p.Kuucyouki = "  ", p.Gaicyouki = "   ", p.GaicyoukiAt = {1, 1, 1}; }),
         {"ChikunetusouTypeID=0", "ReikyakuSecchiFloor=0", "KuucyoukiFLG=0", "BunsankiFLG=0",
          "KuucyoukiSecchiIchiID3=0", "GaicyoukiFLG=0"}},
        {"an outdoor-air unit on the roof gets the floor piece 0",
         plan([](Plan& p) { p.Gaicyouki = "0201", p.GaicyoukiAt = {1, 1, 0}; }),
         {"ChikunetusouTypeID=0", "ReikyakuSecchiFloor=0", "KuucyoukiFLG=1", "BunsankiFLG=0",
          "KuucyoukiSecchiIchiID3=0", "GaicyoukiFLG=1", "GaicyoukiSecchiIchiID2=1", "GaicyoukiSecchiIchiID3=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pieces(BuildSystemZuQuery(c.plan.Netugen(), c.plan.Kuucyou(), SmallProjectFloors())), c.expected);
    }
}

TEST(SystemZuQuery, PictureChoiceFollowsTheEquipment)
{
    // Each column holds a text of its own, so the names returned tell which columns were used. An
    // unexpected column makes at() throw.
    const std::map<std::string, std::string> row = {
        {"KihonZu", "base"},         {"HaikanZu", "pipe"},
        {"TanituDuctZu", "single"},  {"YukaFukidasiZu", "floor"},
        {"FunTukiAnemoZu", "anemo"}, {"MizunetuZu", "hx"},
        {"HaikiDuctZuKakukai", "exhaust-each"},   {"HaikiDuctZuChuuou", "exhaust-central"},
        {"ZennetuKoukankiZuKakukai", "thx-each"}, {"ZennetuKoukankiZuChuuou", "thx-central"}};
    struct Case {
        const char* name;
        int duct;
        std::string zennetu;
        int gaicyoukiId2;
        int mizu;
        Strings expected;
    };
    // The order is fixed: exhaust or total-heat exchanger, base, pipe, duct, water heat exchanger.
    // That puts base at index 1, which the master test relies on. An ID2 of 2 picks the per-floor
    // picture, 0 and 1 the central one.
    const Case cases[] = {
        {"duct 0 single", 0, "", 1, 0, {"exhaust-central", "base", "pipe", "single"}},
        {"duct 1 single", 1, "", 1, 0, {"exhaust-central", "base", "pipe", "single"}},
        {"duct 2 floor supply", 2, "", 1, 0, {"exhaust-central", "base", "pipe", "floor"}},
        {"duct 3 fan diffusers", 3, "", 1, 0, {"exhaust-central", "base", "pipe", "anemo"}},
        {"duct 4 none", 4, "", 1, 0, {"exhaust-central", "base", "pipe"}},
        {"duct 9 none", 9, "", 1, 0, {"exhaust-central", "base", "pipe"}},
        {"exhaust per floor", 1, "", 2, 0, {"exhaust-each", "base", "pipe", "single"}},
        {"total-heat exchanger per floor", 1, "0301", 2, 0, {"thx-each", "base", "pipe", "single"}},
        {"total-heat exchanger central", 1, "0301", 0, 0, {"thx-central", "base", "pipe", "single"}},
        {"water heat exchanger when set", 1, "", 0, 1, {"exhaust-central", "base", "pipe", "single", "hx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        plan.Duct = c.duct;
        plan.Zennetu = c.zennetu;
        plan.GaicyoukiAt = {0, c.gaicyoukiId2, 0};
        plan.Mizu = c.mizu;
        Strings read;
        const Strings names = ChooseSystemZuPictures(
            [&](const char* column) {
                read.push_back(column);
                return row.at(column);
            },
            plan.Netugen(), plan.Kuucyou());
        EXPECT_EQ(names, c.expected);
        // A needed column that is NULL raises an error, as a test below shows, so reading a column
        // the plan does not need could fail a plan that is in order.
        EXPECT_EQ(read.size(), c.expected.size()) << "only the columns the plan needs are read";
    }
    // Empty columns add nothing.
    Plan plan;
    EXPECT_EQ(ChooseSystemZuPictures([](const char* c) { return std::string(c) == "KihonZu" ? "base" : ""; },
                                     plan.Netugen(), plan.Kuucyou()),
              Strings{"base"});
}

// This suite has a name of its own because googletest does not allow TEST and TEST_F in one suite.
// The fixture supplies the master file and the folder these tests write to.
class SystemZuMasterTest : public vrktest::ProjectFixture {};

TEST_F(SystemZuMasterTest, SampleRowsFitEveryPairAndTheBasementRowWins)
{
    UseSampleMaster();
    Plan plan;  // heat-pump chiller, pictures of the general row
    plan.Bunsanki = "0202";
    plan.KuucyoukiAt = {2, 2, 0};
    EXPECT_EQ(FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors()),
              (Strings{"SZ_Haiki_Chuuou", "SZ_Kihon_HeatPump", "SZ_Haikan", "SZ_Duct_Tanitu"}));

    plan.Cooling = plan.Heating = 3;
    plan.HeatingAt = {2, 1, 4};  // B1F
    EXPECT_EQ(FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors())[1], "SZ_Kihon_AbsorptionB1");
    plan.HeatingAt = {2, 1, 1};  // 1F
    EXPECT_EQ(FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors())[1], "SZ_Kihon_Absorption");

    // Every pair of types the catalogue allows has a diagram.
    dao::Database db(MasterPath(), false, true);
    dao::Recordset pairs = db.OpenRecordset("SELECT DISTINCT NetugenSystemID1, NetugenSystemID2 FROM NetugenSystemData");
    int count = 0;
    for (; !pairs.Eof(); pairs.MoveNext(), ++count) {
        Plan p;
        p.Cooling = int(pairs.Get(0).ToLong());
        p.Heating = int(pairs.Get(1).ToLong());
        SCOPED_TRACE(std::to_string(p.Cooling) + "/" + std::to_string(p.Heating));
        const Strings names = FindSystemZuPictures(p.Netugen(), p.Kuucyou(), SmallProjectFloors());
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[1].rfind("SZ_Kihon_", 0), 0u);
    }
    // Without this count an empty catalogue would pass with no pair checked. A pair added to the
    // sample master changes the number.
    EXPECT_EQ(count, 8);
    pairs.Close();
    db.Close();

    plan.Cooling = 4;  // no row for a boiler as the cooling source
    // No fitting row is an ordinary answer, an empty list; errors of the engine raise, as the next
    // test checks.
    EXPECT_TRUE(FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors()).empty());
}

TEST_F(SystemZuMasterTest, FailuresOfTheEngineRaise)
{
    MakeMaster(
        "INSERT INTO NetugenSystemZu VALUES (1, 1, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99, -99,"
        " 'base', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    Plan plan;
    // try and catch, not EXPECT_THROW, because the error number is compared too. The default plan
    // fits the row by its types 1 and 1 and the -99 wildcards, but needs more pictures than the
    // one that has a name.
    try {
        FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors());
        ADD_FAILURE() << "a picture column without any value must fail";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.Number(), dao::errInvalidUseOfNull);
    }
    // A missing master must raise too; an empty list would look the same as no fitting row.
    std::filesystem::remove(MasterPath());
    EXPECT_THROW(FindSystemZuPictures(plan.Netugen(), plan.Kuucyou(), SmallProjectFloors()), dao::Error);
}

TEST_F(SystemZuMasterTest, PictureFilesAreFoundWhateverTheCaseAndNeverOutsideTheFolder)
{
    const std::string dir = (Root() / "pictures").string() + "/";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "sz_kihon.bmp") << "x";
    std::ofstream(dir + "Plain.Bmp") << "x";
    // This file lies where ../x would lead, and sub/y.Bmp below does the same for sub/y. Both
    // exist, so an empty answer shows that the name was refused and not just that nothing was
    // found.
    std::ofstream((Root() / "x.Bmp").string()) << "x";
    std::filesystem::create_directories(dir + "sub");
    std::ofstream(dir + "sub/y.Bmp") << "x";

    // The answer carries the name as it is on disk: SZ_Kihon is found as sz_kihon.bmp, and the
    // ending may differ in case as well. dir is passed with its slash.
    EXPECT_EQ(SystemZuPictureFile(dir, "SZ_Kihon"), dir + "sz_kihon.bmp");
    EXPECT_EQ(SystemZuPictureFile(dir, "Plain"), dir + "Plain.Bmp");
    // Refused names and a file that is merely missing give the same empty text, so a caller cannot
    // tell them apart.
    for (const char* name : {"../x", "..\\x", "sub/y", "sub\\y", "..", "a\tb", "", "missing"})
        EXPECT_EQ(SystemZuPictureFile(dir, name), "") << name;
}

}  // namespace
