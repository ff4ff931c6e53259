/*
 * Works out and edits each plan's yearly labour cost and its sum with the repair cost, under one
 * staff mode shared by all plans. Loading checks the input files, fills the grid from each plan's
 * record and then applies the stored mode, which sets the locks and recomputes staff, labour cost
 * and sum. Mode changes and cell entries go through the same per-plan amounts and mark the model
 * as edited. Saving writes only after such an edit, and not when loading was refused. The grid
 * shows amounts rounded down, while the amounts kept beside it hold their fractions for further
 * sums.
 */
#include "cost/compare/IjiSyuuriHiModel.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/TariffPeriods.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kMoney = "#,###,###,##0";
constexpr std::size_t kMoneyWidth = 10;

std::string SougouPath(int plan)
{
    return App().WorkDir + GetPlanFileName("SOUGOUP.WK", plan);
}

// Tests the bare number against the ten-character width, so the grouping commas of the display do
// not count.
bool FitsMoney(double value)
{
    return recordfield::FitNumberText(value, kMoneyWidth).has_value();
}

}  // namespace

// Every cell starts locked; applying a mode later opens cells only for plans that are shown, so
// the columns of the others stay closed to entry.
IjiSyuuriHiModel::IjiSyuuriHiModel() : frame_(ResultFrameKind::Cost, "SOUGOUP.WK", {})
{
    for (auto& row : locked_) row.fill(true);
}

std::vector<std::string> IjiSyuuriHiModel::ModeEntries()
{
    return {std::string("ｍ＝ｓ÷(") + "0.05" + "×ｓ＋" + "2500" + ")", "人員を直接入力", "管理人件費を直接入力"};
}

std::string IjiSyuuriHiModel::Load()
{
    std::string warning = frame_.Open();
    // Its closing writes each plan's totals from its SOUGOUP and its
    // estimate: a window over one it cannot read whole writes nothing.
    for (const ResultPlanEntry& e : frame_.Plans())
        for (WholeInput file : {WholeInput::SougouP, WholeInput::Initial})
            if (const std::string path = NotWholeInput(file, e.Plan); !path.empty())
                warning += (warning.empty() ? "" : "\r\n\r\n") + NotWholeInputText(file, path);
    if (!warning.empty()) {
        refused_ = true;
        return warning;
    }
    clsCalcKeisuu keisuu;
    tanka_ = keisuu.GetValue(603) * 1000;
    for (int i = 0; i < 4; ++i) rates_[std::size_t(i)] = keisuu.GetValue(605 + i);

    int first = 0;
    for (const ResultPlanEntry& e : frame_.Plans()) {
        const int p = e.Plan;
        std::error_code ignored;
        // A listed plan without a result file is passed over and its column stays unshown, which
        // keeps the later steps, saving included, away from it.
        if (!std::filesystem::exists(SougouPath(p), ignored)) continue;
        SougouPRecord r;
        {
            WorkFileHandle f(SougouPath(p), true);
            GetSougouPRec(f, 1, r);
        }
        shown_[std::size_t(p - 1)] = true;
        // The floor area is one value for the whole window, so the last plan read supplies it.
        s_ = CLng(r.NobeYukaMenseki.Value());
        SetText(2, p, FormatNumber(r.SecchiMenseki.Value(), kMoney));
        SetText(5, p, FormatNumber(r.JinkenHi.Value(), kMoney));
        SetText(6, p, FormatNumber(r.SyuuriHi.Value(), kMoney));
        SetText(7, p, FormatNumber(r.IjiHi.Value(), kMoney));
        SetText(11, p, FormatNumber(r.SozeiKouka.Value(), kMoney));
        SetText(13, p, FormatNumber(r.Hokenryou.Value(), kMoney));
        SetText(14, p, FormatNumber(r.SozeiHokenGoukei.Value(), kMoney));
        jinin_[std::size_t(p - 1)] = CInt(r.Jinin.Value());
        jinken_[std::size_t(p - 1)] = r.JinkenHi.Value();
        syuuri_[std::size_t(p - 1)] = r.SyuuriHi.Value();
        goukei_[std::size_t(p - 1)] = r.IjiHi.Value();
        // The staff mode of the lowest plan with results: every close
        // writes the same mode into each plan, so any of them holds it.
        if (first == 0) {
            first = p;
            const int mode = CInt(r.JininMode.Value());
            mode_ = mode >= 0 && mode <= 2 ? mode : 0;
        }
    }
    // With -1 as the previous mode, the stored mode is neither skipped as unchanged nor counted as
    // an edit. The amounts recomputed by this call therefore reach the files only if the user
    // changes something afterwards.
    previousMode_ = -1;
    ChooseMode(mode_);
    return {};
}

std::string IjiSyuuriHiModel::AreaLabel() const
{
    return FormatNumber(s_, "###,##0");
}

std::array<std::string, 4> IjiSyuuriHiModel::RateLabels() const
{
    std::array<std::string, 4> labels;
    for (std::size_t i = 0; i < 4; ++i) labels[i] = FormatNumber(rates_[i], "#0.0");
    return labels;
}

// Choosing the current mode again does nothing, so it neither recomputes the amounts nor marks an
// edit.
void IjiSyuuriHiModel::ChooseMode(int index)
{
    if (index < 0 || index > 2 || index == previousMode_) return;
    // The stored mode applied as the window opens is no edit.
    if (previousMode_ >= 0) edited_ = true;
    SetJininMode(index);
    previousMode_ = index;
}

void IjiSyuuriHiModel::SetJininMode(int mode)
{
    mode_ = mode;
    for (int p = 1; p <= Plans; ++p) {
        if (!PlanShown(p)) continue;
        const std::size_t i = std::size_t(p - 1);
        if (mode == 0) {
            SetLocked(kJininRow, p, true);
            // For an area of 10000 this is 10000 / (500 + 2500) = 3.33, giving 3 persons. The
            // quotient stays below 20 however large the area grows, and an area of 0 gives 0.
            const int16_t m = CInt(s_ / (s_ * 0.05 + 2500));
            SetText(kJininRow, p, std::to_string(m));
            jinin_[i] = m;
        } else if (mode == 1) {
            SetLocked(kJininRow, p, false);
            // The count kept from before is shown again, so going from the calculated mode to
            // direct entry starts from the calculated number.
            SetText(kJininRow, p, std::to_string(jinin_[i]));
        } else {
            SetLocked(kJininRow, p, true);
            SetText(kJininRow, p, "");
        }
        // In mode 2 the labour cost is left as it was, so the user starts typing from the last
        // amount; in the other modes it follows from the staff count just shown.
        if (mode != 2) {
            jinken_[i] = Val(Text(kJininRow, p)) * tanka_;
            SetText(kTankaRow, p, FormatNumber(tanka_, "#,###,###,###"));
            SetLocked(kJinkenRow, p, true);
        } else {
            SetText(kTankaRow, p, "");
            SetLocked(kJinkenRow, p, false);
        }
        SetText(kJinkenRow, p, FormatNumber(std::floor(jinken_[i]), kMoney));
        ShowSum(p);
    }
}

void IjiSyuuriHiModel::ShowSum(int plan)
{
    const std::size_t i = std::size_t(plan - 1);
    goukei_[i] = syuuri_[i] + jinken_[i];
    SetText(kIjiRow, plan, FormatNumber(std::floor(goukei_[i]), kMoney));
}

std::pair<int, int> IjiSyuuriHiModel::FocusCell() const
{
    int col = 1;
    // Counting down leaves the lowest shown plan in col; with no plan shown it stays 1.
    for (int p = Plans; p >= 1; --p)
        if (PlanShown(p)) col = p;
    return {col, mode_ == 2 ? kJinkenRow : kJininRow};
}

void IjiSyuuriHiModel::KeyPress(int row, int col, const TextEditState& edit, int& key) const
{
    // Setting the key to 0 swallows it. The column range is tested first so that the lock is
    // looked up only for plan columns.
    if (col < 1 || col > Plans || Locked(row, col) || (row != kJininRow && row != kJinkenRow)) {
        key = 0;
        return;
    }
    const bool jinin = row == kJininRow;
    // The money is shown with grouping commas and takes them in their places.
    NumericKeyPress(edit, key, jinin ? "####" : "#,###,###,###", jinin ? 9999 : 9999999999.0, 0);
}

std::string IjiSyuuriHiModel::EntryRefusal(int row, int col, const std::string& text) const
{
    if (col < 1 || col > Plans || (row != kJininRow && row != kJinkenRow)) return {};
    // A staff count is judged by the labour cost it leads to, and the sum must fit as well:
    // 9,999,999,999 for labour has ten digits, but with repairs of 1 the sum needs eleven and the
    // entry is refused.
    const double value = TariffNumber(text);
    const double jinken = row == kJininRow ? value * tanka_ : value;
    if (!FitsMoney(jinken) || !FitsMoney(jinken + syuuri_[std::size_t(col - 1)])) return kTooLong;
    return {};
}

// Takes the commas out for editing, "1,234" becoming "1234"; EditEndText puts them back when the
// edit ends. Other rows pass through both unchanged.
std::string IjiSyuuriHiModel::EditStartText(int row, int, const std::string& text) const
{
    if (row != kJinkenRow) return text;
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    return plain;
}

std::string IjiSyuuriHiModel::EditEndText(int row, int, const std::string& text) const
{
    if (row != kJinkenRow) return text;
    return FormatNumber(TariffNumber(text), kMoney);
}

void IjiSyuuriHiModel::ChangeCell(int row, int col, const std::string& text)
{
    if (col < 1 || col > Plans || !PlanShown(col)) return;
    const std::size_t i = std::size_t(col - 1);
    // Each entry row counts only in the mode that opens it; any other combination returns before
    // the edit mark is set and the sum is refreshed.
    if (row == kJininRow && mode_ == 1) {
        const double value = Val(text);
        jinin_[i] = CInt(value);
        jinken_[i] = value * tanka_;
        SetText(kJininRow, col, text);
        SetText(kJinkenRow, col, FormatNumber(std::floor(jinken_[i]), kMoney));
    } else if (row == kJinkenRow && mode_ == 2) {
        jinken_[i] = TariffNumber(text);
        SetText(kJinkenRow, col, EditEndText(row, col, text));
    } else {
        return;
    }
    edited_ = true;
    ShowSum(col);
}

// Decides where the focus goes. A negative target cancels the move and keeps the current cell, and
// an open cell or one outside the grid lets the move go ahead. For a locked target the move is
// replaced by one to the next open cell in the same direction.
IjiSyuuriHiModel::Leave IjiSyuuriHiModel::LeaveCell(int col, int row, int newCol, int newRow)
{
    Leave leave{false, col, row};
    if (newCol < 0 || newRow < 0) {
        leave.cancel = true;
        return leave;
    }
    if (newCol < 1 || newCol > Plans || newRow < 1 || newRow > Rows || !Locked(newRow, newCol)) return leave;
    int targetRow = row, targetCol = col;
    if (newRow != row) {
        const int step = newRow < row ? -1 : 1;
        // Looks for an open row in the new column first, since the column search below runs along
        // the row found here. If neither search succeeds, the target remains the current cell.
        for (int r = newRow; r >= 1 && r <= Rows; r += step)
            if (!Locked(r, newCol)) {
                targetRow = r;
                break;
            }
    }
    if (newCol != col) {
        const int step = newCol < col ? -1 : 1;
        // Moving right from plan 1 when plan 2 is not shown but plan 3 is: column 2 is locked,
        // column 3 is open, so the focus lands on 3.
        for (int c = newCol; c >= 1 && c <= Plans; c += step)
            if (!Locked(targetRow, c)) {
                targetCol = c;
                break;
            }
    }
    leave.cancel = true;
    leave.col = targetCol;
    leave.row = targetRow;
    return leave;
}

void IjiSyuuriHiModel::Save() const
{
    if (refused_ || !edited_) return;
    // Every record is made and checked before the first is written.
    std::array<SougouPRecord, Plans> records;
    for (int p = 1; p <= Plans; ++p) {
        if (!PlanShown(p)) continue;
        const std::size_t i = std::size_t(p - 1);
        SougouPRecord& r = records[i];
        {
            WorkFileHandle f(SougouPath(p), true);
            // The record is read afresh so that the fields this window does not set are written
            // back as stored.
            GetSougouPRec(f, 1, r);
        }
        r.JininMode.SetInt(mode_);
        if (mode_ == 0)
            r.Jinin.SetRightText(Text(kJininRow, p));
        else if (mode_ == 1)
            r.Jinin.SetInt(jinin_[i]);
        else
            r.Jinin.Clear();
        // An amount too wide for its field ends the save here, naming the file, while no plan has
        // been written yet; otherwise some plans could carry the new mode and others the old one.
        if (!r.JinkenHi.FitNumber(jinken_[i]) || !r.IjiHi.FitNumber(goukei_[i]))
            throw VrkError(std::string(RuntimeError::Overflow) + "\r\n" + GetPlanFileName("SOUGOUP.WK", p));
    }
    for (int p = 1; p <= Plans; ++p) {
        if (!PlanShown(p)) continue;
        WorkFileHandle f(SougouPath(p), false);
        PutSougouPRec(f, 1, records[std::size_t(p - 1)]);
    }
}
