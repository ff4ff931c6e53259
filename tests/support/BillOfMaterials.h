#pragma once
// A bill of materials as text, walked as the result writer walks it: each
// category with its number of models, then its specs (the five key parts)
// with their entries (model × quantity), then the category's totals per model.
//
//   000100 (7 models)
//     [0 1 0 0 0] 5x1
//     total 5x1
#include "base/NumberText.h"
#include "cost/initial/clsInitialBuzai.h"

#include <set>
#include <string>

namespace vrktest {

inline std::string BillOfMaterialsText(clsInitialBuzai b)
{
    std::string text;
    for (int i = 0; i < b.GetBuzaiCount(); ++i) {
        b.SetBuzaiIndex(i);
        text += b.GetBuzaiCode() + " (" + std::to_string(b.GetKikakuTable().Count()) + " models)\n";
        std::set<int> keys;
        for (int k = 0; k < b.GetKikakuCount(); ++k) {
            b.SetKikakuIndex(k);
            text += "  [";
            for (int part = 1; part <= 5; ++part) text += (part > 1 ? " " : "") + std::to_string(b.GetKikakuKey(part));
            text += "]";
            for (int e = 0; e < b.GetSuuryouCount(); ++e) {
                b.SetSuuryouIndex(e);
                text += " " + std::to_string(b.GetSuuryouKey()) + "x" + NumberText(b.GetSuuryou());
                keys.insert(b.GetSuuryouKey());
            }
            text += "\n";
        }
        if (!keys.empty()) {
            text += "  total";
            for (int key : keys) text += " " + std::to_string(key) + "x" + NumberText(b.GetKeySuuryou(key));
            text += "\n";
        }
    }
    return text;
}

}  // namespace vrktest
