#pragma once
// The building overview without its window: the building fields, the wall-kind
// table (6 rows) and the floor table (20 rows) as the window shows them, their
// load from TATEMONO.WK$ and HEKITAIK.WK$, the completeness check, the save
// with the stage flags it resets, and the row commands of the floor table.
// Rows are counted from 1 as on screen; columns of the floor table too.
#include "core/ClimateRegion.h"
#include "core/modUtilities.h"
#include "design/building/HekitaiData.h"
#include "design/building/StageMarks.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kFloorRows = 20;
inline constexpr int kFloorCols = 13;
inline constexpr int kHekitaiRows = 6;

// An entry of a master drop-down list: its text and its item value.
struct MasterListEntry {
    std::string Name;
    int32_t ItemData = 0;
};

// A building use or structure the project stores where the master lacks its
// number or holds another under it: kept as stored until another is chosen.
struct KeptListValue {
    int32_t ID = 0;          // 0: none kept
    std::string Name;        // the project's text, trimmed
    std::string MasterName;  // the master's name at ID where it names another
};

// Floor-table columns.
enum FloorCol : int {
    colFloor = 1,         // floor-range text, locked
    colKaidaka = 2,       // storey height "0.0"
    colTenjouDaka = 3,    // ceiling height "0.0"
    colKyuujitu = 4,      // holiday pattern (combo; see FloorTableRow::Kyuujitu)
    colGaihekiKigou = 5,  // outer-wall symbol, locked
    colGaihekiK = 6,      // "0.000"
    colGlassKigou = 7,    // glass symbol, locked
    colGlassK = 8,        // "0.000"
    colGlassSC = 9,       // "0.000"
    colMadoRitu = 10,     // window ratios "0", columns 10 to 13
};

// What a number field or column may hold: the key filter's pattern and
// maximum (the minimum is 0) and the longest text typed, in bytes.
struct NumberLimits {
    const char* Format;  // null: not a typed number
    double Maximum;
    int MaxLen;
};
// Floor-table column 1..13 (column 0 and the columns not typed: Format null).
NumberLimits FloorColumnLimits(int col);
inline constexpr NumberLimits kKaisuuLimits[2] = {{"##", 60, 2}, {"#", 9, 1}};
inline constexpr NumberLimits kNobeMensekiLimits = {"######", 999999, 6};
inline constexpr NumberLimits kHekitaiKLimits = {"###.###", 999.999, 7};
// True when the text is a number as the key filter lets it be typed (digits
// and at most one point, nothing else) within 0 and the maximum; the area may
// carry its grouping commas.
bool WithinLimits(const std::string& text, const NumberLimits& limits);

// The first field the completeness check finds wanting, in the Enter order.
struct IncompleteField {
    enum Kind { None, KisyouChiku, TatemonoYouto, Kaisuu0, Kaisuu1, NobeMenseki, TatemonoKouzou, Houi, HekitaiCell,
                FloorCell };
    Kind Field = None;
    int Row = 0;  // wall-kind or floor row
    int Col = 0;  // floor-table column
    int Over = 0;  // the floor row that already holds a storey of Row (0: none)
};

struct FloorTableRow {
    // 0 empty, -1 new (a range but no floor ID yet), 1..20 saved: its FloorID.
    int32_t Value = 0;
    // Text[c] is the text of column c (1..13); column 4 is held as Kyuujitu.
    std::array<std::string, kFloorCols + 1> Text;
    int Kyuujitu = -1;  // index in KyuujituList, -1 when nothing is chosen
    // A holiday pattern the row stores and the master lacks: kept as stored,
    // shown by its number, until the user picks an entry (0: none).
    int KeptKyuujitu = 0;
    HekitaiData Gaiheki;
    HekitaiData Glass;
    // The saved row a new row was copied from (also through a copy of a
    // copy), whose systems it gets at the save; 0 none.
    int16_t CopiedFrom = 0;
    // A copy still holding the storeys of the row it was copied from, until
    // it is given its own: it holds none of them back from the other rows,
    // so that the row copied can be narrowed first.
    bool CopyPending = false;
    friend bool operator==(const FloorTableRow&, const FloorTableRow&) = default;
};

struct HekitaiTableRow {
    std::string Kigou;  // column 1, locked
    std::string K;      // column 2: K, for the soil its conductivity
    HekitaiData Hekitai;
    friend bool operator==(const HekitaiTableRow&, const HekitaiTableRow&) = default;
};

struct EditCommands {
    bool Delete = true;
    bool Insert = false;
    bool Copy = false;
};

// What the construction picker hands back after OK. ID 0 means the caller's
// own current construction was kept.
struct PickedHekitai {
    int16_t ID = 0;
    std::string Kigou;
    double K = 0;
    double SC = 0;
    int16_t TypeID = 0;
    std::string HekitaiName;
    std::vector<KouseiZairyouData> KouseiZairyou;
};

// The eight entries of the drawing-direction list, index i = HouiID i + 1.
const std::vector<std::string>& HouiEntries();
// Captions of the window-ratio columns 10 to 13 for a direction index.
std::array<std::string, 4> OrientationCaptions(int houiIndex);
// The construction kind (HekitaiTypeID) of wall-kind table row 1..6.
int16_t HekitaiKindOfRow(int row);
// A row's storeys as the table holds them: first and last of column 1.
int FirstStorey(const FloorTableRow& row);
int LastStorey(const FloorTableRow& row);

// What choosing another region does to the project's air-conditioned months
// (the running cost's 空調期間, kept in the building record).
struct RegionMonths {
    enum Action {
        Stay,  // they stay as they are: nothing would change, or the region's are not all entered
        Take,  // they become the region's: a new project has none of its own
        Ask,   // the user says: the project has months of its own that the region's would change
    };
    Action What = Stay;
    std::string Region;                // the region chosen, "仙台 (9)"
    std::vector<std::string> Changes;  // the months that would change, "5月: 空調する → しない"
    bool NotEntered = false;           // the region's months are not all entered yet
};

// The question F01's close asks where RegionMonths says Ask; No keeps the project's months.
std::string RegionMonthsQuestion(const RegionMonths& months);
// Said after the save where the region chosen has months not entered: what
// the project's months are now, and how to take the region's once entered.
std::string RegionMonthsLaterText(const RegionMonths& months);

class TatemonoGaiyouModel {
public:
    // Master lists (filled by LoadMasterLists).
    std::vector<MasterListEntry> KisyouChikuList;
    std::vector<MasterListEntry> TatemonoYoutoList;
    std::vector<MasterListEntry> TatemonoKouzouList;
    std::vector<MasterListEntry> KyuujituList;  // item value = KyuujituID

    // Building fields; list indexes are -1 when nothing is chosen.
    int KisyouChiku = -1;
    // The region the project stores where the master has no such entry (a
    // region an earlier user added to their own master) or holds another
    // region at its number (MasterName); kept as stored until an entry is
    // chosen. ChikuID 0: none missing.
    StoredClimateRegion MissingKisyouChiku;
    int StoredChikuID = 0;                // the region number as stored
    RecordedClimateRegion RecordedRegion;  // what the project recorded of its region; none in earlier projects
    std::vector<int> ProjectsPlaceIDs;     // the master's rows that stand where the project's region was recorded
    bool RegionTakenByNumber = false;      // an earlier project's region, taken by its number at open
    std::array<std::string, 12> ProjectMonths;  // the air-conditioned months as stored ("1", "0"; blank none yet)
    // The user's answer when the region's months are asked about: take them (true) or keep the project's.
    bool TakeRegionMonths = false;
    std::string Syozaichi;
    int TatemonoYouto = -1;
    KeptListValue KeptTatemonoYouto;
    std::string TatemonoYoutoName;
    std::array<std::string, 2> Kaisuu;  // storeys above and below ground
    std::string NobeMenseki;            // as shown, "#,###"
    int TatemonoKouzou = -1;
    KeptListValue KeptTatemonoKouzou;
    std::string TatemonoKouzouName;
    int Houi = 0;  // index in HouiEntries()

    std::array<HekitaiTableRow, kHekitaiRows> HekitaiRows;
    std::array<FloorTableRow, kFloorRows> FloorRows;
    CodeList UsedFloorIDs;  // floor IDs of the saved rows

    bool EntryComplete = false;
    // Filled by the save: the new rows that were copied from saved ones, or
    // typed over storeys a saved row stood for (split from it), as (the
    // FloorID the save gave, the FloorID of the row copied or split).
    std::vector<std::pair<int16_t, int16_t>> CopiedRows;
    StageMarks Marks;  // set by edits and the save's comparisons, applied by the save
    // What the load found of the building's files not whole (the file, why
    // and the step); empty when they read whole. The window says it, and
    // saves what it shows over them only on the user's word or an edit.
    std::string LoadNotice;

    FloorTableRow& Floor(int row);
    const FloorTableRow& Floor(int row) const;
    HekitaiTableRow& Hekitai(int row);
    const HekitaiTableRow& Hekitai(int row) const;

    // Load and save (work files in WorkDir, master in MasterDir).
    void LoadMasterLists();
    void LoadTatemono();
    void SaveTatemono();

    // Whether region entry `index` is the region the project already has:
    // the master's row at the stored number where it is the project's, or a
    // row standing at the coordinates, or of the name, the project recorded
    // (the region at another number). Choosing it again keeps 所在地 as the
    // user typed it.
    bool IsProjectsRegionEntry(int index) const;
    // 所在地 once region entry `to` is chosen over entry `from` (-1: none):
    // an address typed is the user's and is kept, whichever region is chosen;
    // only a blank one, or the name of the region left (as the choice put it
    // there, whole or cut to the field), follows the choice.
    std::string SyozaichiAfterChoice(const std::string& address, int from, int to) const;

    // What the save does to the air-conditioned months with the region chosen.
    // Any region chosen keeps the project's own months unless the user says
    // otherwise; a region whose months are not all entered gives none.
    RegionMonths MonthsOfChosenRegion() const;

    // Whether every entry the save writes is as in `loaded` (the model as
    // loaded): the window was closed without an edit.
    bool SameEntries(const TatemonoGaiyouModel& loaded) const;

    bool CheckTatemonoEntry() const;
    IncompleteField FirstIncompleteField() const;
    // Where an unfinished field is, as the window labels it, for the close
    // question: "延床面積", "フロア 2行目 (  1～  3階) 休日" and the like.
    std::string IncompleteFieldName(const IncompleteField& field) const;
    bool IsFloorRowComplete(int row) const;
    // The first cell of a filled row that is missing or out of its range (0: none).
    int FirstIncompleteFloorCol(int row) const;
    EditCommands RefreshEditCommands(int row) const;

    // Stage flag 0 of the project header.
    static int16_t EntryOKFlg();
    static void SetEntryOKFlg(int16_t value);

    // Floor-table edits.
    // The floor-range dialog was confirmed on a row: the range text, and for
    // an empty row the new state and the heights and holiday of the rows above.
    void SetFloorRange(int row, int first, int last);
    // Why storeys first..last cannot stand in a row: storeys the building
    // lacks (its storeys above and below ground as the counts give them) or
    // storeys another row holds; empty when they can.
    std::string FloorRangeRefusal(int row, int first, int last) const;
    // The first row whose storeys the building does not have or another row
    // holds, and why in the words the floor-range dialog refuses them with;
    // {0, ""} when every row may stand.
    std::pair<int, std::string> FloorRowRefusal() const;
    // The rows whose storeys lie past the storey counts: "フロア 2行目 (2～3階)".
    std::vector<std::string> RowsPastStoreyCounts() const;
    // The rows keeping a holiday pattern the master lacks: "フロア 2行目 (2～3階): 休日 (99)".
    std::vector<std::string> RowsWithUnlistedHoliday() const;
    // Reformats a cell after the user changed it; lastCellText is the text the
    // cell had when it was entered.
    void ChangeFloorCell(int row, int col, const std::string& lastCellText);
    void ChangeHekitaiCell(int row, const std::string& lastCellText);
    // Copies a row into the first empty row; returns that row, 0 when none.
    int CopyRow(int row);
    void InsertRow(int row);
    // Deletes a row after the user confirmed; a saved row's floor is removed
    // from the other work files at once.
    void DeleteRow(int row);
    void PickFloorGaiheki(int row, const PickedHekitai& picked);
    void PickFloorGlass(int row, const PickedHekitai& picked);
    void PickHekitai(int row, const PickedHekitai& picked);
};

// The order in which the save writes the floor rows: the row indexes 0..19 of
// the rows holding a floor in the table's order, empty rows last.
std::array<int, kFloorRows> FloorSaveOrder(const std::array<FloorTableRow, kFloorRows>& rows);
