#include "calc/capacity/SystemHeiyouModel.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/PlanLayout.h"
#include "calc/frame/ResultFrame.h"
#include "core/DesignCopies.h"
#include "core/HeatSourceCatalogue.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

std::string AccessText(const std::string& path, const std::exception& e)
{
    return path + " にアクセスできません。\r\n\r\n" + e.what();
}

// Runs the action and turns its failure into the message naming the file.
template <class Action>
auto Accessing(const std::string& path, Action action)
{
    try {
        return action();
    } catch (const std::exception& e) {
        throw VrkError(AccessText(path, e));
    }
}

std::string Share(double value)
{
    return FormatNumber(value, "##0");
}

}  // namespace

SystemHeiyouModel::SystemHeiyouModel()
{
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans_.push_back(p);
}

SystemHeiyouModel::SystemHeiyouModel(std::vector<int> plans) : plans_(std::move(plans)) {}

std::vector<std::string> SystemHeiyouModel::PlanEntries() const
{
    std::vector<std::string> entries;
    for (int p : plans_) entries.push_back(ResultPlanText(p));
    return entries;
}

void SystemHeiyouModel::LoadPlan(int plan)
{
    loaded_ = false;
    combined_ = false;
    names_ = {};
    bars_ = {};
    maxLabel_ = halfLabel_ = "-";
    share_ = {};
    slider_ = 0;

    // The systems and the loads' floors and rooms are read whole or named: a
    // share is never shown, nor stored, from blanks.
    RequireWholePlanDesign({DesignCopy::Tatemono, DesignCopy::Heimenz1, DesignCopy::System, DesignCopy::Keitou,
                            DesignCopy::Heimenz3},
                           plan);
    const std::string systemPath = App().WorkDir + GetPlanFileName("SYSTEM.WK", plan);
    std::array<NetugenSystemRecord, 2> records;
    Accessing(systemPath, [&] {
        WorkFileHandle file(systemPath, true);
        GetNetugenSystemRec(file, SystemRecords::NetugenMain, records[0]);
        GetNetugenSystemRec(file, SystemRecords::NetugenSub, records[1]);
        return 0;
    });

    Accessing(MasterFilePath(), [&] {
        HeatSourceCatalogue catalogue;
        for (int i = 0; i < 2; ++i) {
            const NetugenSource* src = records[std::size_t(i)].Source;
            const int cooling = src[0].NetugenSystemID.Int(), heating = src[1].NetugenSystemID.Int();
            std::string text = catalogue.TypeName(static_cast<int16_t>(cooling));
            if (!text.empty() && heating != cooling) {
                const std::string heatName = catalogue.TypeName(static_cast<int16_t>(heating));
                if (!heatName.empty()) text += "\r\n＋" + heatName;
            }
            names_[std::size_t(i)] = text;
        }
        return 0;
    });

    const NetugenSystemRecord& main = records[0];
    if (main.SubRiyouKeitai.Int() == 0) {
        hour_ = {};
        loaded_ = true;
        return;
    }

    const std::string loadPath = App().WorkDir + GetPlanFileName("MAXFUKA2.WK", plan);
    // Loads not whole would show as none: named, with the run that makes them.
    if (const std::string damaged = NotWholeLoadFile(plan); !damaged.empty())
        throw VrkError(NotWholeResultFileText(damaged, ResultFileStage("MAXFUKA2.WK")));
    std::array<double, 24> load{};
    Accessing(loadPath, [&] {
        WorkFileHandle file(loadPath, true);
        Maxfuka2Record r;
        GetMaxfuka2Rec1(file, LoadResultRecords::NetugenMain, r);
        for (int h = 0; h < 24; ++h) load[std::size_t(h)] = r.ReiDan[0].Jikoku[h].Goukei.Value();
        return 0;
    });
    combined_ = true;
    const auto peak = std::max_element(load.begin(), load.end());  // the first of equal maxima
    const double top = *peak;
    for (int h = 0; h < 24; ++h)
        bars_[std::size_t(h)] = top == 0 ? 0 : static_cast<int>(std::floor(load[std::size_t(h)] / top * 100));
    maxLabel_ = std::to_string(static_cast<long long>(std::floor(top / 1000 + 0.5))) + "-";
    halfLabel_ = std::to_string(static_cast<long long>(std::floor(top / 1000 / 2 + 0.5))) + "-";

    if (!main.HeiyouRitu.IsBlank()) {
        const double ritu = main.HeiyouRitu.Value();
        share_ = {Share(ritu), Share(100 - ritu)};
        hour_ = {FormatNumber(main.HeiyouJikan[0].Value(), "#0"), FormatNumber(main.HeiyouJikan[1].Value(), "#0")};
    } else {
        share_ = {"100", "0"};
        int first = -1, last = -1;
        for (int h = 0; h < 24; ++h)
            if (load[std::size_t(h)] > 0) {
                if (first < 0) first = h;
                last = h;
            }
        // With no load at all the hour boxes keep what they showed.
        if (first >= 0) hour_ = {FormatNumber(first, "#0"), FormatNumber(last + 1, "#0")};
    }
    slider_ = std::clamp(static_cast<int>(Val(share_[1])), 0, 100);
    loaded_ = true;
}

bool SystemHeiyouModel::SavePlan(int plan)
{
    if (!loaded_ || !combined_) return false;
    const std::string path = App().WorkDir + GetPlanFileName("SYSTEM.WK", plan);
    const bool written = Accessing(path, [&] {
        WorkFileHandle file(path, false);
        NetugenSystemRecord main, sub;
        GetNetugenSystemRec(file, SystemRecords::NetugenMain, main);
        if (main.SubRiyouKeitai.Int() == 0) return false;
        GetNetugenSystemRec(file, SystemRecords::NetugenSub, sub);
        const double ritu = Val(share_[0]), from = Val(hour_[0]), to = Val(hour_[1]);
        main.HeiyouRitu.SetNumber(ritu);
        main.HeiyouJikan[0].SetNumber(from);
        main.HeiyouJikan[1].SetNumber(to);
        sub.HeiyouRitu.SetNumber(100 - ritu);
        sub.HeiyouJikan[0].SetNumber(to);
        sub.HeiyouJikan[1].SetNumber(from);
        const bool a = PutNetugenSystemRec(file, SystemRecords::NetugenMain, main);
        const bool b = PutNetugenSystemRec(file, SystemRecords::NetugenSub, sub);
        return a || b;
    });
    if (written) {
        const std::string header = App().WorkDir + "HEADER.WK$";
        Accessing(header, [] {
            return UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag4.SetText("0"); });
        });
    }
    return written;
}

void SystemHeiyouModel::LeaveShare(int i, const std::string& text)
{
    if (i != 0 && i != 1) throw VrkError(RuntimeError::OutOfRange);
    const double value = Val(text);
    share_[std::size_t(i)] = Share(value);
    share_[std::size_t(1 - i)] = Share(100 - value);
    slider_ = std::clamp(static_cast<int>(Val(share_[1])), 0, 100);
}

void SystemHeiyouModel::LeaveHour(int i, const std::string& text)
{
    if (i != 0 && i != 1) throw VrkError(RuntimeError::OutOfRange);
    hour_[std::size_t(i)] = FormatNumber(Val(text), "#0");
}

void SystemHeiyouModel::MoveSlider(int value)
{
    value = std::clamp(value, 0, 100);
    slider_ = value;
    share_ = {Share(100 - value), Share(value)};
}

bool SystemHeiyouModel::InMainWindow(int h) const
{
    const double a = Val(hour_[0]), b = Val(hour_[1]);
    if (b >= a) return a <= h && h < b;
    return h >= a || h < b;
}

HeiyouGraph LayoutHeiyouGraph(const SystemHeiyouModel& model, double width)
{
    HeiyouGraph g;
    const double d = std::nearbyint(width - 120) / 24;
    const double f = static_cast<double>(static_cast<long long>(std::nearbyint(d)) / 5);
    const double barWidth = d - 2 * f;
    const int slider = model.Slider();
    g.ShareLine = slider;
    for (int h = 0; h < 24; ++h) {
        HeiyouBar bar;
        bar.Hour = h;
        bar.Left = f + d * h + 60;
        bar.Right = bar.Left + barWidth;
        const int pct = model.BarHeights()[std::size_t(h)];
        bar.Top = 100 - pct;
        if (!model.InMainWindow(h))
            bar.NavyTop = 100;
        else if (pct <= 100 - slider)
            bar.NavyTop = bar.Top;
        else
            bar.NavyTop = slider;
        g.Bars.push_back(bar);
    }
    const double a = std::clamp(Val(model.HourText(0)), 0.0, 24.0), b = std::clamp(Val(model.HourText(1)), 0.0, 24.0);
    g.WindowLines = {60 + d * std::floor(a), 60 + d * std::floor(b)};
    return g;
}
