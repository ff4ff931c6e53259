#include "core/ShituDetail.h"

#include "base/cp932.h"

namespace modCalcFuka {

std::string RecordToKeyString(const ShituDetail& detail) { return cp932::FromSjis(RecordImage(detail)); }

}  // namespace modCalcFuka

namespace modKakukaiHeimenzu {

ShituDetail UnpackShituData(std::string_view detail)
{
    std::string bytes = cp932::ToSjis(std::string(detail) + std::string(sizeof(ShituDetail), ' '));
    ShituDetail record;
    SetRecordImage(record, std::string_view(bytes).substr(0, sizeof(ShituDetail)));
    return record;
}

}  // namespace modKakukaiHeimenzu
