#include "cost/running/AnnualLoadListing.h"

#include "calc/heatload/MaxFukaResult.h"

namespace {

const char* const kTitles[3] = {"○年間熱負荷(室)", "○年間熱負荷(系統)", "○年間熱負荷(熱源)"};

}  // namespace

AnnualLoadListing::AnnualLoadListing(const std::array<std::string, 3>& paths)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        files_[i] = std::make_unique<LoadListing>(paths[i]);
        files_[i]->Text(kTitles[i]).EndLine().EndLine();
    }
}

AnnualLoadListing::~AnnualLoadListing() = default;

void AnnualLoadListing::Day(int month, int day)
{
    const std::string line = "【" + std::to_string(month) + "月" + std::to_string(day) + "日】";
    for (auto& f : files_) f->Text(line).EndLine();
}

void AnnualLoadListing::Shitu(const FloorData& floor, const ShituData& room, const std::array<ShituFukaBlock, 2>& work)
{
    WriteShituListing(*files_[0], floor.Label, room.ShituName, work);
}

void AnnualLoadListing::Plan(const RunningCostModel& model, int plan, const PlanDayLoad& day)
{
    const std::size_t p = std::size_t(plan - 1);
    LoadListing& keitou = *files_[1];
    WriteListingPlanLine(keitou, plan);
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].KikiKubun == 4) continue;
            WriteKeitouListingHeading(keitou, model.Floor[f].FloorFrom, int(i) + 1);
            const std::array<ShituFukaBlock, 2>& fuka = day.Keitou[f][i].Fuka;
            for (std::size_t h = 0; h < 24; ++h) {
                for (std::size_t k = 0; k < 2; ++k) {
                    const JikokuFuka& v = fuka[k].Jikoku[h];
                    if (k == 1) keitou.Tab().Tab();
                    WriteListingHour(keitou, int(h));
                    keitou.Tab().Number(v.ShitunaiGoukei).Tab().Number(v.GaikiGoukei).Tab().Number(v.Goukei);
                }
                keitou.EndLine();
            }
            keitou.EndLine();
        }
    }

    LoadListing& netugen = *files_[2];
    WriteListingPlanLine(netugen, plan);
    for (std::size_t n = 0; n < 2; ++n) {
        if (model.NetugenSystem[p][n].NetugenSystemKubunID.Int() == 0) continue;
        WriteNetugenListingHeading(netugen, int(n));
        for (std::size_t h = 0; h < 24; ++h) {
            WriteListingHour(netugen, int(h));
            netugen.Tab().Number(day.Netugen[n][0][h]).Tab().Tab();
            WriteListingHour(netugen, int(h));
            netugen.Tab().Number(day.Netugen[n][1][h]).EndLine();
        }
        netugen.EndLine();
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
