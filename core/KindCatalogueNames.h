#pragma once
// How the windows name a kind of equipment and its models: the kind's name
// and the captions and units of its specification columns, and each model
// by the figures that tell it from the kind's other models. The runs name
// a model so in their refusals, and so do the words of a value a run read.
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the windows show of a kind besides its models: its name as the
// maintenance program lists it, the energy it runs on (Buzai.MainEnergyID;
// -1 where the reader does not know it) and the captions and units of its
// specification columns, as 部材規格 heads them ("冷凍能力", "kW").
struct KindLabels {
    std::string Name;
    int MainEnergy = -1;
    // The kind's row where its main energy was read: a run that takes the
    // inputs its models run on takes the energy too.
    dao::RowMark MainEnergyRow;
    std::array<std::string, 5> Captions;
    std::array<std::string, 5> Units;
};

// Each model as a user tells it from the kind's other models: the kind's
// name and the model's figures with their units in column order, as many
// as tell it apart ("空調機 125kW", "冷温水ポンプ 80A 450L/min 0.75kW"); a
// blank figure shown as such ("空調機 (冷却能力 空欄)"). `texts` holds each
// model's Kikaku1..5 as stored.
std::vector<std::string> ModelNames(const KindLabels& kind, const std::vector<std::array<std::string, 5>>& texts);

// How far a model's figure may stand above the models listed beside it and
// still be one of its kind: a catalogue's models step up by modest ratios
// (the sample's largest step, a duct's "any larger" of 9,999 m3/h over
// 2,200, is 4.5), while a keeper's extra zero, two or three (527 kW typed
// 5,270, 52,700 or 527,000) stands ten, a hundred or a thousand times over
// its own place in the list: five times or more the larger figure of the
// models listed beside it, whatever the rest of the kind holds (a slip of
// ten beside a step of two is five times the model above it).
inline constexpr double kFarBeyondItsKind = 5;
// What a figure beside no other figure of its column may hold.
inline constexpr double kUnboundedFigure = 1e300;

// Whether a specification text reads as a figure a model is known by (a
// number above 0).
bool IsModelFigure(const std::string& text, double& x);
// The models listed nearest before and after model `i` (by position, from
// 0) that carry a figure in column `k` (0..4); -1 where none does.
std::pair<int, int> FigureNeighbours(const std::vector<std::array<std::string, 5>>& texts, std::size_t i,
                                     std::size_t k);
// The largest figure each model may hold in each column: just under
// kFarBeyondItsKind times the larger figure of its FigureNeighbours,
// kUnboundedFigure where it has none. A figure above it is out of line with
// its kind.
std::vector<std::array<double, 5>> LargestFigures(const std::vector<std::array<std::string, 5>>& texts);

// The kind's name, captions and units from the master (MainEnergy left -1);
// an empty name where the master lacks the kind. The database's failures
// reach the caller (dao::Error).
KindLabels ReadKindNameAndUnits(dao::Database& db, int64_t buzaiIDL);
// Each model's Kikaku1..5 as stored, position 1 at index 0 (a gap empty).
std::vector<std::array<std::string, 5>> ReadModelTexts(dao::Database& db, int64_t buzaiIDL);

// The name of model `kikakuID` of kind `buzaiIDL` as the windows tell it
// (ModelNames); the kind's name alone where the model is not listed, and
// empty where the master cannot tell.
std::string ModelNameOf(dao::Database& db, int64_t buzaiIDL, int kikakuID);
