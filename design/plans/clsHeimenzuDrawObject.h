#pragma once
// The plan of one floor in memory: wall and system-split lines, the rooms
// traced as the closed faces of those lines, texts (room labels and free
// texts), general lines, and the index of the points where wall lines end.
// Elements refer to one another by slot; a free slot carries kFreeSlot.
// Plain C++: the canvas is reached only through PlanCanvas.
#include "core/PlanGeometry.h"
#include "core/records/HeimenzuRecords.h"
#include "design/plans/PlanCanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A wall (type 0) or system-split line (type 1). Shitu[s] is the room on side
// s: side 0 lies to the right of the direction from start to end as drawn;
// -1 no room, -2 not yet traced (only inside an operation).
struct ShituLine {
    int16_t Type = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t Shitu[2] = {-2, -2};
    int16_t Selected = 0;  // 0 or -1

    PlanPoint Start() const { return {X1, Y1}; }
    PlanPoint End() const { return {X2, Y2}; }
};

// One step of a room's boundary: the line and the side of it the room lies on.
struct ShituEdge {
    int16_t Line = 0;
    int8_t Side = 0;
    friend bool operator==(const ShituEdge&, const ShituEdge&) = default;
};

struct Shitu {
    int16_t Type = -1;          // -1 unset, 0 air-conditioned, 1 machine room, 2 shaft, 3 atrium, 4 courtyard
    int16_t TypeID = 0;         // number within its type on the floor
    std::string Name;
    int16_t TextNo = -1;        // label text slot, -1 none
    int16_t ParentShituNo = -1; // enclosing room as the file holds it
    double Menseki = 0;         // m²
    std::string Detail;         // the ShituDetail of an air-conditioned room
    std::vector<ShituEdge> Edges;
    // In memory only: who the room's setting is. It passes with the setting
    // to the face traced through the room, so an edit can tell where each
    // setting went; every other face gets a new one.
    uint32_t Setting = 0;
};

struct HeimenzuText {
    int16_t Type = 0;           // 0 room label, 1 free text
    int32_t X = 0, Y = 0;       // top-left corner
    std::string Text;           // own string; empty for a label
    int16_t ShituNo = -1;       // owner room of a label
    int16_t Selected = 0;
};

struct HeimenzuLine {
    int16_t Type = 2;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t Selected = 0;
};

namespace heimenzu {
[[noreturn]] void ThrowBadSlot();
// The element in a slot; a slot outside the table fails the operation with
// the runtime's index message instead of reading out of bounds.
template <class Table>
auto& At(Table& table, int slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) ThrowBadSlot();
    return table[static_cast<size_t>(slot)];
}
}  // namespace heimenzu

// The result of a floor read, for the editor: an I/O failure must not lead to
// writing the floor back empty.
enum class HeimenzuReadResult { Ok, IoError, Inconsistent };

// The records a floor's save writes, as the model gives them: its rooms,
// their parts of plans 1 to 3, its lines, texts and general lines.
struct HeimenzuFloorRecords {
    std::vector<ShituRecord> Rooms;
    std::array<std::vector<KuucyouShituPlan>, 3> PlanParts;
    std::vector<HeimenzuLineRecord> Lines;
    std::vector<HeimenzuTextRecord> Texts;
    std::vector<HeimenzuFreeLineRecord> FreeLines;
    // The same bytes, record for record.
    bool SameAs(const HeimenzuFloorRecords& other) const;
};

// The object under a hit rectangle: kind 0 wall line, 2 text, 3 general line,
// kNoObject none (slot -1).
struct PlanHit {
    int16_t Kind = -32768;
    int16_t Selected = 0;
    int16_t Slot = -1;
};

// The selection's extent in pixels counted from the millimetre origin.
struct PlanPixelRect {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class clsHeimenzuDrawObject {
public:
    static constexpr int16_t kFreeSlot = -32768;
    static constexpr int kMaxShituLines = 750, kMaxLines = 50, kMaxTexts = 500, kMaxShitu = 500;
    static constexpr int kMaxEdges = 999;
    static constexpr const char* kIntegrityMessage = "データの整合性が失われています。";

    // ---- state ----
    int16_t gloShituLineUBound() const { return static_cast<int16_t>(d_.lines.size()) - 1; }
    int16_t gloLineUBound() const { return static_cast<int16_t>(d_.freeLines.size()) - 1; }
    int16_t gloTextUBound() const { return static_cast<int16_t>(d_.texts.size()) - 1; }
    int16_t gloShituUBound() const { return static_cast<int16_t>(d_.rooms.size()) - 1; }
    int16_t SelectObjCount = 0;

    // Direct views of the tables (slots from 0 to the upper bound).
    const ShituLine& ShituLineAt(int16_t slot) const { return heimenzu::At(d_.lines, slot); }
    const Shitu& ShituAt(int16_t slot) const { return heimenzu::At(d_.rooms, slot); }
    const HeimenzuText& TextAt(int16_t slot) const { return heimenzu::At(d_.texts, slot); }
    const HeimenzuLine& LineAt(int16_t slot) const { return heimenzu::At(d_.freeLines, slot); }
    bool IsLiveShituLine(int16_t slot) const;
    bool IsLiveShitu(int16_t slot) const;
    // The slots entered for a point, in entry order; empty when no node is there.
    std::vector<int16_t> NodeLines(PlanPoint p) const;
    int NodeCount() const { return static_cast<int>(d_.nodes.size()); }

    // ---- life ----
    void ClearObject();
    void DeleteShitu(int16_t slot);
    void DeleteText(int16_t slot);

    // ---- styles and text font ----
    void SetTextFont(const std::string& name, double size, bool bold, bool italic);
    // The text style table: one colour per text type, one font for all.
    void SetTextFont(const std::vector<PlanColor>& colors, const std::string& name, double size, bool bold,
                     bool italic);
    // Entry i takes element i of each array; the arrays must be as long as the colours.
    void SetLineStyle(const std::vector<PlanColor>& colors, const std::vector<int16_t>& drawStyles,
                      const std::vector<int16_t>& drawWidths);
    void SetShituColor(const std::vector<PlanColor>& colors);
    void SetFontScale(double scale) { fontScale_ = scale; }
    double FontScale() const { return fontScale_; }
    PlanTextFont PlanFont() const;

    // ---- geometry of rooms ----
    static double GetPointKey(PlanPoint p);
    std::vector<PlanPoint> GetShituPoints(const std::vector<ShituEdge>& edges) const;
    static std::vector<PlanPoint> GetPixelPoints(const PlanCanvas& canvas, const std::vector<PlanPoint>& points);
    double CalcShituMenseki(const std::vector<ShituEdge>& edges) const;

    // ---- rooms, texts and general lines one at a time ----
    bool GetShitu(int16_t slot, int16_t& type, int16_t& typeId, std::string& name, double& menseki,
                  std::string& detail) const;
    // The area is stored only when it is 0 or more.
    void SetShitu(PlanCanvas& canvas, int16_t slot, int16_t type, int16_t typeId, const std::string& name,
                  double menseki, const std::string& detail);
    // The room's area and detail alone: its type, name and label stay.
    void SetShituValues(int16_t slot, double menseki, const std::string& detail);
    bool GetText(int16_t slot, int16_t& type, int32_t& x, int32_t& y, std::string& text, int16_t& owner) const;
    void SetText(int16_t slot, int16_t type, int32_t x, int32_t y, const std::string& text, int16_t owner);
    int16_t GetFreeTextIndex();
    int16_t AddLine(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    int16_t GetFreeLineIndex();
    int16_t GetFreeTypeID(int16_t type) const;
    int16_t GetMinTypeID(int16_t type) const;
    int16_t GetShituCount(int16_t type) const;
    int16_t GetShituAtPoint(const PlanCanvas& canvas, int32_t x, int32_t y) const;
    void GetShituEdge(int16_t slot, std::vector<int16_t>& lines, std::vector<int16_t>& sides) const;
    // Types of the rooms on sides 0 and 1 (-2 for no room); true when the two sides hold different rooms.
    bool GetShituLineSideType(int16_t line, int16_t types[2]) const;
    void GetShituLine(int16_t line, int16_t& type, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    void SetEdgeShitu(const std::vector<ShituEdge>& edges, int16_t room);
    static std::vector<int16_t> IdListToArray(const std::u16string& list);

    // ---- wall lines and room tracing ----
    // -1 no length; check mode (checkOnly non-zero): -2 not enough line
    // slots, else 0; adding mode: the line is added and the rooms re-traced.
    // An edit that leaves the model inconsistent is undone and raises
    // VrkError(kIntegrityMessage).
    int16_t AddShituLine(PlanCanvas& canvas, int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int16_t checkOnly);
    void DeleteShituLine(PlanCanvas& canvas, int16_t slot);
    // -1 a bounded face, 1 an outer boundary, 0 the trace failed.
    int16_t TraceShituEdge(int16_t line, int16_t side, std::vector<ShituEdge>& edges);
    void ReTraceShitu(PlanCanvas& canvas, int16_t line, int16_t side);
    int16_t AddShitu(PlanCanvas& canvas, const Shitu& room);
    int16_t GetFreeShituLineIndex();
    void AddNode(PlanPoint p, int16_t line);
    void RemoveNodeLine(int16_t line);
    void MakeNodeIndex();
    static size_t FindPointPosition(PlanPoint start, PlanPoint q, const std::vector<PlanPoint>& points);
    static void InsertPoint(PlanPoint start, PlanPoint q, std::vector<PlanPoint>& points);

    // The first broken invariant, empty when the model is sound: no untraced
    // side, edge lists and sides agree, lines touch only at end points, every
    // end point in the node index, labels owned by their rooms, the limits.
    std::string CheckIntegrity() const;
    // Rooms lying wholly inside another room's outline without a wall shared
    // with it, as (inner, outer) slots, each inner room once with the smallest
    // such room around it: the tracing gives the outer room its whole
    // outline's area and none of the inner room's walls.
    std::vector<std::pair<int16_t, int16_t>> FindEnclosedShitu() const;
    // True once a trace gave up since the last edit began.
    bool IntegrityLost() const { return integrityLost_; }

    // ---- drawing ----
    // Room fills, wall and split lines, general lines, texts, in this order.
    void DrawAllObject(PlanCanvas& canvas) const;
    // Rooms of a set type, the larger first so that a room lying inside
    // another stays visible.
    void DrawShitu(PlanCanvas& canvas) const;
    void DrawShituLine(PlanCanvas& canvas) const;
    void DrawLine(PlanCanvas& canvas) const;
    void DrawTextObject(PlanCanvas& canvas) const;
    void DrawShituPolygon(PlanCanvas& canvas, int16_t slot, PlanColor color) const;
    // Toggles the room's hatched highlight over the picture.
    void DrawShituHighlight(PlanCanvas& canvas, int16_t slot) const;
    // What a text shows: its room's name for a label, its own string else.
    std::string ShownText(const HeimenzuText& t) const;

    // ---- selection, moving, deleting ----
    static constexpr int16_t kNoObject = -32768;
    PlanHit HitTestObject(PlanCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void SelectObjectInRect(PlanCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // False when nothing is selected.
    bool GetSelectObjectRect(PlanCanvas& canvas, PlanPixelRect& rect) const;
    // Toggles the preview of the selected general lines and texts moved by (dx, dy).
    void DrawSelectObjectDrag(PlanCanvas& canvas, int32_t dx, int32_t dy) const;
    void MoveSelectObject(int32_t dx, int32_t dy);
    // kind 0 wall lines, 2 texts, 3 general lines, -1 all.
    void ClearSelectObject(int16_t kind);
    void DeleteSelectObject(PlanCanvas& canvas);
    void DeleteLine(int16_t slot);
    // The rectangle tool's side order: sides meeting existing walls without
    // lying along one first, then the rest, as four digits.
    std::string GetRectFreeSide(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // ---- persistence (the floor's records in WorkDir) ----
    // The floor's records as a save writes them. Raises VrkError with the
    // message to show when the floor does not fit its records.
    HeimenzuFloorRecords BuildHeimenzu(int16_t floorId, bool clearPlanData) const;
    // Raises VrkError with the message to show; nothing is written when the
    // floor does not fit its records.
    void WriteHeimenzu(int16_t floorId, bool clearPlanData);
    // Empties the model and reads the floor. On failure the model is empty,
    // message holds the text to show and the result tells why.
    HeimenzuReadResult ReadHeimenzu(int16_t floorId, std::string& message);

    // Only for tests and the benchmark: a line stored as it is, unsplit and untraced.
    int16_t PutShituLineForTest(const ShituLine& line);
    // Only for the reader: the tables as the records give them.
    struct Data {
        std::vector<ShituLine> lines;
        std::vector<HeimenzuLine> freeLines;
        std::vector<HeimenzuText> texts;
        std::vector<Shitu> rooms;
        std::unordered_map<uint64_t, std::vector<int16_t>> nodes;
        uint32_t lastSetting = 0;  // the last Shitu::Setting given out
    };

private:
    int16_t AddShituLineImpl(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2, int depth);
    int16_t CheckShituLine(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2);
    void AddOverlap(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2, int16_t firstLine, int depth);
    void ReTraceSplitAndNew(PlanCanvas& canvas, const std::vector<int16_t>& splitList,
                            const std::vector<int16_t>& newList);
    void DeleteShituLineImpl(PlanCanvas& canvas, int16_t slot);
    std::string CheckStructure() const;
    std::string CheckGeometry() const;

    Data d_;
    double fontScale_ = 1;
    PlanTextFont textFont_{"ＭＳ Ｐ明朝", 9, false, false};
    std::vector<PlanColor> textColors_{0, 0};
    std::vector<PlanPen> lineStyles_{{0, 0, 2}, {0, 2, 1}, {0, 0, 1}};
    std::vector<PlanColor> shituColors_;
    bool integrityLost_ = false;
};
