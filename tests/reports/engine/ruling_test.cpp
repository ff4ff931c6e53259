// Ruled lines from the box-drawing characters: every character against the
// arms its Unicode name gives, and whole rows and templates as line lists.
#include "tests/reports/engine/EngineFixture.h"

#include <map>
#include <sstream>

namespace {

using enginetest::EngineTest;
using enginetest::LineTexts;

// Arm weights: 0 none, 1 light (thin, width 1), 4 heavy (thick, width 4).
struct Arms {
    // Each weight equals the pen width of the line that draws the arm, so arms read from a name
    // compare directly with arms read from recorded lines. An arm left at 0 is absent.
    int left = 0, right = 0, up = 0, down = 0;
    bool operator==(const Arms&) const = default;
};

// GoogleTest prints a failed comparison through this operator. It has to stay in the namespace of
// Arms, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Arms& a)
{
    return os << "left " << a.left << " right " << a.right << " up " << a.up << " down " << a.down;
}

// The arms a Unicode character name states: "LIGHT DOWN AND LEFT" gives all
// its arms one weight, "VERTICAL HEAVY AND RIGHT LIGHT" a weight per part.
Arms ArmsFromName(const std::string& name)
{
    std::istringstream words(name);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Returns 0 for any word that is not a weight, so the result also tells whether a word is a
    // weight at all.
    auto weight = [](const std::string& s) { return s == "HEAVY" ? 4 : s == "LIGHT" ? 1 : 0; };
    Arms a;
    // HORIZONTAL and VERTICAL set two arms at once. A word that names no direction changes
    // nothing.
    auto set = [&a](const std::string& dir, int wt) {
        if (dir == "LEFT" || dir == "HORIZONTAL") a.left = wt;
        if (dir == "RIGHT" || dir == "HORIZONTAL") a.right = wt;
        if (dir == "UP" || dir == "VERTICAL") a.up = wt;
        if (dir == "DOWN" || dir == "VERTICAL") a.down = wt;
    };
    // The third word is read without a bounds check, so a name needs at least three words.
    size_t i = 2;  // after "BOX DRAWINGS"
    // A weight in this place holds for the whole name. "LIGHT DOWN AND LEFT" gives all = 1, and
    // down and left both become 1. "VERTICAL HEAVY AND RIGHT LIGHT" gives all = 0, and the loop
    // looks for a weight behind each direction.
    const int all = weight(w[i]);
    if (all) ++i;
    for (; i < w.size(); ++i) {
        if (w[i] == "AND") continue;
        // For "VERTICAL HEAVY AND RIGHT LIGHT" the first pass sets up and down to 4, and the pass
        // at RIGHT sets right to 1. The bounds check covers a direction that is the last word.
        const int own = i + 1 < w.size() ? weight(w[i + 1]) : 0;
        set(w[i], all ? all : own);
        // Steps over the weight just used, so that it is not taken for a direction.
        if (own) ++i;
    }
    return a;
}

TEST_F(EngineTest, EveryBoxCharacterDrawsTheArmsOfItsName)
{
    const std::map<std::string, std::string> names = {
        {"─", "BOX DRAWINGS LIGHT HORIZONTAL"},
        {"│", "BOX DRAWINGS LIGHT VERTICAL"},
        {"┌", "BOX DRAWINGS LIGHT DOWN AND RIGHT"},
        {"┐", "BOX DRAWINGS LIGHT DOWN AND LEFT"},
        {"┘", "BOX DRAWINGS LIGHT UP AND LEFT"},
        {"└", "BOX DRAWINGS LIGHT UP AND RIGHT"},
        {"├", "BOX DRAWINGS LIGHT VERTICAL AND RIGHT"},
        {"┬", "BOX DRAWINGS LIGHT DOWN AND HORIZONTAL"},
        {"┤", "BOX DRAWINGS LIGHT VERTICAL AND LEFT"},
        {"┴", "BOX DRAWINGS LIGHT UP AND HORIZONTAL"},
        {"┼", "BOX DRAWINGS LIGHT VERTICAL AND HORIZONTAL"},
        {"━", "BOX DRAWINGS HEAVY HORIZONTAL"},
        {"┃", "BOX DRAWINGS HEAVY VERTICAL"},
        {"┏", "BOX DRAWINGS HEAVY DOWN AND RIGHT"},
        {"┓", "BOX DRAWINGS HEAVY DOWN AND LEFT"},
        {"┛", "BOX DRAWINGS HEAVY UP AND LEFT"},
        {"┗", "BOX DRAWINGS HEAVY UP AND RIGHT"},
        {"┣", "BOX DRAWINGS HEAVY VERTICAL AND RIGHT"},
        {"┳", "BOX DRAWINGS HEAVY DOWN AND HORIZONTAL"},
        {"┫", "BOX DRAWINGS HEAVY VERTICAL AND LEFT"},
        {"┻", "BOX DRAWINGS HEAVY UP AND HORIZONTAL"},
        {"╋", "BOX DRAWINGS HEAVY VERTICAL AND HORIZONTAL"},
        {"┠", "BOX DRAWINGS VERTICAL HEAVY AND RIGHT LIGHT"},
        {"┯", "BOX DRAWINGS DOWN LIGHT AND HORIZONTAL HEAVY"},
        {"┨", "BOX DRAWINGS VERTICAL HEAVY AND LEFT LIGHT"},
        {"┷", "BOX DRAWINGS UP LIGHT AND HORIZONTAL HEAVY"},
        {"┿", "BOX DRAWINGS VERTICAL LIGHT AND HORIZONTAL HEAVY"},
        {"┝", "BOX DRAWINGS VERTICAL LIGHT AND RIGHT HEAVY"},
        {"┰", "BOX DRAWINGS DOWN HEAVY AND HORIZONTAL LIGHT"},
        {"┥", "BOX DRAWINGS VERTICAL LIGHT AND LEFT HEAVY"},
        {"┸", "BOX DRAWINGS UP HEAVY AND HORIZONTAL LIGHT"},
        {"╂", "BOX DRAWINGS VERTICAL HEAVY AND HORIZONTAL LIGHT"},
    };
    // The map silently drops a second entry for the same character, and this count catches that.
    ASSERT_EQ(names.size(), 32u);
    for (const auto& [ch, name] : names) {
        SCOPED_TRACE(ch + " " + name);
        const Arms expected = ArmsFromName(name);
        // The character between a line of its left arm's weight (or a blank)
        // and a blank, printed alone at the top-left of the grid.
        UseDevice();
        StartGridPage();
        // The neighbour has the weight of the left arm, so the left arm may be drawn as part of a
        // run that begins in the neighbour. The full-width blank keeps the tested character in
        // columns 3 and 4 when there is no left arm.
        const std::string before = expected.left == 4 ? "━" : expected.left == 1 ? "─" : "　";
        modPrinter::PrintLine(before + ch + "　");
        const std::vector<RecordedOp> lines = EndAndTake(RecordedOp::Kind::Line);

        // The character starts at 909 + 114 = 1023 and has its centre at 1080 and its right edge
        // at 1137. The row runs from 849 to 1038 with its middle at 943.5. These halves are exact
        // in a double, so the comparisons with == below are sound.
        const double x = 909 + 2 * 57, cx = x + 57, y0 = 849, mid = y0 + 94.5, bottom = y0 + 189;
        Arms drawn;
        for (const RecordedOp& l : lines) {
            const double lx = std::min(l.X1, l.X2), rx = std::max(l.X1, l.X2);
            const double ty = std::min(l.Y1, l.Y2), by = std::max(l.Y1, l.Y2);
            // An arm counts as drawn when a line covers it, wherever the line begins or ends. A
            // line from 909 to 1137 gives both left and right, while the neighbour's own line from
            // 909 to 1023 stops short of the centre and gives neither.
            if (l.Y1 == mid && l.Y2 == mid) {
                if (lx <= x && rx >= cx) drawn.left = l.Pen.Width;
                if (lx <= cx && rx >= x + 114) drawn.right = l.Pen.Width;
            } else if (l.X1 == cx && l.X2 == cx) {
                // The upper arm is 849 to 943.5 and the lower one 943.5 to 1038, so one line over
                // the full row height sets both.
                if (ty <= y0 && by >= mid) drawn.up = l.Pen.Width;
                if (ty <= mid && by >= bottom) drawn.down = l.Pen.Width;
            }
        }
        // Comparing all four arms also fails on an arm that was drawn but is not in the name.
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(EngineTest, ThreeRowBoxDrawsEachLineOnce)
{
    UseDevice();
    StartGridPage();
    // The corner ┐ is the fourth full-width character: 909 + 3 * 114 = 1251, plus 57 gives 1308.
    // Row 3 starts at 849 + 2 * 189 = 1227 and has its middle at 1321.5. The sides are expected
    // with whole ends, 944 and 1322.
    modPrinter::PrintTemplate({"┌──┐", "│    │", "└──┘"}, false);
    // x0 909, columns 57, rows 189 from 849; strokes at the middle of a row
    // (y0 + 94.5) and of a character (its left edge + 57).
    EXPECT_EQ(LineTexts(EndAndTake(RecordedOp::Kind::Line)),
              (std::vector<std::string>{
                  "966,943.5 1308,943.5 w1",   // ┌ to ┐, centre to centre
                  "966,944 966,1322 w1",       // left side, middle of row 1 to middle of row 3
                  "966,1321.5 1308,1321.5 w1", // └ to ┘
                  "1308,944 1308,1322 w1",     // right side
              }));
}

TEST_F(EngineTest, RowsAsLineLists)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool asTemplate;
        std::vector<std::string> lines;
    };
    // Row n starts at 849 + 189 * (n - 1). Row 3 therefore starts at 1227, row 6 at 1794, and row
    // 7 ends at 2172. The order of the expected lines matters, since the vectors are compared
    // element by element.
    const Case cases[] = {
        {"a thin run ends where a thick one starts", {"─━"}, false,
         {"909,943.5 1023,943.5 w1", "1023,943.5 1137,943.5 w4"}},
        {"a lone ┐ draws its lower half only", {"┐"}, false, {"966,943.5 966,1038 w1"}},
        {"a run ends at the left edge of │", {"──│"}, false, {"909,943.5 1137,943.5 w1", "1194,849 1194,1038 w1"}},
        {"│ in rows 3 to 5 and ┃ in rows 6 and 7",
         {"", "", "│", "│", "│", "┃", "┃"},
         true,
         {"966,1227 966,1794 w1", "966,1794 966,2172 w4"}},
        {"a line ends at the bottom of the last row that continued it", {"│", "│", "", "│"}, true,
         {"966,849 966,1227 w1", "966,1416 966,1605 w1"}},
        {"outside a template every row strokes for itself",
         {"│", "│", "│", "│", "│"},
         false,
         {"966,849 966,1038 w1", "966,1038 966,1227 w1", "966,1227 966,1416 w1", "966,1416 966,1605 w1",
          "966,1605 966,1794 w1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice();
        StartGridPage();
        if (c.asTemplate) {
            modPrinter::PrintTemplate(c.rows, false);
        } else {
            // The rows go out one call at a time here, so five bars below each other are expected
            // as five strokes of 189 instead of one of 945.
            for (const std::string& row : c.rows) {
                modPrinter::PrintLine(row);
                modPrinter::NewLine();
            }
        }
        EXPECT_EQ(LineTexts(EndAndTake(RecordedOp::Kind::Line)), c.lines);
    }
}

TEST_F(EngineTest, StrokesPastTheGridAreLeftOut)
{
    UseDevice();
    StartGridPage();
    // Column 181 lies beyond the 180 columns of the grid.
    modPrinter::PrintTemplate({std::string(180, ' ') + "│", std::string(180, ' ') + "│"}, false);
    // Blanks draw no lines, so the list is empty only if the bar is left out in both rows and no
    // joined stroke appears for them either.
    EXPECT_TRUE(EndAndTake(RecordedOp::Kind::Line).empty());
}

}  // namespace
