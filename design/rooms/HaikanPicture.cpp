/*
 * Builds the connection picture as a list of drawing operations for the grid rows in view.
 * ComposeHaikanPicture places the floor labels first, because the later steps measure from them,
 * and then lets a Composer append operations in paint order, where a later one covers an earlier
 * one. Drawing the piping also runs CalcHaikanPositions, which writes X and Y into the model's
 * Entries, so the model cannot be const. Layout 1 has one heat source on one floor with shared
 * risers; layout 2 has a box beside the unlocked rows in view.
 */
#include "design/rooms/HaikanPicture.h"

#include <algorithm>

namespace {

// Holds references to the labels and the operation list, so it must not outlive the picture it
// fills. The number of rows that fit (shown) may exceed the rows of the grid, hence LastShown.
struct Composer {
    HaikanKeitouModel& m;
    const HaikanPictureGeometry& g;
    int top, shown, rows, H;
    float W;
    const std::vector<HaikanFloorLabel>& labels;
    std::vector<HaikanDrawOp>& ops;

    bool Label(int f) const { return f >= 1 && f <= static_cast<int>(labels.size()) && labels[static_cast<size_t>(f - 1)].Shown; }
    // The line between two floors runs one pixel above the label. The index is not checked here,
    // so Label(f) has to be true first.
    float LabelY(int f) const { return static_cast<float>(labels[static_cast<size_t>(f - 1)].Top - 1); }
    int Layout() const { return m.Shown().SecchiID2; }
    int HeatFloor() const { return FloorNumberFromFirst(m.Floors, m.Shown().SecchiFloorID); }
    void Box(float x1, float y1, float x2, float y2)
    {
        ops.push_back({HaikanDrawOp::Fill, HaikanColor::Purple, x1, y1, x2, y2, 1});
        ops.push_back({HaikanDrawOp::Outline, HaikanColor::Black, x1, y1, x2, y2, 1});
    }
    void Fill(HaikanColor c, float x1, float y1, float x2, float y2) { ops.push_back({HaikanDrawOp::Fill, c, x1, y1, x2, y2, 1}); }
    void Line(HaikanColor c, float x1, float y1, float x2, float y2, int width = 1)
    {
        ops.push_back({HaikanDrawOp::Line, c, x1, y1, x2, y2, width});
    }
    int LastShown() const { return std::min(top + shown - 1, rows); }

    void Netugen()
    {
        const float rp = static_cast<float>(g.RowPitch), h = static_cast<float>(H);
        if (Layout() == 1) {
            Fill(HaikanColor::ButtonFace, g.NetugenAreaLeft, 0, g.NetugenAreaRight, h);
            const int t = HeatFloor();
            if (t < 1 || !Label(t)) return;
            const float y0 = LabelY(t);
            if (t < m.FloorCount() && Label(t + 1)) {
                // The box is one row high and stands on the floor's lower edge. With a pitch of 18
                // and the next label at 54, y1 is 53 and the box runs from 36 to 53. If no next
                // floor is in view, the picture's bottom edge takes its place.
                const float y1 = LabelY(t + 1);
                Fill(HaikanColor::Background, g.NetugenAreaLeft, y0, g.NetugenAreaRight, y1);
                Box(g.NetugenBoxLeft, y1 - rp + 1, g.NetugenBoxRight, y1);
            } else {
                Fill(HaikanColor::Background, g.NetugenAreaLeft, y0, g.NetugenAreaRight, h);
                Box(g.NetugenBoxLeft, h - (rp - 1), g.NetugenBoxRight, h);
            }
        } else if (Layout() == 2) {
            for (int r = top, j = 0; r <= LastShown(); ++r, ++j)
                if (!m.Row(r).Locked) Box(g.NetugenBoxLeft, j * rp, g.NetugenBoxRight, j * rp + rp - 2);
        }
    }

    void FloorLines()
    {
        for (int f = 1; f <= static_cast<int>(labels.size()); ++f)
            if (Label(f) && labels[static_cast<size_t>(f - 1)].Top != 0)
                Line(HaikanColor::Black, g.NetugenAreaLeft, LabelY(f), g.NetugenAreaLeft + W, LabelY(f));
        Line(HaikanColor::Black, g.NetugenAreaRight, 0, g.NetugenAreaRight, static_cast<float>(H));
    }

    void Haikan()
    {
        const float rp = static_cast<float>(g.RowPitch), h = static_cast<float>(H);
        CalcHaikanPositions(m, g, labels, top, shown, H);
        if (Layout() == 1 && m.HaikanKeitouCount > 0) {
            for (int i = 1; i <= kMaxHaikanKeitou; ++i) {
                const HaikanKeitouEntry& e = m.Entries[static_cast<size_t>(i)];
                if (e.KeitouSuu > 0 && e.Y > 0 && e.Y < h) Line(HaikanColor::Magenta, e.X, e.Y, g.NetugenBoxRight, e.Y);
            }
            struct Branch {
                float Y, X;
            };
            std::vector<Branch> branches;
            for (int r = 1; r <= rows; ++r) {
                // Rows scrolled out of view are put on the upper or lower edge, so that their
                // risers still run out of the picture. With top row 5 and a pitch of 18, row 7
                // lies at 2 * 18 + 9 = 45.
                const float y = r < top ? 0 : r > top + shown - 1 ? h : static_cast<float>(r - top) * rp + rp / 2;
                const HaikanRow& row = m.Row(r);
                if (row.Locked) continue;
                const HaikanKeitouItem& it = m.Item(m.CurrentPlan, row.Floor, row.Slot);
                if (it.HaikanKeitou1 <= 0 || it.HaikanKeitou2 <= 0 || it.HaikanKeitou1 > kMaxHaikanKeitou) continue;
                const HaikanKeitouEntry& e = m.Entries[static_cast<size_t>(it.HaikanKeitou1)];
                if (y > 0 && y < h) branches.push_back({y, e.X});
                Line(HaikanColor::Magenta, e.X, y, e.X, std::clamp(e.Y, 0.0f, h));
            }
            // Branches wait until the risers are drawn. The wide background line cuts a gap into
            // the risers a branch crosses and ends 4 pixels short of its own riser, which stays
            // whole.
            for (const Branch& b : branches) {
                Line(HaikanColor::Background, W, b.Y, b.X + 4, b.Y, 5);
                Line(HaikanColor::Magenta, W, b.Y, b.X, b.Y);
            }
        } else if (Layout() == 2) {
            for (int r = top, j = 0; r <= LastShown(); ++r, ++j)
                if (!m.Row(r).Locked) Line(HaikanColor::Magenta, W, j * rp + rp / 2, g.NetugenBoxRight + 1, j * rp + rp / 2);
        }
    }
};

std::vector<HaikanFloorLabel> PlaceLabels(const HaikanKeitouModel& m, int rowPitch, int a, int shown)
{
    std::vector<HaikanFloorLabel> labels(static_cast<size_t>(m.FloorCount()));
    if (m.RowCount() == 0) return labels;
    const int d = std::min(a + shown - 1, m.RowCount());
    const int e = m.Row(a).Floor, gEnd = m.Row(d).Floor;
    for (int i = 1; i <= m.FloorCount(); ++i) {
        if (i < e || i > gEnd) continue;
        int mm = std::max(1, m.KeitouCount(m.CurrentPlan, i));
        const int r = m.FloorTopRow(m.CurrentPlan, i);
        int o;
        // A floor that begins above the view is counted from its first visible row. With a = 3 and
        // 4 rows from row 1, mm becomes 4 + 1 - 3 = 2, for rows 3 and 4.
        if (r < a) {
            o = 1;
            mm = mm + r - a;
        } else {
            o = r - a + 1;
        }
        HaikanFloorLabel& l = labels[static_cast<size_t>(i - 1)];
        l.Shown = true;
        l.Top = (o - 1) * rowPitch;
        // Cuts the label at the last visible row d. With a = 3, d = 7 and 4 rows from row 6, o is
        // 4 and the floor would end at row 9, so 7 - 3 - 4 + 2 = 2 rows remain.
        l.Height = (d < a + o + mm - 2 ? d - a - o + 2 : mm) * rowPitch + 1;
    }
    return labels;
}

}  // namespace

void CalcHaikanPositions(HaikanKeitouModel& m, const HaikanPictureGeometry& g,
                         const std::vector<HaikanFloorLabel>& labels, int topRow, int rowsShown, int height)
{
    const int P = m.HaikanKeitouCount;
    if (P == 0 || m.Shown().SecchiID2 != 1) return;
    const float H = static_cast<float>(height), rp = static_cast<float>(g.RowPitch);
    auto label = [&](int f) { return f >= 1 && f <= static_cast<int>(labels.size()) && labels[static_cast<size_t>(f - 1)].Shown; };
    const float dx = (g.PictureWidth - g.NetugenAreaRight) / static_cast<float>(P + 1);
    std::vector<float> y(static_cast<size_t>(P + 1), 0.0f);
    const int t = FloorNumberFromFirst(m.Floors, m.Shown().SecchiFloorID);
    if (t > 0) {
        if (label(t)) {
            float bottom = H, top = H - rp;
            if (t < m.FloorCount() && label(t + 1)) {
                // Floor index f stands at f - 1, so labels[t] is the label of floor t + 1, the one
                // below the heat source.
                bottom = static_cast<float>(labels[static_cast<size_t>(t)].Top - 1);
                top = bottom - rp;
            }
            for (int i = 1; i <= P; ++i) y[static_cast<size_t>(i)] = top + static_cast<float>(i) * (bottom - top) / static_cast<float>(P + 1);
        } else {
            int b = 0;
            for (int f = 1; f <= m.FloorCount(); ++f)
                if (label(f)) b = f;
            // With the heat source's floor out of view, Y lies beyond the edge on that side. The
            // horizontal leads are then left out and the risers are clamped to the edge.
            for (int i = 1; i <= P; ++i) y[static_cast<size_t>(i)] = b < t ? H + 10 : -10;
        }
    }
    std::vector<int> order;
    std::array<bool, kMaxHaikanKeitou + 1> met{};
    int D = 0;
    const int R = topRow + rowsShown - 1;
    for (int f = 1; f <= m.FloorCount(); ++f)
        for (int k = 1; k <= m.KeitouCount(m.CurrentPlan, f); ++k) {
            const HaikanKeitouItem& it = m.Item(m.CurrentPlan, f, k);
            const int n = it.HaikanKeitou1;
            if (!it.Valid || it.NetugenSystemNo != m.CurrentNetugen + 1 || it.KuucyoukiKubun == 4) continue;
            if (n <= 0 || n > kMaxHaikanKeitou || it.HaikanKeitou2 <= 0 || met[static_cast<size_t>(n)]) continue;
            met[static_cast<size_t>(n)] = true;
            // The first member met, from the roof down, gives a piping system its place and
            // direction. Systems leading up therefore come before those leading down, which the
            // split by D below relies on.
            order.push_back(n);
            bool down;
            if (f == t) {
                const int first = m.FloorTopRow(m.CurrentPlan, f);
                int box = first + m.KeitouCount(m.CurrentPlan, f) - 1;
                // On the heat source's own floor the box stands beside the last row, or the last
                // visible one. With rows 4 to 8 and R = 6, row 6 counts as down and row 5 as up.
                if (first <= R && R < box) box = R;
                down = first + k - 1 >= box;
            } else {
                down = t < f;
            }
            if (down) ++D;
        }
    const int count = static_cast<int>(order.size());
    for (int k = 1; k <= count; ++k) {
        HaikanKeitouEntry& e = m.Entries[static_cast<size_t>(order[static_cast<size_t>(k - 1)])];
        // Upward risers are spaced from the left, downward ones from the right edge inward. With
        // areas ending at 99 and 241, P = count = 3 and D = 2, dx is 35.5 and X becomes 134.5,
        // 205.5 and 170.
        e.X = k <= count - D ? g.NetugenAreaRight + static_cast<float>(k) * dx
                             : g.PictureWidth - static_cast<float>(k - (count - D)) * dx;
        e.Y = k <= P ? y[static_cast<size_t>(k)] : 0;
    }
}

HaikanPicture ComposeHaikanPicture(HaikanKeitouModel& model, const HaikanPictureGeometry& g, int topRow,
                                   int rowsShown, bool floorLinesLast)
{
    HaikanPicture pic;
    const int rows = model.RowCount();
    pic.Height = 1 + g.RowPitch * std::min(rowsShown, rows);
    pic.Labels = PlaceLabels(model, g.RowPitch, topRow, rowsShown);
    Composer c{model, g, topRow, rowsShown, rows, pic.Height, g.PictureWidth, pic.Labels, pic.Ops};
    c.Netugen();
    if (floorLinesLast) {
        c.Haikan();
        c.FloorLines();
    } else {
        c.FloorLines();
        c.Haikan();
    }
    return pic;
}
