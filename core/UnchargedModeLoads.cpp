#include "core/UnchargedModeLoads.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/NumberFields.h"

#include <cmath>

namespace CR = CostResultRecords;

namespace {

const char* ModeWord(int mode) { return mode == 0 ? "冷房" : "暖房"; }

// A holder's figures as the run writes them: right-aligned in their fields.
template <std::size_t N>
bool IsWrittenFigure(const Field<N>& field)
{
    return IsNumberField(field) && !field.IsBlank() && field.b[N - 1] != ' ' && field.Value() >= 0;
}

}  // namespace

std::string UnchargedModeText(const UnchargedModeLoad& line)
{
    const std::string mode = ModeWord(line.Mode);
    const double share = line.TotalKwh > 0 ? 100 * line.Kwh / line.TotalKwh : 0;
    return line.Holder + " " + mode + "負荷 " + FormatNumber(line.Kwh, "#,##0") + " kWh (年間の" + mode + "負荷の " +
           FormatNumber(share, "0.0") + " %、" + FormatNumber(line.Days, "#,##0") + " 日)";
}

std::vector<std::string> FullLoadLoopNote(const std::string& who)
{
    return {who + "の水熱源ヒートポンプ方式は、全負荷相当運転時間法で次のとおり計上しています。",
            "・ヒートポンプは暖房の全負荷相当運転時間のあいだ定格の暖房能力で運転し、ボイラーはその間ヒートポンプが"
            "熱源水から取る熱をすべてつくるとしています。",
            "　建物の年間暖房負荷によらないため、暖房の電力とボイラーの燃料は年間熱負荷計算法の値を大きく上回ることが"
            "あります。",
            "・年間熱負荷計算法は系統ごとに1日を冷房か暖房の一方で運転し、冷房の多い日の暖房 (朝の予熱など) を"
            "計上しません。",
            "・時刻ごとの計算をしないため、冷房中の階が熱源水に捨てる熱を暖房中の階が使う分 (熱回収) を差し引いて"
            "いません。",
            "　このため両方法の値は大きく異なり、プランの順位が入れ替わることがあります。"};
}

namespace {

const char* SystemWords(int netugen) { return netugen == 2 ? "サブシステム" : "メインシステム"; }

// The day's-mode heading and lines, then each loop's limits.
std::vector<std::string> Note(const std::vector<std::pair<std::string, UnchargedModeLoad>>& lines,
                              const std::vector<std::string>& loops)
{
    std::vector<std::string> rows;
    if (!lines.empty()) rows.push_back(kUnchargedModeHeading);
    for (const auto& [name, line] : lines) rows.push_back(name + UnchargedModeText(line));
    for (const std::string& who : loops)
        for (std::string& r : FullLoadLoopNote(who)) rows.push_back(std::move(r));
    return rows;
}

}  // namespace

std::vector<std::string> RunningCostNote(const std::vector<int>& plans, bool planNames)
{
    std::vector<std::pair<std::string, UnchargedModeLoad>> lines;
    std::vector<std::string> loops;
    for (int plan : plans) {
        const std::string name = "プラン" + std::to_string(plan) + " ";
        const RunningCostRemarks r = ReadRunningCostRemarks(plan);
        for (const UnchargedModeLoad& l : r.Lines) lines.push_back({planNames ? name : std::string(), l});
        for (int g = 1; g <= 2; ++g)
            if (r.FullLoadLoop[std::size_t(g - 1)]) loops.push_back((planNames ? name : std::string()) + SystemWords(g));
    }
    return Note(lines, loops);
}

std::string UnchargedModeSummary(const std::vector<int>& plans, std::size_t width)
{
    // One part a plan, so that every plan is named before the row runs out.
    std::vector<std::string> parts;
    for (int plan : plans) {
        double kwh[2] = {0, 0};
        for (const UnchargedModeLoad& l : ReadUnchargedModeLoads(plan)) kwh[l.Mode == 0 ? 0 : 1] += l.Kwh;
        std::string part;
        for (int m = 0; m < 2; ++m)
            if (kwh[m] > 0)
                part += std::string(part.empty() ? "" : "・") + ModeWord(m) + "負荷 " + FormatNumber(kwh[m], "#,##0") + " kWh";
        if (!part.empty()) parts.push_back("プラン" + std::to_string(plan) + " " + part);
    }
    if (parts.empty()) return {};
    std::string row = std::string(kUnchargedModeMark) + "日ごとの運転モードで計上していない負荷 (内訳はエネルギーコストの頁): ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string next = (i ? "、" : "") + parts[i];
        if (std::size_t(GetByteLength(row + next)) > width) return row + "ほか";
        row += next;
    }
    return row;
}

std::vector<std::string> RunningCostNoteOfSystem(int plan, int netugen)
{
    const RunningCostRemarks r = ReadRunningCostRemarks(plan);
    std::vector<std::pair<std::string, UnchargedModeLoad>> lines;
    for (const UnchargedModeLoad& l : r.Lines)
        if (l.Netugen == netugen) lines.push_back({std::string(), l});
    std::vector<std::string> loops;
    if ((netugen == 1 || netugen == 2) && r.FullLoadLoop[std::size_t(netugen - 1)]) loops.push_back(SystemWords(netugen));
    return Note(lines, loops);
}

bool ReadRunningCostRecords(const std::string& bytes, RunningCostRemarks& remarks)
{
    remarks = {};
    std::vector<UnchargedModeLoad>& lines = remarks.Lines;
    constexpr std::size_t length = sizeof(EnergyMikeijouRecord);
    static_assert(sizeof(EnergyMikeijouHeadRecord) == length);
    const std::size_t months = std::size_t(CR::EnergyMikeijouHead - 1) * length;
    if (bytes.size() <= months) return bytes.size() == months;
    const auto head = WorkRecordAt<EnergyMikeijouHeadRecord>(bytes, CR::EnergyMikeijouHead);
    if (!IsWrittenFigure(head.Kensuu) || head.Kensuu.Value() != std::floor(head.Kensuu.Value()) ||
        head.Kensuu.Value() > CR::EnergyMikeijouMost)
        return false;
    for (std::size_t g = 0; g < 2; ++g) {
        const char mark = head.ZenfukaLoop[g].b[0];
        if (mark != ' ' && mark != '1') return false;
        remarks.FullLoadLoop[g] = mark == '1';
    }
    const int count = head.Kensuu.Int();
    if (bytes.size() != std::size_t(CR::EnergyMikeijou(count) - 1) * length) return false;
    for (int i = 0; i < count; ++i) {
        const auto r = WorkRecordAt<EnergyMikeijouRecord>(bytes, CR::EnergyMikeijou(i));
        const int kubun = IsNumberField(r.ReiDanKubun) ? r.ReiDanKubun.Int() : 0;
        const int netugen = IsNumberField(r.NetugenSystemNo) ? r.NetugenSystemNo.Int() : 0;
        if ((kubun != 1 && kubun != 2) || (netugen != 1 && netugen != 2) || Trim(r.Holder.Text()).empty() ||
            !IsWrittenFigure(r.MikeijouFuka) || !IsWrittenFigure(r.NenkanFuka) || !IsWrittenFigure(r.Nissuu) ||
            r.MikeijouFuka.Value() > r.NenkanFuka.Value())
            return false;
        lines.push_back({kubun - 1, netugen, Trim(r.Holder.Text()), r.MikeijouFuka.Value(), r.NenkanFuka.Value(),
                         r.Nissuu.Value()});
    }
    return true;
}

RunningCostRemarks ReadRunningCostRemarks(int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName("ENERGY.WK", plan);
    if (!fileio::Exists(path)) return {};
    RunningCostRemarks remarks;
    // Its readers' gate judges the file and names what is wrong with it:
    // what does not read (a folder in its place, a file held) tells nothing here.
    try {
        if (!ReadRunningCostRecords(fileio::ReadAll(path), remarks)) return {};
    } catch (const VrkError&) {
        return {};
    }
    return remarks;
}

std::vector<UnchargedModeLoad> ReadUnchargedModeLoads(int plan)
{
    return ReadRunningCostRemarks(plan).Lines;
}

void PutRunningCostRemarks(int16_t fileNo, const std::string& fileName, const RunningCostRemarks& remarks)
{
    const std::vector<UnchargedModeLoad>& lines = remarks.Lines;
    const auto fit = [&](auto& field, double value, const char* format, int32_t record) {
        if (!std::isfinite(value) || !field.FitNumber(value, format))
            throw VrkError(std::string(RuntimeError::Overflow) + "\n" + fileName + " レコード " +
                           std::to_string(record) + ": " + NumberText(value));
    };
    if (lines.size() > std::size_t(CR::EnergyMikeijouMost))
        throw VrkError(std::string(RuntimeError::OutOfRange) + "\n" + fileName + " レコード " +
                       std::to_string(CR::EnergyMikeijou(int(lines.size()))));
    EnergyMikeijouHeadRecord head;
    ClearRecord(head);
    fit(head.Kensuu, double(lines.size()), "0", CR::EnergyMikeijouHead);
    for (std::size_t g = 0; g < 2; ++g)
        if (remarks.FullLoadLoop[g]) head.ZenfukaLoop[g].SetText("1");
    PutRecord(fileNo, CR::EnergyMikeijouHead, head);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnchargedModeLoad& l = lines[i];
        const int32_t n = CR::EnergyMikeijou(int(i));
        EnergyMikeijouRecord r;
        ClearRecord(r);
        r.ReiDanKubun.SetText(l.Mode == 0 ? "1" : "2");
        r.NetugenSystemNo.SetText(l.Netugen == 2 ? "2" : "1");
        r.Holder.SetText(l.Holder);
        fit(r.MikeijouFuka, l.Kwh, "0.000", n);
        fit(r.NenkanFuka, l.TotalKwh, "0.000", n);
        fit(r.Nissuu, l.Days, "0.0", n);
        PutRecord(fileNo, n, r);
    }
}
