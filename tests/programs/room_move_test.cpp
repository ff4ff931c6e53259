// A room moved to another system in 室設定内容確認 and back, as a user moves
// it, on our Sapporo hotel whose guest rooms take their outdoor air through
// the roof's total heat exchanger [RF01] and whose fan coils the user left
// out (なし) for the first guest room. The systems of 1～9F it is moved to:
// another of fan coils, one of fan coils whose outdoor air an outdoor-air
// unit treats, an air handler, and an air handler whose outdoor air that
// unit treats. The room keeps its outdoor-air system, its unit type and its
// (なし) wherever the system offers them; what it cannot keep is named when
// the window closes, with before and after; moved and back in one sitting,
// or over two with the capacity run between or not, the room's record is
// byte-equal where nothing was named, and its (なし) comes back with the
// plan marked incomplete.
#include "base/ByteLength.h"
#include "calc/capacity/ReplacedModels.h"
#include "cost/initial/IncompletePlans.h"
#include "design/rooms/frmShituKakunin.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kNotKept = "で別の空調系統に移した次の室は、移した先の系統にない設定を変えました。";

class RoomMoveTest : public vrktest::MainProgramFixture {
protected:
    // The hotel, with plan 1's systems of 1～9F to move to: (1, 2) fan coils,
    // (1, 3) an air handler, (1, 4) fan coils and (1, 6) an air handler whose
    // outdoor air the outdoor-air unit (1, 5) treats. The first guest room
    // on its fan coils' second type, 天井埋込ダクト形.
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        Build().SapporoHotelWithHeatRecovery();
        KuucyouSystemRecord scheme = vrktest::ProjectBuilder::AirSideScheme("020000", "020200", "020100");
        scheme.ZennetuKoukankiCode.SetText("030100");
        Build().KuucyouSystem(1, 1, scheme);
        const struct {
            int id, kind;
            bool provided;
        } systems[] = {{2, 2, false}, {3, 1, false}, {4, 2, true}, {5, 3, false}, {6, 1, true}};
        for (const auto& s : systems) {
            Build().Keitou(1, 1, s.id, 1, s.kind);
            Build().EditKeitou(1, 1, s.id - 1, [&](KeitouRecord& r) {
                r.KeitouName.SetText("系統" + std::to_string(s.id));
                r.KikaishituNo.SetInt(s.kind == 2 ? 0 : 1);
                if (s.provided) {
                    r.GaikiSyoriFloorID.SetInt(1);
                    r.GaikiSyoriKeitouID.SetInt(5);
                }
            });
        }
        Build().RoomPlan(1, 1, 0, {1, 1}, 2, {0, 1});
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
        OpenBuiltProject("sapporo-hotel-moves.vrk");
    }
    // The room's fan coils left out in F16, after the runs that size them; the runs again.
    void LeaveTheRoomsFanCoilsOut()
    {
        RunLoadsAndCapacities();
        {
            ScriptedPrompts none;
            ASSERT_TRUE(vrktest::OnCapacityPage(true, 1, "ファンコイルユニット", [&](frmKikiYouryou& w) {
                for (int r = 1; r <= w.Page().RowCount(); ++r)
                    if (Trim(w.Page().Rows[std::size_t(r - 1)].Text[2]) == "客室") {
                        PickComboEntry(w.Grid(), 3, r, 0);
                        return;
                    }
                ADD_FAILURE() << "no row of the guest room";
            }));
        }
        RunLoadsAndCapacities();
    }
    // The first guest room's plan-1 record.
    KuucyouShituPlan Record() { return Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0)); }
    static std::string Bytes(const KuucyouShituPlan& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }
    // 室設定内容確認 opened, `act` on the room's row, closed by its button:
    // what the close said of the rooms moved.
    std::string Review(const std::function<void(frmShituKakunin&, int row)>& act)
    {
        std::string said;
        ScriptedMessages messages([&](const std::string& text) {
            if (text.find(kNotKept) != std::string::npos) said += text;
        });
        auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
        EXPECT_NE(f05, nullptr);
        if (!f05) return said;
        int row = -1;
        for (int r = 0; r < f05->Model().RowCount() && row < 0; ++r)
            if (f05->Model().RowAt(r).Data == HeimenzuRecords::RoomsPerFloor) row = r;
        EXPECT_GE(row, 0);
        act(*f05, row);
        EXPECT_TRUE(ClosedByItsButton());
        return said;
    }
    // The room's row moved to system (1, id) of its list.
    static void MoveTo(frmShituKakunin& f05, int row, int id)
    {
        const std::vector<KeitouListEntry>& items = f05.Model().SystemItems(row);
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].FloorID == 1 && items[k].KeitouID == id) {
                PickComboEntry(f05.ssShituList, ShituKakuninModel::ColSystem, row + 1, int(k));
                return;
            }
        ADD_FAILURE() << "system (1, " << id << ") not offered";
    }
};

TEST_F(RoomMoveTest, ARoomMovedKeepsWhatTheNewSystemOffersNamesTheRestAndComesBackWhole)
{
    LeaveTheRoomsFanCoilsOut();
    ASSERT_TRUE(IsPlanIncomplete(1));
    const auto base = vrktest::WorkFolderBytes();
    const KuucyouShituPlan stored = Record();
    ASSERT_EQ(stored.BunsankiKeishikiID.Int(), 2);

    const struct {
        const char* what;
        int to;
        const char* named;  // what the first close names of the room ("" nothing)
    } moves[] = {
        {"fan coils of their own", 2, ""},
        {"an air handler", 3, ""},
        {"fan coils whose outdoor air a unit treats", 4, "1～9F: 客室 外調機系統 [RF01] 全熱交 RF"},
        {"an air handler whose outdoor air a unit treats", 6, "1～9F: 客室 外調機系統 [RF01] 全熱交 RF"},
    };
    for (const auto& m : moves) {
        for (const char* between : {"one sitting", "two sittings", "two sittings, the runs between"}) {
            SCOPED_TRACE(std::string(m.what) + ", " + between);
            vrktest::RestoreWorkFolder(base);
            std::string said;
            if (std::strcmp(between, "one sitting") == 0) {
                // There and back before the close: nothing lost, nothing said or written.
                said = Review([&](frmShituKakunin& f05, int row) {
                    MoveTo(f05, row, m.to);
                    MoveTo(f05, row, 1);
                });
                EXPECT_EQ(said, "");
                EXPECT_EQ(Bytes(Record()), Bytes(stored));
                continue;
            }
            said = Review([&](frmShituKakunin& f05, int row) { MoveTo(f05, row, m.to); });
            const KuucyouShituPlan moved = Record();
            EXPECT_EQ(moved.KuucyoukiKeitouID.Int(), m.to);
            // The type is a distributed unit's: kept under another kind as the room had it.
            EXPECT_EQ(moved.BunsankiKeishikiID.Int(), 2);
            RecordProperty(std::string(m.what) + ", " + between, said);
            if (*m.named) {
                EXPECT_NE(said.find(m.named), std::string::npos) << said;
                EXPECT_NE(said.find(" → ("), std::string::npos) << "with what stands now\n" << said;
                EXPECT_NE(Bytes(moved).substr(6, 4), Bytes(stored).substr(6, 4));
            } else {
                EXPECT_EQ(said, "");
                EXPECT_EQ(Bytes(moved).substr(6, 4), Bytes(stored).substr(6, 4)) << "[RF01] kept";
            }
            if (std::strstr(between, "runs")) {
                const std::string capacities = RunLoadsAndCapacities();
                EXPECT_EQ(capacities.find("(なし) → "), std::string::npos) << capacities;
                EXPECT_EQ(IsPlanIncomplete(1), m.to == 2 || m.to == 4) << "left out only where the room has fan coils";
            }
            said = Review([&](frmShituKakunin& f05, int row) { MoveTo(f05, row, 1); });
            EXPECT_EQ(said, "") << "nothing of the room is lost on the way back";
            if (*m.named) {
                // What the first close named stays as named: the type comes back.
                EXPECT_EQ(Bytes(Record()).substr(0, 6), Bytes(stored).substr(0, 6));
            } else {
                EXPECT_EQ(Bytes(Record()), Bytes(stored));
            }
            const std::string capacities = RunLoadsAndCapacities();
            EXPECT_NE(capacities.find("客室: (なし) (負荷から選ぶと "), std::string::npos) << capacities;
            EXPECT_TRUE(IsPlanIncomplete(1));
        }
    }
}

// The room moved onto units of another kind that a sub heat source brings
// (multi-split indoor units, (1, 7)): its type is the nearest of their list,
// named at the close; its fan coils, left out, cannot come along: the
// capacity run chooses its new units from the loads and says so, and keeps
// the (なし) for the room. Moved back, the type and the (なし) come back.
TEST_F(RoomMoveTest, ARoomsUnitLeftOutWaitsForItWhileItStandsOnUnitsOfAnotherKind)
{
    Build().SubSystem(1);
    Build().Keitou(1, 1, 7, 2, 2);
    Build().EditKeitou(1, 1, 6, [](KeitouRecord& r) { r.KeitouName.SetText("マルチ サブ"); });
    LeaveTheRoomsFanCoilsOut();
    ASSERT_TRUE(IsPlanIncomplete(1));
    const KuucyouShituPlan stored = Record();

    const std::string said = Review([&](frmShituKakunin& f05, int row) { MoveTo(f05, row, 7); });
    EXPECT_NE(said.find("1～9F: 客室 取付型式 天井埋込ダクト形 → 天井埋込形"), std::string::npos) << said;
    EXPECT_EQ(Bytes(Record()).substr(6, 4), Bytes(stored).substr(6, 4)) << "[RF01] kept";
    std::string capacities = RunLoadsAndCapacities();
    EXPECT_NE(capacities.find("客室: (なし) → "), std::string::npos) << capacities;
    EXPECT_NE(capacities.find("(室を元の系統に戻すと (なし) に戻ります)"), std::string::npos) << capacities;
    EXPECT_FALSE(IsPlanIncomplete(1)) << "the room's units now are the sub's, chosen from the loads";

    // Back, the fan coils' type at that place again, as named.
    const std::string back = Review([&](frmShituKakunin& f05, int row) { MoveTo(f05, row, 1); });
    EXPECT_NE(back.find("1～9F: 客室 取付型式 天井埋込形 → 天井埋込ダクト形"), std::string::npos) << back;
    EXPECT_EQ(Bytes(Record()), Bytes(stored));
    capacities = RunLoadsAndCapacities();
    EXPECT_NE(capacities.find("客室: (なし) (負荷から選ぶと "), std::string::npos) << capacities;
    EXPECT_TRUE(IsPlanIncomplete(1));
}

}  // namespace
