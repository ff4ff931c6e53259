#pragma once
// A project for the capacity engine: a master of the schema, the sample
// coefficients, one climate region and a small test catalogue, and the
// helpers that write heat-load results and read the equipment rows back.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "core/ScriptedProgress.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace capacitytest {

using vrktest::KeitouRef;
using vrktest::ProjectBuilder;

// Categories of the test catalogue (ReiDanKubunID in brackets):
//   000100 chiller-heater 100/200/300 kW (3)     000200 chiller 100/200/300 (1)
//   009900 heater 100/200/300 (2)                000700 ice storage 1000/2000 MJ (3)
//   005100 steam boiler 0.1/0.2/0.5 t/h (2)      001200 per-floor heating heat pump
//                                                       10/20 kW, 10000/20000 W, 2/4 kW in (2)
//   020000 AC unit 20/28/40 kW (3)               021000 heating AC unit 20/28/40 (2)
//   020100 outdoor-air unit 20/28/40 (3)         001000 per-floor chiller 100/200/300 (3)
//   020200, 020203 fan-coil 1.4/2.2/2.8/3.6 (3)  020500, 020501 multi indoor 1.4/2.2/2.8/3.6 (3)
//   020600 heating-only room unit 1.4/2.2/2.8/3.6 (2)
// Characteristic 1: no correction (kind 0); 2: 0.9 at the design temperature;
// 9 is used by no row. The region's design temperatures are 35 and 7 °C; its
// months (Tokyo's normals, as the sample master has them) are whole, as a
// region must be to be used.
inline const char* const kCatalogue = R"(
INSERT INTO KisyouChiku (ChikuID, ChikuName, SekkeiOndoMaxDB1, SekkeiOndoMinDB2) VALUES (3, 'テスト', 35, 7);
INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, KuucyouFLG,
  NissyouRitu) VALUES
  (3,  1,  1.2,  9.8, 51.0, 4, 1, 62), (3,  2,  2.1, 10.9, 52.0, 4, 1, 56), (3,  3,  5.0, 14.2, 57.0, 4, 1, 47),
  (3,  4,  9.8, 19.4, 62.0, 1, 1, 46), (3,  5, 14.6, 23.6, 68.0, 1, 1, 41), (3,  6, 18.5, 26.1, 75.0, 2, 1, 28),
  (3,  7, 22.4, 29.9, 76.0, 2, 1, 34), (3,  8, 23.5, 31.3, 74.0, 2, 1, 42), (3,  9, 20.3, 27.5, 75.0, 2, 1, 34),
  (3, 10, 14.8, 22.0, 71.0, 3, 1, 37), (3, 11,  8.8, 16.7, 64.0, 3, 1, 49), (3, 12,  3.8, 12.0, 56.0, 4, 1, 58);
INSERT INTO NouryokuTokusei (NouryokuTokuseiID, KubunID, ReibouNouryoku1, ReibouNouryoku2, ReibouNouryoku3,
  DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3) VALUES
  (1, 0, 0, 0, 1, 0, 0, 1), (2, 1, 0, -0.01, 1.25, 0, 0, 0.9);
INSERT INTO Buzai (BuzaiIDL, BuzaiName, NouryokuTokuseiID, SecchiIchi) VALUES
  (1, '冷温水機', 1, 2), (2, 'ボイラ', 1, 2), (3, '氷蓄熱', 1, 1), (4, '蒸気ボイラ', 1, 2),
  (5, '水熱源HP', 1, 32), (6, '空調機', 1, 2), (7, 'ファンコイル', 1, 64), (8, '各階冷凍機', 1, 34),
  (9, '能力特性なし', 0, 2), (10, '特性不明', 9, 2);
INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiName, ReiDanKubunID) VALUES
  ('000100', 1, '冷温水機', 3), ('000200', 1, '冷凍機', 1), ('009900', 2, 'ボイラ', 2),
  ('000700', 3, '氷蓄熱', 3), ('005100', 4, '蒸気ボイラ', 2), ('001200', 5, '水熱源HP', 2),
  ('020000', 6, '空調機', 3), ('021000', 6, '暖房空調機', 2), ('020100', 6, '外調機', 3),
  ('001000', 8, '各階冷凍機', 3), ('020200', 7, 'FCU天井', 3), ('020203', 7, 'FCU床置', 3),
  ('020500', 7, 'マルチ', 3), ('020501', 7, 'マルチ2', 3), ('020600', 7, '暖房専用', 2),
  ('009800', 9, '能力特性なし', 3), ('009700', 10, '特性不明', 3);
INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Kikaku2, Tanka1, TeikakuSyuturyoku, EnergySyouhiryou11,
  EnergySyouhiryou12, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31, EnergySyouhiryou32) VALUES
  (1, 1, '100', '100', 1, 0, 0, 0, 0, 0, 0, 0), (1, 2, '200', '200', 1, 0, 0, 0, 0, 0, 0, 0),
  (1, 3, '300', '300', 1, 0, 0, 0, 0, 0, 0, 0),
  (2, 1, '100', '100', 1, 0, 0, 0, 0, 0, 0, 0), (2, 2, '200', '200', 1, 0, 0, 0, 0, 0, 0, 0),
  (2, 3, '300', '300', 1, 0, 0, 0, 0, 0, 0, 0),
  (3, 1, '1000', '1000', 1, 0, 0, 0, 0, 0, 0, 0), (3, 2, '2000', '2000', 1, 0, 0, 0, 0, 0, 0, 0),
  (4, 1, '0.1', '', 1, 0, 0, 0, 0, 0, 0, 0), (4, 2, '0.2', '', 1, 0, 0, 0, 0, 0, 0, 0),
  (4, 3, '0.5', '', 1, 0, 0, 0, 0, 0, 0, 0),
  (5, 1, '10', '10000', 1, 0, 0, 2, 0, 0, 0, 0), (5, 2, '20', '20000', 1, 0, 0, 4, 0, 0, 0, 0),
  (6, 1, '20', '20', 1, 0, 0, 0, 0, 0, 0, 0), (6, 2, '28', '28', 1, 0, 0, 0, 0, 0, 0, 0),
  (6, 3, '40', '40', 1, 0, 0, 0, 0, 0, 0, 0),
  (7, 1, '1.4', '1.6', 1, 0, 0, 0, 0, 0, 0, 0), (7, 2, '2.2', '2.5', 1, 0, 0, 0, 0, 0, 0, 0),
  (7, 3, '2.8', '3.2', 1, 0, 0, 0, 0, 0, 0, 0), (7, 4, '3.6', '4.0', 1, 0, 0, 0, 0, 0, 0, 0),
  (8, 1, '100', '100', 1, 0, 0, 0, 0, 0, 0, 0), (8, 2, '200', '200', 1, 0, 0, 0, 0, 0, 0, 0),
  (8, 3, '300', '300', 1, 0, 0, 0, 0, 0, 0, 0),
  (9, 1, '100', '100', 1, 0, 0, 0, 0, 0, 0, 0), (10, 1, '100', '100', 1, 0, 0, 0, 0, 0, 0, 0);
)";

using vrktest::Flat;
using vrktest::Hours;

class CapacityFixture : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        MakeMaster(ReadFile(std::string(VRK_SOURCE_DIR) + "/data/master/50_coefficients.sql") + kCatalogue);
        Build().Header("1111100").Building(1, 0).Site(3, 1).Floor(1, 1, 1);
        // The room use the rooms name, as a new project takes it from the master.
        Build().NamedShituYouto(1, 1, "事務室");
        // The room results the heat-load run leaves, whatever rooms a test adds.
        WriteFile(WorkPath("MAXFUKA1.WK$"), "");
    }

    // A heat-source system: both sources of category `cooling` / `heating`
    // (type IDs 1 and 1 when they are the same source, 1 and 2 otherwise).
    static NetugenSystemRecord Source(const std::string& cooling, const std::string& heating, int kubun = 1)
    {
        NetugenSystemRecord r;
        r.Source[0].NetugenSystemID.SetInt(1);
        r.Source[0].BunruiCode.SetText(cooling);
        r.Source[1].NetugenSystemID.SetInt(cooling == heating ? 1 : 2);
        r.Source[1].BunruiCode.SetText(heating);
        r.NetugenSystemKubunID.SetInt(kubun);
        r.ChikunetusouTypeID.SetInt(0);
        r.SubRiyouKeitai.SetInt(0);
        return r;
    }
    static KuucyouSystemRecord Scheme(const std::string& ac, const std::string& bunsanki, const std::string& oa)
    {
        KuucyouSystemRecord r;
        r.KuucyoukiCode.SetText(ac);
        r.BunsankiCode.SetText(bunsanki);
        r.GaicyoukiCode.SetText(oa);
        return r;
    }

    // The result writers of the shared builder.
    static void Totals(int plan, int32_t rec, const Hours& cooling, const Hours& heating, int32_t outdoor = 0,
                       double water = 0)
    {
        ProjectBuilder().Totals(plan, rec, cooling, heating, outdoor, water);
    }
    static void RoomLoads(int floorId, int shituNo, const std::array<std::array<int32_t, 4>, 2>& v)
    {
        ProjectBuilder().RoomLoads(floorId, shituNo, v);
    }
    // A room of floor 1 of `chouhen` x `tanpen` m divided into `count`.
    void RectRoom(int floorId, double chouhen, double tanpen, int count = 1, int* ordinal = nullptr)
    {
        int n = 0;
        Build().Room(floorId, 0, 1, "室", &n);
        const double area = chouhen * tanpen;
        Build().EditRoom(floorId, n, [&](ShituRecord& r) {
            r.Menseki.SetNumber(area, "0.0");
            r.KuucyouShitu.ShituCount.SetInt(count);
            r.KuucyouShitu.ShituYoutoID.SetInt(1);
        });
        const int x = int(chouhen * 1000), y = int(tanpen * 1000);
        Build().Outline(floorId, n, {{0, 0}, {x, 0}, {x, y}, {0, y}});
        if (ordinal) *ordinal = n;
    }
    // A table's case stands for a project of its own: the rows and choices
    // the case before it left are none of its own, so its run replaces nothing.
    static void ForgetChoices()
    {
        for (int plan = 1; plan <= 3; ++plan)
            for (const char* name : {"SENTEI.WK", "NETUYOU.WK", "KUUYOU.WK"})
                std::filesystem::remove(App().WorkDir + name + std::to_string(plan));
    }
    static void SetCoefficient(int id, const std::string& text)
    {
        clsCalcKeisuu k;
        k.SetText(id, text);
        k.Save();
    }

    // One run with its commit, as the window makes it.
    bool Run(ScriptedProgress& progress)
    {
        clsCalcKikiYouryou engine;
        return vrktest::RunAndCommit(engine, error, progress);
    }
    bool Run()
    {
        ScriptedProgress progress;
        return Run(progress);
    }
    std::string error;

    // The rows of a committed file as text, one per record, trailing blanks cut.
    static std::vector<std::string> Rows(const std::string& name, int first = 1)
    {
        const std::string bytes = ReadFile(App().WorkDir + name);
        std::vector<std::string> rows;
        for (std::size_t at = std::size_t(first - 1) * 40; at + 40 <= bytes.size(); at += 40) {
            std::string r = bytes.substr(at, 40);
            r.erase(r.find_last_not_of(' ') + 1);
            rows.push_back(r);
        }
        return rows;
    }
};

}  // namespace capacitytest
