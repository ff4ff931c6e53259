// The model's tables and slots, room geometry, and rooms, texts and general
// lines one at a time.
#include "design/plans/clsHeimenzuDrawObject.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modUtilities.h"

#include <algorithm>
#include <climits>
#include <cmath>

void heimenzu::ThrowBadSlot() { throw VrkError(RuntimeError::OutOfRange); }

namespace {

// Gives the lowest reusable slot, or -1 when the caller has to append one. Reusing slots in place
// keeps the indices of all other entries valid.
template <class T>
int16_t FirstFreeSlot(const std::vector<T>& table)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Type == clsHeimenzuDrawObject::kFreeSlot) return static_cast<int16_t>(i);
    return -1;
}

}  // namespace

bool clsHeimenzuDrawObject::IsLiveShituLine(int16_t slot) const
{
    return slot >= 0 && slot < static_cast<int>(d_.lines.size()) && d_.lines[slot].Type != kFreeSlot;
}

bool clsHeimenzuDrawObject::IsLiveShitu(int16_t slot) const
{
    return slot >= 0 && slot < static_cast<int>(d_.rooms.size()) && d_.rooms[slot].Type != kFreeSlot;
}

void clsHeimenzuDrawObject::ClearObject()
{
    d_ = Data{};
    // The selection count lives outside the data block and has to be reset along with it.
    SelectObjCount = 0;
}

// Marks the slot as free instead of erasing it, because lines refer to rooms by index and erasing
// would shift the rooms behind it.
void clsHeimenzuDrawObject::DeleteShitu(int16_t slot)
{
    if (!IsLiveShitu(slot)) return;
    Shitu& room = d_.rooms[slot];
    room.Type = kFreeSlot;
    room.Name.clear();
    room.Detail.clear();
    room.Edges.clear();
    if (room.TextNo >= 0) {
        int16_t label = room.TextNo;
        // DeleteText does not know the room that owns a label, so the link is cut here.
        room.TextNo = -1;
        DeleteText(label);
    }
    // Sides still naming this slot would otherwise belong to whichever room reuses it.
    for (int l = static_cast<int>(d_.lines.size()) - 1; l >= 0; --l)
        for (int16_t& side : d_.lines[l].Shitu)
            if (side == slot) side = -1;
    // Only the last slot can go without shifting others. Free slots just before it remain in the
    // table until they are reused.
    if (slot == gloShituUBound()) d_.rooms.pop_back();
}

void clsHeimenzuDrawObject::DeleteText(int16_t slot)
{
    if (slot < 0 || slot > gloTextUBound()) return;
    HeimenzuText& t = d_.texts[slot];
    t.Type = kFreeSlot;
    t.Text.clear();
    t.Selected = 0;
    if (slot == gloTextUBound()) d_.texts.pop_back();
}

void clsHeimenzuDrawObject::SetTextFont(const std::string& name, double size, bool bold, bool italic)
{
    // The size is rounded to a whole number and kept unscaled; PlanFont applies the scale to a
    // copy, so repeated calls do not compound it.
    textFont_ = {name, static_cast<double>(CInt(size)), bold, italic};
}

PlanTextFont clsHeimenzuDrawObject::PlanFont() const
{
    PlanTextFont f = textFont_;
    f.Size *= fontScale_;
    return f;
}

// ---- geometry of rooms ----

double clsHeimenzuDrawObject::GetPointKey(PlanPoint p) { return p.y * 1000000.0 + p.x; }

// Takes the starting corner of each edge as the outline is walked: the line's start on side 0, its
// end on side 1. The first corner is repeated at the end, so four edges give five points, while no
// edges give an empty list.
std::vector<PlanPoint> clsHeimenzuDrawObject::GetShituPoints(const std::vector<ShituEdge>& edges) const
{
    std::vector<PlanPoint> points;
    points.reserve(edges.size() + 1);
    for (const ShituEdge& e : edges) {
        const ShituLine& l = heimenzu::At(d_.lines, e.Line);
        points.push_back(e.Side == 0 ? l.Start() : l.End());
    }
    if (!points.empty()) points.push_back(points.front());
    return points;
}

std::vector<PlanPoint> clsHeimenzuDrawObject::GetPixelPoints(const PlanCanvas& canvas,
                                                             const std::vector<PlanPoint>& points)
{
    std::vector<PlanPoint> out;
    out.reserve(points.size());
    for (PlanPoint p : points)
        out.push_back({CLng(canvas.ScaleXToPixels(p.x - canvas.ScaleLeft())),
                       CLng(canvas.ScaleYToPixels(p.y - canvas.ScaleTop()))});
    return out;
}

// Sums the cross products of neighbouring corners, converted from mm to m beforehand. A room of
// 10000 by 5000 mm adds up to 0 + 50 + 50 + 0 = 100, half of which is 50 m². The absolute value
// makes the walking direction irrelevant.
double clsHeimenzuDrawObject::CalcShituMenseki(const std::vector<ShituEdge>& edges) const
{
    const std::vector<PlanPoint> p = GetShituPoints(edges);
    double sum = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        sum += (p[i].x / 1000.0) * (p[i + 1].y / 1000.0) - (p[i].y / 1000.0) * (p[i + 1].x / 1000.0);
    return std::fabs(sum) / 2;
}

// ---- rooms ----

bool clsHeimenzuDrawObject::GetShitu(int16_t slot, int16_t& type, int16_t& typeId, std::string& name,
                                     double& menseki, std::string& detail) const
{
    // On false the output arguments are untouched, so callers set their defaults beforehand.
    if (!IsLiveShitu(slot)) return false;
    const Shitu& r = d_.rooms[slot];
    type = r.Type;
    typeId = r.TypeID;
    name = r.Name;
    menseki = r.Menseki;
    detail = r.Detail;
    return true;
}

// Stores the room's values and keeps its label in step: an empty name deletes the label, an
// unchanged name leaves it in place, and a new name creates one if needed and centres it on the
// outline. The outline itself is not changed.
void clsHeimenzuDrawObject::SetShitu(PlanCanvas& canvas, int16_t slot, int16_t type, int16_t typeId,
                                     const std::string& name, double menseki, const std::string& detail)
{
    Shitu* room = &heimenzu::At(d_.rooms, slot);
    room->Type = type;
    room->TypeID = typeId;
    if (name.empty()) {
        if (room->TextNo >= 0) {
            DeleteText(room->TextNo);
            room->TextNo = -1;
        }
    } else if (name == room->Name && room->TextNo >= 0) {
        // The label keeps its present position, so saving a room under the same name does not move
        // it back to the centre.
        const HeimenzuText t = heimenzu::At(d_.texts, room->TextNo);
        SetText(room->TextNo, 0, t.X, t.Y, "", slot);
    } else {
        if (room->TextNo < 0) {
            // With all 500 texts in use the room stays without a label.
            int16_t label = GetFreeTextIndex();
            room = &d_.rooms[slot];
            room->TextNo = label;
        }
        if (room->TextNo >= 0) {
            const PlanPoint c = modCalcFuka::GetPolygonCenter(GetShituPoints(room->Edges));
            const PlanTextFont font = PlanFont();
            // The size is measured with the scaled plan font, and half of it is taken off the
            // centre to get the label's corner.
            const double w = canvas.TextWidth(font, name);
            const double h = canvas.TextHeight(font, name);
            SetText(room->TextNo, 0, CLng(c.x - w / 2), CLng(c.y - h / 2), "", slot);
        }
    }
    // The name is stored only now because the comparison above needs the old one.
    room->Name = name;
    // A negative area means "leave as it is"; zero is stored.
    if (menseki >= 0) room->Menseki = menseki;
    room->Detail = detail;
}

// Unlike SetShitu this leaves type, number, name and label alone and needs no canvas. The area is
// stored whatever its sign.
void clsHeimenzuDrawObject::SetShituValues(int16_t slot, double menseki, const std::string& detail)
{
    Shitu& room = heimenzu::At(d_.rooms, slot);
    room.Menseki = menseki;
    room.Detail = detail;
}

int16_t clsHeimenzuDrawObject::AddShitu(PlanCanvas& canvas, const Shitu& room)
{
    int16_t slot = FirstFreeSlot(d_.rooms);
    if (slot < 0) {
        slot = static_cast<int16_t>(d_.rooms.size());
        d_.rooms.emplace_back();
    }
    d_.rooms[slot] = room;
    // A room that arrives with an identity keeps it, so its setting can still be followed; 0 means
    // none was given yet.
    if (d_.rooms[slot].Setting == 0) d_.rooms[slot].Setting = ++d_.lastSetting;
    // The room is already in its slot here, so its name equals the stored one: an existing label
    // stays put and a missing one is created.
    SetShitu(canvas, slot, room.Type, room.TypeID, room.Name, room.Menseki, room.Detail);
    SetEdgeShitu(d_.rooms[slot].Edges, slot);
    return slot;
}

// ---- texts and general lines ----

bool clsHeimenzuDrawObject::GetText(int16_t slot, int16_t& type, int32_t& x, int32_t& y, std::string& text,
                                    int16_t& owner) const
{
    if (slot < 0 || slot > gloTextUBound() || d_.texts[slot].Type == kFreeSlot) return false;
    const HeimenzuText& t = d_.texts[slot];
    type = t.Type;
    x = t.X;
    y = t.Y;
    text = t.Text;
    owner = t.ShituNo;
    return true;
}

void clsHeimenzuDrawObject::SetText(int16_t slot, int16_t type, int32_t x, int32_t y, const std::string& text,
                                    int16_t owner)
{
    HeimenzuText& t = heimenzu::At(d_.texts, slot);
    t.Type = type;
    t.X = x;
    t.Y = y;
    t.Text = RTrim(text);
    t.ShituNo = owner;
    // A text with neither content nor owner is removed at once. A room's label is stored with
    // empty text too, and it survives because its owner is the room's slot.
    if (t.Text.empty() && owner == -1) DeleteText(slot);
}

// Returns a slot to fill, or -1 when the table is full. A reused slot still counts as free until
// the caller sets its Type, so asking twice before that gives the same slot.
int16_t clsHeimenzuDrawObject::GetFreeTextIndex()
{
    int16_t slot = FirstFreeSlot(d_.texts);
    if (slot < 0) {
        if (d_.texts.size() >= static_cast<size_t>(kMaxTexts)) return -1;
        slot = static_cast<int16_t>(d_.texts.size());
        d_.texts.emplace_back();
    }
    d_.texts[slot].Selected = 0;
    return slot;
}

// Works as GetFreeTextIndex does for texts: the caller must set Type to occupy a reused slot.
int16_t clsHeimenzuDrawObject::GetFreeLineIndex()
{
    int16_t slot = FirstFreeSlot(d_.freeLines);
    if (slot < 0) {
        if (d_.freeLines.size() >= static_cast<size_t>(kMaxLines)) return -1;
        slot = static_cast<int16_t>(d_.freeLines.size());
        d_.freeLines.emplace_back();
    }
    d_.freeLines[slot].Selected = 0;
    return slot;
}

int16_t clsHeimenzuDrawObject::AddLine(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int16_t slot = GetFreeLineIndex();
    if (slot < 0) return -1;
    HeimenzuLine& l = d_.freeLines[slot];
    l.Type = type;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    return slot;
}

// ---- room numbers and counts ----

int16_t clsHeimenzuDrawObject::GetFreeTypeID(int16_t type) const
{
    // Numbers are collected from rooms of this type alone, so a machine room and a shaft may carry
    // the same number.
    CodeList list;
    for (const Shitu& r : d_.rooms)
        if (r.Type == type) AddIdToList(list, r.TypeID);
    return NewIdInList(list, 500);
}

int16_t clsHeimenzuDrawObject::GetMinTypeID(int16_t type) const
{
    int16_t best = 0;
    // The flag separates "none found yet" from a real number 0; without any room of the type the
    // result is 0.
    bool any = false;
    for (const Shitu& r : d_.rooms) {
        if (r.Type != type || type == kFreeSlot) continue;
        if (!any || r.TypeID < best) best = r.TypeID;
        any = true;
    }
    return best;
}

int16_t clsHeimenzuDrawObject::GetShituCount(int16_t type) const
{
    int16_t n = 0;
    for (const Shitu& r : d_.rooms)
        if (r.Type == type && type != kFreeSlot) ++n;
    return n;
}

// Picks the smallest room containing the point, so a room drawn inside another can still be
// reached. Point and outlines are converted to pixels in the same way. Between rooms of equal area
// the one in the higher slot wins, as the scan runs downwards and replaces only on a smaller area.
int16_t clsHeimenzuDrawObject::GetShituAtPoint(const PlanCanvas& canvas, int32_t x, int32_t y) const
{
    const double px = CLng(canvas.ScaleXToPixels(x - canvas.ScaleLeft()));
    const double py = CLng(canvas.ScaleYToPixels(y - canvas.ScaleTop()));
    int64_t best = INT32_MAX;
    int16_t result = -1;
    for (int s = gloShituUBound(); s >= 0; --s) {
        const Shitu& r = d_.rooms[s];
        if (r.Type == kFreeSlot || r.Edges.empty()) continue;
        const std::vector<PlanPoint> p = GetPixelPoints(canvas, GetShituPoints(r.Edges));
        // Even-odd rule at the pixel's centre, as a region covers whole pixels.
        const double cx = px + 0.5, cy = py + 0.5;
        bool inside = false;
        // The outline is closed, so the first pair joins two equal points and never counts as a
        // crossing.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Passes only edges with ends on different sides of the row, so the division below
            // cannot be by zero. In a square from 10 to 20 the point 15.5, 15.5 lies left of the
            // edge at 20 but not of the one at 10: one flip, so inside.
            if ((p[i].y > cy) != (p[j].y > cy)) {
                const double xc = p[j].x + (cy - p[j].y) * (double(p[i].x) - p[j].x) / (double(p[i].y) - p[j].y);
                if (cx < xc) inside = !inside;
            }
        }
        if (!inside) continue;
        double sum = 0;
        for (size_t i = 0; i + 1 < p.size(); ++i)
            sum += double(p[i].x) * p[i + 1].y - double(p[i + 1].x) * p[i].y;
        const int64_t area = CLng(std::fabs(sum) / 2);
        if (area < best) {
            best = area;
            result = static_cast<int16_t>(s);
        }
    }
    return result;
}

// ---- edges and sides ----

void clsHeimenzuDrawObject::GetShituEdge(int16_t slot, std::vector<int16_t>& lines, std::vector<int16_t>& sides) const
{
    // The two lists run in parallel: entry i of each describes edge i in walking order.
    lines.clear();
    sides.clear();
    for (const ShituEdge& e : heimenzu::At(d_.rooms, slot).Edges) {
        lines.push_back(e.Line);
        sides.push_back(e.Side);
    }
}

bool clsHeimenzuDrawObject::GetShituLineSideType(int16_t line, int16_t types[2]) const
{
    const ShituLine& l = heimenzu::At(d_.lines, line);
    // -2 stands for no room on that side, distinct from -1, a room that is there but unset.
    for (int s = 0; s < 2; ++s) types[s] = l.Shitu[s] >= 0 ? heimenzu::At(d_.rooms, l.Shitu[s]).Type : int16_t(-2);
    // False when both sides hold the same room, or none: such a line separates nothing, and the
    // wall measurement skips it.
    return l.Shitu[0] != l.Shitu[1];
}

void clsHeimenzuDrawObject::GetShituLine(int16_t line, int16_t& type, int32_t& x1, int32_t& y1, int32_t& x2,
                                         int32_t& y2) const
{
    const ShituLine& l = heimenzu::At(d_.lines, line);
    type = l.Type;
    x1 = l.X1;
    y1 = l.Y1;
    x2 = l.X2;
    y2 = l.Y2;
}

// Writes the room into the side each edge is walked on; the line's other side keeps its neighbour.
void clsHeimenzuDrawObject::SetEdgeShitu(const std::vector<ShituEdge>& edges, int16_t room)
{
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) heimenzu::At(d_.lines, it->Line).Shitu[it->Side] = room;
}

std::vector<int16_t> clsHeimenzuDrawObject::IdListToArray(const std::u16string& list)
{
    std::vector<int16_t> out;
    // Each character is one number by its code, not a digit: a list holding just "A" gives 65.
    for (char16_t c : list) out.push_back(static_cast<int16_t>(c));
    return out;
}
