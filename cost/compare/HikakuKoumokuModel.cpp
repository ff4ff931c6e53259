/*
 * Holds the comparison table's headings, entries and ratings as a grid of cells, and carries them
 * between the work files and the window. LoadFiles reads the records and hands them to Load, which
 * fills the cells; Choose and Type then edit unlocked cells and run Change, whose rules pass from
 * heading to sub heading to plan entry to rating. Save lays the cells over freshly read records,
 * so fields the table does not show survive. Lists and the paths behind them are kept in the same
 * order, because a chosen position is what finds the path for the next level.
 */
#include "cost/compare/HikakuKoumokuModel.h"


#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/FileIO.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileBukkenInit.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modPrinter.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/WholeInputs.h"
#include "platform/dao.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The index is the rating position 0 to 2; the record stores position + 1.
constexpr const char* kMarks[] = {"△", "○", "◎"};
constexpr const char* kFigureFormat = "###,###,##0";

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The first n characters of both agree (a shorter text counts whole).
bool SameStart(const std::string& a, const std::string& b, std::size_t n)
{
    return a.substr(0, n) == b.substr(0, n);
}

std::string SougouPath()
{
    return App().WorkDir + "SOUGOU.WK$";
}

std::string SougouPPath(int plan)
{
    return App().WorkDir + GetPlanFileName("SOUGOUP.WK", plan);
}

// The text stored unless it changed: a trimmed equal text keeps the stored
// bytes (leading blanks included), so an unchanged close rewrites nothing.
template <std::size_t N>
void StoreText(Field<N>& field, const std::string& text)
{
    if (Trim(field.Text()) == Trim(text)) return;
    field.SetText(text);
}

// The rating code; "0" and a blank both mean none, so a blank is kept.
void StoreRating(Field<1>& field, int position)
{
    // A code outside 1 to 3 also reads as no rating, so it too keeps its stored byte while nothing
    // is chosen.
    if (HikakuKoumokuModel::RatingPosition(field.Text()) == position) return;
    field.SetRightText(HikakuKoumokuModel::RatingCode(position));
}

}  // namespace

// A path has three digits per level: "002000000" is a heading, "002001000" a sub heading under it
// and "002001003" an entry under that.
bool IsHikakuHeading(const std::string& path)
{
    return path.size() >= 6 && EndsWith(path, "000000");
}

bool IsHikakuSubHeading(const std::string& path, const std::string& heading)
{
    // A heading ends in "000" as well, so the second test keeps it out of its own sub headings.
    return EndsWith(path, "000") && !EndsWith(path, "000000") && SameStart(path, heading, 3);
}

bool IsHikakuEntry(const std::string& path, const std::string& subHeading)
{
    return !EndsWith(path, "000") && SameStart(path, subHeading, 6);
}

// Every cell starts locked and only the heading columns are opened here; the plan columns wait for
// Load, which knows which plans have a record.
HikakuKoumokuModel::HikakuKoumokuModel(std::vector<HikakuKoumokuItem> items, int planBits)
    : items_(std::move(items)), planBits_(planBits)
{
    for (auto& row : cells_)
        for (Cell& c : row) c.Locked = true;
    // Column 1 takes a heading in a group's first row only; column 2 every row.
    for (int r = 1; r <= Rows; ++r) {
        CellAt(1, r).Locked = r % 2 == 0;
        CellAt(2, r).Locked = false;
    }
}

// The items come in the order of the table's index, which becomes the order of the drop-down
// lists.
std::vector<HikakuKoumokuItem> HikakuKoumokuModel::ReadItems()
{
    std::vector<HikakuKoumokuItem> items;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("SystemHikakuKoumoku");
    rs.SetIndex("MainKey");
    if (!rs.Eof()) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            items.push_back({Trim(rs.Get("Path").ToString()), rs.Get("Item").ToString()});
    }
    rs.Close();
    db.Close();
    return items;
}

std::vector<std::string> HikakuKoumokuModel::RatingEntries()
{
    return {kMarks[0], kMarks[1], kMarks[2]};
}

std::vector<std::string> HikakuKoumokuModel::OverallEntries()
{
    std::vector<std::string> entries;
    for (const char* mark : kMarks) entries.push_back(std::string(12, ' ') + mark);
    return entries;
}

int HikakuKoumokuModel::RatingPosition(const std::string& code)
{
    // "2" gives position 1; a blank, "0" or "4" falls outside the marks and gives -1.
    const int position = static_cast<int>(Val(code)) - 1;
    return position >= 0 && position < 3 ? position : -1;
}

std::string HikakuKoumokuModel::RatingCode(int position)
{
    // The inverse of RatingPosition: position 1 gives "2", and -1 gives "0".
    return std::to_string(position >= 0 && position < 3 ? position + 1 : 0);
}

std::array<std::string, 4> HikakuKoumokuModel::FigureTexts(const SougouPRecord& r, bool incomplete)
{
    // A plan whose totals leave something out is never compared at its
    // reduced totals, nor at the machine room of a plant left short, without a word.
    const std::string mark = incomplete ? kIncompleteTag : "";
    // The three costs are stored in yen and shown in thousands; the area is shown undivided.
    return {mark + FormatFixed(r.ShokiHiyou.Value() / 1000, kFigureFormat) + " 千円   ",
            mark + FormatFixed(r.EnergyHi.Value() / 1000, kFigureFormat) + " 千円/年",
            mark + FormatFixed(r.NenkanGoukei.Value() / 1000, kFigureFormat) + " 千円/年",
            mark + FormatFixed(r.SecchiMenseki.Value(), kFigureFormat) + " ㎡     "};
}

int HikakuKoumokuModel::ByteLimit(int col)
{
    if (col == 1) return kHeadingBytes;
    if (col == 2) return kSubHeadingBytes;
    // 0 stands for no limit, and Change then leaves the text uncut.
    return IsEntryCol(col) ? kEntryBytes : 0;
}

// Replaces the list but keeps the text: the choice moves to the first equal entry, or to -1 when
// the new list lacks it.
void HikakuKoumokuModel::SetList(int col, int row, std::vector<std::string> list)
{
    Cell& c = CellAt(col, row);
    c.List = std::move(list);
    const auto found = std::find(c.List.begin(), c.List.end(), c.Text);
    c.Selected = found == c.List.end() ? -1 : static_cast<int>(found - c.List.begin());
}

// Text outside the list is allowed and leaves no choice. The rules for dependent cells do not run
// here; the caller follows with Change.
void HikakuKoumokuModel::SetText(int col, int row, const std::string& text)
{
    Cell& c = CellAt(col, row);
    c.Text = text;
    const auto found = std::find(c.List.begin(), c.List.end(), text);
    c.Selected = found == c.List.end() ? -1 : static_cast<int>(found - c.List.begin());
}

void HikakuKoumokuModel::Select(int col, int row, int index)
{
    Cell& c = CellAt(col, row);
    if (index >= 0 && index < static_cast<int>(c.List.size())) {
        c.Selected = index;
        c.Text = c.List[std::size_t(index)];
    } else {
        // A position outside the list clears the text as well, which is how Change blanks a
        // rating.
        c.Selected = -1;
        c.Text.clear();
    }
}

// Level 1 fills the heading cells, level 2 the sub headings of a group, level 3 the entries of all
// plans in one row. An empty path at level 2 or 3 gives empty lists.
void HikakuKoumokuModel::SetKoumokuList(int level, int row, const std::string& path)
{
    std::vector<std::string> list;
    std::string paths;
    if (level == 1) headingPaths_.clear();
    for (const HikakuKoumokuItem& item : items_) {
        const bool chosen = level == 1   ? IsHikakuHeading(item.Path)
                            : level == 2 ? !path.empty() && IsHikakuSubHeading(item.Path, path)
                                         : !path.empty() && IsHikakuEntry(item.Path, path);
        if (!chosen) continue;
        list.push_back(item.Item);
        if (level == 1) headingPaths_.push_back(item.Path);
        // Each path ends with a tab and follows the list's order, so the chosen position counts
        // the tabs to skip in Change.
        if (level == 2) paths += item.Path + "\t";
    }
    if (level == 1) {
        for (int r = 1; r <= Rows; r += 2) SetList(1, r, list);
    } else if (level == 2) {
        // Both rows of the group get the same list and the same paths, since Change looks the path
        // up in the row it is called for.
        for (int r = row; r <= std::min(row + 1, Rows); ++r) {
            SetList(2, r, list);
            CellAt(kPathCol, r).Text = paths;
        }
    } else {
        for (int p = 1; p <= Plans; ++p) SetList(2 * p + 1, row, list);
    }
}

// Applies the rules that follow from a changed cell and calls itself for the cells it changes in
// turn. The calls end at the entry columns, which only set their rating.
void HikakuKoumokuModel::Change(int col, int row)
{
    Cell& cell = CellAt(col, row);
    // A list choice stays chosen when its text is cut.
    if (const int limit = ByteLimit(col); limit > 0 && GetByteLength(cell.Text) > limit)
        cell.Text = CutByteLength(cell.Text, limit);

    if (col == 1) {
        if (row % 2 == 0) return;  // no heading there
        const int sel = cell.Selected;
        const std::string path =
            sel >= 0 && sel < static_cast<int>(headingPaths_.size()) ? headingPaths_[std::size_t(sel)] : "";
        SetKoumokuList(2, row, path);
        // A heading typed freely has no path: the lists below are emptied, but the texts already
        // there stay.
        if (path.empty()) return;
        for (int k = 0; k < 2; ++k) {
            // The group's rows take the first and second sub heading; where the list is too short
            // the row is blanked. Change is called for both, as neither setter clears the entries
            // by itself.
            if (static_cast<int>(CellAt(2, row + k).List.size()) > k)
                Select(2, row + k, k);
            else
                SetText(2, row + k, "");
            Change(2, row + k);
        }
    } else if (col == 2) {
        std::string path;
        if (cell.Selected >= 0) {
            // The path after the tab that ends the entry before the chosen one.
            const std::string& paths = CellAt(kPathCol, row).Text;
            // With "001001000", tab, "001002000", tab and position 1, start moves from 0 to 10 and
            // the nine characters from there are "001002000".
            std::size_t start = 0;
            for (int i = 0; i < cell.Selected && start < paths.size(); ++i) {
                const std::size_t tab = paths.find('\t', start);
                start = tab == std::string::npos ? paths.size() : tab + 1;
            }
            path = paths.substr(std::min(start, paths.size()), 9);
        }
        SetKoumokuList(3, row, path);
        // As with headings, a freely typed sub heading keeps the entries beside it; only one
        // chosen from the list clears them.
        if (path.empty()) return;
        for (int p = 1; p <= Plans; ++p) {
            if (!PlanOpen(p)) continue;
            SetText(2 * p + 1, row, "");
            Change(2 * p + 1, row);
        }
    } else if (IsEntryCol(col)) {
        // Entry columns 3, 5 and 7 belong to plans 1, 2 and 3, each with its rating one column to
        // the right.
        const int plan = (col - 1) / 2;
        if (!Trim(cell.Text).empty()) {
            if (PlanOpen(plan)) CellAt(col + 1, row).Locked = false;
        } else {
            // A rating cannot be given without an entry, so blanking the entry clears and locks
            // it.
            Select(col + 1, row, -1);
            CellAt(col + 1, row).Locked = true;
        }
    }
}

void HikakuKoumokuModel::Load(const SougouKoumokuRecord& headings, const std::array<const SougouPRecord*, Plans>& plans)
{
    for (int p = 1; p <= Plans; ++p) {
        // A plan opens only with its bit set and a record given. This is settled before the
        // headings are filled, because Change asks PlanOpen which entries to clear.
        open_[std::size_t(p - 1)] = (planBits_ >> (p - 1) & 1) && plans[std::size_t(p - 1)];
        for (int r = 1; r <= Rows; ++r) {
            SetList(2 * p + 2, r, RatingEntries());
            CellAt(2 * p + 1, r).Locked = !PlanOpen(p);
            CellAt(2 * p + 2, r).Locked = true;
        }
    }
    // The lists must stand before the texts, or SetText would find no match and the sub heading
    // lists would stay empty.
    SetKoumokuList(1, 1, "");
    // Headings before entries: their rules clear the entries of their rows.
    for (int i = 0; i < Groups; ++i) {
        SetText(1, 2 * i + 1, Trim(headings.Koumoku[i].KoumokuName.Text()));
        // Choosing a listed heading proposes its first two sub headings; the stored ones, blank or
        // not, replace them just below.
        Change(1, 2 * i + 1);
        for (int k = 0; k < 2; ++k) {
            SetText(2, 2 * i + k + 1, Trim(headings.Koumoku[i].SyousaiName[k].Text()));
            Change(2, 2 * i + k + 1);
        }
    }
    for (int p = 1; p <= Plans; ++p) {
        if (!PlanOpen(p)) continue;
        const SougouPRecord& r = *plans[std::size_t(p - 1)];
        for (int i = 0; i < Groups; ++i)
            for (int g = 0; g < 2; ++g) {
                // The record is indexed by line within the group first, then by group: g 1, i 2 is
                // row 6.
                const int row = 2 * i + g + 1;
                SetText(2 * p + 1, row, Trim(r.Seinou[g][i].Text.Text()));
                Change(2 * p + 1, row);
                // Set after Change, which clears the rating beside a blank entry; a stored rating
                // there is thus kept, though its cell stays locked.
                Select(2 * p + 2, row, RatingPosition(r.Seinou[g][i].Hyouka.Text()));
            }
        const auto figures = FigureTexts(r, Incomplete(p));
        std::copy(figures.begin(), figures.end(), figures_[std::size_t(p - 1)].begin());
        overall_[std::size_t(p - 1)] = RatingPosition(r.SougouHyouka.Text());
    }
}

void HikakuKoumokuModel::LoadFiles()
{
    // A plan's entries and figures are never read from, nor saved into, a
    // file that cannot be read whole.
    std::string unreadable;
    for (int p = 1; p <= Plans; ++p)
        if (planBits_ >> (p - 1) & 1)
            if (const std::string path = NotWholeInput(WholeInput::SougouP, p); !path.empty())
                unreadable += (unreadable.empty() ? "" : "\r\n\r\n") + NotWholeInputText(WholeInput::SougouP, path);
    // The texts of all affected plans are gathered first, so that one error names them together.
    if (!unreadable.empty()) throw VrkError(unreadable);
    // The plans' systems the table is headed with.
    RequireWholeDesignCopies({DesignCopy::System});
    SougouKoumokuRecord headings;
    ClearRecord(headings);
    // Headings not whole are shown as far as they read, with a word; kept
    // as stored until one is typed.
    headingsNotice_ = NotWholeDesignText({DesignCopy::Sougou});
    // Cleared on each load, so a second load does not inherit the state of the first.
    headingsOffered_ = headingsMissing_ = false;
    if (fileio::IsRegularOrMissing(SougouPath()) && std::filesystem::exists(SougouPath())) {
        WorkFileHandle f(SougouPath(), true, SougouKoumokuRecord::Length);
        GetSougouRec(f, 1, headings);
        loadedHeadings_ = headings;
    } else if (fileio::IsRegularOrMissing(SougouPath())) {
        // Never made (a project of an earlier release): blank until the
        // headings a new project gets are offered and taken.
        loadedHeadings_ = headings;
        headingsNotice_.clear();
        headingsMissing_ = true;
    } else {
        loadedHeadings_ = headings;
    }
    // Read into the member, not a local, because OfferMasterHeadings loads the same records again.
    std::array<SougouPRecord, Plans>& records = planRecords_;
    std::array<const SougouPRecord*, Plans> given{};
    for (int p = 1; p <= Plans; ++p) {
        if (!(planBits_ >> (p - 1) & 1)) continue;
        const std::string path = SougouPPath(p);
        // A selected plan without a file keeps a null record, so Load leaves it closed and Save
        // does not create the file.
        if (!std::filesystem::exists(path)) continue;
        WorkFileHandle f(path, true, SougouPRecord::Length);
        GetSougouPRec(f, 1, records[std::size_t(p - 1)]);
        given[std::size_t(p - 1)] = &records[std::size_t(p - 1)];
        incomplete_[std::size_t(p - 1)] = IsPlanIncomplete(p);
    }
    Load(headings, given);
}

// Does nothing unless LoadFiles found the headings missing. The second Load refills the whole
// table, so edits made since the first are replaced by the entries as read. loadedHeadings_ stays
// blank.
void HikakuKoumokuModel::OfferMasterHeadings()
{
    if (!headingsMissing_) return;
    const SougouKoumokuRecord offered = MasterSougouKoumoku();
    // Loaded again under them, the plans' entries as read: the headings' rules keep what fits them.
    std::array<const SougouPRecord*, Plans> given{};
    for (int p = 1; p <= Plans; ++p)
        if (PlanOpen(p)) given[std::size_t(p - 1)] = &planRecords_[std::size_t(p - 1)];
    Load(offered, given);
    headingsOffered_ = true;
}

void HikakuKoumokuModel::Choose(int col, int row, int index)
{
    // Locked cells and the path column refuse input; Load gets round this by calling the setters
    // directly.
    if (col < 1 || col >= kPathCol || row < 1 || row > Rows || At(col, row).Locked) return;
    Select(col, row, index);
    Change(col, row);
}

void HikakuKoumokuModel::Type(int col, int row, const std::string& text)
{
    if (col < 1 || col >= kPathCol || row < 1 || row > Rows || At(col, row).Locked) return;
    // A typed text equal to a list entry counts as choosing it, with the same effect on the cells
    // below.
    SetText(col, row, text);
    Change(col, row);
}

void HikakuKoumokuModel::ChooseOverall(int plan, int index)
{
    if (!PlanOpen(plan)) return;
    // No other cell depends on the overall rating, so Change is not needed.
    overall_[std::size_t(plan - 1)] = index >= 0 && index < 3 ? index : -1;
}

// Lays the shown headings over a copy of the given record. Save uses it on the loaded, the blank
// and the stored record, to detect typing, to see whether there is anything to write, and to
// write.
SougouKoumokuRecord HikakuKoumokuModel::Headings(SougouKoumokuRecord stored) const
{
    for (int i = 0; i < Groups; ++i) {
        StoreText(stored.Koumoku[i].KoumokuName, At(1, 2 * i + 1).Text);
        for (int k = 0; k < 2; ++k) StoreText(stored.Koumoku[i].SyousaiName[k], At(2, 2 * i + k + 1).Text);
    }
    return stored;
}

SougouPRecord HikakuKoumokuModel::PlanRecord(int plan, SougouPRecord stored) const
{
    for (int i = 0; i < Groups; ++i)
        for (int g = 0; g < 2; ++g) {
            const int row = 2 * i + g + 1;
            // Only entries and ratings are replaced; the cost figures stay as they are in the
            // given record.
            StoreText(stored.Seinou[g][i].Text, At(2 * plan + 1, row).Text);
            StoreRating(stored.Seinou[g][i].Hyouka, At(2 * plan + 2, row).Selected);
        }
    StoreRating(stored.SougouHyouka, Overall(plan));
    return stored;
}

void HikakuKoumokuModel::Save() const
{
    SougouKoumokuRecord blank;
    ClearRecord(blank);
    const SougouKoumokuRecord shown = Headings(loadedHeadings_);
    // Comparing bytes works because StoreText leaves the field of an unchanged text untouched.
    const bool typed = std::memcmp(&shown, &loadedHeadings_, sizeof shown) != 0;
    // Headings not whole and not typed over are left as they are, named
    // again by their readers; typed over, they are written whole.
    const bool mend = !headingsNotice_.empty();
    // When there is no file yet, one is made only if some heading has text; an untouched blank
    // table creates none.
    if ((!mend || typed) && (std::filesystem::exists(SougouPath()) || !IsBlankRecord(Headings(blank)))) {
        {
            WorkFileHandle f(SougouPath(), false, SougouKoumokuRecord::Length);
            SougouKoumokuRecord stored;
            GetSougouRec(f, 1, stored);
            SougouKoumokuRecord headings = Headings(stored);
            // The project's own headings, as a new project's are.
            if (mend || headingsOffered_) headings.KoumokuFLG.SetText("1");
            PutSougouRec(f, 1, headings);
        }
        // Trimmed after the inner block has ended and its file handle is gone.
        if (mend) TrimDesignCopy(SougouPath(), SougouKoumokuRecord::Length, 1);
    }
    for (int p = 1; p <= Plans; ++p) {
        if (!PlanOpen(p)) continue;
        WorkFileHandle f(SougouPPath(p), false, SougouPRecord::Length);
        // Read again just before writing, so the record keeps what was stored in its other fields
        // since the load.
        SougouPRecord stored;
        GetSougouPRec(f, 1, stored);
        PutSougouPRec(f, 1, PlanRecord(p, stored));
    }
}
