/*
 * Keeps the categories in one vector sorted by code text and finds them through a map from code
 * value to vector place, so an insertion has to renew that map. Operations on a category take a
 * Ref, which Resolve turns into a checked place. Below that a cursor runs through three levels:
 * current_ picks the category, KikakuIndex its spec and SuuryouIndex the spec's quantity entry,
 * and the getters read what the adders or setters last made current. The order of calls is
 * therefore category, then spec, then quantities.
 */
#include "cost/initial/clsInitialBuzai.h"

#include "base/NumberText.h"
#include "base/VrkError.h"

#include <limits>
#include <utility>

namespace {

// At most nine digits keep the sum at 999999999 or less, inside int32_t, so the loop cannot
// overflow. Longer, empty or mixed codes take the slower way through Val and CLng.
int32_t CodeValue(const std::string& code)
{
    // A code of digits alone, as the master writes them, is its digits' value:
    // the estimate asks for its categories by code at every room.
    if (!code.empty() && code.size() <= 9) {
        int32_t value = 0;
        bool digits = true;
        for (const char c : code) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (digits) return value;
    }
    return CLng(Val(code));
}

// Key parts are held in 16 bits. A value such as 40000 is refused with the overflow text, the
// category code and the value, where a plain cast would wrap it onto another key.
int16_t ToKey(int32_t value, const std::string& code)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw VrkError(std::string(RuntimeError::Overflow) + "\n" + code + " " + std::to_string(value));
    return int16_t(value);
}

}  // namespace

void clsInitialBuzai::Fail(const char* runtimeText, int index) const
{
    std::string what = runtimeText;
    // An index outside buzai_ leaves the category line out, so callers pass -1 when there is no
    // category to name.
    if (index >= 0 && index < int(buzai_.size())) what += "\n分類コード " + buzai_[std::size_t(index)].BuzaiCode;
    throw VrkError(what);
}

int clsInitialBuzai::FindBuzai(const std::string& code) const
{
    const auto found = byValue_.find(CodeValue(code));
    return found == byValue_.end() ? -1 : found->second;
}

int clsInitialBuzai::Resolve(const Ref& c) const
{
    switch (c.kind_) {
    case BuzaiRef::Kind::Current:
        if (current_ < 0) Fail(RuntimeError::OutOfRange, -1);
        return current_;
    case BuzaiRef::Kind::Code: {
        const int i = FindBuzai(c.code_);
        if (i < 0) throw VrkError(std::string(kNotInSet) + "\n分類コード " + c.code_);
        return i;
    }
    case BuzaiRef::Kind::Index:
        if (c.index_ < 0 || c.index_ >= int(buzai_.size())) Fail(RuntimeError::InvalidArgument, -1);
        return c.index_;
    }
    return -1;
}

const clsInitialBuzai::KikakuItem& clsInitialBuzai::CurrentKikaku(const BuzaiItem& b) const
{
    // The place named in the failure comes from the distance between b and the start of buzai_, so
    // b has to be an element of that vector and not a copy.
    if (b.KikakuIndex < 0 || b.KikakuIndex >= int(b.Kikaku.size()))
        Fail(RuntimeError::OutOfRange, int(&b - buzai_.data()));
    return b.Kikaku[std::size_t(b.KikakuIndex)];
}

void clsInitialBuzai::AddBuzai(const std::string& code, BuzaiKikakuTable table)
{
    if (ExistsBuzai(code)) return;
    // Stops before the first greater code text. With "004464" and "070000" held and the second one
    // current, "010000" goes in at place 1, byValue_ is rewritten for places 1 and 2, and current_
    // moves from 1 to 2. The insertion also ends the life of references that GetBuzaiCode and
    // GetKikakuTable handed out earlier.
    std::size_t at = 0;
    while (at < buzai_.size() && !(code < buzai_[at].BuzaiCode)) ++at;
    BuzaiItem item;
    item.BuzaiCode = code;
    item.CodeValue = CodeValue(code);
    item.KikakuTable = std::move(table);
    buzai_.insert(buzai_.begin() + std::ptrdiff_t(at), std::move(item));
    // The places from `at` on moved by one.
    for (std::size_t i = at; i < buzai_.size(); ++i) byValue_[buzai_[i].CodeValue] = int(i);
    // The current category keeps pointing at the same category.
    if (current_ >= int(at)) ++current_;
}

bool clsInitialBuzai::ExistsBuzai(const std::string& code) const { return FindBuzai(code) >= 0; }

bool clsInitialBuzai::HoldsFamily(const std::string& family) const
{
    // Compares the start of the code text, not its value, so leading zeros count here.
    for (const BuzaiItem& b : buzai_)
        if (b.BuzaiCode.rfind(family, 0) == 0) return true;
    return false;
}

// Resolve throws before the assignment, so a failed selection leaves the current category as it
// was.
void clsInitialBuzai::SelectBuzai(const std::string& code) { current_ = Resolve(Ref(code)); }

void clsInitialBuzai::SetBuzaiIndex(int index) { current_ = Resolve(Ref(index)); }

const std::string& clsInitialBuzai::GetBuzaiCode() const
{
    if (current_ < 0 || current_ >= int(buzai_.size())) Fail(RuntimeError::InvalidArgument, -1);
    return buzai_[std::size_t(current_)].BuzaiCode;
}

const BuzaiKikakuTable& clsInitialBuzai::GetKikakuTable(const Ref& c) const { return Item(c).KikakuTable; }

void clsInitialBuzai::AddKikaku(const Ref& c, int k1, int k2, int k3, int k4, int k5)
{
    BuzaiItem& b = Item(c);
    const KeyParts key{ToKey(k1, b.BuzaiCode), ToKey(k2, b.BuzaiCode), ToKey(k3, b.BuzaiCode),
                       ToKey(k4, b.BuzaiCode), ToKey(k5, b.BuzaiCode)};
    // The size before the append is the place the new spec will take; for a key already there,
    // emplace changes nothing and returns the stored place. Lookup and vector agree because specs
    // are only appended.
    auto [it, added] = b.KikakuLookup.emplace(key, int(b.Kikaku.size()));
    if (added) b.Kikaku.push_back({key, {}, -1});
    b.KikakuIndex = it->second;
}

int clsInitialBuzai::FindKikaku(const Ref& c, int k1, int k2, int k3, int k4, int k5) const
{
    const BuzaiItem& b = Item(c);
    // AddKikaku refuses such a part, so no stored spec can have it. Answering -1 here also keeps
    // the casts below from wrapping onto an existing key.
    for (int k : {k1, k2, k3, k4, k5})
        if (k < std::numeric_limits<int16_t>::min() || k > std::numeric_limits<int16_t>::max()) return -1;
    const auto it = b.KikakuLookup.find({int16_t(k1), int16_t(k2), int16_t(k3), int16_t(k4), int16_t(k5)});
    return it == b.KikakuLookup.end() ? -1 : it->second;
}

int clsInitialBuzai::GetKikakuCount(const Ref& c) const
{
    // The count checks the current category too.
    const int i = c.kind_ == BuzaiRef::Kind::Current ? Resolve(Ref(current_)) : Resolve(c);
    return int(buzai_[std::size_t(i)].Kikaku.size());
}

void clsInitialBuzai::SetKikakuIndex(const Ref& c, int index)
{
    const int i = Resolve(c);
    BuzaiItem& b = buzai_[std::size_t(i)];
    if (index < 0 || index >= int(b.Kikaku.size())) Fail(RuntimeError::InvalidArgument, i);
    b.KikakuIndex = index;
}

int16_t clsInitialBuzai::GetKikakuKey(int part, const Ref& c) const
{
    if (part < 1 || part > 5) throw VrkError(RuntimeError::OutOfRange);
    return CurrentKikaku(Item(c)).Key[std::size_t(part - 1)];
}

void clsInitialBuzai::AddSuuryou(const Ref& c, int32_t key, double quantity)
{
    BuzaiItem& b = Item(c);
    // Item has already checked the category, so a bad Ref fails even for 0, while a missing
    // current spec does not matter then.
    if (quantity == 0) return;
    KikakuItem& spec = CurrentKikaku(b);
    const int16_t k = ToKey(key, b.BuzaiCode);
    // Adds to the entry of the key or appends one, and returns its place. With key 3 given 2 in
    // one spec and 5 in another, the specs hold 2 and 5 and the category total holds 7. Only the
    // spec's place is kept as current.
    auto add = [&](std::vector<SuuryouItem>& list) {
        int at = int(list.size()) - 1;
        while (at >= 0 && list[std::size_t(at)].Key != k) --at;
        if (at < 0) {
            list.push_back({k, 0});
            at = int(list.size()) - 1;
        }
        list[std::size_t(at)].Suuryou += quantity;
        return at;
    };
    spec.SuuryouIndex = add(spec.Suuryou);
    add(b.KeySuuryou);
}

int clsInitialBuzai::GetSuuryouCount(const Ref& c) const { return int(CurrentKikaku(Item(c)).Suuryou.size()); }

void clsInitialBuzai::SetSuuryouIndex(const Ref& c, int index)
{
    const int i = Resolve(c);
    BuzaiItem& b = buzai_[std::size_t(i)];
    // A setter without a current spec fails with the invalid-argument text, unlike the getters,
    // which go through CurrentKikaku.
    if (b.KikakuIndex < 0 || b.KikakuIndex >= int(b.Kikaku.size())) Fail(RuntimeError::InvalidArgument, i);
    KikakuItem& spec = b.Kikaku[std::size_t(b.KikakuIndex)];
    if (index < 0 || index >= int(spec.Suuryou.size())) Fail(RuntimeError::InvalidArgument, i);
    spec.SuuryouIndex = index;
}

int16_t clsInitialBuzai::GetSuuryouKey(const Ref& c) const
{
    const BuzaiItem& b = Item(c);
    const KikakuItem& spec = CurrentKikaku(b);
    // The index is -1 until the spec gets its first quantity other than 0.
    if (spec.SuuryouIndex < 0) Fail(RuntimeError::OutOfRange, int(&b - buzai_.data()));
    return spec.Suuryou[std::size_t(spec.SuuryouIndex)].Key;
}

double clsInitialBuzai::GetSuuryou(const Ref& c) const
{
    const BuzaiItem& b = Item(c);
    const KikakuItem& spec = CurrentKikaku(b);
    if (spec.SuuryouIndex < 0) Fail(RuntimeError::OutOfRange, int(&b - buzai_.data()));
    return spec.Suuryou[std::size_t(spec.SuuryouIndex)].Suuryou;
}

double clsInitialBuzai::GetKeySuuryou(const Ref& c, int32_t key) const
{
    const BuzaiItem& b = Item(c);
    // The key is compared at full width, so one beyond 16 bits matches nothing and gives 0.
    for (auto it = b.KeySuuryou.rbegin(); it != b.KeySuuryou.rend(); ++it)
        if (it->Key == key) return it->Suuryou;
    return 0;
}
