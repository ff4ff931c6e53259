/*
 * Keeps the shared kinds and the current selection. The row methods count from 1 and go through
 * the range check in Kind, while the selection counts from 0 and is checked when it is set.
 */
#include "master/equipment/EquipmentSession.h"

#include "base/VrkError.h"

namespace vrkm {

void EquipmentSession::SetKinds(std::vector<EquipmentKind> kinds)
{
    kinds_ = std::move(kinds);
    // The selection is kept by position, not by key: with position 3 selected, a new list of three
    // kinds resets it to -1.
    if (selected_ >= KindCount()) selected_ = -1;
}

const EquipmentKind& EquipmentSession::Kind(int row) const
{
    if (row < 1 || row > KindCount()) throw VrkError(RuntimeError::OutOfRange);
    return kinds_[size_t(row - 1)];
}

void EquipmentSession::SetName(int row, const std::string& name)
{
    const_cast<EquipmentKind&>(Kind(row)).name = name;
}

void EquipmentSession::SetSecchiIchi(int row, int secchiIchi)
{
    const_cast<EquipmentKind&>(Kind(row)).SecchiIchi = secchiIchi;
}

void EquipmentSession::SetSelectedIndex(int index)
{
    if (index < -1 || index >= KindCount()) throw VrkError(RuntimeError::OutOfRange);
    selected_ = index;
}

int32_t EquipmentSession::SelectedBuzaiIDL() const
{
    return selected_ < 0 ? 0 : kinds_[size_t(selected_)].BuzaiIDL;
}

std::string EquipmentSession::SelectedName() const
{
    return selected_ < 0 ? std::string() : kinds_[size_t(selected_)].name;
}

}  // namespace vrkm
