#include "core/HeatSourceCatalogue.h"

#include "base/NumberText.h"
#include "core/modFileMaster.h"
#include "base/ByteLength.h"
#include "core/modUtilities.h"
#include "core/modVrkUtilities.h"
#include "platform/dao.h"

#include <algorithm>
#include <utility>

namespace {

int16_t Integer(const dao::Value& v)
{
    return v.IsNull() ? 0 : static_cast<int16_t>(v.ToLong());
}

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

std::string Family(std::string_view code)
{
    return LeftWide(code, 2);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The master, open for one look-up.
class Master {
public:
    Master() : db_(OpenMaster()) {}
    ~Master()
    {
        try {
            db_.Close();
        } catch (...) {
        }
    }
    dao::Recordset Table(const std::string& name, const std::string& index)
    {
        dao::Recordset rs = db_.OpenTable(name);
        rs.SetIndex(index);
        return rs;
    }
    dao::Database& Db() { return db_; }

private:
    dao::Database db_;
};

SourceTypeItem TypeItem(const dao::Recordset& rs)
{
    return {Integer(rs["NetugenSystemID"]), Text(rs["NetugenSystemName"]), Text(rs["BunruiCode"])};
}

// A pair the master can build, with its combination class.
struct BuildablePair {
    SourcePair Pair;
    int16_t Kubun = 0;
};

// Every pair of NetugenSystemData, in key order, that has its equipment set
// (with an air side for the main system).
std::vector<BuildablePair> BuildablePairs(Master& m, CoolingList list)
{
    std::vector<BuildablePair> out;
    dao::Recordset pairs = m.Table("NetugenSystemData", "MainKey");
    dao::Recordset sets = m.Table("NetugenSystemBuzai", "MainKey");
    if (pairs.Eof()) return out;
    for (pairs.MoveFirst(); !pairs.Eof(); pairs.MoveNext()) {
        const SourcePair p{Integer(pairs["NetugenSystemID1"]), Integer(pairs["NetugenEnergyID1"]),
                           Integer(pairs["NetugenSystemID2"]), Integer(pairs["NetugenEnergyID2"])};
        bool set = false, airSide = false;
        sets.Seek(">=", {p.CoolingType, p.CoolingEnergy, p.HeatingType, p.HeatingEnergy, ""});
        for (bool found = !sets.NoMatch(); found && !sets.Eof(); sets.MoveNext()) {
            if (Integer(sets["NetugenSystemID1"]) != p.CoolingType ||
                Integer(sets["NetugenEnergyID1"]) != p.CoolingEnergy ||
                Integer(sets["NetugenSystemID2"]) != p.HeatingType ||
                Integer(sets["NetugenEnergyID2"]) != p.HeatingEnergy)
                break;
            set = true;
            airSide = airSide || EquipmentGroupOf(Text(sets["BunruiCode"])) >= 0;
        }
        if (set && (list != CoolingList::Main || airSide)) out.push_back({p, Integer(pairs["NetugenSystemKubunID"])});
    }
    return out;
}

}  // namespace

std::vector<SourceTypeItem> HeatSourceCatalogue::CoolingTypes(CoolingList list) const
{
    std::vector<SourceTypeItem> items;
    Master m;
    const std::vector<BuildablePair> pairs = BuildablePairs(m, list);
    dao::Recordset types = m.Table("NetugenSystem", "Order");
    if (types.Eof()) return items;
    for (types.MoveFirst(); !types.Eof(); types.MoveNext()) {
        SourceTypeItem t = TypeItem(types);
        if (list != CoolingList::Main && StartsWith(t.BunruiCode, "0011")) continue;
        if (list == CoolingList::SubCombined && StartsWith(t.BunruiCode, "0007")) continue;
        // Combined with the main, only as a central plant.
        const bool offered = std::any_of(pairs.begin(), pairs.end(), [&](const BuildablePair& p) {
            return p.Pair.CoolingType == t.NetugenSystemID && (list != CoolingList::SubCombined || p.Kubun == 1);
        });
        if (offered) items.push_back(std::move(t));
    }
    return items;
}

std::vector<SourceTypeItem> HeatSourceCatalogue::HeatingTypes(int16_t coolingType, CoolingList list) const
{
    std::vector<SourceTypeItem> items;
    if (coolingType < 0) return items;
    Master m;
    const std::vector<BuildablePair> pairs = BuildablePairs(m, list);
    dao::Recordset types = m.Table("NetugenSystem", "Order");
    if (types.Eof()) return items;
    for (types.MoveFirst(); !types.Eof(); types.MoveNext()) {
        SourceTypeItem t = TypeItem(types);
        const bool offered = std::any_of(pairs.begin(), pairs.end(), [&](const BuildablePair& p) {
            return p.Pair.CoolingType == coolingType && p.Pair.HeatingType == t.NetugenSystemID &&
                   (list != CoolingList::SubCombined || p.Kubun == 1);
        });
        if (offered) items.push_back(std::move(t));
    }
    return items;
}

std::vector<SourceEnergyItem> HeatSourceCatalogue::OfferedEnergies(const SourcePair& chosen, int side,
                                                                   CoolingList list) const
{
    std::vector<SourceEnergyItem> items = Energies(side == 1 ? chosen.CoolingType : chosen.HeatingType);
    std::vector<BuildablePair> pairs;
    {
        Master m;
        pairs = BuildablePairs(m, list);
    }
    std::erase_if(items, [&](const SourceEnergyItem& e) {
        return std::none_of(pairs.begin(), pairs.end(), [&](const BuildablePair& b) {
            const SourcePair& p = b.Pair;
            if (list == CoolingList::SubCombined && b.Kubun != 1) return false;
            if (side == 1) return p.CoolingType == chosen.CoolingType && p.CoolingEnergy == e.EnergyID;
            return p.CoolingType == chosen.CoolingType && p.CoolingEnergy == chosen.CoolingEnergy &&
                   p.HeatingType == chosen.HeatingType && p.HeatingEnergy == e.EnergyID;
        });
    });
    return items;
}

std::vector<SourceEnergyItem> HeatSourceCatalogue::Energies(int16_t type) const
{
    std::vector<SourceEnergyItem> items;
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "MainKey");
    types.Seek("=", {type});
    if (types.NoMatch()) return items;
    const std::string prefix = Family(Text(types["BunruiCode"]));
    if (prefix.empty()) return items;

    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    dao::Recordset kinds = m.Table("Buzai", "MainKey");
    dao::Recordset energies = m.Table("EnergyType", "MainKey");
    classes.Seek(">", {prefix});
    for (bool found = !classes.NoMatch(); found && !classes.Eof(); classes.MoveNext()) {
        const std::string code = Text(classes["BunruiCode"]);
        if (Family(code) != prefix) break;
        const dao::Value kind = classes["BuzaiIDL"];
        if (kind.IsNull()) continue;
        kinds.Seek("=", {kind});
        if (kinds.NoMatch()) continue;
        const dao::Value energy = kinds["MainEnergyID"];
        if (energy.IsNull()) continue;
        energies.Seek("=", {energy});
        if (energies.NoMatch()) continue;
        items.push_back({Integer(energy), Text(energies["EnergyName"]), code});
    }
    return items;
}

std::optional<int16_t> HeatSourceCatalogue::PairClass(int16_t coolingType, int16_t heatingType) const
{
    Master m;
    dao::Recordset pairs = m.Table("NetugenSystemData", "MainKey");
    pairs.Seek("=", {coolingType, heatingType});
    if (pairs.NoMatch()) return std::nullopt;
    return Integer(pairs["NetugenSystemKubunID"]);
}

std::vector<std::string> HeatSourceCatalogue::PairComponents(const SourcePair& p) const
{
    std::vector<std::string> codes;
    Master m;
    dao::Recordset rs = m.Table("NetugenSystemBuzai", "MainKey");
    rs.Seek(">=", {p.CoolingType, p.CoolingEnergy, p.HeatingType, p.HeatingEnergy, ""});
    for (bool found = !rs.NoMatch(); found && !rs.Eof(); rs.MoveNext()) {
        if (Integer(rs["NetugenSystemID1"]) != p.CoolingType || Integer(rs["NetugenEnergyID1"]) != p.CoolingEnergy ||
            Integer(rs["NetugenSystemID2"]) != p.HeatingType || Integer(rs["NetugenEnergyID2"]) != p.HeatingEnergy)
            break;
        codes.push_back(Text(rs["BunruiCode"]));
    }
    return codes;
}

int16_t HeatSourceCatalogue::GetSecchiIchiBit(const std::string& bunruiCode) const
{
    if (bunruiCode.empty()) return 0;
    Master m;
    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    classes.Seek("=", {bunruiCode});
    if (classes.NoMatch()) return 0;
    const dao::Value kind = classes["BuzaiIDL"];
    if (kind.IsNull() || kind.ToLong() == 0) return 0;
    dao::Recordset kinds = m.Table("Buzai", "MainKey");
    kinds.Seek("=", {kind});
    if (kinds.NoMatch()) return 0;
    return Integer(kinds["SecchiIchi"]);
}

std::string HeatSourceCatalogue::TypeName(int16_t type) const
{
    Master m;
    dao::Recordset types = m.Table("NetugenSystem", "MainKey");
    types.Seek("=", {type});
    return types.NoMatch() ? std::string() : Text(types["NetugenSystemName"]);
}

EquipmentGroups HeatSourceCatalogue::GetEquipmentGroups(const SourcePair& pair) const
{
    return SortEquipmentGroups(PairComponents(pair));
}

std::string HeatSourceCatalogue::GetBunruiOptions(const std::string& prefix, bool subClasses,
                                                  std::vector<BunruiOption>* entries) const
{
    Master m;
    dao::Recordset classes = m.Table("BuzaiBunrui", "MainKey");
    classes.Seek("=", {prefix});
    const bool familyRow = !classes.NoMatch();
    classes.Seek(">=", {prefix});
    if (classes.NoMatch() || Text(classes["BunruiCode"]).rfind(prefix, 0) != 0) return {};
    const std::string name = Text(classes["BunruiNameShort"]);
    if (!subClasses || !familyRow || !entries) return name;
    for (; !classes.Eof(); classes.MoveNext()) {
        const std::string code = Trim(Text(classes["BunruiCode"]));
        if (Family(code) > prefix) break;
        if (code.size() <= prefix.size()) continue;
        BunruiOption o;
        o.Name = Text(classes["BunruiNameShort"]);
        o.Code = FormatNumber(Val(MidB(code, 5, 2)) + 1, "00");
        o.Entry = MakeComboEntry(o.Name, 40, 51, o.Code);
        entries->push_back(std::move(o));
    }
    return name;
}

int EquipmentGroupOf(const std::string& code)
{
    const std::string f = Family(code);
    for (const char* p : {"0200", "0203", "0204", "0208"})
        if (f == p) return kGroupKuucyouki;
    for (const char* p : {"0202", "0205", "0206", "0207", "0209"})
        if (f == p) return kGroupBunsanki;
    if (f == "0201") return kGroupGaicyouki;
    if (f == "0301") return kGroupZennetu;
    return -1;
}

EquipmentGroups SortEquipmentGroups(const std::vector<std::string>& codes)
{
    EquipmentGroups groups;
    for (const std::string& code : codes) {
        const int g = EquipmentGroupOf(code);
        if (g >= 0 && groups[g].empty()) groups[g] = code;
    }
    return groups;
}

PairOptions ReadPairOptions(const std::vector<std::string>& codes, int16_t pairClass)
{
    PairOptions o;
    bool pumps = false, secondary = false;
    for (const std::string& code : codes) {
        const std::string f = Family(code);
        if (code == "050000") o.ChikunetuSouType = 1;
        else if (code == "050001") o.ChikunetuSouType = 2;
        else if (f == "0007" || f == "0010") o.KoriChikunetu = true;
        else if (f == "0100") {
            if (o.TowerCode.empty()) o.TowerCode = code;
            if (code == "010000") o.TowerKinds[0] = true;
            if (code == "010001") o.TowerKinds[1] = true;
        } else if (f == "0101" || f == "0102" || f == "0103") {
            pumps = true;
            secondary = secondary || code == "010305";
        } else if (code == "030000") {
            o.Exchanger = true;
        } else {
            const int g = EquipmentGroupOf(code);
            if (g == kGroupKuucyouki || g == kGroupBunsanki) o.BuzaiBunruiCode[g] = code;
        }
    }
    // Offered only where the set prices what the choice brings.
    o.TwoPumpKanou = pairClass == 1 && pumps && secondary;
    return o;
}
