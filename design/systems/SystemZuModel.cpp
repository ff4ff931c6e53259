/*
 * Turns the chosen entry of a plan list into a plan number and works on that plan's diagram file.
 * The list is filled from the stored plans or handed in. Choose sets the index, CurrentPlan maps
 * it to the plan, and the file calls take the plan number, not the index; storing or removing a
 * diagram marks the plan for EditFLG.
 */
#include "design/systems/SystemZuModel.h"

#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/SystemZuQuery.h"
#include "core/modGlobal.h"

namespace {
constexpr int kPlans = 3;
}  // namespace

SystemZuModel::SystemZuModel()
{
    for (int plan = 1; plan <= kPlans; ++plan)
        if (ExistsPlan(plan)) plans_.push_back(plan);
}

SystemZuModel::SystemZuModel(std::vector<int> plans) : plans_(std::move(plans)) {}

std::vector<std::string> SystemZuModel::Entries() const
{
    static const char* const digits[] = {"０", "１", "２", "３"};
    std::vector<std::string> entries;
    for (int plan : plans_) entries.push_back(std::string("プラン") + (plan >= 0 && plan <= kPlans ? digits[plan] : ""));
    return entries;
}

bool SystemZuModel::Choose(int index)
{
    // An index outside the list counts as no choice. With plans 1 and 3, index 1 gives plan 3, and
    // the result stays true until Shown records plan 3.
    chosen_ = index >= 0 && index < static_cast<int>(plans_.size()) ? index : -1;
    return CurrentPlan() != 0 && CurrentPlan() != shown_;
}

int SystemZuModel::CurrentPlan() const
{
    return chosen_ >= 0 ? plans_[static_cast<std::size_t>(chosen_)] : 0;
}

std::string SystemZuModel::DiagramFile(int plan)
{
    return PlanSystemZuFile(plan);
}

bool SystemZuModel::HasOwnDiagram() const
{
    const std::string file = DiagramFile(CurrentPlan());
    return !file.empty() && fileio::Exists(file);
}

void SystemZuModel::StoreDiagram(int plan, const std::string& bytes)
{
    const std::string path = DiagramFile(plan);
    // The empty path of plan 0 ends here, before plan - 1 would index edited_ with -1.
    if (path.empty()) return;
    fileio::ReplaceFile(path, bytes);
    edited_[plan - 1] = true;
}

void SystemZuModel::RemoveDiagram(int plan)
{
    const std::string path = DiagramFile(plan);
    if (path.empty() || !fileio::Exists(path)) return;
    fileio::Remove(path);
    edited_[plan - 1] = true;
}

bool SystemZuModel::EditFLG(int plan) const
{
    return plan >= 1 && plan <= kPlans && edited_[plan - 1];
}
