/*
 * Drives the calculation engines one after another and, after each commit, copies the files it
 * finds in App().WorkDir into the result as bytes. One lambda runs an engine and records a
 * failure, another copies a single file, and a third repeats that copy for plans 1 to `plans`. The
 * first run that does not commit ends the chain, and the copies taken up to then are still
 * returned. Copies are taken between runs because names repeat: SOUGOUP.WK is collected after
 * three of them.
 */
#include "tests/support/WholeChain.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vrktest {

ChainResults RunTheWholeChain(ProjectBuilder& build, int plans)
{
    ChainResults out;
    const auto keep = [&](const std::string& name, const std::string& run) {
        const std::string path = App().WorkDir + name;
        // A file that is not there is skipped silently, so compare two results by name, not by
        // position.
        if (!std::filesystem::is_regular_file(path)) return;
        std::ifstream in(path, std::ios::binary);
        out.Files.emplace_back(name + " (" + run + ")",
                               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    };
    const auto perPlan = [&](const std::vector<const char*>& names, const std::string& run) {
        for (int p = 1; p <= plans; ++p)
            for (const char* name : names) keep(name + std::to_string(p), run);
    };
    const auto run = [&](CalcEngine& engine, const char* name) {
        std::string error;
        // Stopped doubles as the success flag, so it is written on failure alone.
        if (!RunAndCommit(engine, error)) out.Stopped = std::string(name) + ": " + error;
        return out.Stopped.empty();
    };
    CloseAllWorkFiles();
    {
        clsCalcNetuFuka heatLoad;
        if (!run(heatLoad, "heat loads")) return out;
    }
    keep("MAXFUKA1.WK$", "heat loads");
    perPlan({"MAXFUKA2.WK"}, "heat loads");
    {
        clsCalcKikiYouryou capacity;
        if (!run(capacity, "capacities")) return out;
    }
    perPlan({"NETUYOU.WK", "KUUYOU.WK"}, "capacities");
    {
        RunNotices notices;
        clsCalcInitialCost initial(&notices);
        if (!run(initial, "initial cost")) return out;
    }
    perPlan({"INITIAL.WK", "RCCBLIST.WK", "SOUGOUP.WK"}, "initial cost");

    SampleContracts(build, plans);
    build.CostHouhou(2, kOfficeZenfukaHours);
    {
        clsCalcRunningCost fullLoad;
        if (!run(fullLoad, "running cost, full-load hours")) return out;
    }
    perPlan({"ENERGY.WK", "SOUGOUP.WK"}, "full-load hours");
    // Switches the method for the second running cost; the ENERGY.WK copies of the first must
    // already be taken.
    build.CostHouhou(1);
    {
        clsCalcRunningCost annual;
        if (!run(annual, "running cost, annual loads")) return out;
    }
    perPlan({"NENFUKA.WK", "ENERGY.WK", "SOUGOUP.WK"}, "annual loads");
    CloseAllWorkFiles();
    return out;
}

}  // namespace vrktest
