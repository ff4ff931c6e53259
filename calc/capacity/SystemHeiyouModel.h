#pragma once
// The main/sub combination of a plan's heat sources, "システム併用形態" (F13):
// the share of the main heat source's load the main system carries and the
// hours it runs, shown over the hourly cooling totals of the main heat
// source and stored in the plan's heat-source records 1 and 2. Plain C++;
// frmSystemHeiyouKeitai shows it and hands every edit over.
#include <array>
#include <string>
#include <vector>

class SystemHeiyouModel {
public:
    // The plans whose SYSTEM file exists in WorkDir, in plan order.
    SystemHeiyouModel();
    explicit SystemHeiyouModel(std::vector<int> plans);

    const std::vector<int>& Plans() const { return plans_; }
    // "プラン１" …, one a plan.
    std::vector<std::string> PlanEntries() const;

    // Loads the plan's names, loads and stored choice. A file or the master
    // that cannot be read raises VrkError naming it; the plan is then shown
    // as not combined and its save writes nothing.
    void LoadPlan(int plan);
    // Writes the choice into records 1 and 2 of the plan's SYSTEM file, each
    // only when its bytes change, and marks the equipment capacity not done
    // when either changed. Nothing for a plan not combined. True when written.
    // Failures raise VrkError naming the file; nothing is written then.
    bool SavePlan(int plan);

    bool Combined() const { return combined_; }
    // The main (0) and sub (1) system's name; cooling and heating types on
    // two lines joined by "＋" when they differ.
    const std::string& SystemName(int i) const { return names_[std::size_t(i)]; }
    // Bar heights in whole percent of the peak hour.
    const std::array<int, 24>& BarHeights() const { return bars_; }
    const std::string& MaxLabel() const { return maxLabel_; }
    const std::string& HalfLabel() const { return halfLabel_; }

    // The boxes' texts: share 0 main, 1 sub; hour 0 first, 1 end (exclusive).
    const std::string& ShareText(int i) const { return share_[std::size_t(i)]; }
    const std::string& HourText(int i) const { return hour_[std::size_t(i)]; }
    // The slider: the sub share, 0 to 100.
    int Slider() const { return slider_; }

    // A share box was left holding text: both boxes and the slider follow.
    void LeaveShare(int i, const std::string& text);
    // An hour box was left holding text.
    void LeaveHour(int i, const std::string& text);
    // The slider moved to the sub share value: the boxes follow.
    void MoveSlider(int value);

    // Whether hour h lies in the main system's operating window.
    bool InMainWindow(int h) const;

private:
    std::vector<int> plans_;
    bool combined_ = false;
    bool loaded_ = false;  // the plan on screen was read whole
    std::array<std::string, 2> names_;
    std::array<int, 24> bars_{};
    std::string maxLabel_, halfLabel_;
    std::array<std::string, 2> share_, hour_;
    int slider_ = 0;
};

// The shape of the graph in its scale (width w, height 100, y from the top).
struct HeiyouBar {
    int Hour = 0;
    double Left = 0, Right = 0;
    // Navy from the base up to NavyTop, cyan from there up to Top (y from the top).
    double Top = 100, NavyTop = 100;
};
struct HeiyouGraph {
    std::vector<HeiyouBar> Bars;
    std::vector<double> WindowLines;  // x of the lines at the main window's start and end
    double ShareLine = 0;             // y of the share line: the slider value from the top
};
HeiyouGraph LayoutHeiyouGraph(const SystemHeiyouModel& model, double width);
