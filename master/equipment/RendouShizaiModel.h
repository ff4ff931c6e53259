#pragma once
// The linked materials of an equipment class without their window: which
// material classes go with a class (table BuzaiBunruiRendouShizai), the
// quantity of each per unit of equipment (KikakuID 0) and its size for each
// specification k of the class's kind (KikakuID k). The records of one linked
// material are always written together, 0 to the number of specifications;
// only a deletion removes them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

// A class in a list: its six-digit code and its name.
struct RendouClass {
    std::string code;
    std::string name;
    bool operator==(const RendouClass&) const = default;
};

// A class code from a list entry's numeric item data, as six digits.
std::string BunruiCodeText(int32_t value);

// The caption of specification value n of a kind: its KikakuName, then, when
// its unit exists, a line break and "[unit]"; texts as stored.
std::string KikakuCaption(dao::Database& copy, long kikakuNameID, long kikakuTaniID);

// The classes of an equipment kind, in code order.
std::vector<RendouClass> ClassesOfKind(dao::Database& copy, int32_t BuzaiIDL);
// The classes that can be linked to `classCode`: every class with a kind
// but itself, in the order of the class tree ("Path"). The master links
// more than pipes and ducts (an absorber's 防振架台): whatever a link the
// keeper deletes can be made again.
std::vector<RendouClass> LinkableClasses(dao::Database& copy, const std::string& classCode);

// What the dialog shows of a class: its linked materials (a linked class
// without a class record is left out), the captions of its kind's
// specification values 1 to 4 and the values 1 to 4 of each specification.
struct RendouClassView {
    std::vector<RendouClass> linked;
    std::array<std::string, 4> captions{};
    std::vector<std::array<std::string, 4>> specs;
};
RendouClassView LoadCalcBunrui(dao::Database& copy, const std::string& classCode);

// What the dialog shows of one linked material: its quantity unit (kept as
// it was when the linked class has no kind), the caption of its first
// specification value, the quantity and the size for each of `specs`
// specifications formatted "0.0". A record not stored yet shows "0.0" as
// quantity, so a material just added never shows the one shown before it,
// and an empty size.
struct RendouMaterialView {
    bool hasUnit = false;  // false: the unit label keeps its text
    std::string unit;
    std::string caption;
    std::string quantity;
    std::vector<std::string> sizes;
};
RendouMaterialView LoadRendouShizaiData(dao::Database& copy, const std::string& classCode,
                                        const std::string& linkedCode, int specs);

// Writes the quantity (KikakuID 0) and the sizes (1 to n) of one linked
// material; a text without a leading number is stored as 0. Nothing for an
// empty code.
void SaveRendouShizaiData(dao::Database& copy, const std::string& classCode, const std::string& linkedCode,
                          const std::string& quantity, const std::vector<std::string>& sizes);

// Removes every record of the linked material under the class.
void DeleteRendouShizai(dao::Database& copy, const std::string& classCode, const std::string& linkedCode);

// The quantity and size entry: "####.#" up to 9999.9, six characters; the
// text shown once an edit ends.
inline constexpr const char* kRendouNumberMask = "####.#";
inline constexpr double kRendouNumberMax = 9999.9;
inline constexpr int kRendouNumberChars = 6;
std::string RendouNumberText(const std::string& text);

}  // namespace vrkm
