#pragma once
// The gas-tariff editor without its window: up to 20 suppliers (row =
// GasGaisyaID) with their periods held beside the name; the regions, contract
// kinds and period boxes of the loaded supplier; the unit and rate blocks of
// one supplier, region, contract kind and rate period. A move to another
// combination stores what the grids hold and reads the new one in one step;
// clearing a supplier, region or contract kind deletes what depends on it.
#include "core/TariffPeriods.h"
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>
#include <vector>

namespace vrkm {

class GasuModel {
public:
    static constexpr int kSuppliers = 20;
    static constexpr int kRows = 10;            // regions, contract kinds, blocks
    static constexpr int kNameBytes = 20;       // supplier name in the project's tariff copy
    static constexpr int kContractBytes = 22;   // contract name there
    static constexpr int kConditionBytes = 60;  // conditions there
    static constexpr int kBlockBytes = 10;      // block name there
    static const char* const kUnits[3];         // "m3/月", "m3/年", "m3/期間"
    static const GridNumberRule& RegionRule();
    static const GridNumberRule& BlockRule(int col);  // columns 2 to 5
    static const GridNumberRule& MonthRule();

    // The current (or loaded) supplier, region, contract kind and rate period.
    struct Selection {
        int g = 0, c = 0, k = 0, p = 0;
        bool operator==(const Selection&) const = default;
        bool Complete() const { return g != 0 && c != 0 && k != 0 && p != 0; }
    };
    const Selection& Loaded() const { return loaded_; }

    // ---- texts as the grids show them
    std::string SupplierText(int col, int row) const;  // 1 the name, 2 to 5 the months
    std::string RegionText(int row) const;
    std::string ContractText(int col, int row) const;  // 1 name, 2 conditions, 3 and 4 the units
    std::string BlockText(int col, int row) const;
    std::string BoxText(int box) const;
    bool WholeYear() const { return wholeYear_; }
    // The unit's entry; -1 for a stored unit past the list, which stays
    // stored (KeptUnit) until an entry is picked. None stored (0 or blank)
    // is the first entry.
    int UnitIndex() const { return unit_; }
    int KeptUnit() const { return keptUnit_; }
    // "使用量 [m3/月] 以下"; "使用量 [m3/期間] 以下" with no entry chosen.
    std::string BoundHeading() const;
    // Season boxes and the region and contract grids: the supplier is named.
    bool SupplierEnabled(int g) const;
    // The rate frame: the supplier, region and contract kind are named.
    bool FrameEnabled(const Selection& at) const;

    // ---- moving: what a move to `to` stores first, and the move itself
    // (another supplier starts on region 1, contract kind 1, rate period 1).
    Selection Target(Selection to) const;
    bool MoveWrites(const Selection& to) const;
    void Move(dao::Database& copy, const Selection& to);
    // Opening: the suppliers, then supplier 1.
    void Load(dao::Database& copy);
    // Closing: the blocks, the supplier's periods, regions and contract kinds,
    // then every supplier row.
    void Save(dao::Database& copy);

    // ---- edits; the Bool ones tell the caller to run the cascade for that row
    bool EndSupplierEdit(int row, const std::string& text);
    bool EndRegionEdit(int row, const std::string& text);
    bool EndContractEdit(int col, int row, const std::string& text);
    void EndBlockEdit(int col, int row, const std::string& text);
    // A block is entered at its name first. False: refused.
    bool BlockMoveTarget(int& col, int& row) const;
    // Why the blocks shown cannot be stored (a block's volume 0, or not above
    // the block above it): the next sitting would show them in another order.
    // "" when they can; refused before a move or the close stores them.
    std::string BlockRefusal() const;
    void SetUnit(int index);

    // ---- the cascade: c = k = 0 a supplier, else a region or a contract kind
    static void DeleteGasData(dao::Database& copy, int g, int c, int k);
    // What the model forgets after the cascade ran.
    void AfterCascade(int c, int k);

    // ---- period boxes of the loaded supplier
    void FocusBox(int box);
    void SetBoxText(int box, const std::string& text);
    PeriodBoxLeave LeaveBox(int box);
    // Whole-year mode shown: box 0 and 1 read 1 to 12 when box 0 is empty.
    void ShowWholeYear();

private:
    struct Supplier {
        std::string name;
        bool nameChanged = false;
        std::array<GridNumber, 4> months;
    };
    struct Contract {
        std::string name, condition;
        bool changed = false;
        std::array<GridNumber, 2> units;
    };
    struct Block {
        std::string name;
        bool nameChanged = false;
        GridNumber bound, teigaku, ryuuryou, jyuuryou;
    };
    struct SupplierData {
        std::array<GridNumber, kRows> regions{};
        std::array<Contract, kRows> contracts{};
    };
    struct BlockData {
        std::array<Block, kRows> rows{};
        std::vector<int32_t> bounds;
    };
    Supplier& At(int row);
    const Supplier& At(int row) const;
    void LoadSuppliers(dao::Database& copy);
    void SaveSuppliers(dao::Database& copy) const;
    SupplierData ReadSupplierData(dao::Database& copy, int g) const;
    void SaveSupplierData(dao::Database& copy, int g);
    BlockData ReadBlocks(dao::Database& copy, const Selection& at) const;
    void SaveBlocks(dao::Database& copy, const Selection& at);
    int UnitOf(const std::array<Contract, kRows>& contracts, int k, int p) const;

    std::array<Supplier, kSuppliers> suppliers_{};
    SupplierData data_;
    BlockData blocks_;
    Selection loaded_;
    bool wholeYear_ = false;
    int unit_ = 0;
    int keptUnit_ = 0;
    std::array<std::string, 4> boxes_{}, atFocus_{};
};

}  // namespace vrkm
