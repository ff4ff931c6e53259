/*
 * Builds the data the equipment tests start from. SetUp fills a small master through SQL, first
 * the kinds with their specifications and classes, then the links, which a loop composes into one
 * INSERT. Tests change that master through their models and compare the text dumps of its tables
 * with literal rows, so a changed value here breaks expectations in the tests that derive from
 * this class.
 */
#pragma once
// A small master for the equipment tests: the schema, kind 1 "テスト機器"
// with specifications 1 to 4 and two classes whose linked materials carry an
// extra field, and kind 2 without a class.
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"

#include <string>

class EquipmentFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since its own statements build on
    // these rows.
    void SetUp() override
    {
        folder.UseSmallMaster();
        ExecSql(folder.Master(), R"(
            ALTER TABLE "BuzaiBunruiRendouShizai" ADD COLUMN "Bikou" VARCHAR(10);
            INSERT INTO "KikakuName" VALUES (1, '能力'), (2, '形式');
            INSERT INTO "KikakuTani" VALUES (1, 'kW'), (2, ' ');
            INSERT INTO "Buzai" ("BuzaiIDL", "BuzaiName", "SecchiIchi", "KikakuNameID1", "KikakuNameID2",
                                 "KikakuTaniID1", "KikakuTaniID2")
                VALUES (1, 'テスト機器', 2, 1, 2, 1, 2), (2, '別機器', 3, 1, 0, 0, 0);
            INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Tanka1", "Tanka2") VALUES
                (1, 1, 'S1', 100, NULL), (1, 2, 'S2', 200, 7), (1, 3, 'S3', 300, NULL), (1, 4, 'S4', 400, NULL),
                (2, 1, 'T1', 10, 11), (2, 2, 'T2', 20, 22);
            INSERT INTO "BuzaiBunrui" ("BunruiCode", "BuzaiIDL", "BunruiName") VALUES
                ('900000', 1, 'A'), ('900001', 1, 'B'), ('910000', NULL, 'X'), ('910001', NULL, 'Y');
        )");
        // The INSERT names no columns, so each tuple follows the table's order, with Bikou last
        // because ALTER TABLE appended it. Two classes, numbers 0 to 4 and two materials give 20
        // rows. The value is number * 10 plus the material's last digit: class 900001, number 3,
        // material 910001 stores 31 with the note 900001/3.
        std::string links = "INSERT INTO \"BuzaiBunruiRendouShizai\" VALUES ";
        for (const char* c : {"900000", "900001"})
            for (int k = 0; k <= 4; ++k)
                for (const char* m : {"910000", "910001"})
                    links += std::string(links.back() == ')' ? "," : "") + "('" + c + "'," + std::to_string(k) + ",'" +
                             m + "'," + std::to_string(k * 10 + (m[5] - '0')) + ",'" + c + "/" + std::to_string(k) + "')";
        ExecSql(folder.Master(), links);
    }

    std::string Specs(int kind) const
    {
        return DumpTable(folder.Master(), "BuzaiKikaku", "BuzaiIDL = " + std::to_string(kind));
    }
    // The links as "class/number/material=value(note)" lines.
    std::string Links() const
    {
        std::string out;
        std::string dump = DumpTable(folder.Master(), "BuzaiBunruiRendouShizai");
        return dump;
    }

    MasterFolder folder;
};
