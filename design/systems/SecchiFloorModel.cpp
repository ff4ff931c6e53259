/*
 * Turns the allowed-position bits and the floor table into the list the dialog offers, and keeps
 * the user's choice in step with it. The list depends on the bits and on the outdoor/indoor
 * choice, so a change of either goes through Refresh, which rebuilds it and looks the selected
 * floor up again. That is why the held FloorID is written last: its entry may appear only once the
 * bits and ID1 are in place.
 */
#include "design/systems/SecchiFloorModel.h"

#include <cstdlib>
#include <utility>

std::vector<SecchiFloorItem> SecchiFloorList(const FloorTable& table, int16_t bits, bool basementOffered)
{
    std::vector<SecchiFloorItem> list;
    if (bits & SecchiBit::Roof) list.push_back({"RF", 0});
    for (std::size_t i = 1; i < table.size(); ++i) {
        const FloorTableEntry& e = table[i];
        // A row covering several storeys, such as First 1 and Last 3, names no single floor and is
        // not offered.
        if (e.FloorID == 0 || !e.SingleStorey()) continue;
        if (e.First <= 0) {
            if ((bits & SecchiBit::Basement) && basementOffered) {
                std::string text = "B";
                text += std::to_string(std::abs(e.First));
                text += 'F';
                list.push_back({text, e.FloorID});
            }
        } else if (bits & SecchiBit::Above) {
            std::string text = std::to_string(e.First);
            text += 'F';
            list.push_back({text, e.FloorID});
        }
    }
    return list;
}

SecchiFloorModel::SecchiFloorModel(FloorTable table) : table_(std::move(table))
{
    if (table_.empty()) table_.push_back(FloorTableEntry{});
}

void SecchiFloorModel::SetSecchiIchiBit(int16_t bits)
{
    bits_ = bits;
    Refresh();
}

void SecchiFloorModel::SetSecchiIchiID1(int16_t value)
{
    if ((value == 1 && OutdoorEnabled()) || (value == 2 && IndoorEnabled())) {
        kubun_ = value;
        Refresh();
    }
}

void SecchiFloorModel::SetSecchiIchiID2(int16_t value)
{
    if ((value == 1 && GivenFloorEnabled()) || (value == 2 && EachFloorEnabled())) floorKind_ = value;
}

int16_t SecchiFloorModel::SecchiIchiFloorID() const
{
    // Under another kind the selection is kept but reads as 0, so going back to a given floor
    // finds it again.
    if (floorKind_ != 1 || selected_ < 0 || selected_ >= static_cast<int>(list_.size())) return 0;
    return list_[selected_].FloorID;
}

void SecchiFloorModel::SetSecchiIchiFloorID(int16_t floorId)
{
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].FloorID == floorId) {
            selected_ = static_cast<int>(i);
            return;
        }
    }
    if (!list_.empty()) selected_ = 0;
}

int16_t SecchiFloorModel::SecchiIchiFloorValue() const
{
    return GetFloorValue(table_, SecchiIchiFloorID());
}

void SecchiFloorModel::ClickKubun(int16_t value)
{
    SetSecchiIchiID1(value);
}

void SecchiFloorModel::ClickFloorKind(int16_t value)
{
    SetSecchiIchiID2(value);
}

void SecchiFloorModel::DropDownFloorList()
{
    floorKind_ = 1;
}

void SecchiFloorModel::SelectFloor(int index)
{
    selected_ = index >= 0 && index < static_cast<int>(list_.size()) ? index : -1;
}

void SecchiFloorModel::Refresh()
{
    // The FloorID is remembered, not the index, because added basement entries can shift the list.
    // No selection is remembered as 0, which picks the roof entry or else the first.
    const int16_t remembered = selected_ >= 0 && selected_ < static_cast<int>(list_.size()) ? list_[selected_].FloorID : 0;
    list_ = SecchiFloorList(table_, bits_, kubun_ == 2 || !OutdoorEnabled());
    selected_ = -1;
    SetSecchiIchiFloorID(remembered);
}
