#pragma once
// The initial-cost tests' project: the shared fixture with the sample master,
// the run as the window makes it (with its commit), and the engine's working
// data read without a run.
#include "core/HeatSourceCatalogue.h"
#include "core/ScriptedProgress.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/BillOfMaterials.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace initialtest {

using vrktest::Flat;
using vrktest::KeitouRef;
using vrktest::ProjectBuilder;

class InitialCostFixture : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }

    // The office's plan 3 (a multi-split pair) with the class the system
    // editor stores for it from today's catalogue.
    void StoreTodaysMultiSplitClass()
    {
        NetugenSystemRecord multi = Read<NetugenSystemRecord>("SYSTEM.WK3", SystemRecords::NetugenMain);
        const std::optional<int16_t> kubun = HeatSourceCatalogue().PairClass(6, 6);
        ASSERT_TRUE(kubun.has_value());
        multi.NetugenSystemKubunID.SetInt(*kubun);
        Build().NetugenSystem(3, SystemRecords::NetugenMain, multi);
    }

    // One run with its commit, as the window makes it; the error text that
    // left the run in error.
    bool Run(ScriptedProgress& progress, ResultFileOps* ops = nullptr)
    {
        clsCalcInitialCost engine(&notices, ops);
        engine.AfterStep = afterStep;
        gaugeCount = engine.GetGaugeCount();
        return vrktest::RunAndCommit(engine, error, progress, &finalPosition);
    }
    bool Run()
    {
        ScriptedProgress progress;
        return Run(progress);
    }

    // An earlier stage's run (heat loads, capacities) with its commit; what
    // that run tells the user is its own.
    template <class Engine>
    static void RunAndCommit(Engine& engine)
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ScriptedProgress progress;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.Calc(progress, maximum, position);
        ASSERT_TRUE(engine.FixResultFiles(ok) && ok);
    }

    // Each detail line of the plan's estimate (main system) named `name`,
    // every construction type, with its type: f(type, line).
    template <class F>
    void ForEachLineNamed(int plan, const std::string& name, F f) const
    {
        WorkFileHandle initial(WorkPath("INITIAL.WK" + std::to_string(plan)), true);
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
            for (int k = 0; k < CostResultRecords::UchiwakeLines; ++k) {
                InitialUchiwakeRecord r;
                GetInitialUchiwakeRec(initial, CostResultRecords::InitialUchiwake(t, 1, k), r);
                if (r.BunruiName.IsBlank()) break;
                std::string text = r.BunruiName.Text();
                text.erase(text.find_last_not_of(' ') + 1);
                if (text == name) f(t, r);
            }
    }

    // The working data as the run reads it before the plans.
    InitialWorkData ReadWorkData()
    {
        InitialWorkData d;
        clsCalcKeisuu keisuu;
        d.ReadCostJouken(keisuu);
        WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), true);
        WorkFileHandle lines(WorkPath("HEIMENZ2.WK$"), true);
        d.ReadShituList(rooms, lines);
        return d;
    }


    // Every file of the work folder with its bytes (the project's
    // coefficients made first, as a project has them).
    std::map<std::string, std::string> Snapshot() const
    {
        clsCalcKeisuu keisuu;
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            files[e.path().filename().string()] = ReadFile(e.path().string());
        return files;
    }

    RunNotices notices;
    std::function<void(int, const clsInitialBuzai&)> afterStep;
    std::string error;
    int16_t gaugeCount = 0;
    int16_t finalPosition = 0;
};

}  // namespace initialtest
