#pragma once
// The order of a tariff's bands: a gas kind's usage bands, the water's volume
// bands, the electricity contracts by their contract power. Each band is
// charged up to its bound, and the bands are stored (and come back) in the
// order of their bounds: a band whose bound is 0, or not above the band
// above it, would be stored as another band, or as none, and charged so.
// The maintenance program's tariff editors and the project's tariff dialog
// judge bands by this one rule.
#include <string>
#include <vector>

// A band as its grid shows it: its row (1-), its name where the grid has a
// name column, and its bound.
struct TariffBand {
    int row = 0;
    std::string name;
    double bound = 0;
};

// How the refusal names the bands, in the words of the window that shows them.
struct TariffBandWords {
    // The bands' grid: "「ガス」の契約種類「一般契約」の他期の料金".
    std::string table;
    // What a band is called there ("区分", "契約") and the caption of its name
    // column ("区分名"), where a band not in use is cleared; without a name
    // column a band is named by its row and cleared of its bound.
    std::string noun;
    std::string nameColumn;
    // The bound's caption ("使用量") and its unit after the figure (" m3", "").
    std::string bound;
    std::string unit;
};

// Why the bands cannot be stored as the grid shows them, naming the band,
// its row and its bound, with what to type; "" when each bound rises.
std::string BandOrderRefusal(const TariffBandWords& words, const std::vector<TariffBand>& bands);
