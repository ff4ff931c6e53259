// A floor's plan in the HEIMENZ work files: numbering, slots and edge order,
// the heat-load flag, golden records, refusals and read errors.
#include "PlanFixture.h"

#include "core/ShituDetail.h"
#include "base/VrkError.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace HR = HeimenzuRecords;

namespace {

const std::string kGoldenDir = std::string(VRK_SOURCE_DIR) + "/tests/design/plans/data/";

// Each test gets its own empty plan and a work folder whose header has StageFlag3 at '1'. It draws
// into plan, lets WriteHeimenzu store a floor, then checks the raw records, a second plan read
// back from them, or both.
class Persistence : public vrktest::ProjectFixture {
protected:
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;

    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111");
    }
    // Makes the listed plans exist by writing a first system record for each. A plan left out, as
    // 2 is in {1, 3}, gets no room file from WriteHeimenzu.
    void Plans(std::initializer_list<int> plans)
    {
        for (int p : plans) {
            NetugenSystemRecord r;
            r.NetugenSystemKubunID.SetInt(1);
            Build().NetugenSystem(p, 1, r);
        }
    }
    char Flag3() { return Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Bytes()[0]; }
    void SetFlag3(const char* v)
    {
        // The whole header is read, changed and written, so its other fields keep their values.
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        h.StageFlag3.SetText(v);
        WriteHeaderFile(WorkPath("HEADER.WK$"), h);
    }
    int Draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        return plan.AddShituLine(canvas, 0, x1, y1, x2, y2, 0);
    }
    // The walls run head to tail and end where they began, so they enclose a room. On an empty
    // plan they take line slots 0 to 3, and the next separate rectangle takes 4 to 7.
    void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        Draw(x1, y1, x2, y1);
        Draw(x2, y1, x2, y2);
        Draw(x2, y2, x1, y2);
        Draw(x1, y2, x1, y1);
    }
    // A function that returns a value cannot use ASSERT, so a failed read is reported with its
    // message and the plan still goes back to the caller.
    clsHeimenzuDrawObject ReadBack(int16_t floor)
    {
        clsHeimenzuDrawObject back;
        std::string message;
        EXPECT_EQ(back.ReadHeimenzu(floor, message), HeimenzuReadResult::Ok) << message;
        return back;
    }
    int16_t Bare()
    {
        Shitu r;
        return plan.AddShitu(canvas, r);
    }
    // The bytes of records first..last of a file, each followed by LF.
    std::string Records(const std::string& name, int first, int last, int length)
    {
        std::string out;
        for (int n = first; n <= last; ++n) out += RecordOf(WorkPath(name), n, length) + "\n";
        return out;
    }
};

TEST_F(Persistence, SlotsAndGapsComeBack)
{
    for (int i = 0; i < 6; ++i) Bare();
    // Slots 0, 2 and 5 stay. The file packs them into consecutive records whose ShituNo, the slot
    // plus one, is 1, 3 and 6; that number brings each room back to its slot, gaps included.
    for (int16_t s : {1, 3, 4}) plan.DeleteShitu(s);
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(Read<ShituRecord>("HEIMENZ1.WK$", 501).ShituNo.Int(), 1);
    EXPECT_EQ(Read<ShituRecord>("HEIMENZ1.WK$", 502).ShituNo.Int(), 3);
    EXPECT_EQ(Read<ShituRecord>("HEIMENZ1.WK$", 503).ShituNo.Int(), 6);
    EXPECT_TRUE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", 504)));
    clsHeimenzuDrawObject back = ReadBack(1);
    EXPECT_EQ(back.gloShituUBound(), 5);
    for (int16_t s = 0; s < 6; ++s) EXPECT_EQ(back.IsLiveShitu(s), s == 0 || s == 2 || s == 5) << s;
}

TEST_F(Persistence, EdgeOrderIsKeptThroughTheLineRecords)
{
    // Ten separate lines, from 0 to 50, 100 to 150 and so on, with -1 for no room on either side.
    // Line i sits in slot i.
    for (int i = 0; i < 10; ++i) {
        ShituLine l;
        l.X1 = i * 100;
        l.X2 = i * 100 + 50;
        l.Shitu[0] = l.Shitu[1] = -1;
        plan.PutShituLineForTest(l);
    }
    Shitu r;
    r.Edges = {{7, 0}, {3, 1}, {9, 0}};
    const int16_t room = plan.AddShitu(canvas, r);
    plan.WriteHeimenzu(0, false);
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", 8).EdgeNo1.Int(), 0);
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", 8).ShituNo1.Int(), room + 1);
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", 4).EdgeNo2.Int(), 1);
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", 10).EdgeNo1.Int(), 2);
    clsHeimenzuDrawObject back = ReadBack(0);
    EXPECT_EQ(back.ShituAt(room).Edges, (std::vector<ShituEdge>{{7, 0}, {3, 1}, {9, 0}}));
}

// Floor 2: rooms from record 1001, lines from 2601, texts from 3351, general
// lines from 3851; an air-conditioned room's plan parts go to the existing
// plans 1 and 3 only.
TEST_F(Persistence, GoldenRecordsOfFloorTwo)
{
    Plans({1, 3});
    Rect(0, 0, 6000, 4000);
    // Three walls are enough for the second room, which shares the wall at x = 6000 with the
    // first. That makes seven lines, records 2601 to 2607.
    Draw(6000, 0, 9000, 0);
    Draw(9000, 0, 9000, 4000);
    Draw(9000, 4000, 6000, 4000);
    const int16_t office = plan.GetShituAtPoint(canvas, 3000, 2000);
    const int16_t machine = plan.GetShituAtPoint(canvas, 7500, 2000);
    ShituDetail d = modKakukaiHeimenzu::UnpackShituData("");
    d.Common.ShituYoutoID.SetInt(3);
    d.Common.ShituCount.SetInt(1);
    d.Common.KyuujituID.SetInt(1);
    d.Common.HekiNagasa[0][0].SetNumber(6.0, "0.0");
    d.Common.YaneFLG.SetText("0");
    d.Plan[0].KuucyoukiKeitouFloorID.SetInt(2);
    d.Plan[0].KuucyoukiKeitouID.SetInt(1);
    d.Plan[0].BunsankiKeishikiID.SetInt(1);
    d.Plan[2].KuucyoukiKeitouFloorID.SetInt(2);
    d.Plan[2].KuucyoukiKeitouID.SetInt(2);
    plan.SetShitu(canvas, office, 0, 0, "事務室", -1, modCalcFuka::RecordToKeyString(d));
    plan.SetShitu(canvas, machine, 1, 1, "機械室1", -1, "");
    plan.SetText(plan.GetFreeTextIndex(), 1, 100, -500, "2F 平面", -1);
    plan.AddLine(2, 0, 5000, 9000, 5000);
    plan.WriteHeimenzu(2, false);

    // The two rooms are records 1001 and 1002, so the file is 1002 records of 130 bytes long, with
    // blanks in the place of the lower floors' rooms.
    EXPECT_EQ(fs::file_size(WorkPath("HEIMENZ1.WK$")), 1002u * 130);
    EXPECT_TRUE(RecordOf(WorkPath("HEIMENZ1.WK$"), 1000, 130).find_first_not_of(' ') == std::string::npos);
    const std::string actual = Records("HEIMENZ1.WK$", 1001, 1002, 130) + Records("HEIMENZ3.WK1", 1001, 1002, 20) +
                               Records("HEIMENZ3.WK3", 1001, 1002, 20) + Records("HEIMENZ2.WK$", 2601, 2607, 70) +
                               Records("HEIMENZ2.WK$", 3351, 3353, 70) + Records("HEIMENZ2.WK$", 3851, 3851, 70);
    EXPECT_FALSE(fs::exists(WorkPath("HEIMENZ3.WK2")));
    const std::string goldenPath = kGoldenDir + "floor2.golden";
    EXPECT_EQ(actual, vrktest::GoldenBytes(goldenPath, actual));

    // Read back: the same plan, areas to one decimal; the plan part of plan 2 is blank.
    clsHeimenzuDrawObject back = ReadBack(2);
    EXPECT_EQ(Dump(back, false), Dump(plan, false));

    // The floor copy blanks the five assignment fields.
    plan.WriteHeimenzu(2, true);
    // Both reads go to record 1001, which held the first room's assignments after the write
    // before.
    const auto part = Read<KuucyouShituPlan>("HEIMENZ3.WK1", 1001 + 0);
    const auto part3 = Read<KuucyouShituPlan>("HEIMENZ3.WK3", HR::Shitu(2, 0));
    EXPECT_TRUE(IsBlankRecord(part));
    EXPECT_TRUE(IsBlankRecord(part3));
}

TEST_F(Persistence, RoomChangesResetTheHeatLoadFlagAndLinesAloneDoNot)
{
    // Rectangles 1000 wide start every 2000, so none share a wall and each is a room of its own.
    for (int i = 0; i < 4; ++i) Rect(i * 2000, 0, i * 2000 + 1000, 1000);
    ASSERT_EQ(plan.gloShituUBound(), 3);
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(Flag3(), '0');
    SetFlag3("1");
    // Two rooms fewer: records 3 and 4 blank, the flag reset.
    plan.DeleteShituLine(canvas, 0);
    plan.DeleteShituLine(canvas, 4);
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(Flag3(), '0');
    EXPECT_FALSE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", 502)));
    EXPECT_TRUE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", 503)));
    EXPECT_TRUE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", 504)));

    // The same plan again writes nothing.
    SetFlag3("1");
    // The times are taken after SetFlag3, which itself writes the header.
    const auto t1 = fs::last_write_time(WorkPath("HEIMENZ1.WK$"));
    const auto t2 = fs::last_write_time(WorkPath("HEIMENZ2.WK$"));
    const auto th = fs::last_write_time(WorkPath("HEADER.WK$"));
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(fs::last_write_time(WorkPath("HEIMENZ1.WK$")), t1);
    EXPECT_EQ(fs::last_write_time(WorkPath("HEIMENZ2.WK$")), t2);
    EXPECT_EQ(fs::last_write_time(WorkPath("HEADER.WK$")), th);

    // A free text moved and a general line added: HEIMENZ2 only.
    const int16_t t = plan.GetFreeTextIndex();
    plan.SetText(t, 1, 0, 0, "memo", -1);
    plan.WriteHeimenzu(1, false);
    // The text is already stored at 0, 0, so the second write differs only by the move and the new
    // line.
    plan.SetText(t, 1, 500, 700, "memo", -1);
    plan.AddLine(2, 0, 0, 100, 100);
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(Flag3(), '1');
    EXPECT_EQ(Read<HeimenzuTextRecord>("HEIMENZ2.WK$", HR::Text(1, 0)).X.Int(), 500);

    // Renaming a machine room does reset it.
    const int16_t room = plan.GetShituAtPoint(canvas, 4500, 500);
    ASSERT_GE(room, 0);
    plan.SetShitu(canvas, room, 1, 1, "MR", -1, "");
    plan.WriteHeimenzu(1, false);
    EXPECT_EQ(Flag3(), '0');
}

TEST_F(Persistence, FloorBeyondItsRecordsIsRefusedAndNothingWritten)
{
    Draw(0, 0, 123456789, 0);  // x2 needs nine places
    try {
        plan.WriteHeimenzu(3, false);
        FAIL();
    } catch (const VrkError& e) {
        // The floor by the list's words, never its internal number.
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("各階平面図の[", 0), 0u) << text;
        EXPECT_NE(text.find("]を書き込み中にエラーが発生しました。"), std::string::npos) << text;
        EXPECT_EQ(text.find("フロアID"), std::string::npos) << text;
    }
    // The value is refused before either file is created, and the flag keeps its '1' from SetUp.
    EXPECT_FALSE(fs::exists(WorkPath("HEIMENZ1.WK$")));
    EXPECT_FALSE(fs::exists(WorkPath("HEIMENZ2.WK$")));
    EXPECT_EQ(Flag3(), '1');
}

TEST_F(Persistence, InconsistentRecordsAreClearedAndAnIoErrorIsToldApart)
{
    Rect(0, 0, 1000, 1000);
    plan.WriteHeimenzu(1, false);
    HeimenzuLineRecord l = Read<HeimenzuLineRecord>("HEIMENZ2.WK$", HR::Line(1, 0));
    l.ShituNo1.SetInt(9);  // a room that was not read
    {
        // The block ends the handle's life before ReadHeimenzu opens the same file.
        WorkFileHandle f(WorkPath("HEIMENZ2.WK$"), false);
        PutHeimenzuLineRec(f, HR::Line(1, 0), l);
    }
    clsHeimenzuDrawObject back;
    std::string message;
    EXPECT_EQ(back.ReadHeimenzu(1, message), HeimenzuReadResult::Inconsistent);
    // Named with what contradicts what, to be asked about by the editor.
    EXPECT_NE(message.find("]の室と線が食い違っているため、読み込めません。\r\n線の指す室か辺がありません。"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("フロアID"), std::string::npos) << message;
    // A bound of -1 means no slots: nothing read before the contradiction was found may stay
    // behind as half a plan.
    EXPECT_EQ(back.gloShituUBound(), -1);
    EXPECT_EQ(back.gloShituLineUBound(), -1);
    EXPECT_EQ(back.NodeCount(), 0);

    // A floor without records reads as an empty plan.
    EXPECT_EQ(back.ReadHeimenzu(7, message), HeimenzuReadResult::Ok);
    // The string still held the failed read's message, so a successful read has to empty it.
    EXPECT_EQ(message, "");

    // A directory under the file's name exists but cannot be read as a file, so the read must
    // report an error and not an empty plan.
    fs::remove(WorkPath("HEIMENZ2.WK$"));
    fs::create_directory(WorkPath("HEIMENZ2.WK$"));
    EXPECT_EQ(back.ReadHeimenzu(1, message), HeimenzuReadResult::IoError);
    EXPECT_NE(message.find("]を読み込み中にエラーが発生しました。\r\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("クリア"), std::string::npos);
    EXPECT_EQ(back.gloShituUBound(), -1);
}

}  // namespace
