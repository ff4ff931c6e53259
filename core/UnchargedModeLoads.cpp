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

std::vector<std::string> UnchargedModeRows(const std::vector<std::pair<std::string, UnchargedModeLoad>>& lines,
                                           std::size_t most)
{
    std::vector<std::string> rows;
    const std::size_t shown = lines.size() <= most ? lines.size() : (most > 0 ? most - 1 : 0);
    for (std::size_t i = 0; i < shown; ++i) rows.push_back(lines[i].first + UnchargedModeText(lines[i].second));
    if (shown == lines.size()) return rows;
    double rest[2] = {0, 0};
    for (std::size_t i = shown; i < lines.size(); ++i) rest[lines[i].second.Mode == 0 ? 0 : 1] += lines[i].second.Kwh;
    std::string row = "ほか " + std::to_string(lines.size() - shown) + " 件";
    for (int m = 0; m < 2; ++m)
        if (rest[m] > 0) row += std::string(" ") + ModeWord(m) + "負荷 " + FormatNumber(rest[m], "#,##0") + " kWh";
    rows.push_back(row);
    return rows;
}

namespace {

std::vector<std::string> Note(const std::vector<std::pair<std::string, UnchargedModeLoad>>& lines, std::size_t most)
{
    if (lines.empty()) return {};
    std::vector<std::string> rows = {kUnchargedModeHeading};
    for (std::string& r : UnchargedModeRows(lines, most > 1 ? most - 1 : 1)) rows.push_back(std::move(r));
    return rows;
}

}  // namespace

std::vector<std::string> UnchargedModeNote(const std::vector<int>& plans, std::size_t most, bool planNames)
{
    std::vector<std::pair<std::string, UnchargedModeLoad>> lines, firsts, rest;
    for (int plan : plans) {
        const std::string name = planNames ? "プラン" + std::to_string(plan) + " " : std::string();
        const std::vector<UnchargedModeLoad> loads = ReadUnchargedModeLoads(plan);
        for (std::size_t i = 0; i < loads.size(); ++i) {
            lines.push_back({name, loads[i]});
            (i == 0 ? firsts : rest).push_back({name, loads[i]});
        }
    }
    // More lines than the note holds (its heading one of them): each plan
    // named by its first holder before any plan's others, so that no plan
    // hides in the rest's sum.
    if (lines.size() + 1 > most) {
        firsts.insert(firsts.end(), rest.begin(), rest.end());
        lines = std::move(firsts);
    }
    return Note(lines, most);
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

std::vector<std::string> UnchargedModeNoteOfSystem(int plan, int netugen, std::size_t most)
{
    std::vector<std::pair<std::string, UnchargedModeLoad>> lines;
    for (const UnchargedModeLoad& l : ReadUnchargedModeLoads(plan))
        if (l.Netugen == netugen) lines.push_back({std::string(), l});
    return Note(lines, most);
}

bool ReadUnchargedModeRecords(const std::string& bytes, std::vector<UnchargedModeLoad>& lines)
{
    lines.clear();
    constexpr std::size_t length = sizeof(EnergyMikeijouRecord);
    static_assert(sizeof(EnergyMikeijouHeadRecord) == length);
    const std::size_t months = std::size_t(CR::EnergyMikeijouHead - 1) * length;
    if (bytes.size() <= months) return bytes.size() == months;
    const auto head = WorkRecordAt<EnergyMikeijouHeadRecord>(bytes, CR::EnergyMikeijouHead);
    if (!IsWrittenFigure(head.Kensuu) || head.Kensuu.Value() != std::floor(head.Kensuu.Value()) ||
        head.Kensuu.Value() > CR::EnergyMikeijouMost)
        return false;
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

std::vector<UnchargedModeLoad> ReadUnchargedModeLoads(int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName("ENERGY.WK", plan);
    if (!fileio::Exists(path)) return {};
    std::vector<UnchargedModeLoad> lines;
    // Its readers' gate judges the file and names what is wrong with it:
    // what does not read (a folder in its place, a file held) tells nothing here.
    try {
        if (!ReadUnchargedModeRecords(fileio::ReadAll(path), lines)) return {};
    } catch (const VrkError&) {
        return {};
    }
    return lines;
}

void PutUnchargedModeLoads(int16_t fileNo, const std::string& fileName, const std::vector<UnchargedModeLoad>& lines)
{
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
