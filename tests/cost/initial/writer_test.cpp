// Pricing and the construction-type totals on bills of materials and INITIAL
// blocks filled directly, on the sample master.
#include "InitialCostFixture.h"

#include "base/VrkError.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/InitialResultWriter.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/SupplementPhases.h"
#include "platform/dao.h"

namespace initialtest {
namespace {

namespace cr = CostResultRecords;

class WriterTest : public InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().InitialCostProject();
        data = InitialWorkData();
        notices.Clear();
        data.CurrentPlan = 1;
        data.CurrentSystem = 1;
        // The roof entry, storey 1, and a row standing for storeys 3 to 7.
        data.Floors.resize(3);
        data.Floors[2].FloorCount = 5;
        data.KoujiKakeritu.fill(100);
    }

    void TearDown() override
    {
        initial.reset(), rccb.reset(), costjyop.reset(), syukikic.reset();
        tables = InitialMasterTables();
        db.reset();
        keisuu.reset();
        InitialCostFixture::TearDown();
    }

    // Opens the master and the result files, then writes the system's lines.
    void Write(clsInitialBuzai& b, int system = 1)
    {
        data.CurrentSystem = int16_t(system);
        Writer().WriteInitial(progress, b);
    }
    InitialResultWriter Writer()
    {
        if (!db) {
            keisuu = std::make_unique<clsCalcKeisuu>();
            db = std::make_unique<dao::Database>(MasterPath(), false, true);
            tables.Open(*db);
            initial = std::make_unique<WorkFileHandle>(WorkPath("INITIAL.TM1"), false);
            rccb = std::make_unique<WorkFileHandle>(WorkPath("RCCBLIST.TM1"), false);
            costjyop = std::make_unique<WorkFileHandle>(WorkPath("COSTJYOP.TM1"), false);
            syukikic = std::make_unique<WorkFileHandle>(WorkPath("SYUKIKIC.TM1"), false);
        }
        return InitialResultWriter(data, tables, *keisuu, {*initial, *rccb, *costjyop, *syukikic}, &notices);
    }
    // Adds the category with its catalogue rows.
    void Add(clsInitialBuzai& b, const std::string& code)
    {
        dao::Database master(MasterPath(), false, true);
        dao::Recordset r = master.OpenRecordset("SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'");
        ASSERT_FALSE(r.Eof()) << code;
        dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
        kikaku.SetIndex("MainKey");
        BuzaiKikakuTable table;
        modCalc::ReadBuzaiKikaku(kikaku, int32_t(r.Get(0).ToLong()), table);
        b.AddBuzai(code, table);
    }
    // A category with one spec and its entries (model, quantity).
    void Put(clsInitialBuzai& b, const std::string& code, clsInitialBuzai::KeyParts key,
             std::vector<std::pair<int, double>> entries)
    {
        if (!b.ExistsBuzai(code)) Add(b, code);
        b.AddKikaku(code, key[0], key[1], key[2], key[3], key[4]);
        for (auto [model, q] : entries) b.AddSuuryou(code, model, q);
    }
    InitialUchiwakeRecord Line(int type, int k, int system = 1)
    {
        InitialUchiwakeRecord r;
        GetInitialUchiwakeRec(*initial, cr::InitialUchiwake(type, system, k), r);
        return r;
    }
    std::vector<std::string> Rccb()
    {
        std::vector<std::string> out;
        const std::string all = ReadFile(WorkPath("RCCBLIST.TM1"));
        for (std::size_t at = 0; at < all.size(); at += RccbListRecord::Length)
            out.push_back(RTrim(all.substr(at, RccbListRecord::Length)));
        return out;
    }
    CostJyoukenPlanRecord CostJyoP()
    {
        CostJyoukenPlanRecord c;
        GetCostJyoPRec(*costjyop, 1, c);
        return c;
    }
    static std::string RTrim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
    static std::string Trim(const std::string& s)
    {
        const std::size_t b = s.find_first_not_of(' ');
        return b == std::string::npos ? std::string() : RTrim(s.substr(b));
    }

    InitialWorkData data;
    std::unique_ptr<clsCalcKeisuu> keisuu;
    ScriptedProgress progress;
    std::unique_ptr<dao::Database> db;
    InitialMasterTables tables;
    std::unique_ptr<WorkFileHandle> initial, rccb, costjyop, syukikic;
};

TEST_F(WriterTest, PricesQuantitiesAndStoreysOfTheCases)
{
    struct Case {
        const char* name;
        std::function<void(clsInitialBuzai&)> fill;
        int type;
        const char* suuryou;  // the 5-byte field
        const char* tanka;
        const char* syuuzen;
    };
    const Case cases[] = {
        // (701,2) at TankaKakeritu 80: Fix(0.8 x 260 000 + 0.5); repair 2 600 without it.
        {"price factor 80", [&](clsInitialBuzai& b) { Put(b, "060000", {-1, 0, 0, 0, 0}, {{2, 1}}); }, 1, "    1",
         "208000", "2600"},
        // 10 m of (601,8) with coefficient 205 = 1.10.
        {"pipe allowance", [&](clsInitialBuzai& b) { Put(b, "040000", {-1, 0, 0, 0, 0}, {{8, 10}}); }, 2, "   11",
         "22100", "260"},
        // (301,4) on the floor row of storeys 3 to 7.
        {"storeys 3-7", [&](clsInitialBuzai& b) { Put(b, "020000", {2, 2, 0, 1, 0}, {{4, 1}}); }, 1, "    5",
         "4300000", "64500"},
        // Pump (211,1), outdoor and indoor prices: indoor 202 000 x 90 %, outdoor 232 000 x 90 %.
        {"two prices, indoor", [&](clsInitialBuzai& b) { Put(b, "010100", {-1, 2, 0, 0, 0}, {{1, 1}}); }, 1,
         "    1", "181800", "3030"},
        {"two prices, outdoor", [&](clsInitialBuzai& b) { Put(b, "010100", {-1, 1, 0, 0, 0}, {{1, 1}}); }, 1,
         "    1", "208800", "3030"},
        // An air handler (indoor only) indoors keeps Tanka1.
        {"one price, indoor", [&](clsInitialBuzai& b) { Put(b, "020000", {1, 2, 0, 0, 0}, {{4, 1}}); }, 1,
         "    1", "4300000", "64500"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        clsInitialBuzai b;
        c.fill(b);
        Write(b);
        const InitialUchiwakeRecord l = Line(c.type, 0);
        EXPECT_EQ(l.Suuryou.Text(), c.suuryou) << c.name;
        EXPECT_EQ(Trim(l.Tanka.Text()), c.tanka) << c.name;
        EXPECT_EQ(Trim(l.SyuuzenHi.Text()), c.syuuzen) << c.name;
        EXPECT_TRUE(Line(c.type, 1).BunruiName.IsBlank()) << c.name;
    }
}

TEST_F(WriterTest, KeptAsSpecified_RepairCostTakesTheRateButNotThePriceFactor)
{
    data.KoujiKakeritu[0] = 50;
    clsInitialBuzai b;
    Put(b, "060000", {-1, 0, 0, 0, 0}, {{2, 1}});  // (701,2): TankaKakeritu 80
    Write(b);
    const InitialUchiwakeRecord l = Line(1, 0);
    EXPECT_EQ(Trim(l.Tanka.Text()), "104000");   // 260 000 x 0.8 x 0.5
    EXPECT_EQ(Trim(l.TekkyoHi.Text()), "5200");  // 13 000 x 0.8 x 0.5
    EXPECT_EQ(Trim(l.SyuuzenHi.Text()), "1300");  // 2 600 x 0.5, not x 0.8
}

TEST_F(WriterTest, KeptAsSpecified_EnergySumsTakeTheQuantityAfterTheAllowance)
{
    // A pipe that consumed energy: 1 kW per metre in cooling, 10 m at 1.10 (205).
    Sql("UPDATE BuzaiKikaku SET EnergySyouhiryou11 = 1 WHERE BuzaiIDL = 601 AND KikakuID = 8;"
        "UPDATE Buzai SET MainEnergyID = 1 WHERE BuzaiIDL = 601;");
    clsInitialBuzai b;
    Put(b, "040000", {-1, 0, 0, 0, 0}, {{8, 10}});
    Write(b);
    EXPECT_EQ(Trim(CostJyoP().KeiyakuDenryokuBase.Text()), "11");
}

TEST_F(WriterTest, FoundationsTakeTheIndoorAreaOfTheCategoriesBefore)
{
    struct Case {
        const char* name;
        int position;  // of the air handler
        bool spec;     // the foundations have a spec
        const char* suuryou;
        bool notice;
    };
    // (301,5): 6.5 m2 per unit, two units on floor row 1 -> Fix(13 + 0.5).
    const Case cases[] = {{"indoor", 2, true, "   13", false},
                          {"outdoor", 1, true, nullptr, false},
                          {"no spec", 2, false, nullptr, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        clsInitialBuzai b;
        Put(b, "020000", {1, clsInitialBuzai::KeyParts::value_type(c.position), 0, 1, 0}, {{5, 2}});
        Add(b, "050100");
        if (c.spec) b.AddKikaku("050100", -1, 0, 0, 0, 0);
        Add(b, "060000");
        Put(b, "060000", {-1, 0, 0, 0, 0}, {{1, 1}});  // still written after a skipped category
        Write(b);
        const InitialUchiwakeRecord l = Line(9, 0);
        if (c.suuryou) {
            EXPECT_EQ(l.Suuryou.Text(), c.suuryou) << c.name;
        } else {
            EXPECT_TRUE(l.BunruiName.IsBlank()) << c.name;
        }
        EXPECT_EQ(Trim(Line(1, 1).BunruiName.Text()), "防振架台") << c.name;
        EXPECT_EQ(notices.Items().size(), c.notice ? 1u : 0u) << c.name;
        if (c.notice) {
            EXPECT_EQ(notices.Items()[0].Where, "付帯工事");
            EXPECT_EQ(notices.Items()[0].What, "機器基礎");
        }
    }
}

TEST_F(WriterTest, EnergyFlagsContractFiguresAndEquipmentList)
{
    // The oil pump counts its electricity only after oil-fired equipment of
    // an earlier category in the same season.
    struct Case {
        const char* name;
        std::function<void(clsInitialBuzai&)> fill;
        const char* head;  // COSTJYOP bytes 0-29 after the main system
        std::vector<std::string> rccb;
    };
    const Case cases[] = {
        // (111,1): 20 kW cooling, 20 kW heating: the tie takes cooling.
        {"tie", [&](clsInitialBuzai& b) { Put(b, "000100", {0, 1, 0, 0, 0}, {{1, 1}}); },
         "1000         0              20", {"1000100 0 0 0  0  1    1"}},
        // The oil pump alone: listed, flagged, but no contract electricity.
        {"oil pump alone", [&](clsInitialBuzai& b) { Put(b, "010600", {-1, 0, 0, 0, 0}, {{1, 1}}); },
         "1000         0               0", {"1010600-1 0 0  0  1    1"}},
        // (102,1) 2.6 kW and oil, then the oil pump (216,1) 0.17 kW: 2.77 -> 3.
        {"oil pump after oil",
         [&](clsInitialBuzai& b) {
             Put(b, "000001", {0, 2, 0, 0, 0}, {{1, 1}});
             Put(b, "010600", {-1, 0, 0, 0, 0}, {{1, 1}});
         },
         "1010         0               3", {"1000001 0 0 0  0  1    1", "1010600-1 0 0  0  1    1"}},
        // Key1 -99: priced, but neither listed nor flagged.
        {"key -99", [&](clsInitialBuzai& b) { Put(b, "000100", {-99, 1, 0, 0, 0}, {{1, 1}}); },
         "0000         0              20", {}},
        // The tower (201,1) uses transport electricity only: listed, flagged
        // with the tower flag.
        {"tower", [&](clsInitialBuzai& b) { Put(b, "010000", {0, 1, 0, 0, 0}, {{1, 2}}); },
         "1001         0               3", {"1010000 0 0 0  0  1    2"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        clsInitialBuzai b;
        c.fill(b);
        Write(b);
        EXPECT_EQ(std::string(RecordImage(CostJyoP())).substr(0, 30), c.head) << c.name;
        EXPECT_EQ(Rccb(), c.rccb) << c.name;
        // Only categories "00" and "02" go into the main-equipment text.
        const std::string text = ReadFile(WorkPath("SYUKIKIC.TM1"));
        EXPECT_EQ(text.empty(), std::string(c.name) == "tower" || std::string(c.name) == "oil pump alone") << c.name;
    }

    // A sub system adds its contract electricity to the main system's.
    TearDown();
    SetUp();
    clsInitialBuzai main, sub;
    Put(main, "000100", {0, 1, 0, 0, 0}, {{1, 1}});
    Put(sub, "000100", {0, 1, 0, 0, 0}, {{2, 1}});  // (111,2): 30 kW cooling
    Write(main, 1);
    Write(sub, 2);
    EXPECT_EQ(std::string(RecordImage(CostJyoP())).substr(0, 30), "10001000     0       0      50");
}

TEST_F(WriterTest, TheFiftyFirstModelIsDroppedAndNamed)
{
    clsInitialBuzai b;
    int models = 0;
    for (const char* code : {"000000", "000001", "000100", "010100", "010300", "020000", "020100", "020200"}) {
        Add(b, code);
        b.AddKikaku(code, -1, 0, 0, 0, 0);
        for (int m = 1; m <= b.GetKikakuTable(code).Count(); ++m, ++models) b.AddSuuryou(code, m, 1);
    }
    ASSERT_GT(models, 51);
    Write(b);
    for (int k = 0; k < 50; ++k) EXPECT_FALSE(Line(1, k).BunruiName.IsBlank()) << k;
    EXPECT_TRUE(Line(1, 0, 2).BunruiName.IsBlank());
    ASSERT_EQ(int(notices.Items().size()), models - 50);
    EXPECT_EQ(notices.Items()[0].Where, "機器設備工事");
}

TEST_F(WriterTest, ACategoryWithoutAConstructionTypeIsSkippedAndNamed)
{
    Sql("UPDATE BuzaiBunrui SET KoujiID = 11 WHERE BunruiCode = '020100';");
    clsInitialBuzai b;
    Put(b, "020000", {1, 2, 0, 1, 0}, {{4, 1}});
    Put(b, "020100", {1, 2, 0, 1, 0}, {{1, 1}});
    Put(b, "060000", {-1, 0, 0, 0, 0}, {{1, 1}});
    Write(b);
    EXPECT_EQ(Trim(Line(1, 0).BunruiName.Text()), "空調機");
    EXPECT_EQ(Trim(Line(1, 1).BunruiName.Text()), "防振架台");
    ASSERT_EQ(notices.Items().size(), 1u);
    EXPECT_EQ(notices.Items()[0].Where, "工事種別 11");
    EXPECT_EQ(notices.Items()[0].What, "外調機");
    EXPECT_EQ(Rccb().size(), 1u);  // the air handler only
}

TEST_F(WriterTest, AFigureWiderThanItsFieldFailsNamingPlanTypeAndValue)
{
    clsInitialBuzai b;
    Put(b, "020200", {1, 0, 0, 0, 4}, {{3, 100000}});
    try {
        Write(b);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("プラン1"), std::string::npos) << text;
        EXPECT_NE(text.find("機器設備工事"), std::string::npos) << text;
        EXPECT_NE(text.find("100000"), std::string::npos) << text;
    }
    EXPECT_TRUE(Line(1, 0).BunruiName.IsBlank());
}

// A return grille a keeper adds at 1000×500 mm and 12,000 m3/h prints
// whole on the estimate's line; under a keeper's own format too narrow for
// its air volume the estimate refuses it, naming the line, the model, the
// format line as the maintenance program shows it and the figure, and
// writes nothing; the format widened as the refusal says, it prints whole.
TEST_F(WriterTest, AModelPastItsFormatIsRefusedNamingItAndPrintsWholeOnceTheFormatHoldsIt)
{
    Sql(R"(INSERT INTO BuzaiKikaku SELECT BuzaiIDL, 6, '1000', '500', '12000', Kikaku4, Kikaku5, Tanka1, Tanka2,
           HoonTosouHi, TekkyoHi, SyuuzenHi, SecchiMenseki, TeikakuSyuturyoku, EnergySyouhiryou11,
           EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31,
           EnergySyouhiryou32 FROM BuzaiKikaku WHERE BuzaiIDL = 812 AND KikakuID = 5;)");
    const struct {
        const char* format;  // the air volume's line, ShiyouID 3
        const char* spec;    // the line as printed; empty where refused
    } cases[] = {
        {"###,##0", " 1000×  500mm 風量 12,000m3/h"},  // the sample master's
        {"#,##0", ""},                                 // the sample's earlier format: 12,000 needs six places
        {"##,##0", " 1000×  500mm 風量12,000m3/h"},    // widened as the refusal says
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case from a master opened anew and empty results.
        initial.reset(), rccb.reset(), costjyop.reset(), syukikic.reset();
        tables = InitialMasterTables();
        db.reset();
        for (const char* file : {"INITIAL.TM1", "RCCBLIST.TM1", "COSTJYOP.TM1", "SYUKIKIC.TM1"})
            std::filesystem::remove(WorkPath(file));
        Sql(std::string("UPDATE BuzaiShiyou SET Format = '") + c.format + "' WHERE BuzaiIDL = 812 AND ShiyouID = 3;");
        clsInitialBuzai b;
        Put(b, "041011", {1, 0, 0, 1, 0}, {{6, 4}});
        if (*c.spec) {
            ASSERT_NO_THROW(Write(b));
            EXPECT_EQ(Trim(Line(3, 0).BunruiName.Text()), "還気吸込口");
            EXPECT_EQ(RTrim(Line(3, 0).BuzaiShiyou.Text()), c.spec);
            continue;
        }
        try {
            Write(b);
            ADD_FAILURE() << "printed as <<<";
        } catch (const VrkError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("プラン1 ﾒｲﾝ 還気吸込口", 0), 0u) << text;
            RecordProperty("D21", text);
            for (const char* said : {"表示形式の桁に収まらない", "仕様設定", "3 行目", "#,##0: 風量 12000m3/h",
                                     "「部材」で部材を選び「規格設定...」の「仕様設定...」"})
                EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
            EXPECT_EQ(text.find('<'), std::string::npos) << text;
        }
        EXPECT_TRUE(Line(3, 0).BunruiName.IsBlank()) << "nothing written";
    }
}

// ---- construction-type totals ----

class KoujiGoukeiTest : public WriterTest {
protected:
    // Fills the block of (type, system) with n lines of quantity 1 at `price`.
    void Block(int type, int n, double price, int system = 1)
    {
        Writer();
        for (int k = 0; k < n; ++k) {
            InitialUchiwakeRecord r;
            r.BunruiName.SetText("行" + std::to_string(k));
            r.Suuryou.SetInt(1);
            r.Tanka.SetNumber(price, "0");
            PutInitialUchiwakeRec(*initial, cr::InitialUchiwake(type, system, k), r);
        }
    }
    std::vector<std::string> Names(int type, int system = 1)
    {
        std::vector<std::string> out;
        for (int k = 0; k < cr::UchiwakeLines; ++k) {
            const InitialUchiwakeRecord l = Line(type, k, system);
            if (!l.BunruiName.IsBlank() && Trim(l.BunruiName.Text()).rfind("行", 0) != 0)
                out.push_back(Trim(l.BunruiName.Text()) + " " + Trim(l.Tanka.Text()));
        }
        return out;
    }
    InitialKoujiRecord Total(int type)
    {
        InitialKoujiRecord r;
        GetInitialKoujiRec(*initial, type, r);
        return r;
    }
};

TEST_F(KoujiGoukeiTest, InsulationLumpSumsToTheNearestThousand)
{
    for (auto [amount, tanka] : std::vector<std::pair<double, const char*>>{
             {400, "0"}, {500, "1000"}, {1499, "1000"}, {1500, "2000"}}) {
        TearDown();
        SetUp();
        Writer();
        data.HoonTosouKingaku[0][9] = amount;  // type 10 has no other lump sum
        Writer().CalcKoujiGoukei();
        EXPECT_EQ(Names(10), std::vector<std::string>{std::string("保温塗装工事 ") + tanka}) << amount;
    }
}

TEST_F(KoujiGoukeiTest, CarryingInOnTheTypesAmountAndTheSecondPassOnTheTotal)
{
    Block(1, 1, 10000000);
    Writer().CalcKoujiGoukei();
    // 5 % (501) of 10 000 000.
    EXPECT_EQ(Names(1), std::vector<std::string>{"搬入据付費 500000"});
    EXPECT_EQ(Trim(Total(1).Kingaku[0].Text()), "10500000");
    // 8 % (506) and 5 % (507) of the system's total 10 500 000.
    EXPECT_EQ(Names(4), std::vector<std::string>{"自動制御設備工事 840000"});
    EXPECT_EQ(Names(5), std::vector<std::string>{"電気設備工事 525000"});
    EXPECT_EQ(Trim(Total(4).GoukeiKingaku.Text()), "840000");
    EXPECT_EQ(Line(4, 0).KoushinNensuu.Text(), "15");
    EXPECT_EQ(Line(1, 1).KoushinNensuu.Text(), "-1");
    // No sub system: its amount stays blank.
    EXPECT_TRUE(Total(1).Kingaku[1].IsBlank());
    EXPECT_EQ(Trim(Total(1).GoukeiKingaku.Text()), "10500000");
}

TEST_F(KoujiGoukeiTest, FullBlocksTakeOnlyTheLinesThatFit)
{
    struct Case {
        double hoon;
        std::vector<std::string> lumps;
    };
    // Piping 1 000 000 per line: valves 10 %, sleeves 2 %, fittings 5 % of the
    // piping amount the data writing left (here 48 000 000).
    const Case cases[] = {{5000, {"保温塗装工事 5000", "弁類 4800000"}},
                          {0, {"弁類 4800000", "スリーブ入れ 960000"}}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Block(2, 48, 1000000);
        data.HaikanKingaku[0][1] = 48000000;
        data.HoonTosouKingaku[0][1] = c.hoon;
        Writer().CalcKoujiGoukei();
        EXPECT_EQ(Names(2), c.lumps) << c.hoon;
    }
    // A full block gets no lump sum and totals its 50 lines.
    TearDown();
    SetUp();
    Block(1, 50, 1000);
    Writer().CalcKoujiGoukei();
    EXPECT_TRUE(Names(1).empty());
    EXPECT_EQ(Trim(Total(1).Kingaku[0].Text()), "50000");
}

// A type the master lacks or names blank, with lines priced under it, is
// refused by name: its lines would stand under no type, and every reader
// would call the estimate damaged. Without lines it is not totalled.
TEST_F(KoujiGoukeiTest, ATypeMissingFromTheMasterIsRefusedWithLinesAndNotTotalledWithout)
{
    Sql("DELETE FROM KoujiType WHERE KoujiID = 8;");
    Block(9, 1, 1000);
    Writer().CalcKoujiGoukei();
    EXPECT_TRUE(IsBlankRecord(Total(8)));
    EXPECT_EQ(Trim(Total(9).Kingaku[0].Text()), "1000");
    // Types 4 and 5 rest on the total of the types in use only: 1 000 -> 0.
    EXPECT_TRUE(Names(4).empty());
    for (const char* sql : {"", "INSERT INTO KoujiType (KoujiID, KoujiName) VALUES (8, '');"}) {
        SCOPED_TRACE(sql);
        TearDown();
        SetUp();
        Sql("DELETE FROM KoujiType WHERE KoujiID = 8;");
        if (*sql) Sql(sql);
        Block(8, 2, 1000);
        try {
            Writer().CalcKoujiGoukei();
            ADD_FAILURE() << "not refused";
        } catch (const VrkError& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find(*sql ? "マスターの工事種別 8 の名前が空欄です。" : "マスターに工事種別 8 がありません。"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("「イニシャルコスト計算」をやり直してください。"), std::string::npos) << said;
        }
    }
}

TEST_F(KoujiGoukeiTest, TheSubSystemsSharesRestOnItsOwnTotal)
{
    NetugenSystemRecord sub;
    sub.NetugenSystemKubunID.SetInt(1);
    data.NetugenSystem[1] = sub;
    Block(1, 1, 10000000, 1);
    Block(1, 1, 20000000, 2);
    Writer().CalcKoujiGoukei();
    EXPECT_EQ(Names(4, 1), std::vector<std::string>{"自動制御設備工事 840000"});    // 8 % of 10 500 000
    EXPECT_EQ(Names(4, 2), std::vector<std::string>{"自動制御設備工事 1680000"});   // 8 % of 21 000 000
    const InitialKoujiRecord t = Total(1);
    EXPECT_EQ(Trim(t.Kingaku[0].Text()), "10500000");
    EXPECT_EQ(Trim(t.Kingaku[1].Text()), "21000000");
    EXPECT_EQ(Trim(t.GoukeiKingaku.Text()), "31500000");
}

// ---- towers, other equipment, linked materials, auxiliary works ----

class SupplementTest : public WriterTest {
protected:
    // A category of models whose first specification values are given.
    // (The second figure is the oil consumption of the column, or with
    // `oilColumn` -1 the cooling electricity.)
    static void Hand(clsInitialBuzai& b, const std::string& code, std::vector<std::pair<const char*, double>> rows,
                     int oilColumn = 1)
    {
        BuzaiKikakuTable t;
        for (auto [kikaku1, figure] : rows) {
            BuzaiKikakuRow r;
            r.Kikaku[0] = kikaku1;
            if (oilColumn < 0)
                r.EnergySyouhiryou[0][0] = figure;
            else
                r.EnergySyouhiryou[2][std::size_t(oilColumn)] = figure;
            t.Rows.push_back(r);
        }
        b.AddBuzai(code, t);
    }
    std::string Bom(const clsInitialBuzai& b, const std::string& code)
    {
        const std::string all = vrktest::BillOfMaterialsText(b);
        const std::size_t at = all.find(code + " (");
        if (at == std::string::npos) return "absent";
        const std::size_t end = all.find("\n0", at + 1);
        return all.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    NetugenSystemRecord& System() { return data.NetugenSystem[0]; }
};

TEST_F(SupplementTest, TowersForTheHeatTheUnitsReject)
{
    struct Case {
        const char* name;
        int kind;
        const char* unit;  // the cooling unit's category; "" none recorded
        int32_t peak;      // W
        const char* bom;   // of tower category "010000" (sample rows 50 .. 1000 kW)
    };
    const Case cases[] = {
        // One set for all: 1.25 (109) x (500 x 2 + 300) = 1625 -> 2 x 1000 kW.
        {"kind 4", 4, "000200", 0, "010000 (8 models)\n  [1 1 0 0 0] 8x2\n  total 8x2\n"},
        // Per model, last entry first: 300 x 1.25 = 375 -> one 450 kW tower;
        // 500 x 1.25 = 625 -> one 700 kW tower per unit, times 2 units.
        {"per model", 1, "000200", 0, "010000 (8 models)\n  [1 1 0 0 0] 6x1 7x2\n  total 6x1 7x2\n"},
        // An absorption unit takes 2.0 (110): 500 x 2 = 1000, 300 x 2 = 600.
        {"absorption", 1, "000000", 0, "010000 (8 models)\n  [1 1 0 0 0] 7x1 8x2\n  total 7x1 8x2\n"},
        // No unit recorded: 200 000 W -> 200 kW x 1.25 = 250 -> one 300 kW tower.
        {"peak load", 1, "", 200000, "010000 (8 models)\n  [1 1 0 0 0] 5x1\n  total 5x1\n"},
        {"no unit, no load", 1, "", 0, "010000 (8 models)\n"},
        // The loop's heat at the cooling peak (kind 6): the rooms' heat and the
        // units' input, inputs 60 and 100 kW, B = 2 x 100 + 60 = 260 over A =
        // 1300 at a peak of 1 000 000 W: 1 000 000 x 260 / 1000 / 1300 + 1000
        // = 1200 kW, no chiller factor on top -> 2 x 700 kW.
        {"kind 6", 6, "000200", 1000000, "010000 (8 models)\n  [1 1 0 0 0] 7x2\n  total 7x2\n"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Writer();
        clsInitialBuzai b;
        Add(b, "010000");
        Add(b, "010001");
        if (*c.unit) {
            Hand(b, c.unit, {{"300", 60}, {"500", 100}}, -1);
            b.AddKikaku(c.unit, 1, 1, 0, 0, 0);
            b.AddSuuryou(c.unit, 2, 2);
            b.AddKikaku(c.unit, 2, 1, 0, 0, 0);
            b.AddSuuryou(c.unit, 1, 1);
        }
        data.NetugenKikiCode[0] = c.unit;
        data.NetugenFuka[0][0].Goukei = c.peak;
        System().ReikyakutouType.SetInt(1);
        System().ReikyakuSecchi.SecchiIchiID1.SetInt(1);
        data.Floors[1].FloorID = 1;
        System().ReikyakuSecchi.SecchiFloorID.SetInt(1);
        initialcost::CalcReikyakutou(data, b, *keisuu, c.kind);
        EXPECT_EQ(Bom(b, "010000"), c.bom) << c.name;
        EXPECT_EQ(Bom(b, "010001"), "010001 (8 models)\n") << c.name;
        EXPECT_EQ(data.ReikyakutouCode, "010000");
    }
    // Kind 6 with units of capacity 0 cannot divide: the phase fails.
    {
        clsInitialBuzai b;
        Add(b, "010000");
        Hand(b, "000200", {{"0", 10}}, -1);
        b.AddKikaku("000200", 1, 1, 0, 0, 0);
        b.AddSuuryou("000200", 1, 1);
        data.NetugenKikiCode[0] = "000200";
        EXPECT_THROW(initialcost::CalcReikyakutou(data, b, *keisuu, 6), VrkError);
    }
    // Another tower type names the closed tower, absent here: nothing is added.
    clsInitialBuzai b;
    Add(b, "010000");
    System().ReikyakutouType.SetInt(2);
    data.NetugenFuka[0][0].Goukei = 200000;
    initialcost::CalcReikyakutou(data, b, *keisuu, 1);
    EXPECT_EQ(Bom(b, "010000"), "010000 (8 models)\n");
}

TEST_F(SupplementTest, OilTanksAndTheWaterHeatExchanger)
{
    Writer();
    keisuu->SetValue(118, 2);
    keisuu->SetValue(119, 10);
    keisuu->SetValue(120, 7);
    clsInitialBuzai b;
    for (const char* code : {"030000", "030300", "030301"}) Add(b, code);
    // The heating source burns oil: 20 and 30 L/h, 2 and 1 units, each row once: S = 50.
    Hand(b, "005101", {{"1", 20}, {"2", 30}});
    b.AddKikaku("005101", -1, 2, 0, 0, 0);
    b.AddSuuryou("005101", 1, 2);
    b.AddSuuryou("005101", 2, 1);
    System().Source[1].NetugenEnergyID.SetInt(3);
    System().Source[0].NetugenEnergyID.SetInt(1);
    data.NetugenKikiCode[1] = "005101";
    System().MizuNetukoukanki.SetInt(1);
    data.NetugenFuka[0][0].Goukei = 300000;
    initialcost::CalcSonotaKiki(data, b, *keisuu);
    // 300 000 W -> 300 kW -> (411,3) 350 kW; V = 10 x 50 x 7 = 3500 L -> (421,2)
    // 4000 L; W = 2 x 50 = 100 L -> (422,2) 190 L.
    EXPECT_EQ(Bom(b, "030000"), "030000 (6 models)\n  [-1 0 0 0 0] 3x1\n  total 3x1\n");
    EXPECT_EQ(Bom(b, "030300"), "030300 (5 models)\n  [-1 0 0 0 0] 2x1\n  total 2x1\n");
    EXPECT_EQ(Bom(b, "030301"), "030301 (5 models)\n  [-1 0 0 0 0] 2x1\n  total 2x1\n");

    // Without the option and without an oil-fired source nothing is added.
    clsInitialBuzai none;
    for (const char* code : {"030000", "030300", "030301"}) Add(none, code);
    System().MizuNetukoukanki.SetInt(0);
    System().Source[1].NetugenEnergyID.SetInt(2);
    initialcost::CalcSonotaKiki(data, none, *keisuu);
    EXPECT_EQ(vrktest::BillOfMaterialsText(none), "030000 (6 models)\n030300 (5 models)\n030301 (5 models)\n");
}

TEST_F(SupplementTest, LinkedMaterialsFollowTheirParents)
{
    // Per unit 2.5 bases; model 4 needs 100 t, past every base (largest 40 t);
    // model 5 needs 0 t, which takes the first row.
    Sql("INSERT INTO BuzaiBunruiRendouShizai VALUES ('020000', 0, '060000', 2.5), "
        "('020000', 4, '060000', 100), ('020000', 5, '060000', 0);");
    Writer();
    clsInitialBuzai b;
    Put(b, "020000", {1, 2, 0, 3, 7}, {{4, 4}});
    Put(b, "020000", {2, 2, 0, 3, 7}, {{5, 1}});
    Add(b, "060000");
    initialcost::CalcRendouShizai(b, tables.BuzaiBunruiRendouShizai);
    // The parent's key parts with Key2 0: 4 x 2.5 = 10 of the last model, 1 x 2.5 of the first.
    EXPECT_EQ(Bom(b, "060000"), "060000 (5 models)\n  [1 0 0 3 7] 5x10\n  [2 0 0 3 7] 1x2.5\n  total 1x2.5 5x10\n");
}

TEST_F(SupplementTest, TankWorksAndFoundations)
{
    struct Case {
        int kind;
        const char* water;  // 050000
        const char* ice;    // 050001
    };
    const Case cases[] = {{0, "050000 (1 models)\n", "050001 (1 models)\n"},
                          {1, "050000 (1 models)\n  [-1 0 0 0 0] 1x120\n  total 1x120\n", "050001 (1 models)\n"},
                          {2, "050000 (1 models)\n", "050001 (1 models)\n  [-1 0 0 0 0] 1x120\n  total 1x120\n"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Writer();
        clsInitialBuzai b;
        for (const char* code : {"050000", "050001", "050100"}) Add(b, code);
        System().ChikunetusouTypeID.SetInt(c.kind);
        // The volume the heat-source phase worked out.
        data.TankVolume = 120;
        initialcost::CalcFutaiKouji(data, b);
        EXPECT_EQ(Bom(b, "050000"), c.water) << c.kind;
        EXPECT_EQ(Bom(b, "050001"), c.ice) << c.kind;
        EXPECT_EQ(Bom(b, "050100"), "050100 (1 models)\n  [-1 0 0 0 0] 1x1\n  total 1x1\n") << c.kind;
    }
}

}  // namespace
}  // namespace initialtest
