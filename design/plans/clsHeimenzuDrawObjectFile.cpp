// A floor's plan in the work files: rooms in "HEIMENZ1.WK$" (their plan parts
// in each plan's "HEIMENZ3.WK"), lines and texts in "HEIMENZ2.WK$". Live
// elements stand one after the other from the floor's first record, each
// holding its slot + 1.
#include "design/plans/clsHeimenzuDrawObject.h"
#include "base/FileErrorText.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/ShituDetail.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/FloorList.h"
#include "design/plans/RoomSettingNotes.h"

#include <array>
#include <map>
#include <memory>

namespace HR = HeimenzuRecords;

namespace {

const char* const kHeimenzu1 = "HEIMENZ1.WK$";
const char* const kHeimenzu2 = "HEIMENZ2.WK$";

// The floor as the editor's list shows it ("RF", "3F"), never by its ID.
std::string FloorText(int16_t floorId)
{
    // Floor ID 0 has its name before the list is read, so it can be shown even when the list holds
    // no such entry or cannot be read.
    std::string label = floorId == 0 ? "RF" : "";
    try {
        // The search does not stop at a match, so the last entry with this ID gives the label.
        for (const FloorListEntry& e : ReadFloorList())
            if (e.Record.FloorID.Int() == floorId)
                label = GetFloorRangeText(int16_t(e.Record.FloorFrom.Int()), int16_t(e.Record.FloorTo.Int()));
    } catch (const std::exception&) {
        // The building is named by the window that reads it.
    }
    return "各階平面図の[" + (label.empty() ? "建物にないフロア" : label) + "]";
}

std::string WriteMessage(int16_t floorId) { return FloorText(floorId) + "を書き込み中にエラーが発生しました。"; }

// A record that contradicts the others, and how.
struct Inconsistent {
    // Not derived from std::exception, so ReadHeimenzu can catch it apart from file errors and
    // return Inconsistent instead of IoError.
    std::string Why;
};

// Writes the list from record "first" on, then blanks what an earlier, longer list left behind.
// With 3 records now and 5 before, k = 0 to 2 are written, 3 and 4 are blanked, and k = 5 finds a
// blank and ends the loop. Records past "count" would be dropped, which the limits in
// BuildHeimenzu prevent.
template <class Record>
void PutOrdered(int16_t file, const std::vector<Record>& records, int32_t first, int count, bool* changed)
{
    // The records after the floor's list are blanked up to the first one that
    // is blank already.
    for (int k = 0; k < count; ++k) {
        bool wrote;
        if (k < static_cast<int>(records.size())) {
            wrote = PutRecord(file, first + k, records[k]);
        } else {
            Record blank;
            ClearRecord(blank);
            wrote = PutRecord(file, first + k, blank);
            if (!wrote) break;
        }
        // The flag is only ever raised, so one variable can collect the result of several calls.
        // Null means the caller does not need to know.
        if (wrote && changed) *changed = true;
    }
}

}  // namespace

// Compares the record images and not the model, so two floors are the same when they hold equal
// records in equal order. The size check comes first because the loop indexes both lists with the
// same i.
bool HeimenzuFloorRecords::SameAs(const HeimenzuFloorRecords& other) const
{
    const auto same = [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (RecordImage(a[i]) != RecordImage(b[i])) return false;
        return true;
    };
    return same(Rooms, other.Rooms) && same(PlanParts[0], other.PlanParts[0]) && same(PlanParts[1], other.PlanParts[1]) &&
           same(PlanParts[2], other.PlanParts[2]) && same(Lines, other.Lines) && same(Texts, other.Texts) &&
           same(FreeLines, other.FreeLines);
}

// Turns the model into records without touching a file or the model. The rooms must come before
// the lines, since a line record states its position in the room's edge list and that is collected
// while the rooms are built.
HeimenzuFloorRecords clsHeimenzuDrawObject::BuildHeimenzu(int16_t floorId, bool clearPlanData) const
{
    HeimenzuFloorRecords built;
    std::vector<ShituRecord>& rooms = built.Rooms;
    std::array<std::vector<KuucyouShituPlan>, 3>& planParts = built.PlanParts;
    std::vector<HeimenzuLineRecord>& lines = built.Lines;
    std::vector<HeimenzuTextRecord>& texts = built.Texts;
    std::vector<HeimenzuFreeLineRecord>& freeLines = built.FreeLines;
    try {
        // The records point at each other by number, so a model that contradicts itself is refused
        // here. The short texts thrown in this block never reach the user: the catch below
        // replaces them with the floor's message.
        if (!CheckStructure().empty()) throw VrkError("inconsistent");
        std::map<std::pair<int16_t, int>, int> edgeNo;  // (line, side) -> position in its room's list
        // Free slots get no record, so the records close up while each keeps its slot number: live
        // slots 0 and 2 become the first and second record, numbered 1 and 3.
        for (size_t r = 0; r < d_.rooms.size(); ++r) {
            const Shitu& room = d_.rooms[r];
            if (room.Type == kFreeSlot) continue;
            if (rooms.size() >= static_cast<size_t>(HR::RoomsPerFloor)) throw VrkError("too many rooms");
            ShituRecord rec;
            rec.ShituNo.SetInt(static_cast<int64_t>(r) + 1);
            rec.ShituType.SetInt(room.Type);
            rec.TypeID.SetInt(room.TypeID);
            rec.ShituName.SetText(room.Name);
            // References are stored plus 1, so that -1 for "none" becomes 0 and slot 4 becomes 5.
            // ReadHeimenzu takes the 1 off again.
            rec.TextNo.SetInt(room.TextNo + 1);
            rec.EdgeCount.SetInt(static_cast<int64_t>(room.Edges.size()));
            rec.ParentShituNo.SetInt(room.ParentShituNo + 1);
            rec.Menseki.SetNumber(room.Menseki, "0.0");
            for (size_t k = 0; k < room.Edges.size(); ++k) edgeNo[{room.Edges[k].Line, int(room.Edges[k].Side)}] = static_cast<int>(k);
            if (room.Type == 0) {
                ShituDetail detail = modKakukaiHeimenzu::UnpackShituData(room.Detail);
                rec.KuucyouShitu = detail.Common;
                for (int p = 0; p < 3; ++p) {
                    // A copy, so clearing the IDs below changes the record only and the room in
                    // the model keeps its settings.
                    KuucyouShituPlan part = detail.Plan[p];
                    if (clearPlanData) {
                        part.KuucyoukiKeitouFloorID.Clear();
                        part.KuucyoukiKeitouID.Clear();
                        part.BunsankiKeishikiID.Clear();
                        part.GaicyoukiKeitouFloorID.Clear();
                        part.GaicyoukiKeitouID.Clear();
                    }
                    planParts[p].push_back(part);
                }
            } else {
                // A room of another type has no detail, but it still adds an empty part to each
                // plan. The lists must stay in step with the rooms, because WriteHeimenzu takes
                // planParts[p][n] for room n.
                for (int p = 0; p < 3; ++p) planParts[p].push_back(KuucyouShituPlan{});
            }
            rooms.push_back(rec);
        }
        for (size_t l = 0; l < d_.lines.size(); ++l) {
            const ShituLine& line = d_.lines[l];
            if (line.Type == kFreeSlot) continue;
            if (lines.size() >= static_cast<size_t>(HR::LinesPerFloor)) throw VrkError("too many lines");
            HeimenzuLineRecord rec;
            rec.LineNo.SetInt(static_cast<int64_t>(l) + 1);
            rec.LineType.SetInt(line.Type);
            rec.X1.SetInt(line.X1);
            rec.Y1.SetInt(line.Y1);
            rec.X2.SetInt(line.X2);
            rec.Y2.SetInt(line.Y2);
            // Pointers to the paired fields let one loop fill both sides of the line, index 0
            // being the first side and 1 the second.
            Field<3>* shituNo[2] = {&rec.ShituNo1, &rec.ShituNo2};
            Field<3>* edge[2] = {&rec.EdgeNo1, &rec.EdgeNo2};
            for (int s = 0; s < 2; ++s) {
                shituNo[s]->SetInt(line.Shitu[s] + 1);
                auto it = edgeNo.find(std::make_pair(static_cast<int16_t>(l), s));
                // The edge position is stored as it is, counted from 0. A side without a room also
                // gets 0, which does no harm because ReadHeimenzu looks at the edge number only
                // when the side names a room.
                edge[s]->SetInt(line.Shitu[s] >= 0 && it != edgeNo.end() ? it->second : 0);
            }
            lines.push_back(rec);
        }
        for (size_t t = 0; t < d_.texts.size(); ++t) {
            const HeimenzuText& text = d_.texts[t];
            if (text.Type == kFreeSlot) continue;
            if (texts.size() >= static_cast<size_t>(HR::TextsPerFloor)) throw VrkError("too many texts");
            HeimenzuTextRecord rec;
            rec.TextNo.SetInt(static_cast<int64_t>(t) + 1);
            rec.TextType.SetInt(text.Type);
            rec.X.SetInt(text.X);
            rec.Y.SetInt(text.Y);
            rec.ShituNo.SetInt(text.ShituNo + 1);
            rec.Text.SetText(text.Text);
            texts.push_back(rec);
        }
        // Free lines belong to no room, so they carry only their number, type and end points.
        for (size_t g = 0; g < d_.freeLines.size(); ++g) {
            const HeimenzuLine& line = d_.freeLines[g];
            if (line.Type == kFreeSlot) continue;
            if (freeLines.size() >= static_cast<size_t>(HR::FreeLinesPerFloor)) throw VrkError("too many lines");
            HeimenzuFreeLineRecord rec;
            rec.LineNo.SetInt(static_cast<int64_t>(g) + 1);
            rec.LineType.SetInt(line.Type);
            rec.X1.SetInt(line.X1);
            rec.Y1.SetInt(line.Y1);
            rec.X2.SetInt(line.X2);
            rec.Y2.SetInt(line.Y2);
            freeLines.push_back(rec);
        }
    } catch (const VrkError&) {
        throw VrkError(WriteMessage(floorId));
    }
    return built;
}

void clsHeimenzuDrawObject::WriteHeimenzu(int16_t floorId, bool clearPlanData)
{
    std::array<bool, 3> plans{};
    // Plans are numbered 1 to 3 but kept at index 0 to 2. The answers are fetched once and decide
    // below which plan files are opened.
    for (int p = 1; p <= 3; ++p) plans[p - 1] = ExistsPlan(p);

    // Every record is built first, so a floor that does not fit is refused
    // before anything is written.
    const HeimenzuFloorRecords built = BuildHeimenzu(floorId, clearPlanData);
    const std::vector<ShituRecord>& rooms = built.Rooms;
    const std::array<std::vector<KuucyouShituPlan>, 3>& planParts = built.PlanParts;

    // Raised only by a room record or plan part that was really written. The calls for lines and
    // texts pass nullptr, so redrawing alone does not reset the header flag.
    bool changed = false;
    // The file being opened or written, for the message of a failure.
    const std::array<std::string, 3> h3Names{GetPlanFileName("HEIMENZ3.WK", 1), GetPlanFileName("HEIMENZ3.WK", 2),
                                             GetPlanFileName("HEIMENZ3.WK", 3)};
    const std::string h1Name = kHeimenzu1, h2Name = kHeimenzu2;
    // Moved to the right name before each open or write, so that the catch can tell the user which
    // file failed.
    const std::string* failing = &h1Name;
    try {
        {
            WorkFileHandle h1(App().WorkDir + kHeimenzu1, false, ShituRecord::Length);
            std::array<std::unique_ptr<WorkFileHandle>, 3> h3;
            // A plan that does not exist keeps a null handle, and each later write to its file is
            // skipped by testing that handle.
            for (int p = 0; p < 3; ++p)
                if (plans[p]) {
                    failing = &h3Names[p];
                    h3[p] = std::make_unique<WorkFileHandle>(App().WorkDir + h3Names[p], false,
                                                             KuucyouShituPlan::Length);
                }
            // Declared outside the loop because the blanking below carries on from it: with 12
            // rooms, records 0 to 11 are written and blanking starts at 12.
            int n = 0;
            for (; n < static_cast<int>(rooms.size()); ++n) {
                // The record's place comes from the position n in the closed-up list, not from the
                // room's slot, which is held inside the record.
                const int32_t no = HR::Shitu(floorId, n);
                for (int p = 0; p < 3; ++p) {
                    failing = &h3Names[p];
                    if (h3[p] && PutHeimenzu3Rec(*h3[p], no, planParts[p][n])) changed = true;
                }
                failing = &h1Name;
                if (PutHeimenzu1Rec(h1, no, rooms[n])) changed = true;
            }
            for (; n < HR::RoomsPerFloor; ++n) {
                const int32_t no = HR::Shitu(floorId, n);
                ShituRecord blank;
                failing = &h1Name;
                // A put that writes nothing means the record was blank already. As live rooms
                // stand without gaps, nothing is left behind it and the loop can end. The plan
                // parts are blanked only after this test, together with their room.
                if (!PutHeimenzu1Rec(h1, no, blank)) break;
                changed = true;
                for (int p = 0; p < 3; ++p) {
                    failing = &h3Names[p];
                    if (h3[p] && PutHeimenzu3Rec(*h3[p], no, KuucyouShituPlan{})) changed = true;
                }
            }
        }
        {
            failing = &h2Name;
            // Lines, texts and free lines share this file and go through one handle with one
            // record length. The HR functions give the first record of each kind for the floor.
            WorkFileHandle h2(App().WorkDir + kHeimenzu2, false, HeimenzuLineRecord::Length);
            PutOrdered(h2, built.Lines, HR::Line(floorId, 0), HR::LinesPerFloor, nullptr);
            PutOrdered(h2, built.Texts, HR::Text(floorId, 0), HR::TextsPerFloor, nullptr);
            PutOrdered(h2, built.FreeLines, HR::FreeLine(floorId, 0), HR::FreeLinesPerFloor, nullptr);
        }
    } catch (const std::exception& e) {
        // The file by its path, where the user can find it; never its name alone.
        const std::string text = e.what();
        throw VrkError(WriteMessage(floorId) + "\r\n" +
                       (text.find("ファイル: ") == std::string::npos ? text + FileAndFolderText(App().WorkDir + *failing)
                                                                  : text));
    }
    // Comes after all files are written, so a failed write leaves the flag alone. A failure here
    // is reported without a file path, though the records are already in place.
    if (changed) {
        try {
            SetHeaderFlag3(0);
        } catch (const std::exception&) {
            throw VrkError(WriteMessage(floorId));
        }
    }
}

// Replaces the whole model with the floor's records. Rooms are read first with empty edge places,
// the lines then fill those places, and the checks at the end look for anything left open. On
// Inconsistent or IoError the model is empty and "message" says why; on Ok "message" is empty.
HeimenzuReadResult clsHeimenzuDrawObject::ReadHeimenzu(int16_t floorId, std::string& message)
{
    ClearObject();
    message.clear();
    // Marks an edge place no line has claimed yet. A real edge cannot equal it, because line slots
    // start at 0.
    constexpr ShituEdge kUnfilled{-1, -1};
    try {
        {
            WorkFileHandle h1(App().WorkDir + kHeimenzu1, true, ShituRecord::Length);
            std::array<std::unique_ptr<WorkFileHandle>, 3> h3;
            for (int p = 0; p < 3; ++p)
                if (ExistsPlan(p + 1))
                    h3[p] = std::make_unique<WorkFileHandle>(App().WorkDir + GetPlanFileName("HEIMENZ3.WK", p + 1),
                                                             true, KuucyouShituPlan::Length);
            for (int a = 0; a < HR::RoomsPerFloor; ++a) {
                ShituRecord rec;
                GetHeimenzu1Rec(h1, HR::Shitu(floorId, a), rec);
                const int32_t no = rec.ShituNo.Int();
                // A number of 0 is a blank record and ends the list, since the live ones are
                // written without gaps.
                if (no == 0) break;
                const int32_t slot = no - 1;
                const int32_t type = rec.ShituType.Int();
                const int32_t edges = rec.EdgeCount.Int();
                // The range tests come first, so the narrowing cast sees only valid slots.
                // IsLiveShitu catches a number used twice: a second record numbered 3 finds slot 2
                // taken.
                if (slot < 0 || slot >= kMaxShitu || IsLiveShitu(static_cast<int16_t>(slot)) || type < -1 ||
                    type > 4 || edges < 0 || edges > kMaxEdges)
                    throw Inconsistent{"室の記録が読めません。"};
                // Numbers that were skipped become free slots: after number 1, a record numbered 4
                // adds slots 1 to 3, and only slot 3 is filled below.
                while (static_cast<int>(d_.rooms.size()) <= slot) {
                    d_.rooms.emplace_back();
                    d_.rooms.back().Type = kFreeSlot;
                }
                Shitu& room = d_.rooms[slot];
                room = Shitu{};
                // Each room takes the next number of the counter, so no two rooms read here share
                // one.
                room.Setting = ++d_.lastSetting;
                room.Type = static_cast<int16_t>(type);
                room.TypeID = static_cast<int16_t>(rec.TypeID.Int());
                room.Name = RTrim(rec.ShituName.Text());
                room.TextNo = static_cast<int16_t>(rec.TextNo.Int() - 1);
                room.ParentShituNo = static_cast<int16_t>(rec.ParentShituNo.Int() - 1);
                room.Menseki = rec.Menseki.Value();
                // The list gets its full length now, because the lines may name their positions in
                // any order.
                room.Edges.assign(static_cast<size_t>(edges), kUnfilled);
                if (type == 0) {
                    ShituDetail detail;
                    detail.Common = rec.KuucyouShitu;
                    // For a plan that does not exist, detail.Plan[p] stays as constructed. The
                    // part is fetched by the record position a, the same one that WriteHeimenzu
                    // used.
                    for (int p = 0; p < 3; ++p)
                        if (h3[p]) GetHeimenzu3Rec(*h3[p], HR::Shitu(floorId, a), detail.Plan[p]);
                    room.Detail = modCalcFuka::RecordToKeyString(detail);
                }
            }
        }
        WorkFileHandle h2(App().WorkDir + kHeimenzu2, true, HeimenzuLineRecord::Length);
        for (int c = 0; c < HR::LinesPerFloor; ++c) {
            HeimenzuLineRecord rec;
            GetHeimenzuLineRec(h2, HR::Line(floorId, c), rec);
            const int32_t no = rec.LineNo.Int();
            if (no == 0) break;
            const int32_t slot = no - 1;
            if (slot < 0 || slot >= kMaxShituLines || IsLiveShituLine(static_cast<int16_t>(slot))) throw Inconsistent{"線の記録が読めません。"};
            while (static_cast<int>(d_.lines.size()) <= slot) {
                d_.lines.emplace_back();
                d_.lines.back().Type = kFreeSlot;
            }
            ShituLine& line = d_.lines[slot];
            line = ShituLine{};
            line.Type = static_cast<int16_t>(rec.LineType.Int());
            // A live record must not carry the free mark, or the slot just filled would count as
            // empty everywhere else.
            if (line.Type == kFreeSlot) throw Inconsistent{"線の記録が読めません。"};
            line.X1 = rec.X1.Int();
            line.Y1 = rec.Y1.Int();
            line.X2 = rec.X2.Int();
            line.Y2 = rec.Y2.Int();
            const Field<3>* shituNo[2] = {&rec.ShituNo1, &rec.ShituNo2};
            const Field<3>* edgeNo[2] = {&rec.EdgeNo1, &rec.EdgeNo2};
            for (int s = 0; s < 2; ++s) {
                const int32_t room = shituNo[s]->Int() - 1;
                // Stored 0 gives -1 and stored -1 gives -2. Both are accepted as sides without a
                // room and kept apart in the model; anything lower is refused.
                if (room < -2) throw Inconsistent{"線の記録が読めません。"};
                line.Shitu[s] = static_cast<int16_t>(room);
                if (room < 0) continue;
                const int32_t pos = edgeNo[s]->Int();
                // The room must be live before its edge list is indexed, and the position must lie
                // within that list. The last test stops two lines from claiming the same edge.
                if (!IsLiveShitu(static_cast<int16_t>(room)) || pos < 0 ||
                    pos >= static_cast<int32_t>(d_.rooms[room].Edges.size()) ||
                    !(d_.rooms[room].Edges[pos] == kUnfilled))
                    throw Inconsistent{"線の指す室か辺がありません。"};
                // For line slot 5 with first room number 3 and edge number 2, edge 2 of room slot
                // 2 becomes {5, 0}.
                d_.rooms[room].Edges[pos] = {static_cast<int16_t>(slot), static_cast<int8_t>(s)};
            }
        }
        for (int t = 0; t < HR::TextsPerFloor; ++t) {
            HeimenzuTextRecord rec;
            GetHeimenzuTextRec(h2, HR::Text(floorId, t), rec);
            const int32_t no = rec.TextNo.Int();
            if (no == 0) break;
            const int32_t slot = no - 1;
            // The length is tested before the slot is looked at, because the list only grows as
            // far as the highest number met so far.
            if (slot < 0 || slot >= kMaxTexts || (slot < static_cast<int>(d_.texts.size()) &&
                                                  d_.texts[slot].Type != kFreeSlot))
                throw Inconsistent{"文字の記録が読めません。"};
            while (static_cast<int>(d_.texts.size()) <= slot) {
                d_.texts.emplace_back();
                d_.texts.back().Type = kFreeSlot;
            }
            HeimenzuText& text = d_.texts[slot];
            text = HeimenzuText{};
            text.Type = static_cast<int16_t>(rec.TextType.Int());
            if (text.Type == kFreeSlot) throw Inconsistent{"文字の記録が読めません。"};
            text.X = rec.X.Int();
            text.Y = rec.Y.Int();
            // Stored 0 becomes -1, a text without a room.
            text.ShituNo = static_cast<int16_t>(rec.ShituNo.Int() - 1);
            text.Text = RTrim(rec.Text.Text());
        }
        for (int e = 0; e < HR::FreeLinesPerFloor; ++e) {
            HeimenzuFreeLineRecord rec;
            GetHeimenzuFreeLineRec(h2, HR::FreeLine(floorId, e), rec);
            const int32_t no = rec.LineNo.Int();
            if (no == 0) break;
            const int32_t slot = no - 1;
            // The same three refusals as for the texts: number out of range, above the limit, or
            // used twice.
            if (slot < 0 || slot >= kMaxLines || (slot < static_cast<int>(d_.freeLines.size()) &&
                                                  d_.freeLines[slot].Type != kFreeSlot))
                throw Inconsistent{"線の記録が読めません。"};
            while (static_cast<int>(d_.freeLines.size()) <= slot) {
                d_.freeLines.emplace_back();
                d_.freeLines.back().Type = kFreeSlot;
            }
            HeimenzuLine& line = d_.freeLines[slot];
            line = HeimenzuLine{};
            line.Type = static_cast<int16_t>(rec.LineType.Int());
            if (line.Type == kFreeSlot) throw Inconsistent{"線の記録が読めません。"};
            line.X1 = rec.X1.Int();
            line.Y1 = rec.Y1.Int();
            line.X2 = rec.X2.Int();
            line.Y2 = rec.Y2.Int();
        }
        // Every edge must have come from a line, and a label must exist.
        for (const Shitu& room : d_.rooms) {
            if (room.Type == kFreeSlot) continue;
            const std::string name = RoomLabel(room.Type, room.TypeID, room.Name);
            // A room with an edge count of 4 that only three line sides name still has one
            // unfilled place and is refused.
            for (const ShituEdge& e : room.Edges)
                if (e == kUnfilled) throw Inconsistent{"室「" + name + "」を囲む線が足りません。"};
            // Can be tested only now that the texts are read. A negative TextNo means that the
            // room has no label, and passes.
            if (room.TextNo >= 0 && (room.TextNo >= static_cast<int>(d_.texts.size()) ||
                                     d_.texts[room.TextNo].Type == kFreeSlot))
                throw Inconsistent{"室「" + name + "」の名前の文字がありません。"};
        }
        // Runs last, on a floor whose lines and rooms have passed every check above.
        MakeNodeIndex();
    } catch (const Inconsistent& e) {
        // Whatever was read before the contradiction is dropped, so the caller never sees half a
        // floor.
        ClearObject();
        message = FloorText(floorId) + "の室と線が食い違っているため、読み込めません。\r\n" + e.Why;
        return HeimenzuReadResult::Inconsistent;
    } catch (const std::exception& e) {
        ClearObject();
        message = FloorText(floorId) + "を読み込み中にエラーが発生しました。\r\n" + e.what();
        return HeimenzuReadResult::IoError;
    }
    return HeimenzuReadResult::Ok;
}
