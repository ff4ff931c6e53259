/*
 * Prepares a project for testing the equipment pages without running the sizing engine. Setup
 * extends the base fixture's catalogue and gives plan 1 the same source category for both of its
 * heat-source systems. A test then writes the equipment rows it wants and asks for a page, which
 * is made from one entry of a freshly built list together with the design temperatures. That list
 * stays in the fixture, so a test can inspect the entries behind the page until the next request
 * replaces them.
 */
#pragma once
// The capacity windows' pages on the capacity engine's fixture: extra
// catalogue rows with headings and exact factors, and writers of the
// NETUYOU and KUUYOU rows of plan 1.
#include "CapacityFixture.h"
#include "base/ByteLength.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "core/records/HeimenzuRecords.h"

namespace youryoutest {


// Headings and exact factors for these tests: characteristic 3 gives 0.95 /
// 1, 4 gives 0.875 / 1, 5 gives 0.9 / 1 whatever the design temperatures.
inline const char* const kExtra = R"(
INSERT INTO KikakuName (KikakuNameID, KikakuName) VALUES (1, '冷却能力'), (2, '加熱能力');
INSERT INTO KikakuTani (KikakuTaniID, KikakuTani) VALUES (1, 'kW');
UPDATE Buzai SET KikakuNameID1 = 1, KikakuNameID2 = 2, KikakuTaniID1 = 1, KikakuTaniID2 = 1 WHERE BuzaiIDL IN (1, 2);
INSERT INTO NouryokuTokusei (NouryokuTokuseiID, KubunID, ReibouNouryoku1, ReibouNouryoku2, ReibouNouryoku3,
  DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3) VALUES
  (3, 1, 0, 0, 0.95, 0, 0, 1), (4, 1, 0, 0, 0.875, 0, 0, 1), (5, 1, 0, 0, 0.9, 0, 0, 1);
INSERT INTO Buzai (BuzaiIDL, BuzaiName, NouryokuTokuseiID, SecchiIchi) VALUES
  (11, '冷温水機B', 5, 2), (12, '壁掛FCU', 4, 64), (13, '冷温水機C', 3, 2), (14, '床置FCU', 1, 64);
INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiName, ReiDanKubunID) VALUES
  ('000300', 11, '冷温水機B', 3), ('020300', 12, '壁掛FCU', 3), ('000400', 13, '冷温水機C', 3),
  ('020400', 14, '床置FCU', 3);
INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Kikaku2, Tanka1, TeikakuSyuturyoku) VALUES
  (11, 1, '120', '135', 1, 0), (11, 2, '123.45', '130', 1, 0),
  (12, 1, '5', '5.5', 1, 0), (12, 2, '10', '11', 1, 0),
  (13, 1, '200', '210', 1, 0), (14, 1, '5', '5.5', 1, 0);
)";

using Row = vrktest::EquipmentRow;

class YouryouFixture : public capacitytest::CapacityFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first because it makes the master: the extra SQL updates catalogue
        // rows 1 and 2, which must already exist.
        capacitytest::CapacityFixture::SetUp();
        Sql(kExtra);
        Build().NetugenSystem(1, 1, Source("000100", "000100")).NetugenSystem(1, 2, Source("000100", "000100"));
    }
    static void Netuyou(const std::vector<Row>& rows) { vrktest::ProjectBuilder().NetuyouRows(1, rows); }
    static void Kuuyou(const std::vector<Row>& rows) { vrktest::ProjectBuilder().KuuyouRows(1, rows); }
    // An index past the end of the list gives an empty page of the heat-source kind, so a test can
    // also ask for a page when no entry exists: with one entry, index 1 is already empty.
    YouryouPage Netugen(int index = 0, int netugen = 0)
    {
        list = MakeNetugenList(1, netugen);
        if (index >= int(list.size())) return EmptyYouryouPage(YouryouKind::Netuyou);
        return ShowNetuyou(1, netugen, list[std::size_t(index)], ReadSekkeiOndo());
    }
    // The index must be below the number of entries, so the air-handler rows have to be written
    // before this call.
    YouryouPage Kuuchouki(int index = 0)
    {
        list = MakeKuuchoukiList(1, 0);
        return ShowKuuyou(1, 0, list[std::size_t(index)], ReadSekkeiOndo());
    }
    // A room of floor 1 divided into `count`, its ShituNo returned.
    int Room(int count)
    {
        int n = 0;
        RectRoom(1, 10, 5, count, &n);
        // RectRoom hands back the room's position on the floor, which locates its record; the room
        // number is read from that record, not worked out from the position.
        ShituRecord r = vrktest::ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, n));
        return r.ShituNo.Int();
    }
    std::vector<YouryouListEntry> list;
};

}  // namespace youryoutest
