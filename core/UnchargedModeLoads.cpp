/*
 * Stores, reads back and words the limits of a plan's running cost. PutRunningCostRemarks writes a
 * head record and one record per line behind the monthly figures; ReadRunningCostRecords checks
 * and decodes the same layout, so the two must change together. ReadRunningCostRemarks adds the
 * file access and fills in a calculation method the file did not keep. The notes, the ranking mark
 * and the one-row summary all start from its result: NoteOf selects by system and method, Compose
 * puts the plans' parts in order, and Rows flattens the items. Nothing is cached, so each call
 * reads the plan's file again.
 */
#include "core/UnchargedModeLoads.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/NumberFields.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace CR = CostResultRecords;

namespace {

const char* ModeWord(int mode) { return mode == 0 ? "冷房" : "暖房"; }

// A holder's figures as the run writes them: right-aligned in their fields.
template <std::size_t N>
bool IsWrittenFigure(const Field<N>& field)
{
    // The last byte must not be a space, which is what proves right alignment. Value() is reached
    // only once the field is known to be a number and not blank.
    return IsNumberField(field) && !field.IsBlank() && field.b[N - 1] != ' ' && field.Value() >= 0;
}

}  // namespace

std::string UnchargedModeText(const UnchargedModeLoad& line)
{
    const std::string mode = ModeWord(line.Mode);
    // A holder with no load in this mode gets 0 % instead of a division by zero; 500 of 2,000 kWh
    // gives 25.0.
    const double share = line.TotalKwh > 0 ? 100 * line.Kwh / line.TotalKwh : 0;
    return line.Holder + " " + mode + "負荷 " + FormatNumber(line.Kwh, "#,##0") + " kWh (年間の" + mode + "負荷の " +
           FormatNumber(share, "0.0") + " %、" + FormatNumber(line.Days, "#,##0") + " 日)";
}

bool IsUnchargedModeLineItem(const std::vector<std::string>& item)
{
    // The first line of a note shares its item with the heading, so that item has two rows and is
    // not matched here.
    if (item.size() != 1) return false;
    const std::string& row = item.front();
    // Mirrors the wording and number formats of UnchargedModeText, so a change there needs the
    // same change here. The pattern works on bytes: the Japanese words stand as whole
    // alternatives, because a bracketed class would match their single bytes.
    const std::regex line(".+ (冷房|暖房)負荷 [0-9,]+ kWh \\(年間の(冷房|暖房)負荷の [0-9.]+ %、[0-9,]+ 日\\)");
    return std::regex_match(row, line);
}

namespace {

const char* SystemWords(int netugen) { return netugen == 2 ? "サブシステム" : "メインシステム"; }

std::vector<std::string> Rows(const NoteItems& items)
{
    std::vector<std::string> rows;
    for (const auto& item : items) rows.insert(rows.end(), item.begin(), item.end());
    return rows;
}

// The full-load method's limits on a water loop, item by item: the way the
// loop is charged with its first consequence, then each cause. The boiler's
// fuel is spoken of only where it was charged some.
NoteItems FullLoadLoopItems(const std::string& who, LoopBoiler boiler)
{
    std::vector<std::string> way = {who + "の水熱源ヒートポンプ方式は、全負荷相当運転時間法で次のとおり計上しています。"};
    // Only the first item depends on the boiler; the three items returned below it are the same in
    // each case.
    switch (boiler) {
    case LoopBoiler::Fuel:
        way.push_back("・ヒートポンプは暖房の全負荷相当運転時間のあいだ定格の暖房能力で運転し、ボイラーはその間ヒートポンプが"
                      "熱源水から取る熱をすべてつくるとしています。");
        way.push_back("　建物の年間暖房負荷によらないため、暖房の電力とボイラーの燃料は年間熱負荷計算法の値を大きく上回ることが"
                      "あります。");
        break;
    case LoopBoiler::NoFuel:
        way.push_back("・ヒートポンプは暖房の全負荷相当運転時間のあいだ定格の暖房能力で運転するとしています。暖房の時間がなく、"
                      "熱源水を温めるボイラーの燃料は計上していません。");
        // With no heating hours there is no heating power to overstate, so this caveat speaks of
        // cooling power where the other two cases speak of heating.
        way.push_back("　建物の年間負荷によらないため、冷房の電力は年間熱負荷計算法の値と大きく異なることがあります。");
        break;
    case LoopBoiler::LeftOut:
        way.push_back("・ヒートポンプは暖房の全負荷相当運転時間のあいだ定格の暖房能力で運転するとしています。熱源水を温める"
                      "ボイラーは計上されていないため、その燃料も計上していません。");
        way.push_back("　建物の年間暖房負荷によらないため、暖房の電力は年間熱負荷計算法の値を大きく上回ることがあります。");
        break;
    }
    return {way,
            {"・年間熱負荷計算法は系統ごとに1日を冷房か暖房の一方で運転し、冷房の多い日の暖房 (朝の予熱など) を"
             "計上しません。"},
            {"・時刻ごとの計算をしないため、冷房中の階が熱源水に捨てる熱を暖房中の階が使う分 (熱回収) を差し引いて"
             "いません。"},
            {"・熱源水の熱の出入りを時刻ごとに釣り合わせず、熱源水にたまって次の時刻に使われる熱も見込んでいません。",
             "　このため両方法の値は大きく異なり、プランの順位が入れ替わることがあります。"}};
}

// The full-load method's limits on any plan: its hours are the building
// use's, the same whatever the region, and where the user sets them.
NoteItems FullLoadItems(const std::string& who)
{
    // All of this is one item, so a page break cannot part the method's statement from the rows on
    // its hours and its caveat.
    return {{"・" + who + "の値は全負荷相当運転時間法によります。熱源機器などは月ごとの全負荷相当運転時間のあいだ定格の"
                          "能力と入力で運転するとしています。",
             std::string("　") + kFullLoadHoursWords, std::string("　") + kFullLoadHoursStep,
             "　建物の年間熱負荷、外気温による能力の変化、部分負荷での効率は計算に入らないため、年間熱負荷計算法の値と"
             "大きく異なることがあります。"}};
}

NoteItems AnnualLoopItems(const std::string& who, LoopBoiler boiler)
{
    // The sentence is left open here; each return below must follow it directly with a row that
    // completes it.
    const std::string head = "・" + who + "の水熱源ヒートポンプ方式の熱源水は、時刻ごとに冷房の系統が捨てる熱と暖房の系統が"
                                          "取る熱を差し引き、";
    switch (boiler) {
    case LoopBoiler::LeftOut:
        return {{head,
                 "　余る分を冷却塔がまかなうとしています。足りない分を温めるボイラーは計上されていないため、その燃料も"
                 "計上していません。",
                 "　熱源水にたまって次の時刻に使われる熱は見込んでいないため、冷却塔の値はその分大きめになります。"}};
    case LoopBoiler::NoFuel:
        return {{head,
                 "　余る分を冷却塔がまかなうとしています。熱源水の熱が足りない時刻はなく、ボイラーの燃料は計上して"
                 "いません。",
                 "　熱源水にたまって次の時刻に使われる熱は見込んでいないため、冷却塔の値はその分大きめになります。"}};
    // Leaves the switch for the return after it, which words the case of a boiler charged with
    // fuel.
    case LoopBoiler::Fuel: break;
    }
    return {{head,
             "　足りない分をボイラーが、余る分を冷却塔がまかなうとしています。熱源水にたまって次の時刻に使われる熱は"
             "見込んでいないため、",
             "　ボイラーの燃料と冷却塔の値はその分大きめになります。"}};
}

// What a loop's notes say of its boiler, as the run kept it.
LoopBoiler BoilerOf(const RunningCostRemarks& r, std::size_t g)
{
    // Tested first because the writer stores no fuel mark for a boiler left out: its value reads
    // back as -1, which the next line would take for Fuel.
    if (r.LoopHeaterLeftOut[g]) return LoopBoiler::LeftOut;
    // Only a stored 0 means no fuel; -1, not known, is worded like a boiler that was charged some.
    return r.LoopBoilerFuel[g] == 0 ? LoopBoiler::NoFuel : LoopBoiler::Fuel;
}

// What one plan says: its lines (each after `name`), and the limits of
// its method, of its systems `systems` (1 main, 2 sub).
struct PlanNote {
    std::vector<std::string> Lines;
    std::string FullLoad;  // who, where its figures come from full-load hours
    NoteItems Limits;      // its loops'
};
// Gathers one plan's part of a note without any heading, so that Compose can merge several plans.
// Each entry of `systems` must be 1 or 2, since g - 1 indexes the two-element arrays.
PlanNote NoteOf(int plan, const std::string& name, const std::vector<int>& systems)
{
    PlanNote note;
    const RunningCostRemarks r = ReadRunningCostRemarks(plan);
    for (const UnchargedModeLoad& l : r.Lines)
        if (std::find(systems.begin(), systems.end(), l.Netugen) != systems.end())
            note.Lines.push_back(name + UnchargedModeText(l));
    // A given name ends in a space, as in "プラン2 ", so that text can follow it; the space is
    // trimmed here because Compose joins these names with "、".
    const std::string who = name.empty() ? std::string("このプラン") : Trim(name);
    // A non-empty FullLoad is what tells Compose to name this plan among those charged by
    // full-load hours. Method 0, not known, takes the other branch with the annual method.
    if (r.Method == 2) {
        note.FullLoad = who;
        for (int g : systems)
            if (r.FullLoadLoop[std::size_t(g - 1)])
                for (auto& item : FullLoadLoopItems(name + SystemWords(g), BoilerOf(r, std::size_t(g - 1))))
                    note.Limits.push_back(std::move(item));
    } else {
        for (int g : systems)
            if (r.Loop[std::size_t(g - 1)])
                for (auto& item : AnnualLoopItems(name + SystemWords(g), BoilerOf(r, std::size_t(g - 1))))
                    note.Limits.push_back(std::move(item));
    }
    return note;
}

// The day's-mode heading with the first line, a line an item, then the
// full-load method's limits once for every plan they touch, then the loops'.
NoteItems Compose(const std::vector<PlanNote>& plans)
{
    NoteItems items;
    for (const PlanNote& p : plans)
        for (const std::string& line : p.Lines) {
            // The heading shares an item with the first line, so it cannot be left alone at the
            // foot of a page. Items is empty only for that first line, as the limits are added
            // later.
            if (items.empty()) items.push_back({kUnchargedModeHeading, line});
            else items.push_back({line});
        }
    std::string fullLoad;
    // Plans 1 and 3 by this method give "プラン1、プラン3", so the general limits are said once for both.
    for (const PlanNote& p : plans)
        if (!p.FullLoad.empty()) fullLoad += (fullLoad.empty() ? "" : "、") + p.FullLoad;
    if (!fullLoad.empty())
        for (auto& item : FullLoadItems(fullLoad)) items.push_back(std::move(item));
    for (const PlanNote& p : plans)
        for (const auto& item : p.Limits) items.push_back(item);
    return items;
}

}  // namespace

std::vector<std::string> FullLoadLoopNote(const std::string& who, LoopBoiler boiler)
{
    return Rows(FullLoadLoopItems(who, boiler));
}
std::vector<std::string> FullLoadNote(const std::string& who) { return Rows(FullLoadItems(who)); }
std::vector<std::string> AnnualLoopNote(const std::string& who, LoopBoiler boiler)
{
    return Rows(AnnualLoopItems(who, boiler));
}

NoteItems RunningCostNoteItems(const std::vector<int>& plans, bool planNames)
{
    std::vector<PlanNote> notes;
    for (int plan : plans)
        notes.push_back(NoteOf(plan, planNames ? "プラン" + std::to_string(plan) + " " : std::string(), {1, 2}));
    return Compose(notes);
}

std::vector<std::string> RunningCostNote(const std::vector<int>& plans, bool planNames)
{
    return Rows(RunningCostNoteItems(plans, planNames));
}

NoteItems RunningCostNoteItemsOfSystem(int plan, int netugen)
{
    // Besides giving an empty note for an unknown system, this keeps NoteOf from indexing its
    // arrays out of range.
    if (netugen != 1 && netugen != 2) return {};
    return Compose({NoteOf(plan, std::string(), {netugen})});
}

std::vector<std::string> RunningCostNoteOfSystem(int plan, int netugen)
{
    return Rows(RunningCostNoteItemsOfSystem(plan, netugen));
}

bool HasRunningCostLimits(int plan)
{
    const RunningCostRemarks r = ReadRunningCostRemarks(plan);
    // Must stay true for the same conditions that make NoteOf and Compose produce text, or the
    // mark and the note would disagree. A file that is missing or does not read gives empty
    // remarks, hence false.
    return !r.Lines.empty() || r.Method == 2 || r.Loop[0] || r.Loop[1];
}

std::string RunningCostSummary(const std::vector<int>& plans, std::size_t width, const std::string& where)
{
    std::vector<std::string> parts;
    bool fullLoad = false, loop = false;
    for (int plan : plans) {
        const RunningCostRemarks r = ReadRunningCostRemarks(plan);
        fullLoad = fullLoad || r.Method == 2;
        // A loop charged by full-load hours is already covered by that method's sentence, so only
        // loops under the annual method set this flag.
        loop = loop || (r.Method != 2 && (r.Loop[0] || r.Loop[1]));
        double kwh[2] = {0, 0};
        // Adds up all holders of both systems by mode: 300 kWh of heating left by the main system
        // and 200 by the sub appear as one figure of 500.
        for (const UnchargedModeLoad& l : r.Lines) kwh[l.Mode == 0 ? 0 : 1] += l.Kwh;
        std::string part;
        for (int m = 0; m < 2; ++m)
            if (kwh[m] > 0)
                part += std::string(part.empty() ? "" : "・") + ModeWord(m) + "負荷 " + FormatNumber(kwh[m], "#,##0") + " kWh";
        if (!part.empty()) parts.push_back("プラン" + std::to_string(plan) + " " + part);
    }
    if (parts.empty() && !fullLoad && !loop) return {};
    std::string row = kUnchargedModeMark;
    if (!parts.empty()) {
        row += "日ごとの運転モードで計上していない負荷: ";
        for (std::size_t i = 0; i < parts.size(); ++i) row += (i ? "、" : "") + parts[i];
        row += "。";
    }
    if (fullLoad) row += "値は全負荷相当運転時間法によります。";
    if (loop) row += "熱源水の熱は時刻ごとに差し引いています。";
    row += "内訳と限界は" + where + "に記載しています。";
    // The full row is used only if it fits whole; it is never cut. The general row below is
    // returned unmeasured, so `width` has to leave room for it.
    if (std::size_t(GetByteLength(row)) <= width) return row;
    return std::string(kUnchargedModeMark) + "印のプランの値には計算方法による限界があります。内訳と限界は" + where +
           "に記載しています。";
}

bool ReadRunningCostRecords(const std::string& bytes, RunningCostRemarks& remarks)
{
    // Clears what the caller passed in. On a false return the remarks may be partly filled, so a
    // caller must discard them.
    remarks = {};
    std::vector<UnchargedModeLoad>& lines = remarks.Lines;
    constexpr std::size_t length = sizeof(EnergyMikeijouRecord);
    // Record n starts at (n - 1) * length for the head and the lines alike, which holds only while
    // both layouts have the same size.
    static_assert(sizeof(EnergyMikeijouHeadRecord) == length);
    const std::size_t months = std::size_t(CR::EnergyMikeijouHead - 1) * length;
    // A file ending exactly with the months is accepted with empty remarks and Method 0; a shorter
    // one is refused.
    if (bytes.size() <= months) return bytes.size() == months;
    const auto head = WorkRecordAt<EnergyMikeijouHeadRecord>(bytes, CR::EnergyMikeijouHead);
    if (!IsWrittenFigure(head.Kensuu) || head.Kensuu.Value() != std::floor(head.Kensuu.Value()) ||
        head.Kensuu.Value() > CR::EnergyMikeijouMost)
        return false;
    const char method = head.CalcHouhou.b[0];
    if (method != ' ' && method != '1' && method != '2') return false;
    remarks.Method = method == ' ' ? 0 : method - '0';
    for (std::size_t g = 0; g < 2; ++g) {
        const char mark = head.ZenfukaLoop[g].b[0], loop = head.WaterLoop[g].b[0];
        if ((mark != ' ' && mark != '1') || (loop != ' ' && loop != '1')) return false;
        remarks.FullLoadLoop[g] = mark == '1';
        // The full-load mark alone also makes the system a loop, which matters for a file with a
        // blank method. The heater and fuel checks below depend on this value being set first.
        remarks.Loop[g] = loop == '1' || mark == '1';
        // A loop marked as charged by full-load hours is a loop of that method.
        if (mark == '1' && (remarks.Method == 1 || (method != ' ' && loop != '1'))) return false;
        // With the method blank, the mark itself settles it as full-load hours.
        if (mark == '1') remarks.Method = 2;
        // Only a loop has a loop's boiler to leave out.
        const char heater = head.LoopHeaterLeftOut[g].b[0];
        if ((heater != ' ' && heater != '1') || (heater == '1' && !remarks.Loop[g])) return false;
        remarks.LoopHeaterLeftOut[g] = heater == '1';
        // Only a loop's boiler that is there is charged fuel or none.
        const char fuel = head.LoopBoilerFuel[g].b[0];
        if (fuel != ' ' && (fuel != '0' && fuel != '1')) return false;
        // A fuel mark contradicts a system that is no loop and a boiler that was left out, so
        // either combination refuses the file.
        if (fuel != ' ' && (!remarks.Loop[g] || heater == '1')) return false;
        remarks.LoopBoilerFuel[g] = fuel == ' ' ? -1 : fuel - '0';
    }
    const int count = head.Kensuu.Int();
    // The full-load hours leave nothing to the day's mode.
    if (remarks.Method == 2 && count > 0) return false;
    // The size must match the count exactly, so both missing lines and extra bytes are refused
    // before any line is read. With a count of 2, the file must end just before the record a third
    // line would take.
    if (bytes.size() != std::size_t(CR::EnergyMikeijou(count) - 1) * length) return false;
    for (int i = 0; i < count; ++i) {
        const auto r = WorkRecordAt<EnergyMikeijouRecord>(bytes, CR::EnergyMikeijou(i));
        // A field that is not a number becomes 0, which the range test below rejects together with
        // wrong numbers.
        const int kubun = IsNumberField(r.ReiDanKubun) ? r.ReiDanKubun.Int() : 0;
        const int netugen = IsNumberField(r.NetugenSystemNo) ? r.NetugenSystemNo.Int() : 0;
        if ((kubun != 1 && kubun != 2) || (netugen != 1 && netugen != 2) || Trim(r.Holder.Text()).empty() ||
            !IsWrittenFigure(r.MikeijouFuka) || !IsWrittenFigure(r.NenkanFuka) || !IsWrittenFigure(r.Nissuu) ||
            r.MikeijouFuka.Value() > r.NenkanFuka.Value())
            return false;
        // The file keeps 1 for cooling and 2 for heating, one more than Mode.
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
        // Returning fresh remarks drops whatever was decoded before the check failed.
        if (!ReadRunningCostRecords(fileio::ReadAll(path), remarks)) return {};
        // A file that kept no method was charged by the one the conditions hold.
        const std::string conditions = App().WorkDir + "COSTJYO.WK$";
        // This also covers a file that ends with its months. Without a conditions file Method
        // stays 0, and an error while reading the conditions discards the lines as well, through
        // the catch below.
        if (remarks.Method == 0 && fileio::Exists(conditions)) {
            WorkFileHandle f(conditions, true);
            CostJyoukenRecord r;
            GetCostJyoRec(f, 1, r);
            // Any stored value other than 2 counts as the annual method.
            remarks.Method = r.CalcHouhou.Int() == 2 ? 2 : 1;
        }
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
    // Throws instead of storing a cut or wrong figure. Infinity and NaN are caught before
    // formatting, and the message names the file, the record and the value.
    const auto fit = [&](auto& field, double value, const char* format, int32_t record) {
        if (!std::isfinite(value) || !field.FitNumber(value, format))
            throw VrkError(std::string(RuntimeError::Overflow) + "\n" + fileName + " レコード " +
                           std::to_string(record) + ": " + NumberText(value));
    };
    // Checked before the first PutRecord, so too many lines fail with nothing written; the reader
    // refuses a larger count as well.
    if (lines.size() > std::size_t(CR::EnergyMikeijouMost))
        throw VrkError(std::string(RuntimeError::OutOfRange) + "\n" + fileName + " レコード " +
                       std::to_string(CR::EnergyMikeijou(int(lines.size()))));
    EnergyMikeijouHeadRecord head;
    ClearRecord(head);
    fit(head.Kensuu, double(lines.size()), "0", CR::EnergyMikeijouHead);
    // An unknown method leaves the field blank, which reads back as 0.
    if (remarks.Method == 1 || remarks.Method == 2) head.CalcHouhou.SetText(remarks.Method == 2 ? "2" : "1");
    for (std::size_t g = 0; g < 2; ++g) {
        if (remarks.FullLoadLoop[g]) head.ZenfukaLoop[g].SetText("1");
        // A full-load loop gets both marks, because the reader refuses a file that states its
        // method and has the full-load mark without the loop mark.
        if (remarks.Loop[g] || remarks.FullLoadLoop[g]) head.WaterLoop[g].SetText("1");
        // Left out wins over any fuel value, since the reader refuses the two together. A fuel
        // value of -1 writes nothing and reads back as -1.
        if (remarks.LoopHeaterLeftOut[g] && (remarks.Loop[g] || remarks.FullLoadLoop[g]))
            head.LoopHeaterLeftOut[g].SetText("1");
        else if (remarks.LoopBoilerFuel[g] >= 0 && (remarks.Loop[g] || remarks.FullLoadLoop[g]))
            head.LoopBoilerFuel[g].SetText(remarks.LoopBoilerFuel[g] > 0 ? "1" : "0");
    }
    // The head goes first, so a figure that does not fit a line below throws with the head and any
    // earlier lines already put.
    PutRecord(fileNo, CR::EnergyMikeijouHead, head);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnchargedModeLoad& l = lines[i];
        const int32_t n = CR::EnergyMikeijou(int(i));
        EnergyMikeijouRecord r;
        ClearRecord(r);
        r.ReiDanKubun.SetText(l.Mode == 0 ? "1" : "2");
        r.NetugenSystemNo.SetText(l.Netugen == 2 ? "2" : "1");
        r.Holder.SetText(l.Holder);
        // Both loads use the same format, so rounding cannot lift the part left above the year's
        // total, which the reader would refuse.
        fit(r.MikeijouFuka, l.Kwh, "0.000", n);
        fit(r.NenkanFuka, l.TotalKwh, "0.000", n);
        fit(r.Nissuu, l.Days, "0.0", n);
        PutRecord(fileNo, n, r);
    }
}
