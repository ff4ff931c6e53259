#pragma once
// The state of the system diagram window: the plans it offers, the one
// chosen, the arrows, and which plans' stored diagrams ("SYSTEMZU.WK" + plan)
// were written or deleted while it was open. Plain C++; frmSystemZu shows it.
#include <string>
#include <vector>

class SystemZuModel {
public:
    // The plans whose SYSTEM file exists in WorkDir.
    SystemZuModel();
    explicit SystemZuModel(std::vector<int> plans);

    // "プラン１" …, one entry per plan in plan order.
    std::vector<std::string> Entries() const;
    const std::vector<int>& Plans() const { return plans_; }

    // Chooses entry `index` (-1 none); true when its diagram is not the one shown.
    bool Choose(int index);
    // The diagram of the chosen plan is now shown.
    void Shown() { shown_ = CurrentPlan(); }
    int ChosenIndex() const { return chosen_; }
    // The chosen plan's number, 0 while none is chosen.
    int CurrentPlan() const;
    bool PreviousEnabled() const { return chosen_ > 0; }
    bool NextEnabled() const { return chosen_ < static_cast<int>(plans_.size()) - 1; }

    // WorkDir + "SYSTEMZU.WK" + plan digit; empty for no plan.
    static std::string DiagramFile(int plan);
    // The chosen plan has its own diagram.
    bool HasOwnDiagram() const;

    // Writes the bytes as the plan's diagram, whole or not at all (the
    // earlier file stays on failure), and marks the plan edited. Failures
    // raise WorkFileError and mark nothing.
    void StoreDiagram(int plan, const std::string& bytes);
    // Deletes the plan's diagram and marks the plan edited; nothing when it
    // has none. Failures raise WorkFileError and mark nothing.
    void RemoveDiagram(int plan);
    // True when the stored diagram of that plan (1 to 3) was written or deleted.
    bool EditFLG(int plan) const;

private:
    std::vector<int> plans_;
    int chosen_ = -1;
    int shown_ = -1;
    bool edited_[3] = {false, false, false};
};
