/*
 * Measures text without a window: at the defaults, four bytes at 18 points are 800 mm wide.
 */
#include "design/plans/PlanCanvas.h"

#include "base/ByteLength.h"

double FixedPlanCanvas::TextWidth(const PlanTextFont& font, const std::string& text)
{
    return byteWidth_ * static_cast<double>(GetByteLength(text)) * font.Size / 9.0;
}

double FixedPlanCanvas::TextHeight(const PlanTextFont& font, const std::string&)
{
    return height_ * font.Size / 9.0;
}
