/*
 * Turns change marks into stage flags set to "0", either in a header the caller holds or, through
 * UpdateHeader, in the stored one.
 */
#include "design/building/StageMarks.h"

#include "core/modFileBukken.h"
#include "core/modGlobal.h"

void ResetStageFlags(BukkenHeaderRecord& header, const StageMarks& marks)
{
    if (marks.ResetNetugen) {
        header.StageFlag1.SetText("0");
        header.StageFlag3.SetText("0");
    }
    if (marks.ResetKuucyou) {
        header.StageFlag2.SetText("0");
        header.StageFlag3.SetText("0");
    }
    // Marks only ever clear flags; a false mark leaves its flags as they are.
    if (marks.ResetNetuFuka) header.StageFlag3.SetText("0");
    if (marks.ResetInitialCost) header.StageFlag5.SetText("0");
}

void WriteStageMarks(const StageMarks& marks)
{
    UpdateHeader([&](BukkenHeaderRecord& header) { ResetStageFlags(header, marks); });
}
