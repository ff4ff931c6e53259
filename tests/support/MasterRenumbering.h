#pragma once
// The master edits of the maintenance program's specification editor that
// renumber an equipment kind, as SQL for a test's master (ProjectFixture::Sql):
// a model inserted as number `position` (a copy of the model there with the
// given rating, heating rating and price), the later ones and their linked
// materials one number up and the new one given its classes' linked materials
// at quantity 0; or model `position` deleted with its linked materials, the
// later ones one number down.
#include <string>

namespace vrktest {

inline std::string InsertKikakuAboveSql(int idl, int position, const std::string& kikaku1, const std::string& kikaku2,
                                        long tanka1)
{
    const std::string k = std::to_string(position), kind = std::to_string(idl);
    const std::string classes = "(SELECT BunruiCode FROM BuzaiBunrui WHERE BuzaiIDL = " + kind + ")";
    return "BEGIN;"
           "CREATE TEMP TABLE NewKikaku AS SELECT * FROM BuzaiKikaku WHERE BuzaiIDL = " + kind + " AND KikakuID = " + k +
           ";"
           "UPDATE NewKikaku SET Kikaku1 = '" + kikaku1 + "', Kikaku2 = '" + kikaku2 + "', Tanka1 = " +
           std::to_string(tanka1) + ";"
           "UPDATE BuzaiKikaku SET KikakuID = -KikakuID WHERE BuzaiIDL = " + kind + " AND KikakuID >= " + k + ";"
           "UPDATE BuzaiKikaku SET KikakuID = 1 - KikakuID WHERE BuzaiIDL = " + kind + " AND KikakuID < 0;"
           "INSERT INTO BuzaiKikaku SELECT * FROM NewKikaku;"
           "UPDATE BuzaiBunruiRendouShizai SET KikakuID = -KikakuID WHERE KikakuID >= " + k + " AND BunruiCode IN " +
           classes + ";"
           "UPDATE BuzaiBunruiRendouShizai SET KikakuID = 1 - KikakuID WHERE KikakuID < 0 AND BunruiCode IN " + classes +
           ";"
           "CREATE TEMP TABLE NewRendou AS SELECT * FROM BuzaiBunruiRendouShizai WHERE KikakuID = 0 AND BunruiCode IN " +
           classes + ";"
           "UPDATE NewRendou SET KikakuID = " + k + ", Value = 0;"
           "INSERT INTO BuzaiBunruiRendouShizai SELECT * FROM NewRendou;"
           "DROP TABLE NewKikaku; DROP TABLE NewRendou;"
           "COMMIT;";
}

inline std::string DeleteKikakuSql(int idl, int position)
{
    const std::string k = std::to_string(position), kind = std::to_string(idl);
    const std::string classes = "(SELECT BunruiCode FROM BuzaiBunrui WHERE BuzaiIDL = " + kind + ")";
    return "BEGIN;"
           "DELETE FROM BuzaiKikaku WHERE BuzaiIDL = " + kind + " AND KikakuID = " + k + ";"
           "UPDATE BuzaiKikaku SET KikakuID = 1 - KikakuID WHERE BuzaiIDL = " + kind + " AND KikakuID > " + k + ";"
           "UPDATE BuzaiKikaku SET KikakuID = -KikakuID WHERE BuzaiIDL = " + kind + " AND KikakuID < 0;"
           "DELETE FROM BuzaiBunruiRendouShizai WHERE KikakuID = " + k + " AND BunruiCode IN " + classes + ";"
           "UPDATE BuzaiBunruiRendouShizai SET KikakuID = 1 - KikakuID WHERE KikakuID > " + k + " AND BunruiCode IN " +
           classes + ";"
           "UPDATE BuzaiBunruiRendouShizai SET KikakuID = -KikakuID WHERE KikakuID < 0 AND BunruiCode IN " + classes +
           ";"
           "COMMIT;";
}

}  // namespace vrktest
