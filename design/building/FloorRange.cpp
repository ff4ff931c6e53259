#include "design/building/FloorRange.h"

#include "base/NumberText.h"
#include "base/ByteLength.h"

namespace {

std::string LastThree(const std::string& digits)
{
    std::string s = "   " + digits;
    return s.substr(s.size() - 3);
}

}  // namespace

std::string FloorRangeText(int first, int last)
{
    return LastThree(FormatNumber(first, "##0")) + "～" + LastThree(FormatNumber(last, "###")) + "階";
}

int FloorRangeFirst(std::string_view text)
{
    return CInt(Val(MidB(text, 1, 3)));
}

int FloorRangeLast(std::string_view text)
{
    return CInt(Val(MidB(text, 6, 3)));
}
