#pragma once
// The connection picture beside the piping grid as plain geometry: where the
// floor labels stand, and the heat-source column, the floor lines and the
// piping as a list of drawing operations in pixels (y downward, row j of the
// rows shown from j * RowPitch), which one Qt routine paints.
#include "design/rooms/HaikanKeitouModel.h"

#include <vector>

struct HaikanPictureGeometry {
    int RowPitch = 18;             // one grid row with its line
    float NetugenAreaLeft = 0;     // heat-source column from here …
    float NetugenAreaRight = 99;   // … to here; the pipe-shaft column to the right edge
    float PictureWidth = 241;
    float NetugenBoxLeft = 25, NetugenBoxRight = 74;
};

enum class HaikanColor { Black, Purple, Magenta, ButtonFace, Background };

struct HaikanDrawOp {
    enum Kind { Fill, Outline, Line } kind = Line;
    HaikanColor Color = HaikanColor::Black;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Width = 1;
};

// A floor label beside the rows of its floor, from the grid's top edge.
struct HaikanFloorLabel {
    bool Shown = false;
    int Top = 0, Height = 0;
};

struct HaikanPicture {
    std::vector<HaikanFloorLabel> Labels;  // floor index f at f - 1
    std::vector<HaikanDrawOp> Ops;
    int Height = 0;                        // 1 + RowPitch * rows shown
};

// The picture for the grid scrolled to topRow with rowsShown rows visible.
// Sets the X and Y of every piping system in use in the model. The full
// redraw lays the floor lines under the piping; after a command
// (floorLinesLast) they lie over it.
HaikanPicture ComposeHaikanPicture(HaikanKeitouModel& model, const HaikanPictureGeometry& g, int topRow,
                                   int rowsShown, bool floorLinesLast = false);
// Sets the X and Y of every piping system in use.
void CalcHaikanPositions(HaikanKeitouModel& model, const HaikanPictureGeometry& g,
                         const std::vector<HaikanFloorLabel>& labels, int topRow, int rowsShown, int height);
