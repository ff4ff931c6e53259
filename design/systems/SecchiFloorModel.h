#pragma once
// What the position dialog "設置位置" shows and hands back, without a window:
// the outdoor/indoor and floor-kind choices the allowed bits enable, the
// floor list, and the properties the two system windows read and write.
//
// Calling protocol: build it on the floor table, write SecchiIchiBit, then
// ID1, ID2 and FloorID of the held position in this order (a held choice
// whose option the bits disable is not taken over), let the user choose, and
// read ID1, ID2, FloorID and FloorValue after OK.
#include "design/systems/SecchiPosition.h"

#include <cstdint>
#include <string>
#include <vector>

struct SecchiFloorItem {
    std::string Text;  // "RF", "B1F", "3F"
    int16_t FloorID = 0;
};

class SecchiFloorModel {
public:
    explicit SecchiFloorModel(FloorTable table);

    // Stores the allowed bits and refreshes options and list.
    void SetSecchiIchiBit(int16_t bits);
    int16_t SecchiIchiBit() const { return bits_; }

    // 1 outdoor, 2 indoor; writing selects only an enabled option and then
    // refreshes; any other value changes nothing.
    int16_t SecchiIchiID1() const { return kubun_; }
    void SetSecchiIchiID1(int16_t value);
    // 1 a given floor, 2 each floor; the same rule.
    int16_t SecchiIchiID2() const { return floorKind_; }
    void SetSecchiIchiID2(int16_t value);
    // The chosen floor's FloorID while "指定階" is selected, else 0. Writing
    // selects that entry, or the first when the list lacks it.
    int16_t SecchiIchiFloorID() const;
    void SetSecchiIchiFloorID(int16_t floorId);
    // The storey of SecchiIchiFloorID in the floor table (0 for none and the roof).
    int16_t SecchiIchiFloorValue() const;
    SecchiPosition Position() const { return {SecchiIchiID1(), SecchiIchiID2(), SecchiIchiFloorID()}; }

    // The user's actions.
    void ClickKubun(int16_t value);      // 1 "屋外", 2 "屋内" (only while enabled)
    void ClickFloorKind(int16_t value);  // 1 "指定階", 2 "各階" (only while enabled)
    void DropDownFloorList();            // selects "指定階", also while it is disabled
    void SelectFloor(int index);         // -1 none

    bool OutdoorEnabled() const { return bits_ & SecchiBit::Outdoor; }
    bool IndoorEnabled() const { return bits_ & SecchiBit::Indoor; }
    bool GivenFloorEnabled() const { return bits_ & (SecchiBit::Roof | SecchiBit::Above | SecchiBit::Basement); }
    bool EachFloorEnabled() const { return bits_ & SecchiBit::EachFloor; }
    const std::vector<SecchiFloorItem>& FloorList() const { return list_; }
    int SelectedFloor() const { return selected_; }
    // OK is refused while "指定階" stands over an empty list: it would hand
    // back the roof, which the bits did not offer.
    bool OkEnabled() const { return !(floorKind_ == 1 && list_.empty()); }

    const FloorTable& Table() const { return table_; }

private:
    void Refresh();

    FloorTable table_;
    int16_t bits_ = 0;
    int16_t kubun_ = 0;
    int16_t floorKind_ = 0;
    std::vector<SecchiFloorItem> list_;
    int selected_ = -1;
};

// The floor list for the allowed bits: "RF" under bit 4, then each single
// storey of the table, above ground under bit 8 and below ground under bit 16
// when basements are offered (indoor chosen, or outdoor not allowed).
std::vector<SecchiFloorItem> SecchiFloorList(const FloorTable& table, int16_t bits, bool basementOffered);
