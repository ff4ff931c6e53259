/*
 * Keeps two copies of each plan's text, the edited one and the one last read or written, and Write
 * compares them to store just what differs. The mode picks the file name for both Read and Write,
 * so it must be settled before Read and stay the same until Write.
 */
#include "cost/compare/MemoTexts.h"

#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"

namespace {

std::string PlanPath(const char* base, int plan) { return App().WorkDir + GetPlanFileName(base, plan); }

std::string ReadText(const std::string& path) { return fileio::Exists(path) ? fileio::ReadAll(path) : std::string(); }

// Turns plan 1 to 3 into index 0 to 2; any other number raises an error before an array is
// touched.
std::size_t Slot(int plan)
{
    if (plan < 1 || plan > 3) throw VrkError(RuntimeError::OutOfRange);
    return std::size_t(plan - 1);
}

}  // namespace

MemoTexts::MemoTexts(int mode) : mode_(mode == kMainEquipment ? kMainEquipment : kRemarks) {}

void MemoTexts::SetMode(int mode)
{
    if (mode == kMainEquipment || mode == kRemarks) mode_ = mode;
}

const char* MemoTexts::Caption() const { return mode_ == kRemarks ? "備考" : "主要機器仕様"; }
const char* MemoTexts::FileBase() const { return mode_ == kRemarks ? "TOKUCYOU.WK" : "SYUKIKI.WK"; }
int MemoTexts::MarkerLine() const { return mode_ == kRemarks ? 6 : 8; }

void MemoTexts::Read()
{
    for (int p = 1; p <= 3; ++p) {
        const std::size_t s = Slot(p);
        exists_[s] = ExistsPlan(p);
        text_[s] = saved_[s] = exists_[s] ? ReadText(PlanPath(FileBase(), p)) : std::string();
    }
}

const std::string& MemoTexts::Text(int plan) const { return text_[Slot(plan)]; }

void MemoTexts::SetText(int plan, std::string bytes) { text_[Slot(plan)] = std::move(bytes); }

bool MemoTexts::Changed(int plan) const { return text_[Slot(plan)] != saved_[Slot(plan)]; }

std::vector<int> MemoTexts::Write()
{
    std::vector<int> written;
    for (int p = 1; p <= 3; ++p) {
        const std::size_t s = Slot(p);
        // A plan that did not exist at Read is passed over even when its text was set.
        if (!exists_[s] || !Changed(p)) continue;
        fileio::ReplaceFile(PlanPath(FileBase(), p), text_[s]);
        // Moves on only after the file is replaced, so a failed ReplaceFile leaves the plan still
        // counted as changed.
        saved_[s] = text_[s];
        written.push_back(p);
    }
    return written;
}

void MemoTexts::ResetFromCalc(int plan)
{
    if (mode_ != kMainEquipment) return;
    text_[Slot(plan)] = ReadText(PlanPath("SYUKIKIC.WK", plan));
}

std::optional<int> MemoTexts::MarkerOffset(int firstVisibleLine) const
{
    const int L = MarkerLine();
    if (firstVisibleLine < L && L - firstVisibleLine <= kVisibleLines) return L - firstVisibleLine;
    return std::nullopt;
}
