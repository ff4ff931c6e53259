#pragma once
// How the windows name a kind of equipment and its models: the kind's name
// and the captions and units of its specification columns, and each model
// by the figures that tell it from the kind's other models. The runs name
// a model so in their refusals, and so do the words of a value a run read.
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <array>
#include <cstdint>
#include <iterator>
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

// How far a model's figure may stand from the models listed beside it and
// still be one of its kind: a catalogue's models step by modest ratios (the
// sample's largest step, a duct's "any larger" of 9,999 m3/h over 2,200, is
// 4.5), while a keeper's extra zero, two or three (527 kW typed 5,270, 52,700
// or 527,000), or a digit dropped (180 typed 18), stands ten, a hundred or a
// thousand times off its own place in the list: five times or more the
// larger figure of the models listed beside it, or a fifth or less of the
// smaller, whatever the rest of the kind holds (a slip of ten beside a step
// of two is five times the model above it).
inline constexpr double kFarBeyondItsKind = 5;
// What a figure beside no other figure of its column may hold.
inline constexpr double kUnboundedFigure = 1e300;
// How far a keeper's edit may move a figure before it is asked about: a
// digit added or dropped.
inline constexpr double kSlipFactor = 10;

// The figures a model may hold in one column and stand in line with its kind.
struct FigureBound {
    double Smallest = 0;
    double Largest = kUnboundedFigure;
    // The figures of the models listed nearest before and after (0: none).
    double Before = 0, After = 0;
    // Whether x, a figure above 0, stands out of line (0 and blanks are no figure).
    bool OutOf(double x) const { return x > 0 && (x > Largest || x < Smallest); }
};

// Whether a specification text reads as a figure a model is known by (a
// number above 0).
bool IsModelFigure(const std::string& text, double& x);
// The models listed nearest before and after model `i` (by position, from
// 0) that carry a figure in column `k` (0..4); -1 where none does.
std::pair<int, int> FigureNeighbours(const std::vector<std::array<std::string, 5>>& texts, std::size_t i,
                                     std::size_t k);
// The same over one column's figures (0 or below: none).
std::pair<int, int> FigureNeighbours(const std::vector<double>& figures, std::size_t i);
// Each model's bounds in one column (figures 0 or below carry none): just
// under kFarBeyondItsKind times the larger and just over a kFarBeyondItsKind-th
// of the smaller figure of its FigureNeighbours; unbounded where it has none.
// A neighbour with models left blank between stands a step further for
// each (twenty-five times across one blank). The first or last figure, with
// one neighbour, is judged by the figure beyond that neighbour where the
// neighbour stands out of line with both: the neighbour of a slip is not
// out of line for it. Before and After are the neighbours' figures.
std::vector<FigureBound> ColumnBounds(const std::vector<double>& figures);
// The same for each model's specification texts, column by column.
std::vector<std::array<FigureBound, 5>> FigureBounds(const std::vector<std::array<std::string, 5>>& texts);

// The figures of a model besides its specification texts, as 部材規格 heads
// and shows them: whole yen grouped by thousands for a price, two decimals
// for an area, an output or an input.
struct ModelFigureColumn {
    const char* Field;
    const char* Caption;
    const char* Unit;
    bool Price;
};
inline constexpr ModelFigureColumn kModelFigureColumns[] = {
    {"Tanka1", "複合単価", "円", true},
    {"Tanka2", "複合単価 (屋内)", "円", true},
    {"HoonTosouHi", "保温塗装費", "円", true},
    {"TekkyoHi", "撤去費", "円", true},
    {"SyuuzenHi", "修繕費", "円", true},
    {"SecchiMenseki", "設置面積", "㎡", false},
    {"TeikakuSyuturyoku", "定格出力", "kW", false},
    {"EnergySyouhiryou11", "電気消費量 (冷房熱源)", "kW/h", false},
    {"EnergySyouhiryou12", "電気消費量 (暖房熱源)", "kW/h", false},
    {"EnergySyouhiryou13", "電気消費量 (搬送)", "kW/h", false},
    {"EnergySyouhiryou21", "ガス消費量 (冷房)", "m3/h", false},
    {"EnergySyouhiryou22", "ガス消費量 (暖房)", "m3/h", false},
    {"EnergySyouhiryou31", "油消費量 (冷房)", "L/h", false},
    {"EnergySyouhiryou32", "油消費量 (暖房)", "L/h", false},
};
inline constexpr int kModelFigureCount = int(std::size(kModelFigureColumns));
// The column of field `field`; null for a specification text or another field.
const ModelFigureColumn* ModelFigureColumnOf(const std::string& field);
// A figure as 部材規格 shows it, with its unit ("12,660,000円", "16.35m3/h");
// digits past the shown ones are kept where the figure has them, so that two
// figures that differ never read the same.
std::string ModelFigureText(double x, const ModelFigureColumn& column);
// A specification text with its column's unit where it is a figure ("180kW").
std::string ModelTextFigure(const std::string& text, const std::string& unit);

// The kind's name, captions and units from the master (MainEnergy left -1);
// an empty name where the master lacks the kind. The database's failures
// reach the caller (dao::Error).
KindLabels ReadKindNameAndUnits(dao::Database& db, int64_t buzaiIDL);
// Each model's Kikaku1..5 as stored, position 1 at index 0 (a gap empty).
std::vector<std::array<std::string, 5>> ReadModelTexts(dao::Database& db, int64_t buzaiIDL);
// The same, and with `figures` each model's figures of kModelFigureColumns
// as numbers; 0 where one is blank, 0 or no number (no figure to judge).
void ReadModels(dao::Database& db, int64_t buzaiIDL, std::vector<std::array<std::string, 5>>& texts,
                std::vector<std::array<double, kModelFigureCount>>* figures);

// The name of model `kikakuID` of kind `buzaiIDL` as the windows tell it
// (ModelNames); the kind's name alone where the model is not listed, and
// empty where the master cannot tell.
std::string ModelNameOf(dao::Database& db, int64_t buzaiIDL, int kikakuID);
