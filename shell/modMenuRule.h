#pragma once
// The work items of the menu window and the rule that enables them from the
// project's stage flags. Plain C++ so that the rule can be checked on its own.
#include "core/StageSteps.h"

#include <array>
#include <string>
#include <string_view>

struct WorkItem {
    const char* FormIDS;      // item code: "F" input or review window, "D" calculation or print
    char Group;               // tree group key: 'A', 'B', 'C' or 'P'
    const char* TreeCaption;
    const char* MenuName;     // the main-menu item that opens it
    int Row;                  // row of the enabling rule, 1 to 8
};

inline constexpr int kWorkItemCount = 19;
// In tree order, which is also the order of the enabling rule's rows.
extern const std::array<WorkItem, kWorkItemCount> kWorkItems;

struct WorkGroup {
    char Key;
    const char* Caption;
};
extern const std::array<WorkGroup, 4> kWorkGroups;

// Index of an item code in kWorkItems; -1 when it is not one.
int FindWorkItem(std::string_view formIDS);

// Which items are available. stageFlags holds the seven flags in order (a short
// text counts its missing flags as not done). Each row is tested only while the
// row above it is available.
std::array<bool, kWorkItemCount> EvaluateMenuRule(bool bukkenOpen, std::string_view stageFlags, bool planExists);

// Why an item is not available, for the status line: the item and the first
// earlier step that is not complete. Empty when the item is available.
std::string UnavailableReason(int item, bool bukkenOpen, std::string_view stageFlags, bool planExists);

// What the rule needs of the open project, read from WorkDir: whether a project
// is open, its seven stage flags and whether any plan exists. A header that
// cannot be read leaves the flags blank (only the building overview stays
// available) and says so in the status bar.
struct MenuRuleInputs {
    bool BukkenOpen = false;
    std::string StageFlags;
    bool PlanExists = false;
};
MenuRuleInputs ReadMenuRuleInputs();
