#pragma once
// Every run of the chain in the user's order, each with its commit, on the
// project the test set up: heat loads, equipment capacities, the initial
// cost, then the running cost by the full-load method and by the annual
// method on the sample contracts (SampleContracts, the full-load hours of
// kOfficeZenfukaHours; the constructions, the floor slab's included, are
// the project's own). The prompts the runs raise go to
// the message service the test installed. Gives the result files each run
// wrote, by name, for comparing two projects figure for figure.
#include <string>
#include <utility>
#include <vector>

namespace vrktest {

class ProjectBuilder;

struct ChainResults {
    std::string Stopped;  // the run that did not commit, and why; empty when every run did
    // ("ENERGY.WK1 (full-load hours)", its bytes) for each result file, in the order written.
    std::vector<std::pair<std::string, std::string>> Files;
};

ChainResults RunTheWholeChain(ProjectBuilder& build, int plans);

}  // namespace vrktest
