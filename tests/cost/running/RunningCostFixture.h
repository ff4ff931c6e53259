#pragma once
// The running-cost engine's tests: the shared fixture on a copy of the
// sample master with the models the hand-worked project names, its tariffs,
// the run with its commit, and the engine's model read without a run.
#include "core/ScriptedProgress.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileMaster.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunRunningCost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace runningtest {

using vrktest::ProjectBuilder;

class RunningCostFixture : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        AddModels();
    }

    void AddModels()
    {
        // Models 90 and 91 of the kinds RunningCostProject lists: capacity
        // kW in Kikaku1, inputs in kW and m³/h (both pumps are models of
        // one pump kind).
        Sql(R"(
            INSERT OR REPLACE INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Kikaku2, EnergySyouhiryou11,
                EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou21, EnergySyouhiryou22,
                EnergySyouhiryou31, EnergySyouhiryou32)
            SELECT BuzaiIDL, 90, '150', '160', 40.0, 38.0, 0, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '000100'
            UNION ALL SELECT BuzaiIDL, 90, '1000', '200', 0, 0, 3.7, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '010300'
            UNION ALL SELECT BuzaiIDL, 90, '50', '40', 0, 0, 3.7, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '020000'
            UNION ALL SELECT BuzaiIDL, 91, '75', '60', 0, 0, 5.5, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '020000'
            UNION ALL SELECT BuzaiIDL, 90, '4.5', '5', 0, 0, 0.05, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '020200'
            UNION ALL SELECT BuzaiIDL, 90, '300', '250', 4.0, 4.0, 0, 25.0, 28.0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '000000'
            UNION ALL SELECT BuzaiIDL, 90, '500', '0', 7.5, 0, 0, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '010000'
            UNION ALL SELECT BuzaiIDL, 91, '1500', '300', 0, 0, 7.5, 0, 0, 0, 0 FROM BuzaiBunrui WHERE BunruiCode = '010100';
        )");
    }

    // The sample tariffs the project prices with: サンプル電力, サンプルガス
    // district 1, the oil and water tariffs.
    void SampleTariffs()
    {
        vrktest::CopySampleTariffs();
    }

    // One run with its commit, as the window makes it.
    bool Run(ScriptedProgress& progress) { return vrktest::RunRunningCost(App().WorkDir, App().MasterDir, progress); }
    bool Run()
    {
        ScriptedProgress progress;
        return Run(progress);
    }

    // A run that fails: the message it showed (critical, under the run's
    // title), or "<none>".
    std::string FailedRun()
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        EXPECT_FALSE(Run());
        if (prompts.ShownPrompts().empty()) return "<none>";
        const auto& shown = prompts.ShownPrompts().front();
        EXPECT_EQ(shown.style & 0xF0, vb::vbCritical);
        EXPECT_EQ(shown.title, clsCalcRunningCost::kTitle);
        return shown.prompt;
    }

    // The engine's model as a run reads it; errors raise.
    RunningCostModel ReadModel()
    {
        clsCalcKeisuu keisuu;
        dao::Database master = OpenMaster();
        clsCalcRunningCost engine;
        engine.ReadModel(master, keisuu);
        return engine.Model();
    }

    // Every file of the work folder with its bytes (a folder in a file's
    // place, as a test puts it there, without).
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            files[e.path().filename().string()] = e.is_regular_file() ? ReadFile(e.path().string()) : "<folder>";
        return files;
    }
};

}  // namespace runningtest
