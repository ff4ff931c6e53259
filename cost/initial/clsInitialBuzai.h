#pragma once
// The bill of materials of one heat-source system: the categories of its
// equipment set with their catalogue rows, under each category the specs a
// phase records (five key parts: floor index, installation position, then
// what the phase chooses), under each spec the quantities by entry key (the
// model row from 1), and per category the total of each entry key over its
// specs. Nothing is ever removed.
//
// A category is found by the numeric value of its code ("10000" and "010000"
// are one category, "070000" and "004464" two) and listed in the order of the
// code texts; specs and entries in the order they were first added.
//
// An operation on a category given by code or index checks it (and the model entry
// or entry index it is given) and fails with the runtime's invalid-argument
// text; one on the current category, spec or entry when there is none fails
// with the out-of-range text. Each failure names the category on a second line.
#include "calc/capacity/KikakuSelection.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// A category of a bill of materials given by code or by index; the default
// is the current one.
class BuzaiRef {
public:
    BuzaiRef() = default;
    BuzaiRef(const std::string& code) : kind_(Kind::Code), code_(code) {}
    BuzaiRef(const char* code) : kind_(Kind::Code), code_(code) {}
    BuzaiRef(int index) : kind_(Kind::Index), index_(index) {}

private:
    friend class clsInitialBuzai;
    enum class Kind { Current, Code, Index };
    Kind kind_ = Kind::Current;
    std::string code_;
    int index_ = -1;
};

class clsInitialBuzai {
public:
    using KeyParts = std::array<int16_t, 5>;
    // A category asked for by code that the system's equipment set does not hold.
    static constexpr const char* kNotInSet = "熱源システムの機器構成にない分類です。";

    struct SuuryouItem {
        int16_t Key = 0;
        double Suuryou = 0;
    };

    using Ref = BuzaiRef;

    // Adds the category with a copy of its catalogue rows unless one of the
    // same code value exists (the first rows stay). It does not select it.
    void AddBuzai(const std::string& code, BuzaiKikakuTable table);
    bool ExistsBuzai(const std::string& code) const;
    // Whether a category of the family (the code's first four digits) is held.
    bool HoldsFamily(const std::string& family) const;
    void SelectBuzai(const std::string& code);
    int GetBuzaiCount() const { return int(buzai_.size()); }
    int GetBuzaiIndex() const { return current_; }
    void SetBuzaiIndex(int index);
    // The code of the current category, as it was added.
    const std::string& GetBuzaiCode() const;
    // The category's catalogue rows (model n at Rows[n - 1]).
    const BuzaiKikakuTable& GetKikakuTable(const Ref& c = {}) const;

    // Finds or appends the model entry and makes it the category's current one.
    void AddKikaku(int k1, int k2, int k3, int k4, int k5) { AddKikaku(Ref(), k1, k2, k3, k4, k5); }
    void AddKikaku(const Ref& c, int k1, int k2, int k3, int k4, int k5);
    // The model entry's index, -1 when absent; nothing changes.
    int FindKikaku(const Ref& c, int k1, int k2, int k3, int k4, int k5) const;
    int GetKikakuCount(const Ref& c = {}) const;
    void SetKikakuIndex(int index) { SetKikakuIndex(Ref(), index); }
    void SetKikakuIndex(const Ref& c, int index);
    // Key part 1 to 5 of the category's current spec.
    int16_t GetKikakuKey(int part, const Ref& c = {}) const;

    // Adds the quantity under the key to the current spec and to the
    // category's total of that key; a quantity of 0 adds no entry.
    void AddSuuryou(int32_t key, double quantity) { AddSuuryou(Ref(), key, quantity); }
    void AddSuuryou(const Ref& c, int32_t key, double quantity);
    int GetSuuryouCount(const Ref& c = {}) const;
    void SetSuuryouIndex(int index) { SetSuuryouIndex(Ref(), index); }
    void SetSuuryouIndex(const Ref& c, int index);
    int16_t GetSuuryouKey(const Ref& c = {}) const;
    double GetSuuryou(const Ref& c = {}) const;
    // The category's total of the key; 0 when the key was never added.
    double GetKeySuuryou(int32_t key) const { return GetKeySuuryou(Ref(), key); }
    double GetKeySuuryou(const Ref& c, int32_t key) const;

private:
    struct KikakuItem {
        KeyParts Key{};
        std::vector<SuuryouItem> Suuryou;
        int SuuryouIndex = -1;
    };
    struct BuzaiItem {
        std::string BuzaiCode;
        int32_t CodeValue = 0;
        std::vector<KikakuItem> Kikaku;
        std::map<KeyParts, int> KikakuLookup;
        int KikakuIndex = -1;
        BuzaiKikakuTable KikakuTable;
        std::vector<SuuryouItem> KeySuuryou;
    };

    int FindBuzai(const std::string& code) const;
    int Resolve(const Ref& c) const;
    BuzaiItem& Item(const Ref& c) { return buzai_[std::size_t(Resolve(c))]; }
    const BuzaiItem& Item(const Ref& c) const { return buzai_[std::size_t(Resolve(c))]; }
    const KikakuItem& CurrentKikaku(const BuzaiItem& b) const;
    KikakuItem& CurrentKikaku(BuzaiItem& b)
    {
        return const_cast<KikakuItem&>(static_cast<const clsInitialBuzai*>(this)->CurrentKikaku(b));
    }
    [[noreturn]] void Fail(const char* runtimeText, int index) const;

    std::vector<BuzaiItem> buzai_;
    // Each category's place in buzai_ by its code's value: asked at every room.
    std::unordered_map<int32_t, int> byValue_;
    int current_ = -1;
};
