#pragma once
// A heat-source system the estimate leaves out whole. A unit of its plant
// whose category the combination's set in the master (熱源システム部材)
// lacks stops the phase that adds the units, and none of the system's
// units, piping or ducts is priced: the estimate commits so and says why.
// What it writes then reads whole; the running cost, which cannot charge
// a plant the estimate did not list, refuses the plan with the same cause
// and the step that cures it.
#include "base/VrkError.h"
#include "core/records/SystemRecords.h"
#include "platform/dao.h"

#include <string>

// The failure of the phase that adds a system's heat-source units where its
// set lacks a unit's category: the box's words, and the line the estimate's
// notices give the system.
class CategoryOutsideSetError : public VrkError {
public:
    CategoryOutsideSetError(const std::string& text, std::string notice)
        : VrkError(text), notice_(std::move(notice))
    {
    }
    const std::string& Notice() const { return notice_; }

private:
    std::string notice_;
};

// Raises the failure for a unit of category `code` of heat-source system
// `system` (1 main, 2 sub) of plan `plan`, whose record is `source`.
[[noreturn]] void RaiseCategoryOutsideSet(dao::Database& master, int plan, int system,
                                          const NetugenSystemRecord& source, const std::string& code);

// Whether the estimate's detail lines (INITIAL's bytes) hold a line of
// heat-source system `system` (1 main, 2 sub).
bool EstimateHasLinesOf(const std::string& initial, int system);

// What the running cost says of the systems of the plans with units chosen
// that the standing estimate left out whole: the cause (a unit's category
// the set lacks, named as the maintenance program names the row) and the
// step; "" where there is none.
std::string SystemsLeftOutRefusal();
