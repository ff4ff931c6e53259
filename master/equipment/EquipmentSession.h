#pragma once
// What the equipment windows know of each other: the kinds in the kind
// editor's row order with their names and installation-position sets as
// edited there (saved or not), and the kind and active row of the
// specification editor. Each window reads and writes only this, never another
// window's controls.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vrkm {

// Installation-position bits of Buzai.SecchiIchi.
enum SecchiIchiBit : int {
    kSecchiOutdoor = 1,
    kSecchiIndoor = 2,
    kSecchiRoof = 4,
    kSecchiAboveGround = 8,
    kSecchiBasement = 0x10,
    kSecchiEachFloor = 0x20,
    kSecchiEachRoom = 0x40,
};

// A kind allowed both outdoors and indoors has an outdoor and an indoor price.
inline bool HasTwoPrices(int secchiIchi)
{
    return (secchiIchi & (kSecchiOutdoor | kSecchiIndoor)) == (kSecchiOutdoor | kSecchiIndoor);
}

struct EquipmentKind {
    int32_t BuzaiIDL = 0;
    std::string name;  // trimmed
    int SecchiIchi = 0;
};

class EquipmentSession {
public:
    static constexpr int kRowTexts = 19;
    using RowTexts = std::array<std::string, kRowTexts>;

    // ---- The kind editor's rows (row counted from 1) ----
    void SetKinds(std::vector<EquipmentKind> kinds);
    const std::vector<EquipmentKind>& Kinds() const { return kinds_; }
    int KindCount() const { return int(kinds_.size()); }
    // A bad row raises VrkError.
    const EquipmentKind& Kind(int row) const;
    void SetName(int row, const std::string& name);
    void SetSecchiIchi(int row, int secchiIchi);
    // The set of the kind in the row, as currently edited.
    int GetBuzaiSecchiIchiFlg(int row) const { return Kind(row).SecchiIchi; }

    // ---- The specification editor (list position from 0, -1: none) ----
    int SelectedIndex() const { return selected_; }
    void SetSelectedIndex(int index);
    // 0 and "" while no kind is selected.
    int32_t SelectedBuzaiIDL() const;
    std::string SelectedName() const;
    // The texts of the specification grid's active row, columns 1 to 19.
    const RowTexts& ActiveRowTexts() const { return activeRow_; }
    void SetActiveRowTexts(const RowTexts& texts) { activeRow_ = texts; }

    // How the kind editor answers a specification editor that closes: its
    // cursor goes to the row of the kind shown last.
    void SetKindRowActivator(std::function<void(int row)> activate) { activator_ = std::move(activate); }
    void ActivateKindRow(int row) const
    {
        if (activator_) activator_(row);
    }

private:
    std::vector<EquipmentKind> kinds_;
    std::function<void(int)> activator_;
    int selected_ = -1;
    RowTexts activeRow_{};
};

}  // namespace vrkm
