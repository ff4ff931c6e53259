/*
 * Turns a one-based choice index into a record number within one kind's block of the tariff file
 * and reads that record; the four lookups differ only in record type and block bounds.
 */
#include "core/TariffRecordIndex.h"

#include "core/modFileBukken.h"

#include <cmath>

namespace {

template <class Record>
Record ByIndex(int16_t file, double index, int first, int count)
{
    Record r;
    // NaN, fractions and out-of-range values fail here, before the cast, and leave r as
    // constructed. Oil index 2, with its block starting at 223, reads record 223 - 1 + 2 = 224.
    if (index >= 1 && index <= count && index == std::floor(index))
        GetRecord(file, first - 1 + static_cast<int32_t>(index), r);
    return r;
}

}  // namespace

DenkiKeiyakuRecord DenkiKeiyakuByIndex(int16_t energyRyo, double index)
{
    namespace R = EnergyRyoRecords;
    return ByIndex<DenkiKeiyakuRecord>(energyRyo, index, R::DenkiKeiyakuFirst, R::DenkiKeiyakuCount);
}

GasKeiyakuRecord GasKeiyakuByIndex(int16_t energyRyo, double index)
{
    namespace R = EnergyRyoRecords;
    return ByIndex<GasKeiyakuRecord>(energyRyo, index, R::GasKeiyakuFirst, R::GasKeiyakuCount);
}

AburaRyoukinRecord AburaByIndex(int16_t energyRyo, double index)
{
    namespace R = EnergyRyoRecords;
    return ByIndex<AburaRyoukinRecord>(energyRyo, index, R::AburaFirst, R::AburaCount);
}

MizuKihonRecord MizuKihonByIndex(int16_t energyRyo, double index)
{
    namespace R = EnergyRyoRecords;
    return ByIndex<MizuKihonRecord>(energyRyo, index, R::MizuKihonFirst, R::MizuKihonCount);
}
