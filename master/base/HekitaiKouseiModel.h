#pragma once
// The build-up of one layered construction: up to 12 material layers from the
// upper or outer side down, each layer's thermal resistance and the
// construction's heat-transmission coefficient K. Qt-free; the build-up
// dialog shows it and hands the user's edits over.
#include <array>
#include <string>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

inline constexpr int kKouseiRows = 12;

// Columns of the layer grid.
enum KouseiColumn { kColZairyouNo = 1, kColZairyouName, kColD, kColLambda, kColCRho, kColR };

// One entry of the material list (HekitaiZairyou in key order).
struct KouseiMaterial {
    int id = 0;
    std::string name;
    double lambda = 0;
    double crho = 0;
    double r = 0;
};

// One layer row. Numbers are 0 where the cell is empty.
struct KouseiLayer {
    int zairyouNo = 0;  // list position from 1; 0 for a typed-in material
    std::string name;   // a row is a layer exactly when this is not empty
    double d = 0, lambda = 0, crho = 0, r = 0;
    bool rShown = false;  // the R cell holds a text (a computed "0.000" counts)
};

// How the row rule leaves a row's cells.
enum class KouseiRowLock {
    Open,      // nothing typed yet: d, λ, cρ and R open
    ByR,       // a layer given by its resistance only: d, λ, cρ locked
    Computed,  // R locked and computed from d and λ
};

// K = 1 / (ΣR + Σ 1/α) rounded half up to three decimals, α of the kind's two
// sides (a side with α 0 adds nothing). rs: the resistances as shown. 0 when
// rs is empty or the sum is not positive.
double CalcHekitaiK(int kind, const std::vector<double>& rs);

// "熱通過率 Ｋ [W/㎡h℃] (αo = 23, αi = 9)"; "なし" for a side with α 0.
std::string KouseiKLabel(int kind);
// The direction labels beside the top and the bottom row ("↑ 室外", "↓ 室内").
std::array<std::string, 2> KouseiDirectionLabels(int kind);
// The material list entry "[001] 名称".
std::string KouseiMaterialEntry(const KouseiMaterial& material);

class HekitaiKouseiModel {
public:
    // Reads the material list.
    void LoadMaterials(dao::Database& db);
    // Reads the layers of (kind, id) and applies the row rule to each.
    void Load(dao::Database& db, int kind, int id);
    // Stores the named rows as orders 1..n and deletes stored orders beyond n.
    void Save(dao::Database& db) const;

    void SetMaterials(std::vector<KouseiMaterial> materials) { materials_ = std::move(materials); }
    const std::vector<KouseiMaterial>& Materials() const { return materials_; }
    void SetConstruction(int kind, int id)
    {
        kind_ = kind;
        id_ = id;
    }
    int Kind() const { return kind_; }
    int Id() const { return id_; }

    // row 1..12
    const KouseiLayer& Layer(int row) const { return rows_.at(size_t(row - 1)); }
    KouseiRowLock Lock(int row) const;
    bool Locked(int row, int col) const;
    // The text of a cell as the grid shows it.
    std::string CellText(int row, int col) const;

    // The material number typed into column 1: 0 empties the cell; 1..list
    // size takes that material; anything else is refused (false: the old
    // number stays and the window beeps).
    bool SetMaterialNumber(int row, int number);
    // The name typed into column 2; false when a name was blanked (kept).
    bool SetName(int row, const std::string& name);
    // A number typed into columns 3 to 6 (0 empties the cell).
    void SetNumber(int row, int col, double value);

    bool CanInsert() const { return rows_.back().name.empty(); }
    // Inserts a blank row at row (row 12 drops out); false when row 12 holds a layer.
    bool InsertRow(int row);
    void DeleteRow(int row);

    // Row rule and K for one row (0: K only).
    void CalcKousei(int row);
    bool HasK() const { return hasK_; }
    double K() const { return hasK_ ? k_ : 0.0; }
    std::string KText() const;

private:
    KouseiLayer& At(int row) { return rows_.at(size_t(row - 1)); }
    void RecalcK();

    std::vector<KouseiMaterial> materials_;
    std::array<KouseiLayer, kKouseiRows> rows_{};
    int kind_ = 0;
    int id_ = 0;
    bool hasK_ = false;
    double k_ = 0;
};

}  // namespace vrkm
