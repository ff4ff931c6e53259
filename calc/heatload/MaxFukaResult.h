#pragma once
// The heat-load run's results of one room and of the systems and heat
// sources of a plan: the room's peak record of "MAXFUKA1.WK$" with its
// section of the room listing, and the hourly totals of "MAXFUKA2.WK" & plan
// with the system and heat-source listings.
#include "calc/heatload/LoadListing.h"
#include "calc/loads/LoadRecords.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/loads/ShituReader.h"
#include "core/records/LoadResultRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The two result blocks of a room: 0 the cooling, 1 the heating design day.
using ShituFukaResult = std::array<ShituFukaBlock, 2>;

// The record of a room: 500 × FloorID + its room number.
int32_t Maxfuka1RecordNo(int floorId, int shituNo);

// A room's peak record: each design day's loads at its peak hour. A value
// wider than its field fails naming file and record.
Maxfuka1Record MakeMaxfuka1Record(const ShituFukaResult& result, const std::string& fileName, int32_t recordNo);

// The peak record of a room (record 500 × floorId + shituNo of the open
// "MAXFUKA1" file; fileName names the file in messages) and its listing
// section under floorLabel and name. A value wider than its field fails
// naming file, record and value.
void WriteShituResult(int16_t maxfuka1File, const std::string& fileName, int floorId, int shituNo,
                      const ShituFukaResult& result, const std::string& floorLabel, const std::string& name,
                      LoadListing& listing);

// A room's section of a room listing: its heading line under floorLabel and
// name, then per block (cooling, heating) the block heading, the fifteen
// column captions and the 24 hours of its components.
void WriteShituListing(LoadListing& listing, const std::string& floorLabel, const std::string& name,
                       const ShituFukaResult& result);

// The listings' shared lines: "［プラン: n ］"; a system's heading (its label
// from the row's first storey and its position in the row's list, 1..: 201,
// 1201, B101, RF01) with its column captions; a heat source's heading (0
// main, 1 sub) with its captions; an hour's "h時".
void WriteListingPlanLine(LoadListing& listing, int plan);
std::string ListingKeitouLabel(int floorFrom, int position);
void WriteKeitouListingHeading(LoadListing& listing, int floorFrom, int position);
void WriteNetugenListingHeading(LoadListing& listing, int netugen);
void WriteListingHour(LoadListing& listing, int hour);

// The totals of one plan's systems, built room by room and written once.
// The bytes written equal those of a record-by-record rewrite after every
// room: a field is written only where a room's rule touched it, and a
// humidifying amount is taken to tenths after every addition.
//
// A room counts in its heat source as many times as its own floor row
// stands for storeys, whichever system serves it: a system of a row of s
// storeys carries a room of a row of r storeys r / s times (a system of the
// room's own row once), so that the heat source, the system times its s
// storeys, holds the room r times. Rooms of a system's own row give the
// same bytes as a plain sum. A room's roof counts once, on its row's top
// storey, and its slab on ground and pilotis floor once, on the lowest; its
// underground walls on every storey (StoreyParts): the clsCalcNetuFuka run
// adds such a room by its parts.
class KeitouShuukei {
public:
    // plan 1..3; the input's floor table with the plan's system lists.
    KeitouShuukei(const NetuFukaInput& input, int plan);

    // Adds one room with its assignment in the plan (AddShituToKeitou);
    // storeys: those its own floor row stands for.
    void AddShitu(const ShituKeitouData& assignment, const ShituFukaResult& result, int storeys);
    // A room whose storeys load differently (StoreyParts): `parts` pairs
    // each part's storeys with its results, adding up to the storeys of the
    // room's row; each part counts as a room of that many storeys. `ends`:
    // the positions in `parts` of the part holding the row's top storey and
    // of the one holding its lowest.
    void AddShitu(const ShituKeitouData& assignment, const std::vector<std::pair<int, ShituFukaResult>>& parts,
                  std::array<int, 2> ends = {0, 0});

    // Writes every system that received load and the heat-source records 1
    // and 2 into the open "MAXFUKA2" file (fileName in messages), for a
    // system on a row of several storeys also its storey that needs the most
    // in each season (Maxfuka2KeitouStorey: its top, lowest or a middle
    // storey, a room of another row counting r / s times on each), and the
    // plan's sections of the two listings (WriteKeitouNetugenResult). A
    // system whose heat source is neither 1 nor 2 fails naming the system.
    void Write(int16_t maxfuka2File, const std::string& fileName, LoadListing& keitouListing,
               LoadListing& netugenListing);

    // The heat-source records as Write builds them (index 0 main, 1 sub).
    const std::array<Maxfuka2Record, 2>& Netugen() const { return netugen_; }

private:
    struct HourSum {
        int64_t ShitunaiKennetu = 0, ShitunaiGoukei = 0, GaikiKennetu = 0, GaikiGoukei = 0, Goukei = 0;
        double KashituRyou = 0;
        uint8_t Set = 0;  // the fields a rule wrote
    };
    using Days = std::array<std::array<HourSum, 24>, 2>;
    // A system's rooms summed apart by the storeys of their rows.
    struct Sum {
        bool Touched = false;
        int Storeys = 1;            // those of the system's own row
        std::map<int, Days> Rooms;  // by the storeys the rooms (or parts) stand for
        // The same for the row's top, lowest and a middle storey alone.
        std::array<std::map<int, Days>, 3> Storey;
    };
    // The target's record index, or -1 when it receives nothing.
    int Target(int floorId, int keitouId, const KeitouData** system, int* systemFloorId, int* systemStoreys) const;
    using Parts = std::vector<std::pair<int, ShituFukaResult>>;
    void AddTo(int index, const KeitouData& system, int systemFloorId, int systemStoreys,
               const ShituKeitouData& assignment, const Parts& reducedParts, std::array<int, 2> ends,
               const std::array<double, 2>& ratio);
    // The storey of a system's row that needs the most, season by season.
    // Written only where it needs more than the mean storey `mean`.
    void WriteStorey(int16_t file, const std::string& fileName, const Sum& sum, const Maxfuka2Record& mean,
                     int32_t recordNo) const;
    // One room's hours into `days` by the system's rule.
    void Accumulate(const KeitouData& system, int systemFloorId, const ShituKeitouData& assignment,
                    const ShituFukaResult& reduced, const std::array<double, 2>& ratio, int index, Days& days) const;
    // The system's record values of one hour: its rooms, each r / s times.
    static HourSum RecordHour(const Sum& sum, int k, int h);
    void ToRecord(const Sum& sum, int32_t recordNo, const std::string& fileName, Maxfuka2Record& record) const;

    const NetuFukaInput& input_;
    int plan_;
    std::string fileName_;  // "MAXFUKA2.WK" & plan, as messages name it
    int humidifier_;
    std::vector<Sum> sums_;
    std::array<Maxfuka2Record, 2> netugen_{};
};
