// The priced estimate: the hand-worked project run to its end, every figure
// derived by hand from the sample master's rows and the project's rates.
#include "InitialCostFixture.h"

#include "base/cp932.h"
#include "core/records/CostResultRecords.h"
#include "tests/support/Golden.h"

#include <map>

namespace initialtest {
namespace {

namespace cr = CostResultRecords;

// One detail line as its fields' texts, trailing blanks removed.
struct Line {
    int32_t record;
    std::string name, kikaku1, unit, suuryou, suuryouTani, tanka, hoon, tekkyo, syuuzen, life, spec;
};

std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

Line ReadLine(int16_t file, int32_t n)
{
    InitialUchiwakeRecord r;
    GetInitialUchiwakeRec(file, n, r);
    return {n,
            Trimmed(r.BunruiName.Text()),
            Trimmed(r.Kikaku1.Text()),
            Trimmed(r.KikakuTani.Text()),
            Trimmed(r.Suuryou.Text()),
            Trimmed(r.SuuryouTani.Text()),
            Trimmed(r.Tanka.Text()),
            Trimmed(r.HoonTosouHi.Text()),
            Trimmed(r.TekkyoHi.Text()),
            Trimmed(r.SyuuzenHi.Text()),
            Trimmed(r.KoushinNensuu.Text()),
            Trimmed(r.BuzaiShiyou.Text())};
}

std::string Show(const Line& l)
{
    return std::to_string(l.record) + " " + l.name + "|" + l.kikaku1 + "|" + l.unit + "|" + l.suuryou + "|" +
           l.suuryouTani + "|" + l.tanka + "|" + l.hoon + "|" + l.tekkyo + "|" + l.syuuzen + "|" + l.life + "|" + l.spec;
}

class PricingTest : public InitialCostFixture {};

TEST_F(PricingTest, HandWorkedProjectPriced)
{
    // Rates: type 2 (piping) 90 %, type 9 (auxiliary) 80 %, the rest 100 %.
    Build().InitialCostProject().KoujiKakeritu({100, 90, 100, 100, 100, 100, 100, 100, 80, 100});
    ASSERT_TRUE(Run()) << error;
    EXPECT_TRUE(notices.Empty());
    WorkFileHandle initial(WorkPath("INITIAL.WK1"), true);

    // Sample master rows used (BuzaiKikaku: Tanka1, TekkyoHi, SyuuzenHi, HoonTosouHi;
    // Buzai: TankaKakeritu), the chiller, the air handlers and the fan-coil units
    // as the capacity run chose them, the linked pipe and base of the chiller
    // and the foundations of the indoor air handlers.
    const std::vector<Line> lines = {
        // 000100 model 5 (111,5): 16 132 000 x 90 % = 14 518 800; removal 725 900 x 0.9
        // = 653 310; repair 322 600 (no price factor); outdoors, one on the roof entry.
        {11, "空冷ヒートポンプチラー", "236", "kW", "1", "台", "14518800", "0", "653310", "322600", "15",
         "冷却能力   236.0kW 加熱能力   250.0kW"},
        // 010300, the one-pump primary pump of the chiller, outdoors (1): the
        // whole 200 kW cooling peak, 200 000 / 1000 x 14.3 / 5 = 572 L/min; the
        // 80 A pipe carries 450, so 100 A (900 L/min) and the 100 A model 6
        // (211,6). Head: the group's loss 1.6 + 1.4 + 1.4 + 39.175 = 43.575 kPa
        // (hand_worked_piping_test), 43.575 / 9.81 x 1.5 (204) + 5 = 11.66 m;
        // 572 x 11.66 / (0.5 x 6120) = 2.18 kW: the first 100 A model of at
        // least that, 2.2 kW (211,25). 482 000 x 90 % = 433 800; removal
        // 16 760 x 0.9 = 15 084; repair 6 285.
        {12, "冷温水ポンプ", "100", "A", "1", "台", "433800", "0", "15084", "6285", "15",
         "口径  100A 水量   900L/min 揚程   8m   2.2kW"},
        // 020000 model 4 (301,4) on floor row 1 (one storey): 4 300 000 x 100 %.
        {13, "空調機", "50", "kW", "1", "台", "4300000", "0", "172000", "64500", "15", "冷却能力    50.0kW 加熱能力    40.0kW"},
        // 020000 model 5 (301,5) on floor row 2 (storeys 2-3): 1 x 2.
        {14, "空調機", "75", "kW", "2", "台", "5600000", "0", "224000", "84000", "15", "冷却能力    75.0kW 加熱能力    60.0kW"},
        // 020200 model 3 (321,3): 8 per floor row, 8 x 1 + 8 x 2 = 24.
        {15, "ファンコイルユニット天井カセット形", "3.6", "kW", "24", "台", "248000", "0", "9920", "3720", "15",
         "冷却能力    3.6kW 加熱能力    4.0kW"},
        // 030200, the air handlers' own fans (hand_worked_duct_test): #1 (441,1), one
        // per floor row, 1 + 2 storeys; 280 000 x 90 %, removal 11 200 x 0.9.
        {16, "送風機", "1", "#", "3", "台", "252000", "0", "10080", "4200", "15", "#  1.0 風量    1,500m3/h   0.4kW"},
        // 030201, office B's ceiling fans, model 4 (442,4), 2 per floor row: 2 + 4.
        {17, "天井扇", "500", "m3/h", "6", "台", "49500", "0", "1980", "550", "15", "風量   500m3/h"},
        // 060000 linked to the chiller: 1 per unit, size 2.6 t -> model 2 (701,2, 5 t):
        // 260 000 x 80 % = 208 000; removal 13 000 x 0.8; repair 2 600 (no price factor).
        {18, "防振架台", "5", "t", "1", "台", "208000", "0", "10400", "2600", "15", "耐荷重   5t"},
        // Lump sum of type 1: 5 % (coefficient 501) of 36 178 800 + 433 800 +
        // 756 000 + 297 000 = 37 665 600: 1 883 280 -> 1 883 000.
        {19, "搬入据付費", "", "", "1", "式", "1883000", "0", "0", "0", "-1", ""},
        // 040000 linked to the chiller: 10 m per unit, size 100 A -> model 8 (601,8),
        // 10 x 1.10 (coefficient 205) = 11; 26 000 x 85 % x 90 % = 19 890; insulation
        // 5 000 x 0.765 = 3 825; removal 780 x 0.765 = 596.7 -> 597; repair 260 x 0.9 = 234.
        {111, "冷水配管", "100", "A", "11", "m", "19890", "3825", "597", "234", "15", "呼び径  100A"},
        // 040002 (601), the pipes of the piping phase in m (hand_worked_piping_test):
        // in-room 20, 20, 65, 5 m at 20-40 A per floor row, the routes 54 m at
        // 40 A, the branches 11 m at 65 A per floor row, the risers 8 m at 65 A
        // and 16 m at 100 A once. Row 2 stands for two storeys; x 1.10 (205).
        // 20 A: (20 + 2 x 20) x 1.1 = 66; 6 000 x 85 % x 90 % = 4 590, insulation
        // 2 000 x 0.765 = 1 530, removal 180 x 0.765 = 137.7, repair 60 x 0.9.
        {112, "冷温水配管", "20", "A", "66", "m", "4590", "1530", "138", "54", "15", "呼び径   20A"},
        {113, "冷温水配管", "25", "A", "66", "m", "6120", "1530", "184", "72", "15", "呼び径   25A"},
        // 32 A: 3 x 65 x 1.1 = 214.5 -> 215; removal 300 x 0.765 = 229.5 -> 230.
        {114, "冷温水配管", "32", "A", "215", "m", "7650", "2295", "230", "90", "15", "呼び径   32A"},
        // 40 A: 3 x (5 + 54) x 1.1 = 194.7 -> 195.
        {115, "冷温水配管", "40", "A", "195", "m", "9180", "2295", "275", "108", "15", "呼び径   40A"},
        // 65 A: (8 + 3 x 11) x 1.1 = 45.1 -> 45.
        {116, "冷温水配管", "65", "A", "45", "m", "13770", "3060", "413", "162", "15", "呼び径   65A"},
        // 100 A: 16 x 1.1 = 17.6 -> 18.
        {117, "冷温水配管", "100", "A", "18", "m", "19890", "3825", "597", "234", "15", "呼び径  100A"},
        // 040101 (609): one per branch and per route, 3 pieces each size, not
        // scaled; 40 A 6 500 x 0.765 = 4 972.5 -> 4 973, removal 195 x 0.765,
        // repair 65 x 0.9 = 58.5 -> 59.
        {118, "フレキシブル継手", "40", "A", "3", "個", "4973", "0", "149", "59", "15", "呼び径   40A"},
        {119, "フレキシブル継手", "65", "A", "3", "個", "8415", "0", "252", "99", "15", "呼び径   65A"},
        // Piping 218 790 + 302 940 + 403 920 + 1 644 750 + 1 790 100 + 619 650
        // + 358 020 + 14 919 + 25 245 = 5 378 334; insulation 42 075 + 100 980 x 2
        // + 493 425 + 447 525 + 137 700 + 68 850 = 1 391 535 -> 1 392 000; valves
        // 10 % -> 538 000, sleeves 2 % -> 108 000, fittings 5 % -> 269 000.
        {120, "保温塗装工事", "", "", "1", "式", "1392000", "0", "0", "0", "-1", ""},
        {121, "弁類", "", "", "1", "式", "538000", "0", "0", "0", "-1", ""},
        {122, "スリーブ入れ", "", "", "1", "式", "108000", "0", "0", "0", "-1", ""},
        {123, "配管付属品", "", "", "1", "式", "269000", "0", "0", "0", "-1", ""},
        // Ducts (hand_worked_duct_test), per floor row times its storeys and
        // x 1.10 (coefficient 307) for every "0410" category; sheet 801/802 at
        // 85 %, insulation 3 500 x 0.85 on 801 only. Supply: class 1 3 x 39.74
        // = 119.22 -> 131.1; class 2 3 x 30.717 = 92.15 -> 101.4; class 3
        // 3 x (3.88 + 33.756) = 112.91 -> 124.2.
        {211, "給気ダクト", "0.5", "mm", "131", "m2", "6375", "2975", "255", "75", "15", "板厚  0.5mm 長辺    450mm"},
        {212, "給気ダクト", "0.6", "mm", "101", "m2", "7225", "2975", "289", "85", "15", "板厚  0.6mm 長辺    750mm"},
        {213, "給気ダクト", "0.8", "mm", "124", "m2", "8500", "2975", "340", "100", "15", "板厚  0.8mm 長辺  1,500mm"},
        // Return: 3 x (34.92 + 33.756) = 206.03 -> 226.6.
        {214, "還気ダクト", "0.8", "mm", "227", "m2", "8500", "2975", "340", "100", "15", "板厚  0.8mm 長辺  1,500mm"},
        // Intake and exhaust 29.04 -> 31.9; the exhaust bare.
        {215, "外気取入ダクト", "0.5", "mm", "32", "m2", "6375", "2975", "255", "75", "15", "板厚  0.5mm 長辺    450mm"},
        {216, "排気ダクト", "0.5", "mm", "32", "m2", "6375", "0", "255", "75", "15", "板厚  0.5mm 長辺    450mm"},
        // Spiral 250 mm (803,4): 3 x 6 m -> 19.8; 5 000 x 85 %.
        {217, "天井扇排気ダクト", "250", "mm", "20", "m", "4250", "0", "170", "50", "15", "直径  250mm"},
        // Outlets (811,2) 3 x 18 = 54 -> 59.4, grilles (812,5) 3 -> 3.3, at 90 %.
        {218, "給気吹出口", "200", "mm", "59", "個", "9000", "0", "360", "100", "15", "ネック径  200mm 風量    350m3/h"},
        {219, "還気吸込口", "800", "mm", "3", "個", "22500", "0", "900", "250", "15", "800×  400mm 風量  2,300m3/h"},
        // Dampers (821,3), family "0411": 3 x 2, no allowance.
        {220, "風量調整ダンパー", "800", "mm", "6", "個", "28800", "0", "1152", "320", "15", "長辺    800mm"},
        // Insulation (131 + 101 + 124 + 227 + 32) x 2 975 = 1 829 625 -> 1 830 000;
        // accessories 10 % (505) of the lines' 5 812 650 -> 581 000.
        {221, "保温塗装工事", "", "", "1", "式", "1830000", "0", "0", "0", "-1", ""},
        {222, "ダクト付属品", "", "", "1", "式", "581000", "0", "0", "0", "-1", ""},
        // Second pass on the system's total 57 083 864 (type 1 39 548 600, type 2
        // 7 685 334, type 3 8 223 650, type 7 1 266 280, type 9 360 000): 8 % (506)
        // = 4 566 709.1 -> 4 567 000, 5 % (507) = 2 854 193.2 -> 2 854 000.
        {311, "自動制御設備工事", "", "", "1", "式", "4567000", "0", "0", "0", "15", ""},
        {411, "電気設備工事", "", "", "1", "式", "2854000", "0", "0", "0", "15", ""},
        // 040008 (608, type 7 at 100 %): per floor row 60.104, 7.071, 3.536 and
        // 4 m at 25-50 A, three storeys, x 1.1: 198.3, 23.3, 11.7, 13.2; 25 A
        // 4 000 x 85 % = 3 400, insulation 1 000 x 0.85, removal 120 x 0.85, repair 40.
        {611, "ドレン配管", "25", "A", "198", "m", "3400", "850", "102", "40", "15", "呼び径   25A"},
        {612, "ドレン配管", "32", "A", "23", "m", "4080", "850", "122", "48", "15", "呼び径   32A"},
        {613, "ドレン配管", "40", "A", "12", "m", "4675", "850", "140", "55", "15", "呼び径   40A"},
        {614, "ドレン配管", "50", "A", "13", "m", "5780", "1275", "173", "68", "15", "呼び径   50A"},
        // Piping 673 200 + 93 840 + 56 100 + 75 140 = 898 280; insulation
        // 168 300 + 19 550 + 10 200 + 16 575 = 214 625 -> 215 000; valves 89 828
        // -> 90 000, sleeves 17 965.6 -> 18 000, fittings 44 914 -> 45 000.
        {615, "保温塗装工事", "", "", "1", "式", "215000", "0", "0", "0", "-1", ""},
        {616, "弁類", "", "", "1", "式", "90000", "0", "0", "0", "-1", ""},
        {617, "スリーブ入れ", "", "", "1", "式", "18000", "0", "0", "0", "-1", ""},
        {618, "配管付属品", "", "", "1", "式", "45000", "0", "0", "0", "-1", ""},
        // 050100 (511,1): the indoor air handlers' area 1 x 5.0 + 2 x 6.5 = 18 m2,
        // 25 000 x 80 % = 20 000; removal 1 000 x 0.8; repair 375 x 0.8; life 30.
        {811, "機器基礎", "1", "m2", "18", "m2", "20000", "0", "800", "300", "30", "据付面積  1m2当り"},
    };
    std::map<int32_t, const Line*> expected;
    for (const Line& l : lines) expected[l.record] = &l;
    for (int t = 1; t <= 10; ++t)
        for (int s = 1; s <= 2; ++s)
            for (int k = 0; k < cr::UchiwakeLines; ++k) {
                const int32_t n = cr::InitialUchiwake(t, s, k);
                const Line got = ReadLine(initial, n);
                if (expected.count(n)) {
                    EXPECT_EQ(Show(got), Show(*expected[n]));
                } else {
                    EXPECT_EQ(got.name, "") << "record " << n;
                }
            }

    // Summary records: the type's name, the main system's amount, no sub
    // system, the sum.
    const struct {
        const char* name;
        const char* amount;
    } totals[] = {{"機器設備工事", "39548600"},   // 37 665 600 + 1 883 000
                  {"配管設備工事", "7685334"},    // 5 378 334 + 1 392 000 + 538 000 + 108 000 + 269 000
                  {"ダクト設備工事", "8223650"},  // 5 812 650 + 1 830 000 + 581 000
                  {"自動制御設備工事", "4567000"},
                  {"電気設備工事", "2854000"},
                  {"冷却水配管工事", "0"},
                  {"冷媒・ドレン配管工事", "1266280"},  // 898 280 + 215 000 + 90 000 + 18 000 + 45 000
                  {"蓄熱槽工事", "0"},
                  {"付帯工事", "360000"},  // 18 x 20 000
                  {"その他工事", "0"}};
    for (int t = 1; t <= 10; ++t) {
        InitialKoujiRecord r;
        GetInitialKoujiRec(initial, t, r);
        EXPECT_EQ(Trimmed(r.KoujiName.Text()), totals[t - 1].name) << t;
        EXPECT_EQ(Trimmed(r.Kingaku[0].Text()), totals[t - 1].amount) << t;
        EXPECT_TRUE(r.Kingaku[1].IsBlank()) << t;
        EXPECT_EQ(Trimmed(r.GoukeiKingaku.Text()), totals[t - 1].amount) << t;
        EXPECT_TRUE(r.Yobi.IsBlank()) << t;
    }
    // Byte for byte, one detail line and one summary record.
    InitialUchiwakeRecord chiller;
    GetInitialUchiwakeRec(initial, 11, chiller);
    EXPECT_EQ(cp932::FromSjis(std::string(RecordImage(chiller))),
              "空冷ヒートポンプチラー" + std::string(40 - 22, ' ') + "       236" + "kW        " + "    1" + "台  " +
                  "  14518800" + "         0" + "    653310" + "    322600" + "15" + "冷却能力   236.0kW 加熱能力   250.0kW" +
                  std::string(80 - 37, ' ') + std::string(9, ' '));

    // RCCBLIST: the energy-consuming models per bill entry (system, code, floor row
    // index, slot, system, room; model and number counted once per row).
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    ASSERT_EQ(rccb.size(), 10u * RccbListRecord::Length);
    const char* heads[] = {"1000100 0 0 0  0  5    1", "1010300-1 0 0  0 25    1", "1020000 1 0 1  0  4    1",
                           "1020000 2 0 1  0  5    1", "1020200 1 0 0  4  3    8", "1020200 2 0 0  4  3    8",
                           "1030200 1 0 1  0  1    1", "1030200 2 0 1  0  1    1", "1030201 1 0 0  4  4    2",
                           "1030201 2 0 0  4  4    2"};
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string rec = rccb.substr(i * RccbListRecord::Length, RccbListRecord::Length);
        EXPECT_EQ(rec.substr(0, 24), heads[i]);
        EXPECT_EQ(rec.find_first_not_of(' ', 24), std::string::npos) << i;
    }

    // COSTJYOP: electricity only; the contract figure from the cooling sums
    // 78.67 (111,5) + 1.87 (211,25) + 1 x 3.0 (301,4) + 2 x 4.5 (301,5) + 24 x
    // 0.05 (321,3) + 3 x 0.45 (441,1) + 6 x 0.07 (442,4) = 95.51 against
    // heating 78.12 + 1.87 + 13.2 + 1.77 = 94.96 -> 96; no gas. The plan
    // has no sub system: its flags and gas are 0.
    const CostJyoukenPlanRecord c = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
    EXPECT_EQ(std::string(RecordImage(c)).substr(0, 30), "10000000     0       0      96");

    // The main-equipment text: categories "00" and "02", in writing order.
    EXPECT_EQ(cp932::FromSjis(ReadFile(WorkPath("SYUKIKIC.WK1"))),
              "空冷ヒートポンプチラー    1台\r\n  冷却能力   236.0kW\r\n  加熱能力   250.0kW\r\n"
              "空調機    1台\r\n  冷却能力    50.0kW\r\n  加熱能力    40.0kW\r\n"
              "空調機    2台\r\n  冷却能力    75.0kW\r\n  加熱能力    60.0kW\r\n"
              "ファンコイルユニット天井カセット形   24台\r\n  冷却能力    3.6kW\r\n  加熱能力    4.0kW\r\n");

    // The five files byte for byte (golden files checked against the figures
    // above), and again from a second run.
    const char* const results[] = {"INITIAL.WK1", "RCCBLIST.WK1", "COSTJYOP.WK1", "SYUKIKIC.WK1", "SOUGOUP.WK1"};
    std::map<std::string, std::string> first;
    for (const char* name : results) {
        const std::string bytes = ReadFile(WorkPath(name));
        const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/cost/initial/golden/hand_worked_" + name;
        EXPECT_EQ(bytes, vrktest::GoldenBytes(golden, bytes)) << name;
        first[name] = bytes;
    }
    ASSERT_TRUE(Run()) << error;
    for (const char* name : results) EXPECT_EQ(ReadFile(WorkPath(name)), first[name]) << name << " (second run)";

    // SOUGOUP: floor area and the installation area 18.
    const SougouPRecord s = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(s.NobeYukaMenseki.Text(), "  1200");
    EXPECT_EQ(s.SecchiMenseki.Text(), "    18");
}

}  // namespace
}  // namespace initialtest
