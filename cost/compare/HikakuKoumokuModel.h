#pragma once
// The two lower grids of the comparison table as plain C++: the comparison
// grid of four headings with two sub-rows each, where every plan gets an entry
// and a rating per row, and the plans' cost figures with their overall
// rating. Holds each cell's text, list, selection and lock, applies the change
// rules a heading, sub-heading or entry sets off, loads the headings before
// the entries (a heading's rules clear its rows' entries) and stores headings
// in "SOUGOU.WK$" and entries and ratings in each plan's "SOUGOUP.WK".
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"

#include <array>
#include <string>
#include <vector>

// One row of the comparison item tree, in key order: the trimmed path (the
// three level numbers as three digits each) and the item text.
struct HikakuKoumokuItem {
    std::string Path;
    std::string Item;
};

// Levels by path: a heading's path ends in "000000"; a sub-heading of P ends
// in "000" but not "000000" and shares P's first three characters; an entry
// item of Q does not end in "000" and shares Q's first six characters.
bool IsHikakuHeading(const std::string& path);
bool IsHikakuSubHeading(const std::string& path, const std::string& heading);
bool IsHikakuEntry(const std::string& path, const std::string& subHeading);

class HikakuKoumokuModel {
public:
    static constexpr int Cols = 9, Rows = 8, Plans = 3, Groups = 4;
    // Column 9 holds, hidden, the paths of its row's sub-heading list.
    static constexpr int kPathCol = 9;
    static constexpr int kHyoukaRows = 5, kOverallRow = 5;
    // Byte limits of the texts of columns 1, 2 and the entry columns.
    static constexpr int kHeadingBytes = 10, kSubHeadingBytes = 20, kEntryBytes = 38;

    struct Cell {
        std::string Text;
        std::vector<std::string> List;
        int Selected = -1;  // list position, -1 none
        bool Locked = false;
    };

    // items: the table SystemHikakuKoumoku in key order; planBits: bit p - 1
    // for each existing plan p.
    HikakuKoumokuModel(std::vector<HikakuKoumokuItem> items, int planBits);
    // The table as the master holds it (opened exclusively and read-only);
    // failures raise dao::Error.
    static std::vector<HikakuKoumokuItem> ReadItems();

    // "△", "○", "◎" of a rating cell, and the overall rating's entries.
    static std::vector<std::string> RatingEntries();
    static std::vector<std::string> OverallEntries();
    // Stored rating code → list position (-1 none) and back.
    static int RatingPosition(const std::string& code);
    static std::string RatingCode(int position);

    // The cell texts and lists from the records: headings first, then each
    // plan's entries and ratings; plans without a bit stay locked. A plan
    // whose record is not given (nullptr) is treated as missing.
    void Load(const SougouKoumokuRecord& headings, const std::array<const SougouPRecord*, Plans>& plans);
    // The same from the work files. An existing plan whose "SOUGOUP.WK" file
    // is missing shows a blank column, locked and never written (no file is
    // made for it); a missing "SOUGOU.WK$" reads as blank headings, one not
    // whole as far as it reads (HeadingsNotice says so). A plan's
    // "SOUGOUP.WK" not whole (missing once the estimate made it) raises
    // VrkError naming each, before anything is read.
    void LoadFiles();

    const Cell& At(int col, int row) const { return cells_[std::size_t(row - 1)][std::size_t(col - 1)]; }
    // Column p of the figures grid: rows 1 to 4 texts, row 5 the overall rating.
    const std::string& Figure(int row, int plan) const { return figures_[std::size_t(plan - 1)][std::size_t(row - 1)]; }
    int Overall(int plan) const { return overall_[std::size_t(plan - 1)]; }
    bool PlanOpen(int plan) const { return plan >= 1 && plan <= Plans && open_[std::size_t(plan - 1)]; }
    const std::vector<std::string>& HeadingPaths() const { return headingPaths_; }

    // The user chose list position index (-1 clears) or typed text into a
    // cell; a locked cell takes nothing. Both run the change rules.
    void Choose(int col, int row, int index);
    void Type(int col, int row, const std::string& text);
    void ChooseOverall(int plan, int index);

    // The records as the save writes them, from the stored ones.
    SougouKoumokuRecord Headings(SougouKoumokuRecord stored) const;
    SougouPRecord PlanRecord(int plan, SougouPRecord stored) const;
    // Writes "SOUGOU.WK$" record 1 and record 1 of every open plan, each
    // only when its bytes change (a missing "SOUGOU.WK$" only for a heading;
    // one not whole only once a heading was typed, then whole).
    void Save() const;
    // What LoadFiles found of headings not whole (the file, why and the step);
    // empty when they read whole.
    const std::string& HeadingsNotice() const { return headingsNotice_; }
    // Whether the project has no headings yet (an earlier release made none):
    // they show blank, and nothing is written for them, until the master's
    // are offered and taken (OfferMasterHeadings), as a new project gets them;
    // the save then makes the file with them.
    bool HeadingsMissing() const { return headingsMissing_; }
    bool HeadingsOffered() const { return headingsOffered_; }
    void OfferMasterHeadings();
    static constexpr const char* kOfferHeadings =
        "このプロジェクトには総合比較表の比較項目がまだ作られていません。\r\n"
        "新しいプロジェクトと同じように、マスターのシステム比較項目を見出しとして入れますか?\r\n"
        "(「はい」で入れた見出しは、この画面を閉じると、このプロジェクトの比較項目として保存されます。)";

    // Figures of rows 1 to 4 from a plan's record; the costs of a plan
    // priced or charged without a unit carry kIncompleteTag.
    static std::array<std::string, 4> FigureTexts(const SougouPRecord& record, bool incomplete = false);
    // The plan's totals leave a unit out (IsPlanIncomplete, read by LoadFiles).
    bool Incomplete(int plan) const { return plan >= 1 && plan <= Plans && incomplete_[std::size_t(plan - 1)]; }

private:
    Cell& CellAt(int col, int row) { return cells_[std::size_t(row - 1)][std::size_t(col - 1)]; }
    void SetKoumokuList(int level, int row, const std::string& path);
    void SetList(int col, int row, std::vector<std::string> list);
    void SetText(int col, int row, const std::string& text);
    void Select(int col, int row, int index);
    void Change(int col, int row);
    static int ByteLimit(int col);
    static bool IsEntryCol(int col) { return col == 3 || col == 5 || col == 7; }

    std::vector<HikakuKoumokuItem> items_;
    int planBits_ = 0;
    std::array<bool, Plans> open_{};
    std::vector<std::string> headingPaths_;
    std::array<std::array<Cell, Cols>, Rows> cells_;
    std::array<std::array<std::string, kHyoukaRows - 1>, Plans> figures_;
    std::array<int, Plans> overall_{-1, -1, -1};
    std::array<bool, Plans> incomplete_{};
    std::string headingsNotice_;
    bool headingsOffered_ = false;
    bool headingsMissing_ = false;
    std::array<SougouPRecord, Plans> planRecords_{};  // the plans' records as LoadFiles read them
    SougouKoumokuRecord loadedHeadings_{};
};
