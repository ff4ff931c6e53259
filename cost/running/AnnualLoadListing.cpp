/*
 * Writes the annual loads to three parallel text listings, for rooms, systems and heat sources.
 * The constructor opens them and writes the titles; a day then goes through Day, Shitu for its
 * rooms, Plan for its plans and EndDay, and Close ends the run. Plan has two forms: one prints a
 * single day's loads, the other several classes of a day, which ClassOf has copied out of the
 * accumulators beforehand.
 */
#include "cost/running/AnnualLoadListing.h"

#include "base/NumberText.h"
#include "calc/heatload/MaxFukaResult.h"

namespace {

// The order fixes the meaning of the index throughout: 0 rooms, 1 systems, 2 heat sources. The
// constructor's paths must come in the same order.
const char* const kTitles[3] = {"○年間熱負荷(室)", "○年間熱負荷(系統)", "○年間熱負荷(熱源)"};

}  // namespace

AnnualLoadListing::AnnualLoadListing(const std::array<std::string, 3>& paths)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        files_[i] = std::make_unique<LoadListing>(paths[i]);
        files_[i]->Text(kTitles[i]).EndLine().EndLine();
    }
}

// Defined here because destroying the owned listings needs LoadListing as a complete type.
AnnualLoadListing::~AnnualLoadListing() = default;

// The date goes to all three files so that their blocks can be matched: month 8 and day 5 give
// 【8月5日】. Both numbers are printed as passed, so they have to be calendar values, not indexes.
void AnnualLoadListing::Day(int month, int day)
{
    const std::string line = "【" + std::to_string(month) + "月" + std::to_string(day) + "日】";
    for (auto& f : files_) f->Text(line).EndLine();
}

void AnnualLoadListing::Shitu(const FloorData& floor, const ShituData& room, const std::array<ShituFukaBlock, 2>& work)
{
    WriteShituListing(*files_[0], floor.Label, room.ShituName, work);
}

namespace {

// Lays cooling and heating side by side, one line an hour, with room, outdoor-air and total load
// for each.
void KeitouBlock(LoadListing& keitou, const std::array<ShituFukaBlock, 2>& fuka)
{
    for (std::size_t h = 0; h < 24; ++h) {
        for (std::size_t k = 0; k < 2; ++k) {
            const JikokuFuka& v = fuka[k].Jikoku[h];
            // Two tabs after the cooling total leave one empty column between the halves.
            if (k == 1) keitou.Tab().Tab();
            WriteListingHour(keitou, int(h));
            keitou.Tab().Number(v.ShitunaiGoukei).Tab().Number(v.GaikiGoukei).Tab().Number(v.Goukei);
        }
        keitou.EndLine();
    }
    keitou.EndLine();
}

// Uses the same side-by-side layout as the systems, but a heat source has just one total per mode
// and hour.
void NetugenBlock(LoadListing& netugen, const HourlySum& load)
{
    for (std::size_t h = 0; h < 24; ++h) {
        WriteListingHour(netugen, int(h));
        netugen.Tab().Number(load[0][h]).Tab().Tab();
        WriteListingHour(netugen, int(h));
        netugen.Tab().Number(load[1][h]).EndLine();
    }
    netugen.EndLine();
}

// The classes a holder shows, by its days in each: those it stands for days
// in, else the first.
std::vector<std::size_t> Shown(const std::vector<double>& days)
{
    // Days of 0, 12 and 5 give classes 1 and 2, while 0 and 0 give class 0.
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < days.size(); ++c)
        if (days[c] > 0) shown.push_back(c);
    // The fallback keeps a holder that stands for no days in the listing with one block; without
    // classes the result stays empty.
    if (shown.empty() && !days.empty()) shown.push_back(0);
    return shown;
}

void DaysLine(LoadListing& listing, double days) { listing.Text("［日数: " + NumberText(days) + "］").EndLine(); }

}  // namespace

void AnnualLoadListing::Plan(const RunningCostModel& model, int plan, const PlanDayLoad& day)
{
    const std::size_t p = std::size_t(plan - 1);
    LoadListing& keitou = *files_[1];
    WriteListingPlanLine(keitou, plan);
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // AddShituFuka brings no room loads to systems of kind 4, so they get no block. The
            // heading number is the place in the list plus one, so skipped systems still leave a
            // gap in the numbering.
            if (list[i].KikiKubun == 4) continue;
            WriteKeitouListingHeading(keitou, model.Floor[f].FloorFrom, int(i) + 1);
            KeitouBlock(keitou, day.Keitou[f][i].Fuka);
        }
    }

    LoadListing& netugen = *files_[2];
    WriteListingPlanLine(netugen, plan);
    for (std::size_t n = 0; n < 2; ++n) {
        // A main or sub slot whose kind is 0 is left out, although its sums exist in the day.
        if (model.NetugenSystem[p][n].NetugenSystemKubunID.Int() == 0) continue;
        WriteNetugenListingHeading(netugen, int(n));
        NetugenBlock(netugen, day.Netugen[n]);
    }
}

// Takes copies, so the day can be reset and summed for the next class afterwards. Systems of kind
// 4 are copied too, which keeps the indexes equal to the model's lists.
AnnualLoadListing::DayClass AnnualLoadListing::ClassOf(const RunningCostModel& model, int plan, int l,
                                                       const PlanDayLoad& day)
{
    const std::size_t p = std::size_t(plan - 1);
    DayClass c;
    c.Keitou.resize(model.Plans.size());
    c.KeitouDays.resize(model.Plans.size());
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            c.Keitou[f].push_back(day.Keitou.at(f).at(i).Fuka);
            // The at calls throw if the day was not sized to this model or l lies outside the
            // pattern.
            c.KeitouDays[f].push_back(list[i].Pattern.UntenNissuu.at(std::size_t(l)));
        }
    }
    c.Netugen = day.Netugen;
    for (std::size_t n = 0; n < 2; ++n) c.NetugenDays[n] = model.Netugen[p][n].Pattern.UntenNissuu.at(std::size_t(l));
    return c;
}

// The classes must have been made by ClassOf for this same plan, since they carry no plan number
// of their own.
void AnnualLoadListing::Plan(const RunningCostModel& model, int plan, const std::vector<DayClass>& classes)
{
    const std::size_t p = std::size_t(plan - 1);
    LoadListing& keitou = *files_[1];
    WriteListingPlanLine(keitou, plan);
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].KikiKubun == 4) continue;
            std::vector<double> days;
            for (const DayClass& c : classes) days.push_back(c.KeitouDays.at(f).at(i));
            // The choice is made system by system, because their patterns may give the same class
            // days for one system and none for another.
            const std::vector<std::size_t> shown = Shown(days);
            for (std::size_t c : shown) {
                // The days are printed only when several blocks need telling apart; a single block
                // looks just like the one-day form.
                if (shown.size() > 1) DaysLine(keitou, days[c]);
                WriteKeitouListingHeading(keitou, model.Floor[f].FloorFrom, int(i) + 1);
                KeitouBlock(keitou, classes[c].Keitou.at(f).at(i));
            }
        }
    }

    LoadListing& netugen = *files_[2];
    WriteListingPlanLine(netugen, plan);
    for (std::size_t n = 0; n < 2; ++n) {
        if (model.NetugenSystem[p][n].NetugenSystemKubunID.Int() == 0) continue;
        // The heat source's own days decide here, so it may show other classes than the systems it
        // feeds.
        std::vector<double> days;
        for (const DayClass& c : classes) days.push_back(c.NetugenDays[n]);
        const std::vector<std::size_t> shown = Shown(days);
        for (std::size_t c : shown) {
            if (shown.size() > 1) DaysLine(netugen, days[c]);
            WriteNetugenListingHeading(netugen, int(n));
            NetugenBlock(netugen, classes[c].Netugen[n]);
        }
    }
}

void AnnualLoadListing::EndDay()
{
    for (auto& f : files_) f->EndLine();
}

void AnnualLoadListing::Close()
{
    for (auto& f : files_) f->Close();
}
