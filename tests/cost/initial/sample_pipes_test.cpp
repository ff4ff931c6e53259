// The sample master's pipe categories in the roles the piping phase gives
// them: name, construction type and the column each is sized by, and the
// pipes the chillers bring with them.
#include "base/NumberText.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kSample = std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb";

TEST(SamplePipes, EachCategoryItsNameTypeAndSizingColumn)
{
    const struct {
        const char* code;
        const char* name;
        int koujiId;
        int column;  // the column the phase sizes by (1: the size alone)
        double low, high;  // bounds of that column over the rows
        int rows;
    } cases[] = {
        {"040000", "冷水配管", 2, 2, 12, 5500, 11},
        {"040001", "温水配管", 2, 2, 12, 5500, 11},
        {"040002", "冷温水配管", 2, 2, 12, 5500, 11},
        {"040003", "冷却水配管", 6, 2, 12, 5500, 11},
        {"040004", "冷媒配管", 7, 3, 5.6, 560, 11},
        {"040005", "ガス配管", 2, 1, 20, 200, 11},
        {"040006", "油配管", 2, 2, 10, 120, 5},
        {"040007", "熱源水配管", 6, 2, 12, 5500, 11},
        {"040008", "ドレン配管", 7, 4, 1, 500, 10},
        {"040009", "蒸気配管", 2, 4, 15, 4800, 11},
        {"040101", "フレキシブル継手", 2, 1, 20, 200, 11},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> head = SqlRows(
            kSample, std::string("SELECT BunruiName, KoujiID FROM BuzaiBunrui WHERE BunruiCode = '") + c.code + "'");
        ASSERT_EQ(head.size(), 1u) << c.code;
        EXPECT_EQ(head[0], std::string(c.name) + "|" + std::to_string(c.koujiId)) << c.code;

        const std::vector<std::string> rows = SqlRows(
            kSample, std::string("SELECT k.Kikaku1, k.Kikaku") + std::to_string(c.column) +
                         ", k.Kikaku3 FROM BuzaiKikaku k JOIN BuzaiBunrui b ON k.BuzaiIDL = b.BuzaiIDL "
                         "WHERE b.BunruiCode = '" + c.code + "' ORDER BY k.KikakuID");
        ASSERT_EQ(int(rows.size()), c.rows) << c.code;
        double size = 0, value = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string& r = rows[i];
            const std::size_t a = r.find('|'), b = r.find('|', a + 1);
            const double s = Val(r.substr(0, a)), v = Val(r.substr(a + 1, b - a - 1));
            // Larger sizes carry more; the selection takes the first row that suffices.
            EXPECT_GT(s, size) << c.code << " row " << i + 1;
            EXPECT_GT(v, value) << c.code << " row " << i + 1;
            size = s;
            value = v;
            if (i == 0) {
                EXPECT_EQ(v, c.low) << c.code;
            }
            if (i + 1 == rows.size()) {
                EXPECT_EQ(v, c.high) << c.code;
            }
            // Water pipes: the loss per metre of the sizing charts.
            if (c.column == 2 && c.code != std::string("040006")) {
                const double loss = Val(r.substr(b + 1));
                EXPECT_GE(loss, 0.3) << c.code;
                EXPECT_LE(loss, 0.5) << c.code;
            }
        }
    }
}

TEST(SamplePipes, ChillersBringTheirWaterPipes)
{
    const struct {
        const char* chiller;
        std::vector<std::string> pipes;
    } cases[] = {
        {"000200", {"040000", "040003"}},  // water-cooled: chilled and cooling water
        {"000100", {"040000"}},            // air-cooled heat pump: no cooling water
        {"000000", {"040000", "040003", "040005"}},  // gas-fired absorption: its gas connection
        {"000001", {"040000", "040003", "040006"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlRows(kSample, std::string("SELECT DISTINCT RendouBunruiCode FROM BuzaiBunruiRendouShizai "
                                               "WHERE BunruiCode = '") +
                                       c.chiller + "' AND RendouBunruiCode LIKE '04%' ORDER BY 1"),
                  c.pipes)
            << c.chiller;
}

}  // namespace
