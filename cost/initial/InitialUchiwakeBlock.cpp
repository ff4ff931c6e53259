/*
 * Moves one block of fifty priced lines between the plan's INITIAL.WK file and the texts an
 * editing grid shows. Read fills the rows, the edit and row methods change them in memory, and
 * Store writes the block back with its totals. Name, quantity and price are stored from the cell
 * texts, while the costs the grid does not show travel in each row's Line. lastLine_ marks the
 * last used row, and moves, deletions and insertions are judged against it, so a method that adds
 * or removes a row has to keep it right.
 */
#include "cost/initial/InitialUchiwakeBlock.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr double kMaxKingaku = 999999999999.0;  // the 12 characters of the summary record

// Trailing blanks go in either case, leading ones only when left is set, as a right-aligned field
// needs. A text of blanks alone comes back empty, which is how an unused line is recognised.
std::string Trim(const std::string& text, bool left)
{
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    const std::size_t begin = left ? text.find_first_not_of(' ') : 0;
    return text.substr(begin, end + 1 - begin);
}

// The number of a cell shown with thousands separators.
double CellNumber(const std::string& text)
{
    // Val stops at the first character it cannot read, so "1,200" would give 1 unless the
    // separators go first.
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return Val(digits);
}

}  // namespace

std::string InitialUchiwakeBlock::Path() const { return App().WorkDir + GetPlanFileName("INITIAL.WK", plan_); }

std::string InitialUchiwakeBlock::AmountText(double value) { return FormatNumber(value, "##,###,###,###"); }

void InitialUchiwakeBlock::Read(int plan, int type, int system)
{
    // The position is set and the old rows cleared before the file is looked for, so a plan
    // without a file still counts as loaded, with an empty block.
    plan_ = plan, type_ = type, system_ = system;
    rows_ = {};
    lastLine_ = 0;
    otherKingaku_ = 0;
    const std::string path = Path();
    // The editor never makes an estimate that was not calculated.
    if (!fileio::Exists(path)) return;
    try {
        WorkFileHandle file(path, true, InitialUchiwakeRecord::Length);
        InitialKoujiRecord kouji;
        GetInitialKoujiRec(file, CostResultRecords::InitialKouji(type), kouji);
        // system is 0 or 1, so 1 - system picks the other one; EndEdit needs its amount to check
        // the type's total.
        otherKingaku_ = kouji.Kingaku[1 - system].Value();
        for (int n = 1; n <= Lines; ++n) {
            InitialUchiwakeRecord r;
            // The record call counts systems from 1 and lines from 0. By the writer's layout, row
            // 1 of type 3 for the sub system is record 11 + 200 + 50 + 0 = 261.
            GetInitialUchiwakeRec(file, CostResultRecords::InitialUchiwake(type, system + 1, n - 1), r);
            if (WorkFileEOF(file)) break;
            const std::string name = Trim(r.BunruiName.Text(), false);
            // A blank name leaves its row empty without ending the loop, so later lines keep their
            // row numbers and lastLine_ ends on the last named one.
            if (name.empty()) continue;
            Row& row = rows_[std::size_t(n)];
            row.Cells[ColName] = name;
            row.Cells[ColKikaku] = Trim(r.Kikaku1.Text(), true);
            row.Cells[ColKikakuTani] = Trim(r.KikakuTani.Text(), false);
            row.Cells[ColSuuryou] = NumberText(r.Suuryou.Value());
            row.Cells[ColSuuryouTani] = Trim(r.SuuryouTani.Text(), false);
            row.Cells[ColTanka] = FormatNumber(r.Tanka.Value(), "###,###,###");
            row.Cells[ColShiyou] = Trim(r.BuzaiShiyou.Text(), false);
            row.Line.Kingaku = r.Tanka.Value() * r.Suuryou.Value();
            row.Line.HoonTosouHi = r.HoonTosouHi.Value();
            row.Line.TekkyoHi = r.TekkyoHi.Value();
            row.Line.SyuuzenHi = r.SyuuzenHi.Value();
            row.Line.KoushinNensuu = CInt(r.KoushinNensuu.Value());
            row.Cells[ColKingaku] = AmountText(row.Line.Kingaku);
            lastLine_ = n;
        }
    } catch (const std::exception&) {
        throw VrkError(path + " にアクセスできません。");
    }
}

void InitialUchiwakeBlock::Store() const
{
    if (!Loaded()) return;
    const std::string path = Path();
    if (!fileio::Exists(path)) throw VrkError(path + " にアクセスできません。");
    double total = 0;
    // All fifty records are written, so a row that was deleted or has no name replaces whatever
    // the file held in its place.
    std::array<InitialUchiwakeRecord, Lines + 1> records{};
    for (int n = 1; n <= Lines; ++n) {
        const Row& row = rows_[std::size_t(n)];
        InitialUchiwakeRecord& r = records[std::size_t(n)];
        if (Trim(row.Cells[ColName], true).empty()) continue;  // 200 spaces
        r.BunruiName.SetText(row.Cells[ColName]);
        r.Kikaku1.SetRightText(row.Cells[ColKikaku]);
        r.KikakuTani.SetText(row.Cells[ColKikakuTani]);
        r.Suuryou.SetRightText(row.Cells[ColSuuryou]);
        r.SuuryouTani.SetText(row.Cells[ColSuuryouTani]);
        r.Tanka.SetRightText(FormatNumber(CellNumber(row.Cells[ColTanka]), "#########"));
        r.HoonTosouHi.SetRightText(NumberText(std::trunc(row.Line.HoonTosouHi)));
        r.TekkyoHi.SetRightText(NumberText(std::trunc(row.Line.TekkyoHi)));
        r.SyuuzenHi.SetRightText(NumberText(std::trunc(row.Line.SyuuzenHi)));
        r.KoushinNensuu.SetRightText(std::to_string(row.Line.KoushinNensuu));
        r.BuzaiShiyou.SetText(row.Cells[ColShiyou]);
        // Summed from the record fields just filled, not from the row amounts, so the total agrees
        // with the lines as stored.
        total += r.Suuryou.Value() * r.Tanka.Value();
    }
    try {
        WorkFileHandle file(path, false, InitialUchiwakeRecord::Length);
        InitialKoujiRecord kouji;
        GetInitialKoujiRec(file, CostResultRecords::InitialKouji(type_), kouji);
        // Checked whole before anything is written: a total is never cut.
        InitialKoujiRecord updated = kouji;
        // The other system's amount is read anew from the file here; otherKingaku_ serves only the
        // checks during editing.
        const double goukei = total + updated.Kingaku[1 - system_].Value();
        if (!updated.Kingaku[system_].FitNumber(total, "0") || !updated.GoukeiKingaku.FitNumber(goukei, "0"))
            throw VrkError(kTooLargeText);
        for (int n = 1; n <= Lines; ++n)
            PutInitialUchiwakeRec(file, CostResultRecords::InitialUchiwake(type_, system_ + 1, n - 1),
                                  records[std::size_t(n)]);
        PutInitialKoujiRec(file, CostResultRecords::InitialKouji(type_), updated);
    } catch (const VrkError& e) {
        // Both kinds of failure arrive as VrkError, so the text tells them apart: the too-large
        // message passes unchanged, while the rest become the access message.
        if (std::string(e.what()) == kTooLargeText) throw;
        throw VrkError(path + " にアクセスできません。");
    } catch (const std::exception&) {
        throw VrkError(path + " にアクセスできません。");
    }
}

std::string InitialUchiwakeBlock::Text(int row, int col) const
{
    if (row < 1 || row > Lines || col < 1 || col >= ColCount) return {};
    return rows_[std::size_t(row)].Cells[std::size_t(col)];
}

const InitialUchiwakeBlock::Hidden& InitialUchiwakeBlock::LineAt(int row) const
{
    static const Hidden empty;
    return row >= 1 && row <= Lines ? rows_[std::size_t(row)].Line : empty;
}

double InitialUchiwakeBlock::Subtotal() const
{
    double sum = 0;
    for (int n = 1; n <= Lines; ++n) sum += rows_[std::size_t(n)].Line.Kingaku;
    return sum;
}

double InitialUchiwakeBlock::Total(int changedRow, double kingaku) const
{
    double sum = 0;
    // Adds up the block as if changedRow already had the new amount, which lets EndEdit test an
    // edit before it changes a row.
    for (int n = 1; n <= Lines; ++n) sum += n == changedRow ? kingaku : rows_[std::size_t(n)].Line.Kingaku;
    return sum;
}

std::string InitialUchiwakeBlock::BeginEdit(int row, int col) const
{
    const std::string text = Text(row, col);
    if (col == ColTanka) return FormatNumber(CellNumber(text), "#########");
    return text;
}

std::string InitialUchiwakeBlock::EndEdit(int row, int col, const std::string& text)
{
    // The amount column is derived from quantity and price, so text typed there is ignored and the
    // present text returned.
    if (row < 1 || row > Lines || col < 1 || col >= ColCount || col == ColKingaku) return Text(row, col);
    Row& r = rows_[std::size_t(row)];
    std::string kept = text;
    if (col == ColName && Trim(text, true).empty()) kept = r.Cells[ColName];
    // A number is read whole, whether or not it is shown with separators.
    if (col == ColSuuryou) {
        kept.erase(std::remove(kept.begin(), kept.end(), ','), kept.end());
        if (Val(kept) == 0) kept = r.Cells[ColSuuryou];
    }
    if (col == ColTanka) kept = FormatNumber(CellNumber(text), "###,###,###");
    if (col == ColSuuryou || col == ColTanka) {
        const double q = double(CLng(Val(col == ColSuuryou ? kept : r.Cells[ColSuuryou])));
        const double price = CellNumber(col == ColTanka ? kept : r.Cells[ColTanka]);
        const double kingaku = q * price;
        const double total = Total(row, kingaku);
        // Nothing in the row has changed yet, so a refusal leaves cell and amount as they were.
        // The block is tested alone and then together with the other system's amount.
        if (total > kMaxKingaku || total + otherKingaku_ > kMaxKingaku) throw VrkError(kTooLargeText);
        r.Line.Kingaku = kingaku;
        r.Cells[ColKingaku] = AmountText(kingaku);
    }
    r.Cells[std::size_t(col)] = kept;
    // Naming the row just below the last used one is what makes it part of the block.
    if (col == ColName && row == lastLine_ + 1 && !Trim(kept, true).empty()) ++lastLine_;
    return kept;
}

InitialUchiwakeBlock::Move InitialUchiwakeBlock::CheckMove(int col, int row) const
{
    if (col < 0 || row < 0) return Move::Accept;
    if (row < 1 || row > lastLine_ + 1 || row > Lines || col < 1 || col >= ColCount) return Move::Refuse;
    // With seven lines used, row 8 is open but leads to its name column first, and row 9 is
    // refused.
    if (row == lastLine_ + 1 && col != ColName) return Move::ToName;
    return Move::Accept;
}

void InitialUchiwakeBlock::DeleteLine(int row)
{
    if (!CanDelete(row)) return;
    // Copies upwards from the deleted row, then clears row 50, which would otherwise remain as a
    // duplicate of row 49.
    for (int n = row; n < Lines; ++n) rows_[std::size_t(n)] = rows_[std::size_t(n + 1)];
    rows_[Lines] = {};
    --lastLine_;
}

void InitialUchiwakeBlock::InsertLine(int row)
{
    if (!CanInsert(row)) return;
    // Works from the bottom up so that each row is copied before it is overwritten. CanInsert
    // requires lastLine_ below 50, so no used line falls off the end.
    for (int n = Lines; n > row; --n) rows_[std::size_t(n)] = rows_[std::size_t(n - 1)];
    rows_[std::size_t(row)] = {};
    ++lastLine_;
}
