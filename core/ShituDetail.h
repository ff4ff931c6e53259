#pragma once
// Packing and unpacking the detail text of an air-conditioned room.
#include "core/records/HeimenzuRecords.h"

#include <string>
#include <string_view>

namespace modCalcFuka {
// The record's 128 bytes as the room's detail text.
std::string RecordToKeyString(const ShituDetail& detail);
}  // namespace modCalcFuka

namespace modKakukaiHeimenzu {
// The detail text's first 128 bytes (Shift-JIS), blank-padded: an empty or
// short text gives blank fields, a longer one is cut.
ShituDetail UnpackShituData(std::string_view detail);
}  // namespace modKakukaiHeimenzu
