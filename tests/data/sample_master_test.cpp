// The sample master built from data/master: the rows the programs rely on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/NumberText.h"
#include "base/ByteLength.h"
#include "calc/capacity/KikakuSelection.h"
#include "core/KindCatalogueNames.h"
#include "core/modPrinter.h"
#include "core/modVrkUtilities.h"
#include "platform/dao.h"

namespace {

class SampleMaster : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb";
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    }
    static void TearDownTestSuite()
    {
        sqlite3_close(db_);
        db_ = nullptr;
    }

    using Row = std::vector<std::string>;
    // Every row of a query, each column as text ("" for Null).
    static std::vector<Row> Query(const std::string& sql)
    {
        std::vector<Row> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
        if (!stmt)
            return rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    static std::vector<long> Ids(const std::string& sql)
    {
        std::vector<long> ids;
        for (const auto& row : Query(sql))
            ids.push_back(std::stol(row[0]));
        return ids;
    }

    static sqlite3* db_;
};
sqlite3* SampleMaster::db_ = nullptr;

TEST_F(SampleMaster, IdentityIsThisSystemsCurrentMaster)
{
    const auto rows = Query(R"(SELECT "ID", "Version" FROM "Information")");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"Vrk", "3.30.0001"}));
}

TEST_F(SampleMaster, SevenClimateRegionsWithTwelveMonthsAndTheirProfiles)
{
    const auto regions = Query(R"(SELECT "ChikuID", "ChikuName", "HendourituID1", "HendourituID2",
                                        "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1", "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2"
                                 FROM "KisyouChiku" ORDER BY "ChikuID")");
    ASSERT_EQ(regions.size(), 7u);
    const std::vector<std::string> names = {"札幌", "仙台", "東京", "名古屋", "大阪", "福岡", "那覇"};
    for (size_t i = 0; i < regions.size(); ++i) {
        const auto& r = regions[i];
        EXPECT_EQ(r[1], names[i]);
        EXPECT_LT(std::stod(r[4]), std::stod(r[5])) << r[1];
        EXPECT_LT(std::stod(r[6]), std::stod(r[7])) << r[1];
        EXPECT_EQ(Ids(R"(SELECT "Tuki" FROM "KisyouChikuMeisai" WHERE "ChikuID" = )" + r[0] + R"( ORDER BY "Tuki")"),
                  (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
            << r[1];
        for (int kubun : {1, 2})
            EXPECT_EQ(Query(R"(SELECT 1 FROM "MujigenNichiHendouritu" WHERE "ReiDanKubun" = )" + std::to_string(kubun) +
                            R"( AND "MujigenNichiHendourituID" = )" + r[1 + kubun]).size(),
                      1u)
                << r[1] << " profile " << kubun;
    }
    // Profiles interpolate between the day's minimum (0) and maximum (1).
    for (const auto& p : Query(R"(SELECT * FROM "MujigenNichiHendouritu")")) {
        double lo = 1, hi = 0;
        for (size_t h = 3; h < p.size(); ++h) {
            lo = std::min(lo, std::stod(p[h]));
            hi = std::max(hi, std::stod(p[h]));
        }
        EXPECT_EQ(lo, 0.0) << p[2];
        EXPECT_EQ(hi, 1.0) << p[2];
    }
    EXPECT_EQ(Ids(R"(SELECT "Tuki" FROM "TaikitoukarituKeisuu" ORDER BY "Tuki")"),
              (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// Lists that the programs address by position keep their IDs 1..n.
TEST_F(SampleMaster, PositionalListsHaveIdsWithoutGaps)
{
    struct Case {
        const char* table;
        const char* key;
        size_t most;
    };
    for (const Case& c : std::vector<Case>{{"Kyuujitu", "KyuujituID", 99},
                                           {"ShituYouto", "ShituYoutoID", 100},
                                           {"SagyouJyoutai", "SagyouJyoutaiID", 10},
                                           {"FukaPattern", "FukaPatternID", 10},
                                           {"TatemonoYouto", "TatemonoYoutoID", 10},
                                           {"TatemonoKouzou", "TatemonoKouzouID", 10}}) {
        const auto ids = Ids(std::string("SELECT \"") + c.key + "\" FROM \"" + c.table + "\" ORDER BY rowid");
        ASSERT_FALSE(ids.empty()) << c.table;
        EXPECT_LE(ids.size(), c.most) << c.table;
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], long(i + 1)) << c.table;
    }
    // Room uses point at existing activities and schedules.
    EXPECT_TRUE(Query(R"(SELECT "ShituYoutoID" FROM "ShituYouto" WHERE
                          "JininSagyouJyoutaiID" NOT IN (SELECT "SagyouJyoutaiID" FROM "SagyouJyoutai") OR
                          "FukaPatternID" NOT IN (SELECT "FukaPatternID" FROM "FukaPattern"))")
                    .empty());
    // Every building use has its twelve months of full-load hours.
    for (long use : Ids(R"(SELECT "TatemonoYoutoID" FROM "TatemonoYouto")"))
        EXPECT_EQ(Query(R"(SELECT 1 FROM "ZenfukaSoutouUntenJikan" WHERE "TatemonoYoutoID" = )" + std::to_string(use)).size(), 12u);
}

TEST_F(SampleMaster, CoefficientsOfEveryGroupWithinTheirLimits)
{
    std::map<long, std::vector<std::string>> byId;
    for (const auto& r : Query(R"(SELECT "ID", "Value", "Format", "MinValue", "MaxValue" FROM "CalcKeisuu")"))
        byId[std::stol(r[0])] = r;
    for (long group = 0; group <= 7; ++group)
        EXPECT_TRUE(byId.count(group * 100 + 1)) << "group " << group;
    for (long id = 701; id <= 707; ++id)
        EXPECT_TRUE(byId.count(id)) << id;
    EXPECT_EQ(std::stod(byId.at(706)[1]), 100.0);
    EXPECT_EQ(std::stod(byId.at(707)[1]), 100.0);

    for (const auto& [id, r] : byId) {
        EXPECT_GE(id % 100, 1) << id;
        EXPECT_LE(id % 100, 30) << id;
        EXPECT_LE(id / 100, 7) << id;
        ASSERT_FALSE(r[1].empty() || r[2].empty() || r[3].empty() || r[4].empty()) << id;
        const double value = std::stod(r[1]), lo = std::stod(r[3]), hi = std::stod(r[4]);
        EXPECT_LE(lo, value) << id;
        EXPECT_LE(value, hi) << id;
        // A project keeps each value in a field of 9 characters.
        for (double limit : {lo, hi, value})
            EXPECT_LE(GetByteLength(FormatNumber(limit, r[2])), 9) << id << " " << r[2] << " " << limit;
    }
}

TEST_F(SampleMaster, ConstructionsOfEveryKindWithConsistentLayers)
{
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_FALSE(Query(R"(SELECT 1 FROM "Hekitai" WHERE "K" > 0 AND "HekitaiTypeID" = )" + std::to_string(kind)).empty())
            << "kind " << kind;
    for (const auto& g : Query(R"(SELECT "SC", "TypeID" FROM "Hekitai" WHERE "HekitaiTypeID" = 1)")) {
        EXPECT_GT(std::stod(g[0]), 0.0);
        EXPECT_TRUE(g[1] == "1" || g[1] == "2");
    }
    // The load calculation takes each layer's R as given: it must be d / λ as
    // the wall-layer editor writes it ("0.000"), and K agree with the films
    // and the layers.
    for (const auto& l : Query(R"(SELECT "d", "λ", "R" FROM "HekitaiKousei" WHERE "λ" > 0)"))
        EXPECT_EQ(FormatNumber(std::stod(l[2]), "0.000"),
                  FormatNumber(std::stod(l[0]) / 1000 / std::stod(l[1]), "0.000"))
            << l[0] << " " << l[1];
    // A layer given by its resistance alone (an air space) has no thickness:
    // the editor recomputes R from d and λ for any layer with a thickness.
    EXPECT_TRUE(Query(R"(SELECT 1 FROM "HekitaiKousei" WHERE "HekitaiTypeID" >= 3 AND "λ" = 0 AND "d" <> 0)").empty());
    const std::map<int, double> films = {{3, 1 / 23.0 + 1 / 9.0}, {4, 1 / 23.0 + 1 / 9.0}, {5, 2 / 9.0},
                                         {6, 2 / 9.0},            {7, 1 / 23.0 + 1 / 9.0}, {8, 1 / 9.0}};
    for (const auto& w : Query(R"(SELECT h."HekitaiTypeID", h."HekitaiID", h."K", SUM(k."R"), COUNT(k."Order")
                                 FROM "Hekitai" h JOIN "HekitaiKousei" k USING ("HekitaiTypeID", "HekitaiID")
                                 WHERE h."HekitaiTypeID" BETWEEN 3 AND 8 GROUP BY 1, 2)")) {
        const double k = 1 / (films.at(std::stoi(w[0])) + std::stod(w[3]));
        EXPECT_NEAR(std::stod(w[2]), k, 0.0006) << w[0] << "-" << w[1];
    }
    EXPECT_TRUE(Query(R"(SELECT 1 FROM "Hekitai" h WHERE "HekitaiTypeID" BETWEEN 3 AND 8 AND NOT EXISTS
                         (SELECT 1 FROM "HekitaiKousei" k WHERE k."HekitaiTypeID" = h."HekitaiTypeID"
                          AND k."HekitaiID" = h."HekitaiID"))")
                    .empty());
}

// Texts that the programs copy into fixed-width work-file fields must fit
// them in Shift-JIS bytes, or the copies would be cut.
TEST_F(SampleMaster, TextsFitTheWorkFileFieldsTheyAreCopiedInto)
{
    struct Case {
        const char* sql;
        long bytes;
    };
    for (const Case& c : std::vector<Case>{
             {R"(SELECT "ShituYoutoName" FROM "ShituYouto")", 20},
             {R"(SELECT "TatemonoYoutoName" FROM "TatemonoYouto")", 20},
             {R"(SELECT "TatemonoKouzouName" FROM "TatemonoKouzou")", 20},
             {R"(SELECT "HekitaiKigou" FROM "Hekitai")", 8},
             {R"(SELECT "HekitaiName" FROM "Hekitai" WHERE "HekitaiTypeID" IN (1, 2))", 50},
             {R"(SELECT "ZairyouName" FROM "HekitaiKousei")", 40},
             {R"(SELECT "Item" FROM "SystemHikakuKoumoku" WHERE "Path" LIKE '%000000')", 10},
             {R"(SELECT "Item" FROM "SystemHikakuKoumoku" WHERE "Path" LIKE '%000' AND "Path" NOT LIKE '%000000')", 20},
             {R"(SELECT "Item" FROM "SystemHikakuKoumoku")", 38}}) {
        const auto rows = Query(c.sql);
        EXPECT_FALSE(rows.empty()) << c.sql;
        for (const auto& r : rows)
            EXPECT_LE(GetByteLength(r[0]), c.bytes) << r[0];
    }
    // Room-use numbers in their record widths: density "0.00" in 4, the rest whole numbers.
    for (const auto& r : Query(R"(SELECT "JininMitudo", "SyoumeiHatunetu", "KikiHatunetu", "GaikiRyou",
                                        "SekkeiShitunaiDB1", "SekkeiShitunaiRH1", "UntenJikan1", "UntenJikan2"
                                 FROM "ShituYouto")")) {
        EXPECT_LE(GetByteLength(FormatNumber(std::stod(r[0]), "0.00")), 4);
        for (size_t i = 1; i <= 3; ++i)
            EXPECT_LE(GetByteLength(NumberText(std::stod(r[i]))), 3) << r[i];
        for (size_t i = 4; i < r.size(); ++i)
            EXPECT_LE(GetByteLength(NumberText(std::stod(r[i]))), 2) << r[i];
        EXPECT_LE(std::stoi(r[6]), std::stoi(r[7]));
    }
}

TEST_F(SampleMaster, ComparisonItemsGiveANewProjectFourHeadingsWithTwoRowsEach)
{
    for (const auto& r : Query(R"(SELECT "ID", "Path" FROM "SystemHikakuKoumoku")")) {
        const long id = std::stol(r[0]);
        ASSERT_EQ(r[1].size(), 9u);
        EXPECT_EQ(std::stol(r[1].substr(0, 3)) * 1000000 + std::stol(r[1].substr(3, 3)) * 1000 + std::stol(r[1].substr(6, 3)), id);
    }
    for (long g = 1; g <= 4; ++g)
        for (long d = 0; d <= 2; ++d)
            EXPECT_EQ(Query(R"(SELECT 1 FROM "SystemHikakuKoumoku" WHERE "ID" = )" + std::to_string(g * 1000000 + d * 1000)).size(), 1u)
                << g << " " << d;
}

TEST_F(SampleMaster, HeatSourceClassesAreWholeAndGapless)
{
    // Every class has its family row, its equipment kind and that kind's
    // energy; a family numbers its classes from 00 without gaps.
    std::map<std::string, std::vector<int>> families;
    // Pipes and bases use no energy (0); any other energy must exist.
    for (const auto& r : Query(R"(SELECT c."BunruiCode", b."BuzaiIDL", e."EnergyID", b."MainEnergyID"
                                 FROM "BuzaiBunrui" c
                                 LEFT JOIN "Buzai" b ON b."BuzaiIDL" = c."BuzaiIDL"
                                 LEFT JOIN "EnergyType" e ON e."EnergyID" = b."MainEnergyID"
                                 WHERE length(c."BunruiCode") = 6 ORDER BY c."BunruiCode")")) {
        EXPECT_NE(r[1], "") << r[0] << " has no equipment kind";
        if (r[3] != "0") {
            EXPECT_NE(r[2], "") << r[0] << " has no energy";
        }
        families[r[0].substr(0, 4)].push_back(std::stoi(r[0].substr(4, 2)));
    }
    ASSERT_FALSE(families.empty());
    for (const auto& [family, leaves] : families) {
        EXPECT_EQ(Query(R"(SELECT 1 FROM "BuzaiBunrui" WHERE "BunruiCode" = ')" + family + "'").size(), 1u) << family;
        for (size_t i = 0; i < leaves.size(); ++i)
            EXPECT_EQ(leaves[i], static_cast<int>(i)) << family;
    }
    // Every class a pair brings exists, and every pair with components is allowed.
    EXPECT_TRUE(Query(R"(SELECT p."BunruiCode" FROM "NetugenSystemBuzai" p
                         WHERE NOT EXISTS (SELECT 1 FROM "BuzaiBunrui" c WHERE c."BunruiCode" = p."BunruiCode"))").empty());
    EXPECT_TRUE(Query(R"(SELECT 1 FROM "NetugenSystemBuzai" p WHERE NOT EXISTS (SELECT 1 FROM "NetugenSystemData" d
                         WHERE d."NetugenSystemID1" = p."NetugenSystemID1" AND d."NetugenEnergyID1" = p."NetugenEnergyID1"
                           AND d."NetugenSystemID2" = p."NetugenSystemID2" AND d."NetugenEnergyID2" = p."NetugenEnergyID2"))")
                    .empty());
}

// The heat-source window pairs a cooling type with each heating type the
// master allows it and each with every energy its family can burn (the same
// energy where one type heats and cools): each such pair has its system data
// with its energies and an equipment set, so that the window leaves none out.
TEST_F(SampleMaster, EveryPairTheTypesAndTheirEnergiesMakeHasItsSystemDataAndSet)
{
    // A type's energies: the main energies of its family's classes.
    const auto energies = [&](const std::string& type) {
        std::vector<std::string> out;
        for (const auto& r : Query(R"(SELECT DISTINCT b."MainEnergyID" FROM "NetugenSystem" t
                                      JOIN "BuzaiBunrui" c ON substr(c."BunruiCode", 1, 4) = t."BunruiCode"
                                                          AND length(c."BunruiCode") = 6
                                      JOIN "Buzai" b ON b."BuzaiIDL" = c."BuzaiIDL"
                                      JOIN "EnergyType" e ON e."EnergyID" = b."MainEnergyID"
                                      WHERE t."NetugenSystemID" = )" + type))
            out.push_back(r[0]);
        if (out.empty()) out.push_back("0");  // なし burns nothing
        return out;
    };
    const auto typePairs = Query(R"(SELECT DISTINCT "NetugenSystemID1", "NetugenSystemID2" FROM "NetugenSystemData")");
    ASSERT_GE(typePairs.size(), 8u);
    int pairs = 0;
    for (const auto& t : typePairs)
        for (const std::string& e1 : energies(t[0]))
            for (const std::string& e2 : t[0] == t[1] ? std::vector<std::string>{e1} : energies(t[1])) {
                const std::string where = R"( WHERE "NetugenSystemID1" = )" + t[0] + R"( AND "NetugenEnergyID1" = )" +
                                          e1 + R"( AND "NetugenSystemID2" = )" + t[1] +
                                          R"( AND "NetugenEnergyID2" = )" + (t[1] == "0" ? "0" : e2);
                const std::string pair = t[0] + "/" + e1 + " " + t[1] + "/" + e2;
                EXPECT_EQ(Query(R"(SELECT 1 FROM "NetugenSystemData")" + where).size(), 1u) << pair;
                EXPECT_FALSE(Query(R"(SELECT 1 FROM "NetugenSystemBuzai")" + where).empty()) << pair;
                ++pairs;
            }
    EXPECT_EQ(pairs, 12);
}

TEST_F(SampleMaster, EveryPairThatCoolsBringsAnAirConditioningOrDistributedUnit)
{
    const auto pairs = Query(R"(SELECT "NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2"
                                FROM "NetugenSystemData" WHERE "NetugenSystemID1" <> 0)");
    EXPECT_GE(pairs.size(), 8u);
    for (const auto& p : pairs) {
        const auto units = Query(R"(SELECT 1 FROM "NetugenSystemBuzai" WHERE "NetugenSystemID1" = )" + p[0] +
                                 R"( AND "NetugenEnergyID1" = )" + p[1] + R"( AND "NetugenSystemID2" = )" + p[2] +
                                 R"( AND "NetugenEnergyID2" = )" + p[3] +
                                 R"( AND substr("BunruiCode", 1, 4) IN ('0200', '0203', '0204', '0208',
                                                                      '0202', '0205', '0206', '0207', '0209'))");
        EXPECT_FALSE(units.empty()) << p[0] << "/" << p[1] << " " << p[2] << "/" << p[3];
    }
}

}  // namespace

TEST_F(SampleMaster, EquipmentModelsNumberedWithTheirPricesAndLinks)
{
    // Each kind's models run 1..n: the specification editor shows a model in
    // the row of its number and links name models by it.
    for (const auto& r : Query(R"(SELECT "BuzaiIDL", count(*), min("KikakuID"), max("KikakuID")
                                 FROM "BuzaiKikaku" GROUP BY "BuzaiIDL")"))
        EXPECT_TRUE(r[2] == "1" && r[3] == r[1]) << "kind " << r[0] << ": " << r[1] << " models, " << r[2] << ".." << r[3];
    // A second price exactly where the kind is allowed outdoors and indoors.
    EXPECT_TRUE(Query(R"(SELECT k."BuzaiIDL", k."KikakuID" FROM "BuzaiKikaku" k JOIN "Buzai" b USING ("BuzaiIDL")
                         WHERE (k."Tanka2" IS NOT NULL) <> (b."SecchiIchi" & 3 = 3))")
                    .empty());
    // Prices, removal 3-5 % and repair 1-2 % of the price.
    for (const auto& r : Query(R"(SELECT "BuzaiIDL", "KikakuID", "Tanka1", "TekkyoHi", "SyuuzenHi" FROM "BuzaiKikaku")")) {
        const double price = std::stod(r[2]);
        EXPECT_GT(price, 0) << r[0] << "/" << r[1];
        EXPECT_NEAR(std::stod(r[3]) / price, 0.04, 0.0105) << r[0] << "/" << r[1];
        EXPECT_NEAR(std::stod(r[4]) / price, 0.015, 0.0055) << r[0] << "/" << r[1];
    }
    // Links name existing classes, and sizes name models of the class's kind.
    EXPECT_TRUE(Query(R"(SELECT l."BunruiCode", l."RendouBunruiCode" FROM "BuzaiBunruiRendouShizai" l
                         WHERE NOT EXISTS (SELECT 1 FROM "BuzaiBunrui" c WHERE c."BunruiCode" = l."BunruiCode")
                            OR NOT EXISTS (SELECT 1 FROM "BuzaiBunrui" c WHERE c."BunruiCode" = l."RendouBunruiCode"))")
                    .empty());
    EXPECT_TRUE(Query(R"(SELECT l."BunruiCode", l."KikakuID" FROM "BuzaiBunruiRendouShizai" l
                         JOIN "BuzaiBunrui" c USING ("BunruiCode")
                         WHERE l."KikakuID" > 0 AND NOT EXISTS (SELECT 1 FROM "BuzaiKikaku" k
                               WHERE k."BuzaiIDL" = c."BuzaiIDL" AND k."KikakuID" = l."KikakuID"))")
                    .empty());
    // Every model's material has its quantity record.
    EXPECT_TRUE(Query(R"(SELECT l."BunruiCode", l."RendouBunruiCode" FROM "BuzaiBunruiRendouShizai" l
                         WHERE l."KikakuID" > 0 AND NOT EXISTS (SELECT 1 FROM "BuzaiBunruiRendouShizai" q
                               WHERE q."BunruiCode" = l."BunruiCode" AND q."KikakuID" = 0
                                 AND q."RendouBunruiCode" = l."RendouBunruiCode"))")
                    .empty());
    EXPECT_FALSE(Query(R"(SELECT 1 FROM "BuzaiBunruiRendouShizai" WHERE "BunruiCode" = '000200')").empty());
}

// The columns the runs read are whole in every kind the catalogue lists: no
// Null and no text where a code, a count or a format is due (the runs refuse
// them by name), the capacity of every model above 0.
TEST_F(SampleMaster, TheColumnsTheRunsReadAreWhole)
{
    auto whole = [](const char* column) {
        return std::string("(\"") + column + "\" IS NULL OR typeof(\"" + column + "\") <> 'integer')";
    };
    for (const char* column : {"KoushinNensuu", "MainEnergyID", "NouryokuTokuseiID", "SecchiIchi", "TankaKakeritu"})
        EXPECT_TRUE(Query("SELECT \"BuzaiIDL\" FROM \"Buzai\" WHERE " + whole(column)).empty()) << column;
    for (const char* column : {"ReiDanKubunID", "KoujiID"})
        EXPECT_TRUE(Query("SELECT \"BunruiCode\" FROM \"BuzaiBunrui\" WHERE \"BuzaiIDL\" IS NOT NULL AND " +
                          whole(column))
                        .empty())
            << column;
    EXPECT_TRUE(Query(R"(SELECT "BuzaiIDL", "ShiyouID" FROM "BuzaiShiyou"
                         WHERE "Header" IS NULL OR "Format" IS NULL OR "ItemID" IS NULL OR "Space" IS NULL)")
                    .empty());
    EXPECT_TRUE(Query(R"(SELECT "ID" FROM "CalcKeisuu" WHERE "Format" IS NULL OR "Value" IS NULL
                         OR "MinValue" IS NULL OR "MaxValue" IS NULL)")
                    .empty());
    EXPECT_TRUE(Query(R"(SELECT "BuzaiIDL", "KikakuID" FROM "BuzaiKikaku"
                         WHERE NOT (CAST("Kikaku1" AS REAL) > 0))")
                    .empty());
}

// A direct-fired absorption chiller-heater heats as a fired hot-water
// generator: makers' published heating part-load tables give the fuel nearly
// in proportion to the load (about 0.27 of the rated fuel at 25 % load, 0.51
// at 50 %, 0.76 at 75 %). Each such kind heats on a curve of its own that
// follows them, its efficiency at the 20 % start limit near the rated one,
// not on the absorption cycle's cooling curve (1.88 × the rated fuel a kWh there).
TEST_F(SampleMaster, AbsorptionChillerHeatersHeatOnTheMakersPartLoadFigures)
{
    const std::vector<Row> kinds = Query(R"(SELECT b."BuzaiIDL", t."DanbouBubunFukaTokusei1", t."DanbouBubunFukaTokusei2",
                                                   t."DanbouBubunFukaTokusei3", t."BubunFukaTokusei1",
                                                   t."BubunFukaTokusei2", t."BubunFukaTokusei3"
                                            FROM "Buzai" b JOIN "NouryokuTokusei" t USING ("NouryokuTokuseiID")
                                            WHERE b."BuzaiName" LIKE '吸収式冷温水機%')");
    ASSERT_EQ(kinds.size(), 2u);  // gas- and oil-fired
    const struct {
        double x, fuel;
    } published[] = {{0.25, 0.27}, {0.5, 0.51}, {0.75, 0.76}, {1.0, 1.0}};
    for (const Row& k : kinds) {
        SCOPED_TRACE("kind " + k[0]);
        for (std::size_t i = 1; i <= 6; ++i) ASSERT_FALSE(k[i].empty()) << i;
        const auto curve = [&](std::size_t first, double x) {
            return std::stod(k[first]) * x * x + std::stod(k[first + 1]) * x + std::stod(k[first + 2]);
        };
        for (const auto& p : published) EXPECT_NEAR(curve(1, p.x), p.fuel, 0.02) << p.x;
        EXPECT_GT(0.2 / curve(1, 0.2), 0.85);
        EXPECT_LT(0.2 / curve(4, 0.2), 0.6);  // the cooling curve there, for contrast
    }
}

// A keeper's slips against the rule that judges a model's figure by the
// models listed beside it, over every column of 部材規格 (the specification
// texts, prices, area, output and inputs): no model of the sample is out of
// line; a slip of a hundred or a thousand either way on any figure beside
// another stands out, and so does a slip of ten wherever the catalogue steps
// by at most two on that side (a ratio worked out here from the neighbours'
// figures, not by the rule). The figures users met: a water chiller's 527 kW
// typed 52,700 and 264 typed 26,400, a grille's 900 m3/h typed 90,000, a
// steam boiler's 1 t/h typed 10, a heat-pump chiller's 180 kW typed 18 and
// its price 12,660,000 typed 126,600,000.
TEST_F(SampleMaster, EveryModelStandsInLineAndAKeepersSlipStandsOut)
{
    static const char* const kColumns[] = {"Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Kikaku5", "Tanka1", "Tanka2",
                                           "HoonTosouHi", "TekkyoHi", "SyuuzenHi", "SecchiMenseki", "TeikakuSyuturyoku",
                                           "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13",
                                           "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31",
                                           "EnergySyouhiryou32"};
    std::string select = "SELECT \"BuzaiIDL\"";
    for (const char* c : kColumns) select += std::string(", \"") + c + "\"";
    // Each kind's columns as figures (0: none), models in their order.
    std::map<std::pair<long, int>, std::vector<double>> columns;
    for (const auto& m : Query(select + " FROM \"BuzaiKikaku\" ORDER BY \"BuzaiIDL\", \"KikakuID\""))
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            double x = 0;
            columns[{std::stol(m[0]), c}].push_back(IsModelFigure(m[std::size_t(c) + 1], x) ? x : 0);
        }
    ASSERT_GE(columns.size(), 60u * std::size(kColumns));
    const auto outOfLine = [](const std::vector<double>& figures, std::size_t i) {
        return ColumnBounds(figures)[i].OutOf(figures[i]);
    };
    int slips = 0, tenBesideLargeSteps = 0, besideBlanks = 0;
    for (const auto& [key, figures] : columns)
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(std::to_string(key.first) + " model " + std::to_string(i + 1) + " " + kColumns[key.second]);
            const double x = figures[i];
            if (!(x > 0)) continue;
            EXPECT_FALSE(outOfLine(figures, i)) << x;
            // The steps beside it, each way: how many times the figure the
            // models listed nearest before and after it carry, or it theirs.
            double up = 0, down = 0;
            bool adjacent = true;  // no model left blank between it and a neighbour
            for (int d : {-1, 1})
                for (long j = long(i) + d; j >= 0 && j < long(figures.size()); j += d) {
                    const double y = figures[std::size_t(j)];
                    if (!(y > 0)) continue;
                    up = std::max(up, y / x);
                    down = std::max(down, x / y);
                    adjacent = adjacent && std::abs(j - long(i)) == 1;
                    break;
                }
            if (up == 0) continue;  // a figure alone in its column
            if (!adjacent) {
                ++besideBlanks;  // a step further for each blank between: judged more loosely
                continue;
            }
            for (const double slip : {10.0, 100.0, 1000.0, 0.1, 0.01}) {
                auto slipped = figures;
                slipped[i] = x * slip;
                ++slips;
                const double step = slip > 1 ? up : 1 / down;
                if (slip >= 100 || slip <= 0.01 || (slip > 1 ? up : down) <= 2)
                    EXPECT_TRUE(outOfLine(slipped, i)) << x << " typed " << slipped[i];
                else
                    tenBesideLargeSteps += !outOfLine(slipped, i) && step > 0;
            }
        }
    EXPECT_GT(slips, 10000);
    std::cout << slips << " slips, " << tenBesideLargeSteps << " of ten beside a step of more than two in line, "
              << besideBlanks << " figures beside a blank not counted\n";

    const struct {
        long kind;
        std::size_t model;
        int column;
        double typed;
    } met[] = {{121, 4, 0, 52700}, {121, 2, 0, 26400}, {812, 3, 2, 90000}, {131, 4, 0, 10},
               {111, 4, 0, 18},    {111, 4, 5, 126600000}};
    for (const auto& m : met) {
        auto figures = columns.at({m.kind, m.column});
        figures[m.model - 1] = m.typed;
        EXPECT_TRUE(outOfLine(figures, m.model - 1)) << m.kind << " " << m.typed;
    }
}

// What the air-conditioning system window offers with a pair, as it sorts the
// pair's classes into its four groups (the first class of each group counts):
// the air handler and the outdoor-air unit by their family's first class,
// every mounting of the distributed-unit family, the total-heat exchanger by
// its own code. Each must be in the pair's set and priced, and distributed
// units need the drains that come with them.
TEST_F(SampleMaster, EveryUnitTypeOfferedWithAPairCanBePriced)
{
    const auto pairs = Query(R"(SELECT "NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2", "NetugenEnergyID2",
                                       "NetugenSystemKubunID" FROM "NetugenSystemData")");
    ASSERT_GE(pairs.size(), 10u);
    // The groups each class of plant offers: an oil-fired plant serves the
    // air side its gas-fired twin serves, ice storage what multi-split does.
    std::map<std::string, std::map<std::string, std::vector<std::size_t>>> offeredByClass;
    const std::vector<std::vector<std::string>> groups = {{"0200", "0203", "0204", "0208"},
                                                          {"0202", "0205", "0206", "0207", "0209"},
                                                          {"0201"},
                                                          {"0301"}};
    int offered = 0;
    for (const auto& p : pairs) {
        const std::string pair = p[0] + "/" + p[1] + " " + p[2] + "/" + p[3];
        const std::string where = R"( WHERE "NetugenSystemID1" = )" + p[0] + R"( AND "NetugenEnergyID1" = )" + p[1] +
                                  R"( AND "NetugenSystemID2" = )" + p[2] + R"( AND "NetugenEnergyID2" = )" + p[3];
        std::vector<std::string> set;
        for (const auto& r : Query(R"(SELECT "BunruiCode" FROM "NetugenSystemBuzai")" + where + R"( ORDER BY "BunruiCode")"))
            set.push_back(r[0]);
        const auto inSet = [&](const std::string& code) { return std::find(set.begin(), set.end(), code) != set.end(); };

        std::vector<std::string> types;
        bool distributed = false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const auto first = std::find_if(set.begin(), set.end(), [&](const std::string& code) {
                return std::find(groups[g].begin(), groups[g].end(), code.substr(0, 4)) != groups[g].end();
            });
            if (first == set.end()) continue;
            const std::string family = first->substr(0, 4);
            offeredByClass[p[4]][pair].push_back(g);
            if (g == 1) {
                distributed = true;
                for (const auto& r : Query(R"(SELECT "BunruiCode" FROM "BuzaiBunrui" WHERE length("BunruiCode") = 6
                                               AND substr("BunruiCode", 1, 4) = ')" + family + "'"))
                    types.push_back(r[0]);
            } else {
                types.push_back(g == 3 ? *first : family + "00");
            }
        }
        if (distributed) {
            EXPECT_TRUE(inSet("040008")) << pair << ": distributed units without their drains";
        }
        for (const std::string& code : types) {
            ++offered;
            EXPECT_TRUE(inSet(code)) << pair << ": " << code << " is offered but not in the set";
            const auto models = Query(R"(SELECT k."KikakuID", k."Tanka1", k."Tanka2", b."SecchiIchi"
                                         FROM "BuzaiBunrui" c JOIN "Buzai" b USING ("BuzaiIDL")
                                         JOIN "BuzaiKikaku" k USING ("BuzaiIDL")
                                         WHERE c."BunruiCode" = ')" + code + "' ORDER BY k.\"KikakuID\"");
            ASSERT_FALSE(models.empty()) << pair << ": " << code << " has no models";
            EXPECT_EQ(models[0][0], "1") << pair << ": " << code;
            for (const auto& m : models) {
                EXPECT_GT(std::atof(m[1].c_str()), 0) << pair << ": " << code << " model " << m[0];
                if ((std::atoi(m[3].c_str()) & 3) == 3) {
                    EXPECT_GT(std::atof(m[2].c_str()), 0) << pair << ": " << code << " model " << m[0];
                }
            }
        }
    }
    EXPECT_GE(offered, 40);
    for (const auto& [kubun, byPair] : offeredByClass)
        for (const auto& [pair, offeredGroups] : byPair)
            EXPECT_EQ(offeredGroups, byPair.begin()->second) << "class " << kubun << ": " << pair << " against "
                                                             << byPair.begin()->first;
}

namespace {

class SampleSpecLines : public SampleMaster {};

}  // namespace

// Every kind the sample prices prints its model's size on the estimate: its
// specification lines name its first figure (what it is sized or priced by),
// and each line's figure, read back from the printed text, is the model's own
// to the format's decimals, never cut to its last digits nor marked too wide.
TEST_F(SampleSpecLines, EveryKindPrintsEveryModelsFiguresWhole)
{
    dao::Database master(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", false, true);
    dao::Recordset spec = master.OpenTable("BuzaiShiyou");
    dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
    kikaku.SetIndex("MainKey");
    int kinds = 0, lines = 0;
    for (const auto& kind : Query(R"(SELECT "BuzaiIDL", "BuzaiName" FROM "Buzai"
                                     WHERE "BuzaiIDL" IN (SELECT "BuzaiIDL" FROM "BuzaiKikaku") ORDER BY 1)")) {
        SCOPED_TRACE(kind[0] + " " + kind[1]);
        ++kinds;
        const auto formats = Query(R"(SELECT "ShiyouID", "ItemID", "Header", "Format", ifnull("Futter", '')
                                      FROM "BuzaiShiyou" WHERE "BuzaiIDL" = )" + kind[0] + " ORDER BY 1");
        ASSERT_FALSE(formats.empty()) << "no specification line";
        EXPECT_EQ(formats[0][1], "1") << "the first line shows the first figure";
        for (const auto& model : Query(R"(SELECT "KikakuID", "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Kikaku5"
                                          FROM "BuzaiKikaku" WHERE "BuzaiIDL" = )" + kind[0] + " ORDER BY 1")) {
            kikaku.Seek("=", {dao::Value(std::stoi(kind[0])), dao::Value(std::stoi(model[0]))});
            ASSERT_FALSE(kikaku.NoMatch());
            // The estimate line's specification field holds 80 bytes.
            EXPECT_LE(GetByteLength(GetBuzaiSpecText(spec, kikaku)), 80) << GetBuzaiSpecText(spec, kikaku);
            for (const auto& f : formats) {
                const int item = std::stoi(f[1]);
                ASSERT_GE(item, 1);
                ASSERT_LE(item, 5);
                const std::string text = GetBuzaiSpecItemText(spec, kikaku, int16_t(std::stoi(f[0])));
                SCOPED_TRACE("model " + model[0] + ": " + text);
                ++lines;
                ASSERT_EQ(text.compare(0, f[2].size(), f[2]), 0);
                const std::string field = text.substr(f[2].size(), f[3].size());
                ASSERT_EQ(text.compare(f[2].size() + f[3].size(), f[4].size(), f[4]), 0);
                EXPECT_EQ(field.find('<'), std::string::npos);
                std::string digits;
                for (char c : field)
                    if (c != ' ' && c != ',') digits += c;
                const std::size_t point = f[3].find('.');
                const int decimals = point == std::string::npos ? 0 : int(f[3].size() - point - 1);
                const double value = std::stod(model[std::size_t(item)]), scale = std::pow(10.0, decimals);
                EXPECT_EQ(std::stod(digits), std::round(value * scale) / scale) << field;
            }
        }
    }
    EXPECT_GE(kinds, 60);
    EXPECT_GT(lines, 300);
}

// A model a keeper adds at the largest figures it may hold and still be one
// of its kind, a hundred times the kind's largest in each column (a 1,055 kW
// absorber beside the sample's 879 kW, a 1000×500 mm grille of 12,000 m3/h,
// a 10,000 L/min pump), prints whole on every format line of the master:
// each line's figure within its format and the text within the estimate's
// 80 bytes. The lines are the master's own, every kind that has them.
TEST_F(SampleSpecLines, AModelAKeeperAddsAtTheLargestItsKindTakesPrintsWholeOnEveryFormatLine)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vrk-spec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string copy = (dir / "Vrk33.mdb").string();
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::map<long, std::array<double, 5>> largest;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        for (const auto& kind : Query(R"(SELECT DISTINCT "BuzaiIDL" FROM "BuzaiShiyou" ORDER BY 1)")) {
            std::array<double, 5> top{};
            for (const auto& m : Query(R"(SELECT "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Kikaku5"
                                          FROM "BuzaiKikaku" WHERE "BuzaiIDL" = )" + kind[0]))
                for (std::size_t k = 0; k < 5; ++k)
                    if (!m[k].empty()) top[k] = std::max(top[k], std::atof(m[k].c_str()));
            std::string set;
            for (std::size_t k = 0; k < 5; ++k)
                if (top[k] > 0)
                    set += ", \"Kikaku" + std::to_string(k + 1) + "\" = '" + NumberText(std::round(top[k] * kFarBeyondItsKind * 1e6) / 1e6) + "'";
            // The kind's last model again, at the largest figures, after the last.
            const std::string sql = R"(INSERT INTO "BuzaiKikaku" SELECT "BuzaiIDL", 99, "Kikaku1", "Kikaku2",
                "Kikaku3", "Kikaku4", "Kikaku5", "Tanka1", "Tanka2", "HoonTosouHi", "TekkyoHi", "SyuuzenHi",
                "SecchiMenseki", "TeikakuSyuturyoku", "EnergySyouhiryou11", "EnergySyouhiryou12",
                "EnergySyouhiryou13", "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31",
                "EnergySyouhiryou32" FROM "BuzaiKikaku" WHERE "BuzaiIDL" = )" + kind[0] +
                                    R"( ORDER BY "KikakuID" DESC LIMIT 1;
                UPDATE "BuzaiKikaku" SET )" + set.substr(2) + R"( WHERE "BuzaiIDL" = )" + kind[0] +
                                    R"( AND "KikakuID" = 99;)";
            char* message = nullptr;
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
                << kind[0] << ": " << (message ? message : "");
            largest[std::stol(kind[0])] = top;
        }
        sqlite3_close(db);
    }
    int lines = 0;
    {
        dao::Database master(copy, false, true);
        dao::Recordset spec = master.OpenTable("BuzaiShiyou");
        dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
        kikaku.SetIndex("MainKey");
        for (const auto& [kind, top] : largest) {
            kikaku.Seek("=", {dao::Value(int(kind)), dao::Value(99)});
            ASSERT_FALSE(kikaku.NoMatch()) << kind;
            SpecTooWide tooWide;
            const std::string text = GetBuzaiSpecText(spec, kikaku, "", "", &tooWide);
            SCOPED_TRACE(std::to_string(kind) + ": " + text);
            EXPECT_EQ(tooWide.Line, 0) << tooWide.Figure << " " << tooWide.Format;
            EXPECT_EQ(text.find('<'), std::string::npos);
            EXPECT_LE(GetByteLength(text), 80) << "the estimate line's specification field";
            for (const auto& f : Query(R"(SELECT "ItemID" FROM "BuzaiShiyou" WHERE "BuzaiIDL" = )" + std::to_string(kind))) {
                ++lines;
                const int item = std::stoi(f[0]);
                if (item >= 1 && item <= 5) {
                    EXPECT_GT(top[std::size_t(item - 1)], 0) << "a line prints a figure the kind has";
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
    EXPECT_GE(largest.size(), 60u);
    EXPECT_GT(lines, 100);
}
