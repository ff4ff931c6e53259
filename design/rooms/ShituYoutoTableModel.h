#pragma once
// The project's room-use table ("SHITUYOU.WK$") as its editor shows it: 100
// rows of 13 columns, each row tagged with its use's ID (-1 a use added since
// loading, 0 an empty row). It holds the two master lists, which row may be
// entered where, the key filter and the end of an edit of each column, copy,
// insert and delete, and the save, which closes the table up in row order and
// marks the heat-load results stale when a use's values changed. Plain C++;
// the window only shows it.
#include "core/modUtilities.h"
#include "core/records/TatemonoRecords.h"
#include "platform/KeyCodes.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PlanEditorServices;

class ShituYoutoTableModel {
public:
    static constexpr int kRows = 100;
    static constexpr int kCols = 13;
    static constexpr int kNameBytes = 20;
    // A room keeps its use's ID in two characters, so new uses get 1 to 99.
    static constexpr int16_t kLastNewId = 99;
    enum Column { ColName = 1, ColStart = 2, ColEnd = 3, ColDensity = 8, ColActivity = 9, ColPattern = 13 };

    static constexpr const char* kCaption = "室用途の編集";
    static constexpr const char* kNewUseRefused = "室用途は99件まで登録できます。";
    static constexpr const char* kUsedByRoom = "この室用途は、既に室に設定されていますので削除できません。";
    static constexpr const char* kDeleteQuestion = "この行を削除します。よろしいですか?";

    static bool IsList(int col) { return col == ColActivity || col == ColPattern; }
    static bool IsNumber(int col) { return col >= 2 && col <= kCols && !IsList(col); }
    // The key filter and field of a number column.
    struct NumberRule {
        const char* mask;
        double maximum;
        int chars;
        const char* format;
    };
    static const NumberRule& Rule(int col);

    // ---- Loading (each raises VrkError with the file's or engine's text)
    // The activities and load patterns of the master, in key order.
    void LoadLists();
    void SetLists(std::vector<std::string> activities, std::vector<std::string> patterns);
    // Records 1 to 100 of WorkDir's "SHITUYOU.WK$" into rows 1 to 100.
    void LoadTable();
    void Load()
    {
        LoadLists();
        LoadTable();
    }
    const std::vector<std::string>& List(int col) const;

    // ---- The cells (rows and columns from 1; others raise VrkError)
    int32_t Tag(int row) const;
    // A list cell's text is its entry's name; empty when none is selected.
    std::string Text(int row, int col) const;
    // The selected entry of a list cell, -1 when none.
    int Selected(int row, int col) const;
    // The stored code of a list cell its list lacks, kept while nothing is
    // selected; 0 otherwise.
    int KeptCode(int row, int col) const;

    // ---- Editing
    enum class Edit { Kept, NewUse, Refused };
    // The user changed a text cell: a name in an empty row starts a use
    // (Refused when no ID is left: the cell goes back to empty); a number is
    // normalised. The cell's new text is Text(row, col).
    Edit CellChanged(int row, int col, const std::string& text);
    // The user picked an entry of a list cell (-1: none, which takes the first).
    void ChooseEntry(int row, int col, int index);
    // Filters a key typed into a cell being edited (key set to 0 when refused).
    static void FilterKey(int col, const TextEditState& edit, int& key);
    // The column a move to (col, row) lands in: an empty row is entered at its name.
    int EnterColumn(int col, int row) const;

    bool InsertEnabled() const;
    bool CopyEnabled(int row) const;

    enum class Copied { Done, NoEmptyRow, NoFreeId };
    // Copies the row into the first empty row as a new use.
    Copied Copy(int row);
    // An empty row before the row; false (nothing done) while the last row is a use.
    bool Insert(int row);
    // Whether the row may go: false when its stored use is named by a room.
    bool MayDelete(int row, PlanEditorServices& editor) const;
    // Deletes the row; the rows below move up and an empty row ends the grid.
    void Delete(int row);

    // ---- Saving
    // Writes the uses in row order from record 1, new uses taking the smallest
    // free IDs in row order, and blanks the records after them; every record
    // is written only when its bytes change. When a value other than a name
    // changed, the header's heat-load flag is set to "0". True when it was.
    // A failure raises VrkError; nothing is written when the table cannot be
    // laid out, and the flag is not touched when the table's write fails.
    // When only the header's write fails, the next save sets the flag.
    bool Save();

    // What loading found of a table not whole (the file, why and the
    // step); empty when it read whole. Such a table is written back only
    // once the user changed a row, or answered yes to writing it as shown.
    const std::string& LoadNotice() const { return loadNotice_; }
    // Whether a row differs from what was loaded.
    bool Edited() const;

private:
    struct Row {
        int32_t tag = 0;
        std::array<std::string, kCols + 1> text{};  // index = column; list columns unused
        std::array<int, 2> selected{-1, -1};        // activity, pattern
        std::array<int, 2> storedCode{0, 0};        // as loaded; kept while nothing is selected
    };
    static int ListSlot(int col);
    const Row& At(int row) const;
    Row& At(int row);
    int FreeIds() const;
    void SetNewRowDefaults(Row& r) const;
    // The code a list cell saves: its entry's position + 1, else the stored code.
    int Code(const Row& r, int col) const;
    bool ValuesDiffer(const Row& r, const ShituYoutoRecord& record) const;

    std::array<std::vector<std::string>, 2> lists_;
    std::array<Row, kRows> rows_{};
    CodeList idList_;
    // The records of the loaded uses by ID, to tell a changed use after a move.
    std::map<int32_t, ShituYoutoRecord> loaded_;
    bool flagPending_ = false;
    std::string loadNotice_;
    std::array<Row, kRows> loadedRows_{};
};
