/*
 * Walks the bands once from top to bottom and words a refusal for the first one whose bound is not
 * positive or not above that of the band before it.
 */
#include "core/TariffBands.h"

#include "base/NumberText.h"

std::string BandOrderRefusal(const TariffBandWords& words, const std::vector<TariffBand>& bands)
{
    const bool named = !words.nameColumn.empty();
    const auto figure = [&words](double bound) { return FormatNumber(bound, "#,##0") + words.unit; };
    const auto band = [&words, named](const TariffBand& b) {
        return named ? words.noun + "「" + b.name + "」(" + std::to_string(b.row) + " 行目) "
                     : " " + std::to_string(b.row) + " 行目";
    };
    const TariffBand* above = nullptr;
    for (const TariffBand& b : bands) {
        std::string why;
        // The first band has none above it and only has to exceed 0.
        if (b.bound <= 0)
            why = "の" + words.bound + "が 0 です。";
        else if (above && b.bound <= above->bound)
            why = "の" + words.bound + " " + figure(b.bound) + " が、上の" +
                  (named ? words.noun + "「" + above->name + "」" : "行 (" + std::to_string(above->row) + " 行目) ") +
                  "の " + figure(above->bound) + " より大きくありません。";
        if (!why.empty())
            return words.table + "の" + band(b) + why + "\r\n" + words.noun + "は" + words.bound +
                   "の小さい順に、上の" + words.noun + "より大きい" + words.bound + "で入力してください。使わない" +
                   words.noun + "は" + (named ? words.nameColumn : words.bound) + "を消してください。";
        // Only an accepted band gets here, so comparing neighbours proves the whole list rises:
        // 100, 300, 300 is refused at the third band.
        above = &b;
    }
    return {};
}
