#pragma once
// A floor-plan model with a canvas of fixed metrics (10 mm a pixel, 100 mm a
// text byte, 200 mm a line of text), and helpers to draw and look at it.
#include "base/NumberText.h"
#include "core/ShituDetail.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "tests/support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// An air-conditioned room's detail: its use, plan 1's system with unit type
// and outdoor-air system, and whether it stands on a slab on grade.
inline std::string RoomDetail(int use, vrktest::KeitouRef ac, int unitType, vrktest::KeitouRef outdoor,
                              bool slab = false)
{
    ShituDetail d;
    d.Common.ShituYoutoID.SetInt(use);
    d.Common.YaneFLG.SetInt(0);
    d.Common.DomayukaFLG.SetInt(slab ? 1 : 0);
    KuucyouShituPlan& p = d.Plan[0];
    p.KuucyoukiKeitouFloorID.SetInt(ac.Group);
    p.KuucyoukiKeitouID.SetInt(ac.ID);
    p.BunsankiKeishikiID.SetInt(unitType);
    p.GaicyoukiKeitouFloorID.SetInt(outdoor.Group);
    p.GaicyoukiKeitouID.SetInt(outdoor.ID);
    return modCalcFuka::RecordToKeyString(d);
}

class PlanFixture : public ::testing::Test {
protected:
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;

    // Checks, then adds; the check's result.
    int Draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t type = 0)
    {
        int16_t r = plan.AddShituLine(canvas, type, x1, y1, x2, y2, 1);
        if (r == 0) plan.AddShituLine(canvas, type, x1, y1, x2, y2, 0);
        EXPECT_EQ(plan.CheckIntegrity(), "");
        return r;
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        Draw(x1, y1, x2, y1);
        Draw(x2, y1, x2, y2);
        Draw(x2, y2, x1, y2);
        Draw(x1, y2, x1, y1);
    }
    std::vector<int16_t> Rooms() const
    {
        std::vector<int16_t> out;
        for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
            if (plan.IsLiveShitu(s)) out.push_back(s);
        return out;
    }
    int LiveLines() const
    {
        int n = 0;
        for (int16_t s = 0; s <= plan.gloShituLineUBound(); ++s) n += plan.IsLiveShituLine(s);
        return n;
    }
    int16_t RoomAt(int32_t x, int32_t y) const { return plan.GetShituAtPoint(canvas, x, y); }
    int16_t FindLine(PlanPoint a, PlanPoint b) const
    {
        for (int16_t s = 0; s <= plan.gloShituLineUBound(); ++s) {
            if (!plan.IsLiveShituLine(s)) continue;
            const ShituLine& l = plan.ShituLineAt(s);
            if ((l.Start() == a && l.End() == b) || (l.Start() == b && l.End() == a)) return s;
        }
        return -1;
    }
    static std::string Area(double m2) { return FormatNumber(m2, "0.0"); }
};

// The whole model as text, node lists as sets: two models that print alike
// hold the same plan. A read-back model (exactArea false) has its areas to
// one decimal and no free slots above its last element: the files keep no
// more.
inline std::string Dump(const clsHeimenzuDrawObject& p, bool exactArea = true)
{
    auto last = [&](int ub, auto type) {
        if (!exactArea)
            while (ub >= 0 && type(ub) == clsHeimenzuDrawObject::kFreeSlot) --ub;
        return ub;
    };
    const int lines = last(p.gloShituLineUBound(), [&](int s) { return p.ShituLineAt(s).Type; });
    const int rooms = last(p.gloShituUBound(), [&](int s) { return p.ShituAt(s).Type; });
    const int texts = last(p.gloTextUBound(), [&](int s) { return p.TextAt(s).Type; });
    const int general = last(p.gloLineUBound(), [&](int s) { return p.LineAt(s).Type; });
    std::ostringstream o;
    for (int16_t s = 0; s <= lines; ++s) {
        const ShituLine& l = p.ShituLineAt(s);
        o << "L" << s << " " << l.Type;
        if (l.Type == clsHeimenzuDrawObject::kFreeSlot) {
            o << "\n";
            continue;
        }
        o << " " << l.X1 << "," << l.Y1 << "-" << l.X2 << "," << l.Y2 << " " << l.Shitu[0] << "/" << l.Shitu[1];
        for (PlanPoint q : {l.Start(), l.End()}) {
            std::vector<int16_t> at = p.NodeLines(q);
            std::sort(at.begin(), at.end());
            o << " [";
            for (int16_t v : at) o << v << " ";
            o << "]";
        }
        o << "\n";
    }
    for (int16_t s = 0; s <= rooms; ++s) {
        const Shitu& r = p.ShituAt(s);
        o << "R" << s << " " << r.Type;
        if (r.Type == clsHeimenzuDrawObject::kFreeSlot) {
            o << "\n";
            continue;
        }
        o << " " << r.TypeID << " '" << r.Name << "' t" << r.TextNo << " p" << r.ParentShituNo << " "
          << (exactArea ? NumberText(r.Menseki) : FormatNumber(r.Menseki, "0.0")) << " '" << r.Detail << "' :";
        for (const ShituEdge& e : r.Edges) o << " " << e.Line << "/" << int(e.Side);
        o << "\n";
    }
    for (int16_t s = 0; s <= texts; ++s) {
        const HeimenzuText& t = p.TextAt(s);
        o << "T" << s << " " << t.Type;
        if (t.Type != clsHeimenzuDrawObject::kFreeSlot)
            o << " " << t.X << "," << t.Y << " '" << t.Text << "' " << t.ShituNo;
        o << "\n";
    }
    for (int16_t s = 0; s <= general; ++s) {
        const HeimenzuLine& l = p.LineAt(s);
        o << "G" << s << " " << l.Type;
        if (l.Type != clsHeimenzuDrawObject::kFreeSlot) o << " " << l.X1 << "," << l.Y1 << "-" << l.X2 << "," << l.Y2;
        o << "\n";
    }
    o << "nodes " << p.NodeCount() << "\n";
    return o.str();
}
