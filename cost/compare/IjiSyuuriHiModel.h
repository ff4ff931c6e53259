#pragma once
// The maintenance and management cost editor as plain C++: the plans side by
// side in 14 rows, the staff mode with its three ways to reach the labour
// cost, the edit rules of the staff and labour-cost rows, where the active
// cell goes over locked cells, and the save of the staff fields into each
// plan's "SOUGOUP.WK" file. The window shows the texts and locks and hands
// every event over.
#include "calc/frame/ResultFrame.h"
#include "platform/KeyCodes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IjiSyuuriHiModel {
public:
    static constexpr const char* kCaption = "維持管理費";
    static constexpr int Rows = 14, Plans = 3;
    static constexpr int kJininRow = 3, kTankaRow = 4, kJinkenRow = 5, kIjiRow = 7;
    // A labour cost or subtotal wider than its 10-byte field.
    static constexpr const char* kTooLong = "金額が10桁を超えるため入力できません。";

    IjiSyuuriHiModel();

    // The plan check and the cost-result check; loads the plans that have
    // their "SOUGOUP.WK" file and applies the stored staff mode. Returns the
    // warning to show, empty when the window opens; a plan's SOUGOUP or
    // INITIAL not whole refuses the window, naming each. Master and
    // coefficient failures raise VrkError.
    std::string Load();
    bool Refused() const { return refused_; }

    // The three entries of the staff-mode list (index = mode).
    static std::vector<std::string> ModeEntries();
    int Mode() const { return mode_; }
    // The list's Click: a new mode is applied to every plan's column.
    void ChooseMode(int index);
    // Only modes 1 and 2 take input.
    bool GridEnabled() const { return mode_ == 1 || mode_ == 2; }

    // Cell texts and locks, row 1-14 and column (plan) 1-3.
    const std::string& Text(int row, int col) const { return text_[std::size_t(row - 1)][std::size_t(col - 1)]; }
    bool Locked(int row, int col) const { return locked_[std::size_t(row - 1)][std::size_t(col - 1)]; }
    // Whether column p holds a plan with its cost results.
    bool PlanShown(int plan) const { return shown_[std::size_t(plan - 1)]; }
    // The title labels: the building area s and the rates r2 to r5.
    std::string AreaLabel() const;
    std::array<std::string, 4> RateLabels() const;

    // The cell the grid activates when it gets the focus (column, row).
    std::pair<int, int> FocusCell() const;

    // A key typed into the edited cell (row, col) with the editor's state:
    // key set to 0 when dropped (a locked cell, the number filter's refusal).
    void KeyPress(int row, int col, const TextEditState& edit, int& key) const;
    // Why the text an edit of the cell ends with is refused whole: a staff
    // count or labour cost whose figures would not fit their fields (never
    // stored cut); empty when it fits. Judged on the whole text, so that a
    // digit past the field never leaves the digits around it as another number.
    std::string EntryRefusal(int row, int col, const std::string& text) const;
    // The text the cell's editor starts from, and the cell's text once the
    // edit ends (the labour-cost row shows its number without separators
    // while edited).
    std::string EditStartText(int row, int col, const std::string& text) const;
    std::string EditEndText(int row, int col, const std::string& text) const;
    // The user's edit of the cell ended with the text.
    void ChangeCell(int row, int col, const std::string& text);

    // Leaving cell (col, row) for (newCol, newRow): whether the move is
    // cancelled, and the cell to activate instead.
    struct Leave {
        bool cancel = false;
        int col = 0, row = 0;
    };
    Leave LeaveCell(int col, int row, int newCol, int newRow);

    // Writes JininMode, Jinin, JinkenHi and IjiHi of every plan shown, each
    // file only when its bytes change. Nothing when the window was refused
    // or nothing was edited.
    void Save() const;
    // Whether the user chose another staff mode or changed a cell.
    bool Edited() const { return edited_; }

    // What the closing step runs; the annual-cost totals.
    double Jinin(int plan) const { return jinin_[std::size_t(plan - 1)]; }
    double JinkenHi(int plan) const { return jinken_[std::size_t(plan - 1)]; }
    double Goukei(int plan) const { return goukei_[std::size_t(plan - 1)]; }

private:
    void SetJininMode(int mode);
    void SetText(int row, int col, std::string text) { text_[std::size_t(row - 1)][std::size_t(col - 1)] = std::move(text); }
    void SetLocked(int row, int col, bool on) { locked_[std::size_t(row - 1)][std::size_t(col - 1)] = on; }
    void ShowSum(int plan);

    ResultFrame frame_;
    bool refused_ = false;
    bool edited_ = false;
    std::array<bool, Plans> shown_{};
    int mode_ = 0, previousMode_ = -1;
    int32_t s_ = 0;
    double tanka_ = 0;  // unit labour cost, yen
    std::array<double, 4> rates_{};
    std::array<int16_t, Plans> jinin_{};
    std::array<double, Plans> jinken_{}, syuuri_{}, goukei_{};
    std::array<std::array<std::string, Plans>, Rows> text_;
    std::array<std::array<bool, Plans>, Rows> locked_;
    bool cancelLeave_ = false;
};
