#pragma once
// Walking the counted entries of a category of the bill of materials and
// reading the catalogue row an entry names; the equipment phases size what
// goes with each unit from them.
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "base/VrkError.h"
#include "cost/initial/clsInitialBuzai.h"
#include "platform/MasterValue.h"

#include <string>

namespace initialcost {

// A master value the run needs that is blank or unusable: no phase reports it
// and goes on, the run fails and commits nothing.
using ::MasterValueError;
using ::FailMasterValue;

// Model `key` of the category's catalogue; a key beyond it fails naming both.
inline const BuzaiKikakuRow& KikakuRow(const clsInitialBuzai& buzai, const std::string& code, int key)
{
    const BuzaiKikakuTable& table = buzai.GetKikakuTable(code);
    if (key < 1 || key > table.Count())
        modCalcFuka::Fail(RuntimeError::OutOfRange, "分類コード " + code + " 規格番号 " + std::to_string(key));
    return table.Rows[std::size_t(key - 1)];
}

// The capacity (first specification value) of model `key` of the category:
// what the unit's pumps, tower and pipes are sized by, so above 0.
inline double KikakuCapacity(const clsInitialBuzai& buzai, const std::string& code, int key)
{
    return KikakuRow(buzai, code, key).Capacity(1);
}

// Every entry (model, quantity) of every spec of the category, last spec
// first and last entry first when `backwards`; `spec` is told when a spec
// begins and `done` when its entries are through.
template <class Entry, class Spec, class Done>
void ForEachSpecEntry(clsInitialBuzai& buzai, const std::string& code, bool backwards, Spec spec, Entry entry,
                      Done done)
{
    const int specs = buzai.GetKikakuCount(code);
    for (int i = 0; i < specs; ++i) {
        buzai.SetKikakuIndex(code, backwards ? specs - 1 - i : i);
        spec();
        const int entries = buzai.GetSuuryouCount(code);
        for (int j = 0; j < entries; ++j) {
            buzai.SetSuuryouIndex(code, backwards ? entries - 1 - j : j);
            entry(int(buzai.GetSuuryouKey(code)), buzai.GetSuuryou(code));
        }
        done();
    }
}

template <class Entry>
void ForEachEntry(clsInitialBuzai& buzai, const std::string& code, bool backwards, Entry entry)
{
    ForEachSpecEntry(buzai, code, backwards, [] {}, entry, [] {});
}

}  // namespace initialcost
