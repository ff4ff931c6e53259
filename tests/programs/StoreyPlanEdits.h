#pragma once
// The floor-plan editor's edits of each storey of the project in the work
// folder, for the writers' read-back table.
#include <cstddef>
#include <string>

namespace vrktest {

struct StoreyEdit {
    std::string Name;      // the storey's label and the edit
    bool Done = false;     // false: the storey has nothing for this edit
    std::string ReadBack;  // "" when the stored plan reads back as saved
};

// Edit `index` (storeys × the edits below, in that order) made on the work
// folder as it stands and stored as the editor's floor change stores it;
// false when `index` is past the last.
bool EditStorey(std::size_t index, StoreyEdit& out);

}  // namespace vrktest
