#pragma once
// The design climate data of one region, read from the master database at
// the start of a heat-load or running-cost run.
#include "calc/loads/LoadRecords.h"
#include "platform/MasterValue.h"
#include "platform/dao_reads.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace dao {
class Database;
}

struct SagyouJyoutaiData {
    std::array<int16_t, 2> JintaiHatunetuSH{};  // W per person, 0 cooling, 1 heating
    std::array<int16_t, 2> JintaiHatunetuLH{};
};

struct TaikitoukarituData {
    double Po = 0;
    double A = 0;
};

struct KisyouData {
    double Ido = 0;
    double Keido = 0;
    // [season 0 cooling, 1 heating][point 0 daily minimum, 1 maximum]
    std::array<std::array<KisyouTen, 2>, 2> SekkeiTen{};
    // [month 0..11][point 0 mean daily minimum, 1 maximum]
    std::array<std::array<KisyouTen, 2>, 12> TukiTen{};
    std::array<std::array<double, 24>, 2> Hendouritu{};  // [season][hour]
    std::array<double, 12> NissyouRitu{};                // sunshine ratio, %
    // Schedules in tenths and people heat by ID: ID n sits at slot n - 1.
    std::array<std::array<int16_t, 24>, 10> FukaPattern{};
    std::array<SagyouJyoutaiData, 10> SagyouJyoutai{};
    // A schedule or an activity is checked only where a room use names it:
    // the refusal of a row the master holds unusable, or of a number it
    // lacks, waits here until then.
    std::array<std::optional<MasterValueError>, 10> FukaPatternRefusal{};
    std::array<std::optional<MasterValueError>, 10> SagyouJyoutaiRefusal{};
    int16_t TaiyouTeisuu = 0;
    double DontenTenkuNissyaRitu = 0;
    double GaiNetuDentatuRitu = 0;
    std::array<double, 2> GlassTenkuNissyaRitu{};
    std::array<TaikitoukarituData, 12> Taikitoukaritu{};
    double ChokutatuNissyaHosei = 0;
    double TenkuNissyaHosei = 0;
    // The rows of the region's months, schedules and activities, read whole:
    // what a run takes of them counts as read of the master where it takes
    // it (UseMonth, FukaPatternOf, SagyouJyoutaiOf), so that a month's figure
    // or a schedule no result is computed on is no value the results stand on.
    std::array<dao::RowMark, 12> MonthRow{};
    std::array<dao::RowMark, 12> TaikitoukarituRow{};
    bool SekkeiPo = true;  // Taikitoukaritu's Po is the design-day figure (else the mean)
    std::array<dao::RowMark, 10> FukaPatternRow{};
    std::array<dao::RowMark, 10> SagyouJyoutaiRow{};
    // The mark each schedule and activity was last taken under: taken once, not per room and hour.
    mutable std::array<uint64_t, 10> FukaPatternTaken{};
    mutable std::array<uint64_t, 10> SagyouJyoutaiTaken{};
};

// The month's figures (1..12; the master's fields of 地区明細:
// "TukiHeikinMinDB", "TukiHeikinMaxDB", "TukiHeikinRH", "NissyouRitu") a
// run takes from TukiTen and NissyouRitu.
void UseMonth(const KisyouData& data, int month, std::initializer_list<const char*> fields);
// The month's transmittance (Taikitoukaritu) a run takes for its sun.
void UseTransmittance(const KisyouData& data, int month);

// Fills the data set of region `chikuID` from the open master. The design
// flag takes the design-day transmittance (SekkeiPo), otherwise the mean one
// (HeikinPo). Missing rows, Null fields, IDs outside the slots and values
// too large for their fields fail with a message naming table and key; the
// data set is then partly filled and must be discarded.
void ReadKisyouData(dao::Database& db, int chikuID, KisyouData& data, bool sekkei);

// The schedule and the people heat of an ID as the loads address them; a
// schedule ID of 0 reads as 1. An ID the master lacks or holds unusable (a
// blank, a text, a figure below 0 or past what a day or a body can have)
// fails naming the row and column in the maintenance program's words.
const std::array<int16_t, 24>& FukaPatternOf(const KisyouData& data, int id);
const SagyouJyoutaiData& SagyouJyoutaiOf(const KisyouData& data, int id);
