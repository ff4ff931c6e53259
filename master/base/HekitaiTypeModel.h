#pragma once
// The construction catalogue of one kind as the wall-type editor shows it:
// 100 rows, row n being HekitaiID n; glass and soil edited in full, the six
// layered kinds by symbol and K (K coming from the build-up). Qt-free.
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace dao {
class Database;
}

namespace vrkm {

inline constexpr int kHekitaiRows = 100;

struct HekitaiKind {
    const char* caption;  // the tab's caption
    const char* key;      // the tab's key
    int typeId;           // HekitaiTypeID
};

// The tabs from left to right.
const std::array<HekitaiKind, 8>& HekitaiKinds();
// True for the kinds whose K comes from the build-up (3 to 8).
bool IsLayeredKind(int kind);
// The heading of column 3 ("熱通過率Ｋ\r\n[W/㎡h℃]", for soil the λ form).
std::string HekitaiKHeading(int kind);
// The two entries of the glass-kind list.
const std::array<const char*, 2>& HekitaiGlassKinds();

struct HekitaiRow {
    std::string kigou;
    std::string name;  // kept as stored for the layered kinds
    double k = 0;
    double sc = 0;
    int glassKind = 0;  // list position: 0 transparent, 1 reflective; -1 a kind the list lacks
    // A row read from the master keeps what the window neither shows nor
    // changes: TypeID as stored (a glass kind the list lacks, another kind's
    // figure; nullopt for a blank) until the user picks an entry, and SC.
    bool read = false;
    std::optional<long> storedType;
};

// Called after each record moved by a renumbering (tests inject faults here).
using RenumberStep = std::function<void()>;

// Renumber the kind's records at once: an insert at row moves row..99 one
// down (layers first, from the highest number), a delete removes the row's
// record and layers and moves the rest one up. Records above 100 stay.
void InsertHekitaiRecord(dao::Database& db, int kind, int row, const RenumberStep& step = {});
void DeleteHekitaiRecord(dao::Database& db, int kind, int row, const RenumberStep& step = {});

class HekitaiTypeModel {
public:
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }

    // Fills the rows of the kind from Hekitai (IDs 1..100 only).
    void Load(dao::Database& db, int kind);
    // Writes every row of the kind on show; a row without a symbol deletes its
    // record and layers. Nothing while the kind is 0.
    void Save(dao::Database& db) const;

    // row 1..100
    const HekitaiRow& Row(int row) const { return rows_.at(size_t(row - 1)); }
    bool InUse(int row) const;
    std::string CellText(int row, int col) const;

    // The symbol typed into column 1; false when it was blanked (kept).
    // A new construction gets K 0 (glass: SC 0 and the transparent kind).
    bool SetSymbol(int row, const std::string& text);
    void SetName(int row, const std::string& text);
    void SetK(int row, double k);
    void SetSC(int row, double sc);
    void SetGlassKind(int row, int position);

    // Enabling rule.
    bool CanInsert() const { return !InUse(kHekitaiRows); }
    bool CanBuildUp(int row) const { return IsLayeredKind(kind_) && row >= 1 && InUse(row); }
    // Whether the active cell may move to (col, row); col 1 of a row without
    // a symbol is always reachable.
    bool CanEnter(int col, int row) const;

    // Insert or delete at row: the kind on show is saved first (so layers
    // stored for a row not yet saved move with it), the records are
    // renumbered. Run inside one transaction; move the grid rows (InsertRow,
    // DeleteRow) once it has been committed.
    void InsertRecord(dao::Database& db, int row, const RenumberStep& step = {});
    void DeleteRecord(dao::Database& db, int row, const RenumberStep& step = {});

    // The grid side of an insert or delete.
    void InsertRow(int row);
    void DeleteRow(int row);

private:
    HekitaiRow& At(int row) { return rows_.at(size_t(row - 1)); }

    std::array<HekitaiRow, kHekitaiRows> rows_{};
    int kind_ = 0;
};

}  // namespace vrkm
