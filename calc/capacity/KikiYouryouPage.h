#pragma once
// The pages of the two capacity windows, "熱源機器容量" (F15, the plan's
// NETUYOU file) and "空調機能力" (F16, its KUUYOU file): the list of
// equipment groups, a page of equipment rows with corrected capacities and
// building totals, the edits of model and quantity, the cursor rules of the
// grid and the save of a page. The twins differ only in the small hooks of
// YouryouKind. Plain C++; the windows mirror a page into their grid.
#include "calc/capacity/PeakCutLoads.h"
#include "calc/frame/ResultFrame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class YouryouKind { Netuyou, Kuuyou };

// An entry of the group combo: name (40 bytes), 10 blanks, byte 51, group code.
struct YouryouListEntry {
    std::string Text;
    int32_t ItemData = 0;  // the record number of the group's first row
};

// The group's name as the list shows it: the entry's code stays out of sight.
std::string YouryouListName(const YouryouListEntry& entry);

std::vector<YouryouListEntry> MakeNetugenList(int plan, int netugen);
std::vector<YouryouListEntry> MakeKuuchoukiList(int plan, int netugen);

enum class YouryouLayout { Central, PerSystem, PerRoom };

inline constexpr int kYouryouLastCol = 10;  // columns 0 to 10, 10 hidden
inline const char* const kNashi = "(なし)";
// The entry after the models that gives a unit's row back to the capacity
// run: the model is stored blank (nothing chosen), and the next run
// chooses it from the loads.
inline const char* const kFromLoads = "(負荷から選ぶ)";
inline const char* const kNotApplicable = "   －    ";
inline const char* const kDitto = "  〃";

struct YouryouRow {
    std::array<std::string, kYouryouLastCol + 1> Text;
    std::vector<std::string> Models;  // entry 0 "(なし)", then KikakuListText
    int Model = -1;                   // the chosen entry; -1 none
    bool QuantityLocked = true;
    int Kubun = 0;                    // ReiDanKubunID
    std::array<double, 2> Hosei{1, 1};
    int Bunkatsu = 1;                 // divided rooms; 1 on all but per-room rows
    bool HeatingShort = false;        // its heating capacity (column 8) below its heating load
    // False for a central cooling-and-heating unit whose plan heats with
    // another source: its heating rating meets no load, and is never short.
    bool Heats = true;
    // Sized, as the capacity run sizes it, on both its cooling and its
    // heating load: the units counted after a pick meet both.
    bool BothRatings = false;
    // The stored model number when the catalogue no longer lists it (0: listed
    // or none). Its cell says so (Text[3]); the record keeps it until the
    // user edits the page.
    int NotListed = 0;
    // The stored position names another model than the one recorded when it
    // was chosen (NotListed holds the position): shown with the chosen
    // model's record, without capacities, and kept as stored by the save
    // until the user picks a model.
    bool Repointed = false;
    // The user picked the row's model on the page (the stored one too): the
    // save records what the position names now as the row's choice.
    bool Picked = false;
    // The count is one the user typed (here or when the page was last
    // saved): later capacity runs keep it unless the loads call for more.
    bool Typed = false;
    // The model is one the user picked here or before (its count counted on
    // the loads then): later capacity runs keep it too while it meets them.
    bool UsersModel = false;
    // The model entry and count the user typed last on this row (-1: none):
    // picking that model back after trying another brings the count back.
    int TypedModel = -1;
    std::string TypedCount;
    // No unit of the row is priced or charged: chosen as none (a central
    // unit's spare rows under it with it), or a model with no units.
    bool LeftOut = false;
    // Nothing chosen (stored blank): the next capacity run chooses the
    // unit from the loads. Its model cell shows kFromLoads.
    bool FromLoads = false;
    // A count the user typed below what the row's loads need: the next
    // capacity run raises it, so the costs wait for that run.
    bool CountShort = false;
    // A central unit's spare row (shown as a ditto of the row above): the
    // run leaves it (なし), so it is never given back to the run alone.
    bool Spare() const { return Text[2] == kDitto; }
    // The model list's entry of kFromLoads: after the models and a model
    // the catalogue no longer lists; -1 on a spare row, which has none.
    int FromLoadsEntry() const
    {
        return Spare() ? -1 : static_cast<int>(Models.size()) + (NotListed ? 1 : 0);
    }
};

struct YouryouPage {
    YouryouKind Kind = YouryouKind::Netuyou;
    YouryouLayout Layout = YouryouLayout::Central;
    bool HasGrid = false;  // false: the list is empty, the grid has no rows at all
    std::array<std::string, kYouryouLastCol + 1> Heading;
    std::vector<YouryouRow> Rows;  // grid rows 1 to RowCount
    std::array<std::string, kYouryouLastCol + 1> Total;  // the "建物合計" row
    bool TotalHeatingShort = false;  // the building's heating capacity below its heating load
    // A row's unit is left out (LeftOut): the page says that the estimate
    // and the running cost go without it, before either is run.
    bool LeftOut = false;
    // A row is given back to the capacity run (FromLoads): the page says
    // that the run chooses it, and that the costs wait for that run.
    bool FromLoads = false;
    // A row's typed count falls short of its loads (CountShort): the page
    // says that the capacity run raises it, and that the costs wait for it.
    bool CountShort = false;
    bool NoteVisible = false;
    // A heat-source page of cooling units beside a tank: the loads shown and
    // the note follow what the units chosen on the page leave it to store.
    PeakCutLoads PeakCut;
    // A model or quantity taken from the user: only then does the save write.
    bool Edited = false;
    // Said under the headings of a page without rows (empty: nothing).
    std::string Notice;
    // The path of the page's file when it cannot be read whole, or of the
    // heat loads a page beside a tank reads: the window says so, and the
    // page is never saved.
    std::string Unreadable;

    int RowCount() const { return static_cast<int>(Rows.size()); }
    bool Col1Hidden() const { return Layout == YouryouLayout::Central; }
    // Grid cell (row 1 … RowCount + 1, col 0 … 10): only the model and a
    // quantity with a model can be edited.
    bool Unlocked(int row, int col) const;
    const std::string& Cell(int row, int col) const;
};

// The heading texts of an empty page.
YouryouPage EmptyYouryouPage(YouryouKind kind);

// Said after the path of a capacity file that cannot be read whole.
inline const char* const kYouryouUnreadable =
    "ファイルが壊れているため、この画面で変更した内容は保存しません。";
// Said instead when the capacity run made the file and it is missing.
inline const char* const kYouryouMissing =
    "ファイルが見つからないため、この画面で変更した内容は保存しません。";

inline const char* const kNoRoomUsesTheSystem =
    "この熱源システムはどの室にも使われていないため、機器を選定していません。";
// The F15 page of a heat-source system (0 main, 1 sub) whose list is empty.
// A defined system that no air-conditioned room uses keeps the catalogue
// headings of its source (the cooling one, else the heating one) and says
// why it has no equipment; otherwise the empty page. Master failures raise
// VrkError.
YouryouPage EmptyNetugenPage(int plan, int netugen);

// The path of the plan's NETUYOU or KUUYOU file when its equipment rows
// cannot be read whole (cut inside a record, a figure that is no number, a
// row for a floor, system or room the plan lacks, a system or room whose
// loads call for a unit without its row), else "". Missing once the capacity
// run is complete, the file is judged as the empty file a run would read.
std::string UnreadableYouryouFile(YouryouKind kind, int plan);

// Whether the plan's file reads as its writer writes its records (a
// regular file, whole records, every figure a number), whatever the plan
// now calls for: its rows then tell what the user left in F15/F16. A
// missing file has no rows and reads so.
bool AreYouryouRowsReadable(YouryouKind kind, int plan);

// Fills the page of a list entry. Master or work-file failures raise VrkError.
YouryouPage ShowNetuyou(int plan, int netugen, const YouryouListEntry& entry, const CapacityBasis& basis);
YouryouPage ShowKuuyou(int plan, int netugen, const YouryouListEntry& entry, const CapacityBasis& basis);

// The building-total row, and which heating capacities fall short; on a
// page beside a tank first the loads and the note its units call for.
void CalcGoukei(YouryouPage& page);

// Marks the rows whose heating capacity is below the heating load they show
// (on a central page with the capacity of the ditto rows under them) and
// the total row when the building's is; a row without a heating load never.
// The load shown is the one the unit was sized against: under a tank that
// also serves heating, the heating day's peak-cut level.
void MarkHeatingShortfall(YouryouPage& page);

// What a page with a row left out says (kLeftOutNote), and marks the rows
// and the page (LeftOut); CalcGoukei calls it.
inline const char* const kLeftOutNote =
    "機種が (なし) か台数が 0 の機器は、イニシャルコストにもランニングコストにも計上されません (見積は不完全になります)。";
void MarkLeftOut(YouryouPage& page);

// A page of a project whose region the master no longer holds: no capacity
// is corrected for a climate the project does not have, so the corrected
// capacities, their totals and the shortfall marks are left blank; the
// units, their storeys, counts and loads stay shown.
void WithoutClimate(YouryouPage& page);

inline const char* const kHeatingShortfall = "暖房能力が暖房負荷に満たない機器があります。";
// What the engineer can do about it, said after the units named.
inline const char* const kHeatingShortfallRemedy =
    "「熱源機器容量」(空調機は「空調機能力」) の画面で能力の大きい機種か台数を選ぶか、暖房に別の熱源を設けてください。";
// The capacity rows of a plan, both heat-source systems, F15's and F16's,
// whose heating capacity falls short, one line each as the capacity run's
// notice names them: plan, ﾒｲﾝ/ｻﾌﾞ, group, the row's system or room, the
// heating capacity and load. Master or work-file failures raise VrkError.
std::vector<std::string> HeatingShortfalls(int plan, const CapacityBasis& basis);

// Int(f × C × 100) / 100 computed as (f × C) × 100; C itself when f is 1.
double HoseiNouryoku(double c, double f);

// A model chosen on row r (from 1): the capacities, the automatic quantity
// and the totals. Returns the refusal to show (the row unchanged) when the
// model or the quantity does not fit its field; empty when taken.
std::string ChangeModel(YouryouPage& page, int row, int entry);

// Row r (not a spare row) given back to the capacity run: its model and
// count cleared (stored blank), a central unit's spare rows under it to
// (なし) as the run leaves them; the run chooses the unit from the loads.
void TakeFromLoads(YouryouPage& page, int row);

inline const char* const kFromLoadsNote =
    "「(負荷から選ぶ)」の機器は、「機器容量計算」をやり直すと負荷から選ばれます。それまでイニシャルコストの計算はできません。";
inline const char* const kCountShortNote =
    "台数が負荷を満たさない機器は、「機器容量計算」をやり直すと負荷を満たす台数に増えます。それまでイニシャルコストの計算はできません。";

// A quantity typed on row r: `typed` the cell's text, `enterText` the text
// before the edit. F16 asks through `ask` (the question, true for Yes) when
// the quantity is not a multiple of the divided rooms; No restores enterText.
void ChangeQuantity(YouryouPage& page, int row, const std::string& typed, const std::string& enterText,
                    const std::function<bool(const std::string&)>& ask);

// The question F16 asks for a quantity that is not a multiple of the divided rooms.
std::string BunkatsuQuestion(const std::string& enterText, int64_t quantity, int bunkatsu);

// Where the active cell goes when a move from (row, col) to (newRow, newCol)
// lands on a locked cell: the nearest unlocked cell in the direction of the
// move, else where it was.
void FindUnlockedCell(const YouryouPage& page, int row, int col, int newRow, int newCol, int& targetRow,
                      int& targetCol);

// Writes the page back into its records, only the bytes that changed; when
// anything changed, the initial-cost stage flag goes to "0". Returns whether
// anything changed. A page the user did not edit writes nothing. A file that
// cannot be opened raises VrkError, nothing written; a page whose file was
// unreadable (Unreadable) writes nothing.
bool SaveNetuyou(int plan, int netugen, const YouryouListEntry& entry, const YouryouPage& page);
bool SaveKuuyou(int plan, int netugen, const YouryouListEntry& entry, const YouryouPage& page);
