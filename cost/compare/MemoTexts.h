#pragma once
// The free texts of the plans edited by the memo dialog: the remarks
// ("TOKUCYOU.WK" & plan) or the main-equipment text ("SYUKIKI.WK" & plan,
// which can be reset from what the cost calculation wrote to "SYUKIKIC.WK").
// Texts are the files' CP932 bytes, kept whole for every existing plan until
// Write stores the changed ones; nothing else touches the files.
#include <array>
#include <optional>
#include <string>
#include <vector>

class MemoTexts {
public:
    static constexpr int kMainEquipment = 0, kRemarks = 1;
    // Bytes the box accepts; a line break counts as its CR LF.
    static constexpr int kMaxBytes = 1000;
    // Display lines of the box; a marker further below is not shown.
    static constexpr int kVisibleLines = 10;

    explicit MemoTexts(int mode = kRemarks);

    // 0 main equipment, 1 remarks; any other value changes nothing.
    void SetMode(int mode);
    int Mode() const { return mode_; }
    const char* Caption() const;   // "備考" / "主要機器仕様"
    const char* FileBase() const;  // "TOKUCYOU.WK" / "SYUKIKI.WK"
    int MarkerLine() const;        // the text lines the printed page holds: 6 / 8
    bool CanReset() const { return mode_ == kMainEquipment; }

    // Reads every existing plan's file; a missing file is an empty text and
    // stays unwritten unless the text changes.
    void Read();
    const std::string& Text(int plan) const;
    void SetText(int plan, std::string bytes);
    bool Changed(int plan) const;
    // Stores each changed text exactly, with no line break added; gives back
    // the plans written.
    std::vector<int> Write();
    // The text the calculation wrote (main-equipment mode); the saved copy
    // stays the plan's own file, so Write stores it when it differs.
    void ResetFromCalc(int plan);

    // Where the marker goes with first visible line f: the number of display
    // lines from the top of the box to the marker, or nothing when hidden.
    std::optional<int> MarkerOffset(int firstVisibleLine) const;

private:
    int mode_;
    std::array<bool, 3> exists_{};
    std::array<std::string, 3> text_, saved_;
};
