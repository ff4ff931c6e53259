#pragma once
// A project folder with old results, a stub engine that writes per-plan,
// common and listing results through the shared commit, and a recording host
// for the run frame.
#include "calc/frame/CalcRun.h"
#include "calc/frame/ResultCommit.h"
#include "core/ScriptedProgress.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace calcframe {

namespace fs = std::filesystem;

inline const char* const kCommon = "MAXFUKA1.WK$";
inline const char* const kListing = "最大熱負荷(室).txt";
inline const char* const kDerived = "年間熱負荷(室).txt";
inline const char* const kTitle = "【テスト計算】";

// Plans 1 and 3 exist; plan 2 does not.
inline const bool kPlans[3] = {true, false, true};

// What a stub engine did, kept by the test: the run deletes its engine.
struct StubRecord {
    int made = 0;
    bool calculated = false;
    bool fixed = false;
    bool fixedWithOk = false;  // asked to commit rather than discard
    bool committed = false;    // the commit put the new results in place
};

// Writes the results of a few steps into its temporaries.
class StubEngine : public CalcEngine {
public:
    explicit StubEngine(int steps, ResultFileOps* ops = nullptr, StubRecord* record = nullptr)
        : steps_(steps), record_(record ? record : &own_), commit_(kTitle, {3, 4}, ops)
    {
        ++record_->made;
        commit_.AddResult(kCommon);
        commit_.AddPlanResults("MAXFUKA2.WK", kPlans);
        commit_.AddResult(kListing);
        commit_.AddDerived(kDerived);
    }
    int throwAt = 0;  // the step that raises an error (0: none)
    // Runs at every step before the stop check.
    std::function<void(int step)> onStep;

    int16_t GetGaugeCount() override { return static_cast<int16_t>(steps_ + 2); }

    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override
    {
        record_->calculated = true;
        progress.SetMessageTitle(kTitle);
        progress.SetMessage("処理中");
        progress.DrawGauge(maximum, position);
        if (progress.StopStatus()) return false;
        commit_.DeleteLeftovers();
        Append(kCommon, "new-common;");
        Append(kListing, "new-listing;");
        for (int step = 1; step <= steps_; ++step) {
            progress.SetMessage("項目" + std::to_string(step));
            progress.DrawGauge(maximum, position);
            if (onStep) onStep(step);
            if (progress.StopStatus()) return false;
            if (step == throwAt) throw VrkError("テストの計算エラー");
            for (int plan = 1; plan <= 3; ++plan)
                if (kPlans[plan - 1]) Append(GetPlanFileName("MAXFUKA2.WK", plan), std::to_string(step) + ";");
        }
        progress.SetMessage("集計");
        progress.DrawGauge(maximum, position);
        return true;
    }

    bool FixResultFiles(bool ok) override
    {
        record_->fixed = true;
        record_->fixedWithOk = ok;
        record_->committed = commit_.FixResultFiles(ok);
        return record_->committed;
    }

private:
    static void Append(const std::string& result, const std::string& bytes)
    {
        std::ofstream out(ResultCommit::TemporaryPath(result), std::ios::binary | std::ios::app);
        out << bytes;
    }
    int steps_;
    StubRecord own_;
    StubRecord* record_;
    ResultCommit commit_;
};

// The run frame's calls, in order.
class RecordingHost : public CalcRunHost {
public:
    std::vector<std::string> calls;
    ScriptedProgress progress;
    bool storeFails = false;
    bool saveResult = true;

    void StoreCoefficients() override
    {
        calls.push_back("store");
        if (storeFails) throw VrkError("係数が保存できません。");
    }
    void SetDoingMenuEnabled(bool enabled) override { calls.push_back(enabled ? "menus on" : "menus off"); }
    CalcProgress& LoadProgress(const std::string& caption) override
    {
        calls.push_back("load " + caption);
        progress.SetMessageTitle(kCalcPreparingTitle);
        progress.SetMessage("");
        return progress;
    }
    void UnloadProgress() override { calls.push_back("unload"); }
    void SetCallerEnabled(bool enabled) override { calls.push_back(enabled ? "caller on" : "caller off"); }
    void DoEvents() override { calls.push_back("events"); }
    bool SaveBukkenFile() override
    {
        calls.push_back("save");
        return saveResult;
    }
    void RefreshMenu() override { calls.push_back("refresh"); }
};

// The stage flags before a run: heat load and capacity done.
inline const char* const kOldFlags = "1111100";
// After a successful run: heat load done, capacity not done.
inline const char* const kNewFlags = "1111000";

// The shared project folder with a header (kOldFlags) and the old results.
class CalcFolderTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header(kOldFlags);
        for (const std::string& name : OldNames()) WriteFile(Work(name), "old " + name);
        before_ = Snapshot();
    }
    static std::vector<std::string> OldNames()
    {
        // The earlier run's ledger of what it read of the master is one of its results.
        return {kCommon, "MAXFUKA2.WK1", "MAXFUKA2.WK2", "MAXFUKA2.WK3", "MREAD3.WK$", kListing, kDerived};
    }
    static std::string Work(const std::string& name) { return App().WorkDir + name; }

    // Every file of WorkDir with its bytes.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Root() / "work"))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
    std::string Flags() const
    {
        BukkenHeaderRecord header;
        ReadHeaderFile(Work(kHeaderWorkFile), header);
        std::string flags;
        for (int i = 0; i < 7; ++i) flags += header.StageFlag(i).Text();
        return flags;
    }
    // The project exactly as it was before the run.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(Snapshot(), before_);
        EXPECT_EQ(Flags(), kOldFlags);
    }

    // The old results and flags, whatever else lies beside them.
    void ExpectOldResults() const
    {
        for (const std::string& name : OldNames()) EXPECT_EQ(ReadFile(Work(name)), before_.at(name)) << name;
        EXPECT_EQ(Flags(), kOldFlags);
    }
    // A refused run: the old results, every stage as before but the run's
    // own (the heat load's), left undone.
    void ExpectRefused() const
    {
        for (const std::string& name : OldNames()) EXPECT_EQ(ReadFile(Work(name)), before_.at(name)) << name;
        EXPECT_EQ(Flags(), "1110100");
    }

    std::map<std::string, std::string> before_;
};

}  // namespace calcframe
